// How the PDF extractor finds its worker module when it runs in place
// inside the import worker. Only the import worker names the module, so the
// page's bundle, where the extractor runs in a worker of its own, carries no
// second copy of it.

/** Loads the extractor's worker module. */
export type PdfWorkerModuleLoader = () => Promise<unknown>;

let loader: PdfWorkerModuleLoader | undefined;

/** Called once by the import worker as it starts. */
export function runPdfWorkerInPlace(load: PdfWorkerModuleLoader): void {
  loader = load;
}

/** The loader the import worker gave, if this is the import worker. */
export function pdfWorkerInPlace(): PdfWorkerModuleLoader | undefined {
  return loader;
}
