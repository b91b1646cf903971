// The import's entry points: a chosen file or pasted text becomes an
// ImportReview. Every source problem comes back as a review with one error;
// nothing is thrown to the dialog.
import { CoreError, type CoreCall } from '../core/door';
import { deskRulesOperations } from '../core/operations/deskRules';
import { importOperations } from '../core/operations/import';
import type { Division, Team } from '../core/types';
import { failedReview } from './failedReview';
import {
  CSV_EXTENSION,
  CSV_MIME_TYPE,
  PASTED_SOURCE_NAME,
  PDF_EXTENSION,
  READ_TIMEOUT_MS,
  WORKBOOK_EXTENSIONS,
  importTexts,
  wholeMegabytes,
} from './texts';
import type { ImportProgress } from './importMessages';
import type { ImportFile, ImportReview, ImportWorkbook } from './types';

export interface InspectOptions {
  /** The division that rows without a division label join. */
  selectedDivision?: Division;
  core?: CoreCall;
  readTimeoutMs?: number;
  /** Told as the reading of a file moves on. */
  onProgress?: (progress: ImportProgress) => void;
}

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'string') return error;
  return '';
}

function withTimeout<T>(work: Promise<T>, ms: number): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(importTexts.readTimedOut)), ms);
  });
  return Promise.race([work, timeout]).finally(() => clearTimeout(timer));
}

export async function inspectImportText(
  text: string,
  divisions: Division[],
  teams: Team[],
  sourceName: string = PASTED_SOURCE_NAME,
  options: InspectOptions = {},
): Promise<ImportReview> {
  const operations = importOperations(options.core);
  try {
    return await operations.inspectImportText(text, sourceName, {
      divisions,
      teams,
      selectedDivision: options.selectedDivision,
    });
  } catch (error) {
    const line = error instanceof CoreError ? error.details.line : undefined;
    return failedReview(
      sourceName,
      typeof line === 'number' ? importTexts.parseErrorOnLine(line, messageOf(error)) : importTexts.csvNotParsed,
    );
  }
}

type Reader = (
  file: ImportFile,
  core?: CoreCall,
  onProgress?: (progress: ImportProgress) => void,
) => Promise<ImportWorkbook>;

async function readerFor(lowerName: string): Promise<Reader> {
  if (lowerName.endsWith(PDF_EXTENSION)) return (await import('./readPdfFile')).readPdfFile;
  return (await import('./readWorkbookFile')).readWorkbookFile;
}

export async function inspectImportFile(
  file: ImportFile,
  divisions: Division[],
  teams: Team[],
  options: InspectOptions = {},
): Promise<ImportReview> {
  // The size is known before any byte is read.
  const { fileBytes } = (await deskRulesOperations(options.core).deskLimits()).importLimits;
  if (file.size > fileBytes) {
    return failedReview(file.name, importTexts.fileTooLarge(wholeMegabytes(fileBytes)));
  }
  const lowerName = file.name.toLowerCase();
  const operations = importOperations(options.core);
  options.onProgress?.({ stage: 'reading' });
  if (lowerName.endsWith(CSV_EXTENSION) || file.type === CSV_MIME_TYPE) {
    let text: string;
    try {
      // Invalid bytes become replacement characters rather than failing.
      text = new TextDecoder('utf-8').decode(await file.arrayBuffer());
    } catch (error) {
      const message = messageOf(error);
      return failedReview(file.name, message ? importTexts.unreadableWith(message) : importTexts.unreadable);
    }
    options.onProgress?.({ stage: 'reviewing' });
    return inspectImportText(text, divisions, teams, file.name, options);
  }
  const known = [...WORKBOOK_EXTENSIONS, PDF_EXTENSION].some((ending) => lowerName.endsWith(ending));
  if (!known) return failedReview(file.name, importTexts.wrongFileType);
  try {
    const read = await readerFor(lowerName);
    const workbook: ImportWorkbook = await withTimeout(
      read(file, options.core, options.onProgress),
      options.readTimeoutMs ?? READ_TIMEOUT_MS,
    );
    options.onProgress?.({ stage: 'reviewing' });
    return await operations.reviewImportWorkbook(workbook, {
      divisions,
      teams,
      selectedDivision: options.selectedDivision,
    });
  } catch (error) {
    const message = messageOf(error);
    return failedReview(file.name, message ? importTexts.unreadableWith(message) : importTexts.unreadable);
  }
}
