// The PDF extractor's worker module, loaded in place inside the import
// worker: only its handler is used, and only by the extractor.
declare module 'pdfjs-dist/legacy/build/pdf.worker.min.mjs' {
  export const WorkerMessageHandler: unknown;
}
