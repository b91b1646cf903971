import type { ImportReview } from './types';

/** A review that carries only one source error. */
export function failedReview(sourceName: string, error: string): ImportReview {
  return {
    sourceName,
    rows: [],
    ignoredRows: [],
    mappings: [],
    newDivisions: [],
    ignoredSheets: [],
    warnings: [],
    errors: [error],
  };
}
