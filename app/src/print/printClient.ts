// The page's side of the print worker: one worker, started on the first
// request and kept for the page's life, so that the fonts are read and
// registered once. Answers are matched to requests by id. A worker that
// fails (its script does not load, it stops, its module breaks) rejects
// every request still waiting, and the next request starts a fresh one.
import { CoreError } from '../core/door';
import type { Match, Tournament } from '../core/types';
import { inThreadPdfBuilder, type PdfBuilder } from './pdfBuilder';
import {
  PRINT_WORKER_READY,
  type PrintAnswer,
  type PrintArguments,
  type PrintRequest,
  type PrintWorkerMessage,
} from './printMessages';

/** The part of a Worker the client uses. */
export interface PrintWorkerPort {
  onmessage: ((event: MessageEvent<PrintWorkerMessage>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
  onmessageerror: ((event: MessageEvent) => void) | null;
  postMessage(message: PrintRequest): void;
  terminate(): void;
}

export type PrintWorkerFactory = () => PrintWorkerPort;

/**
 * The worker stopped before it answered. Its message is empty, so the
 * action shows its own fixed text; what happened is kept as the cause.
 */
export class PrintWorkerStopped extends Error {
  constructor(detail: string) {
    super('', { cause: detail });
    this.name = 'PrintWorkerStopped';
  }
}

export function startPrintWorker(): PrintWorkerPort {
  return new Worker(new URL('./printWorker.ts', import.meta.url), { type: 'module' }) as PrintWorkerPort;
}

interface Waiting {
  resolve(bytes: Uint8Array): void;
  reject(error: Error): void;
  /** What to build in place of the worker, should it never start. */
  args: PrintArguments;
}

function answerError(answer: Extract<PrintAnswer, { ok: false }>): Error {
  if (answer.failure === 'core') return new CoreError(answer.message);
  if (answer.failure === 'broken') return new PrintWorkerStopped(answer.message);
  return new Error(answer.message);
}

export class PrintClient implements PdfBuilder {
  private worker?: PrintWorkerPort;
  private ready = false;
  /** Set once a worker could not even start: from then on the page builds. */
  private withoutWorker = false;
  private nextId = 1;
  private readonly waiting = new Map<number, Waiting>();

  constructor(
    private readonly startWorker: PrintWorkerFactory = startPrintWorker,
    private readonly fallback: PdfBuilder = inThreadPdfBuilder(),
  ) {}

  schedule(tournament: Tournament, divisionIds: string[]): Promise<Uint8Array> {
    return this.request({ kind: 'schedule', tournament, divisionIds });
  }

  scoreSheets(tournament: Tournament, matches: Match[]): Promise<Uint8Array> {
    return this.request({ kind: 'sheets', tournament, matches });
  }

  /**
   * Starts the worker ahead of the first request, where one may come (a
   * print button is shown): it readies the core and the fonts meanwhile.
   */
  warm(): void {
    if (this.withoutWorker) return;
    try {
      this.running();
    } catch {
      this.withoutWorker = true;
    }
  }

  private request(args: PrintArguments): Promise<Uint8Array> {
    if (this.withoutWorker) return this.buildHere(args);
    let worker: PrintWorkerPort;
    try {
      worker = this.running();
    } catch {
      this.withoutWorker = true;
      return this.buildHere(args);
    }
    const request: PrintRequest = { id: this.nextId++, args: JSON.stringify(args) };
    return new Promise<Uint8Array>((resolve, reject) => {
      this.waiting.set(request.id, { resolve, reject, args });
      worker.postMessage(request);
    });
  }

  private buildHere(args: PrintArguments): Promise<Uint8Array> {
    return args.kind === 'schedule'
      ? this.fallback.schedule(args.tournament, args.divisionIds)
      : this.fallback.scoreSheets(args.tournament, args.matches);
  }

  private running(): PrintWorkerPort {
    if (this.worker) return this.worker;
    const worker = this.startWorker();
    this.worker = worker;
    this.ready = false;
    worker.onmessage = (event) => this.received(worker, event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      this.stopped(worker, event.message || 'the print worker failed');
    };
    worker.onmessageerror = () => this.stopped(worker, 'the print worker sent an unreadable message');
    return worker;
  }

  private received(worker: PrintWorkerPort, message: PrintWorkerMessage): void {
    if (worker !== this.worker) return;
    if (message === PRINT_WORKER_READY) {
      this.ready = true;
      return;
    }
    const waiting = this.waiting.get(message.id);
    if (!waiting) return;
    this.waiting.delete(message.id);
    if (message.ok) {
      waiting.resolve(message.bytes);
      return;
    }
    const error = answerError(message);
    if (message.failure === 'broken') this.stopped(worker, message.message);
    waiting.reject(error);
  }

  /** Ends a failed worker and settles what it still owed. */
  private stopped(worker: PrintWorkerPort, detail: string): void {
    if (worker !== this.worker) return;
    const neverStarted = !this.ready;
    worker.terminate();
    this.worker = undefined;
    const owed = [...this.waiting.values()];
    this.waiting.clear();
    if (neverStarted) {
      // The host cannot run the worker at all: build here instead.
      this.withoutWorker = true;
      for (const { resolve, reject, args } of owed) this.buildHere(args).then(resolve, reject);
      return;
    }
    for (const { reject } of owed) reject(new PrintWorkerStopped(detail));
  }
}

let pageClient: PrintClient | undefined;

/** The page's one print client, made on first use. */
export function printClient(): PrintClient {
  pageClient ??= new PrintClient();
  return pageClient;
}
