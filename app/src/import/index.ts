// The team import as the page uses it.
export { inspectImportFile, inspectImportText, type InspectOptions } from './inspect';
export { readWorkbookFile } from './readWorkbookFile';
export { readPdfFile, linesOfPage } from './readPdfFile';
export { failedReview } from './failedReview';
export { PASTED_SOURCE_NAME, importTexts } from './texts';
export type * from './types';
