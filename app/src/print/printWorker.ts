// The print worker: builds the PDF documents with its own copy of the core,
// so that the one long WebAssembly call of a large schedule never holds up
// the desk. Each request is answered on its own, by its id.
import { CoreError } from '../core/door';
import { createSchedulePdf, createScoreSheetsPdf, preparePrinting } from './printDocuments';
import { WORKER_READY } from '../platform/workerClient';
import {
  type PrintAnswer,
  type PrintArguments,
  type PrintRequest,
  type PrintWorkerMessage,
} from './printMessages';

interface WorkerScope {
  onmessage: ((event: MessageEvent<PrintRequest>) => void) | null;
  postMessage(message: PrintWorkerMessage, transfer?: Transferable[]): void;
}

const scope = self as unknown as WorkerScope;

function build(request: PrintRequest): Promise<Uint8Array> {
  const args = JSON.parse(request.args) as PrintArguments;
  return args.kind === 'schedule'
    ? createSchedulePdf(args.tournament, args.divisionIds)
    : createScoreSheetsPdf(args.tournament, args.matches);
}

function failed(id: number, error: unknown): PrintAnswer {
  if (error instanceof CoreError) return { id, ok: false, failure: 'core', message: error.message };
  // An aborted module (out of memory, a trap) cannot be called again.
  if (error instanceof WebAssembly.RuntimeError) return { id, ok: false, failure: 'broken', message: error.message };
  return { id, ok: false, failure: 'error', message: error instanceof Error ? error.message : '' };
}

async function answer(request: PrintRequest): Promise<void> {
  let bytes: Uint8Array;
  try {
    bytes = await build(request);
  } catch (error) {
    scope.postMessage(failed(request.id, error));
    return;
  }
  scope.postMessage({ id: request.id, ok: true, bytes }, [bytes.buffer as ArrayBuffer]);
}

scope.onmessage = (event) => void answer(event.data);
scope.postMessage(WORKER_READY);
// The core and the fonts are made ready at once, so that the first document
// waits for neither; a failure here is met again, and reported, by the
// request that needs them.
preparePrinting().catch(() => undefined);
