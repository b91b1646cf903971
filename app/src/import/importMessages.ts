// What the page and the import worker say to each other. A request carries
// the source (a chosen file, which travels as a handle, or pasted text) and
// what the review is matched against; the worker answers with progress
// while it reads, then with the review or the failure's message.
import type { Division, Team } from '../core/types';
import type { WORKER_READY } from '../platform/workerClient';
import type { ImportReview } from './types';

/** How far the reading of a source has come. */
export type ImportProgress =
  | { stage: 'reading' }
  | { stage: 'pages'; page: number; pages: number }
  | { stage: 'reviewing' };

export interface ImportContext {
  divisions: Division[];
  teams: Team[];
  /** The division that rows without a division label join. */
  selectedDivision?: Division;
}

export type ImportSource = { kind: 'file'; file: File } | { kind: 'text'; text: string };

export interface ImportRequest {
  id: number;
  source: ImportSource;
  context: ImportContext;
}

export type ImportAnswer =
  | { id: number; ok: true; review: ImportReview }
  | { id: number; ok: false; message: string }
  | { id: number; progress: ImportProgress };

export type ImportWorkerMessage = ImportAnswer | typeof WORKER_READY;
