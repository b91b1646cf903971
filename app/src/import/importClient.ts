// The page's side of the import worker: one worker, started when the dialog
// opens and kept while it serves, progress passed on as it comes.
// Abandoning a file that is still being read ends the worker, so a large
// workbook stops using the machine; the next request starts a fresh one. A
// host that cannot run the worker at all inspects in the page instead.
import { WorkerClient, type WorkerPort, type WorkerReading } from '../platform/workerClient';
import { inspectImportFile, inspectImportText } from './inspect';
import type {
  ImportAnswer,
  ImportContext,
  ImportProgress,
  ImportRequest,
  ImportSource,
  ImportWorkerMessage,
} from './importMessages';
import type { ImportReview } from './types';

/** The part of a Worker the client uses. */
export type ImportWorkerPort = WorkerPort<ImportRequest, ImportWorkerMessage>;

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

interface ImportJob {
  source: ImportSource;
  context: ImportContext;
}

/** Inspects in the page's own thread: where no worker can run. */
export function inspectHere({ source, context }: ImportJob, onProgress?: ProgressListener) {
  const options = { selectedDivision: context.selectedDivision, onProgress };
  return source.kind === 'file'
    ? inspectImportFile(source.file, context.divisions, context.teams, options)
    : inspectImportText(source.text, context.divisions, context.teams, undefined, options);
}

function readAnswer(answer: ImportAnswer): WorkerReading<ImportReview, ImportProgress> {
  if ('progress' in answer) return answer;
  if (answer.ok) return { id: answer.id, value: answer.review };
  return { id: answer.id, error: new Error(answer.message) };
}

export class ImportClient {
  private readonly worker: WorkerClient<ImportJob, ImportRequest, ImportAnswer, ImportReview, ImportProgress>;

  constructor(startWorker: ImportWorkerFactory = startImportWorker) {
    this.worker = new WorkerClient({
      start: startWorker,
      request: (id, { source, context }) => ({ id, source, context }),
      read: readAnswer,
      here: inspectHere,
      stopped: (detail) => new Error(detail),
    });
  }

  /** Starts the worker ahead of the first request, while the director chooses a source. */
  warm(): void {
    this.worker.warm();
  }

  inspect(source: ImportSource, context: ImportContext, onProgress?: ProgressListener): Promise<ImportReview> {
    return this.worker.run({ source, context }, onProgress);
  }

  /**
   * Abandons every request still waiting. A file still being read ends the
   * worker with it; pasted text is quick to finish, and the worker is kept.
   */
  abandon(): void {
    this.worker.abandon(
      () => new ImportAbandoned(),
      ({ source }) => source.kind === 'file',
    );
  }
}

let pageClient: ImportClient | undefined;

/** The page's one import client, made on first use. */
export function importClient(): ImportClient {
  pageClient ??= new ImportClient();
  return pageClient;
}
