// The fixed texts of the import's source errors and the file kinds it reads.
// Its limits are the core's (deskLimits).

const BYTES_PER_MEGABYTE = 1024 * 1024;

export const PASTED_SOURCE_NAME = 'pasted.csv';

export const importTexts = {
  fileTooLarge: (megabytes: number) =>
    `This file is larger than ${megabytes} MB. Choose a smaller workbook or paste only the registration rows.`,
  wrongFileType: 'Choose a CSV, XLSX, XLS, or PDF file.',
  unreadableWith: (message: string) => `Could not read this workbook: ${message}`,
  unreadable: 'Could not read this workbook.',
  parseErrorOnLine: (line: number, message: string) => `Line ${line}: ${message}`,
  csvNotParsed: 'CSV could not be parsed.',
  readTimedOut: 'the file took too long to read.',
  pageSheetName: (page: number) => `Page ${page}`,
};

export const wholeMegabytes = (bytes: number) => Math.round(bytes / BYTES_PER_MEGABYTE);

// File kinds, by the lower-cased name's ending (and CSV also by MIME type).
export const CSV_EXTENSION = '.csv';
export const CSV_MIME_TYPE = 'text/csv';
export const WORKBOOK_EXTENSIONS = ['.xlsx', '.xls'] as const;
export const PDF_EXTENSION = '.pdf';

// How far apart (in PDF units) two text items' baselines may be and still
// stand on one line.
export const PDF_LINE_TOLERANCE = 2.5;

// A reader that has not finished by then is given up on: a damaged file
// must not leave the dialog busy for ever.
export const READ_TIMEOUT_MS = 60_000;
