// The page's side of the import worker: one worker, started when the dialog
// first needs it and kept while it serves, answers matched to requests by
// id, progress passed on as it comes. Abandoning a file that is still being
// read ends the worker, so a large workbook stops using the machine; the
// next request starts a fresh one. A host that cannot run the worker at all
// inspects in the page instead.
import { inspectImportFile, inspectImportText } from './inspect';
import {
  IMPORT_WORKER_READY,
  type ImportContext,
  type ImportProgress,
  type ImportRequest,
  type ImportSource,
  type ImportWorkerMessage,
} from './importMessages';
import type { ImportReview } from './types';

/** The part of a Worker the client uses. */
export interface ImportWorkerPort {
  onmessage: ((event: MessageEvent<ImportWorkerMessage>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
  onmessageerror: ((event: MessageEvent) => void) | null;
  postMessage(message: ImportRequest): void;
  terminate(): void;
}

export type ImportWorkerFactory = () => ImportWorkerPort;

export type ProgressListener = (progress: ImportProgress) => void;

/** The request was abandoned before it was answered. */
export class ImportAbandoned extends Error {
  constructor() {
    super('');
    this.name = 'ImportAbandoned';
  }
}

export function startImportWorker(): ImportWorkerPort {
  return new Worker(new URL('./importWorker.ts', import.meta.url), { type: 'module' }) as ImportWorkerPort;
}

/** Inspects in the page's own thread: where no worker can run. */
export function inspectHere(source: ImportSource, context: ImportContext, onProgress?: ProgressListener) {
  const options = { selectedDivision: context.selectedDivision, onProgress };
  return source.kind === 'file'
    ? inspectImportFile(source.file, context.divisions, context.teams, options)
    : inspectImportText(source.text, context.divisions, context.teams, undefined, options);
}

interface Waiting {
  resolve(review: ImportReview): void;
  reject(error: Error): void;
  onProgress?: ProgressListener;
  source: ImportSource;
  context: ImportContext;
}

export class ImportClient {
  private worker?: ImportWorkerPort;
  private ready = false;
  private withoutWorker = false;
  private nextId = 1;
  private readonly waiting = new Map<number, Waiting>();

  constructor(private readonly startWorker: ImportWorkerFactory = startImportWorker) {}

  /** Starts the worker ahead of the first request, while the director chooses a source. */
  warm(): void {
    if (this.withoutWorker) return;
    try {
      this.running();
    } catch {
      this.withoutWorker = true;
    }
  }

  inspect(source: ImportSource, context: ImportContext, onProgress?: ProgressListener): Promise<ImportReview> {
    if (this.withoutWorker) return inspectHere(source, context, onProgress);
    let worker: ImportWorkerPort;
    try {
      worker = this.running();
    } catch {
      this.withoutWorker = true;
      return inspectHere(source, context, onProgress);
    }
    const request: ImportRequest = { id: this.nextId++, source, context };
    return new Promise<ImportReview>((resolve, reject) => {
      this.waiting.set(request.id, { resolve, reject, onProgress, source, context });
      worker.postMessage(request);
    });
  }

  /**
   * Abandons every request still waiting. A file still being read ends the
   * worker with it; pasted text is quick to finish, and the worker is kept.
   */
  abandon(): void {
    const owed = [...this.waiting.values()];
    if (owed.length === 0) return;
    this.waiting.clear();
    if (owed.some((waiting) => waiting.source.kind === 'file') && this.worker) {
      this.worker.terminate();
      this.worker = undefined;
    }
    for (const { reject } of owed) reject(new ImportAbandoned());
  }

  private running(): ImportWorkerPort {
    if (this.worker) return this.worker;
    const worker = this.startWorker();
    this.worker = worker;
    this.ready = false;
    worker.onmessage = (event) => this.received(worker, event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      this.stopped(worker, event.message);
    };
    worker.onmessageerror = () => this.stopped(worker, '');
    return worker;
  }

  private received(worker: ImportWorkerPort, message: ImportWorkerMessage): void {
    if (worker !== this.worker) return;
    if (message === IMPORT_WORKER_READY) {
      this.ready = true;
      return;
    }
    const waiting = this.waiting.get(message.id);
    if (!waiting) return;
    if ('progress' in message) {
      waiting.onProgress?.(message.progress);
      return;
    }
    this.waiting.delete(message.id);
    if (message.ok) waiting.resolve(message.review);
    else waiting.reject(new Error(message.message));
  }

  /** Ends a failed worker and settles what it still owed. */
  private stopped(worker: ImportWorkerPort, detail: string): void {
    if (worker !== this.worker) return;
    const neverStarted = !this.ready;
    worker.terminate();
    this.worker = undefined;
    const owed = [...this.waiting.values()];
    this.waiting.clear();
    if (neverStarted) {
      // The host cannot run the worker at all: inspect here instead.
      this.withoutWorker = true;
      for (const { resolve, reject, source, context, onProgress } of owed) {
        inspectHere(source, context, onProgress).then(resolve, reject);
      }
      return;
    }
    for (const { reject } of owed) reject(new Error(detail));
  }
}

let pageClient: ImportClient | undefined;

/** The page's one import client, made on first use. */
export function importClient(): ImportClient {
  pageClient ??= new ImportClient();
  return pageClient;
}
