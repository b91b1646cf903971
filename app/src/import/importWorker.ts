// The import worker: reads a chosen file or pasted text into a review with
// its own copy of the core, so that a large workbook or printout never
// holds up the desk. Each request is answered on its own, by its id.
import { loadCore } from '../core/coreModule';
import { WORKER_READY } from '../platform/workerClient';
import {
  type ImportProgress,
  type ImportRequest,
  type ImportWorkerMessage,
} from './importMessages';
import { warmUpImport } from './importWarmUp';
import { inspectImportFile, inspectImportText } from './inspect';
import { runPdfWorkerInPlace } from './pdfWorkerInPlace';
import type { ImportReview } from './types';

interface WorkerScope {
  onmessage: ((event: MessageEvent<ImportRequest>) => void) | null;
  postMessage(message: ImportWorkerMessage): void;
}

const scope = self as unknown as WorkerScope;

// The PDF extractor runs in place here, already off the page's thread.
runPdfWorkerInPlace(() => import('pdfjs-dist/legacy/build/pdf.worker.min.mjs'));

function inspect({ id, source, context }: ImportRequest): Promise<ImportReview> {
  const options = {
    selectedDivision: context.selectedDivision,
    onProgress: (progress: ImportProgress) =>
      scope.postMessage({ id, progress }),
  };
  return source.kind === 'file'
    ? inspectImportFile(source.file, context.divisions, context.teams, options)
    : inspectImportText(source.text, context.divisions, context.teams, undefined, options);
}

async function answer(request: ImportRequest): Promise<void> {
  try {
    scope.postMessage({ id: request.id, ok: true, review: await inspect(request) });
  } catch (error) {
    scope.postMessage({ id: request.id, ok: false, message: error instanceof Error ? error.message : '' });
  }
}

scope.onmessage = (event) => void answer(event.data);
scope.postMessage(WORKER_READY);
// The core and the workbook reader are made ready at once, so that the first
// file waits for neither; a failure here is met again, and reported, by the
// request that needs them.
void Promise.all([loadCore().then(warmUpImport), import('@e965/xlsx')]).catch(() => undefined);
