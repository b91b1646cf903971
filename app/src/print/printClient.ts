// The page's side of the print worker: one worker, started on the first
// request (or ahead of it) and kept for the page's life, so that the fonts
// are read and registered once. A worker that stops rejects what it still
// owed, and the next request starts a fresh one; a host that cannot run it
// at all builds the documents in the page.
import { CoreError } from '../core/door';
import type { Match, Tournament } from '../core/types';
import { WorkerClient, type WorkerPort, type WorkerReading } from '../platform/workerClient';
import { inThreadPdfBuilder, type PdfBuilder } from './pdfBuilder';
import type { PrintAnswer, PrintArguments, PrintRequest, PrintWorkerMessage } from './printMessages';

/** The part of a Worker the client uses. */
export type PrintWorkerPort = WorkerPort<PrintRequest, PrintWorkerMessage>;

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

function readAnswer(answer: PrintAnswer): WorkerReading<Uint8Array, never> {
  if (answer.ok) return { id: answer.id, value: answer.bytes };
  if (answer.failure === 'core') return { id: answer.id, error: new CoreError(answer.message) };
  if (answer.failure === 'broken') {
    return { id: answer.id, error: new PrintWorkerStopped(answer.message), broken: true };
  }
  return { id: answer.id, error: new Error(answer.message) };
}

export class PrintClient implements PdfBuilder {
  private readonly worker: WorkerClient<PrintArguments, PrintRequest, PrintAnswer, Uint8Array>;

  constructor(startWorker: PrintWorkerFactory = startPrintWorker, fallback: PdfBuilder = inThreadPdfBuilder()) {
    this.worker = new WorkerClient({
      start: startWorker,
      // The arguments travel as one JSON text (see printMessages).
      request: (id, args) => ({ id, args: JSON.stringify(args) }),
      read: readAnswer,
      here: (args) =>
        args.kind === 'schedule'
          ? fallback.schedule(args.tournament, args.divisionIds)
          : fallback.scoreSheets(args.tournament, args.matches),
      stopped: (detail) => new PrintWorkerStopped(detail),
    });
  }

  schedule(tournament: Tournament, divisionIds: string[]): Promise<Uint8Array> {
    return this.worker.run({ kind: 'schedule', tournament, divisionIds });
  }

  scoreSheets(tournament: Tournament, matches: Match[]): Promise<Uint8Array> {
    return this.worker.run({ kind: 'sheets', tournament, matches });
  }

  /**
   * Starts the worker ahead of the first request, where one may come (a
   * print button is shown): it readies the core and the fonts meanwhile.
   */
  warm(): void {
    this.worker.warm();
  }
}

let pageClient: PrintClient | undefined;

/** The page's one print client, made on first use. */
export function printClient(): PrintClient {
  pageClient ??= new PrintClient();
  return pageClient;
}
