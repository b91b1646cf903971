// What the page and the print worker say to each other. A request carries
// everything the core needs for one document; the answer carries the PDF's
// bytes (moved, not copied) or how the build failed. The arguments travel
// as JSON text: the page's thread copies one flat string instead of
// cloning every record of a large tournament, and the worker reads it.
import type { Match, Tournament } from '../core/types';
import type { WORKER_READY } from '../platform/workerClient';

export type PrintDocument = 'schedule' | 'sheets';

export type PrintArguments =
  | { kind: 'schedule'; tournament: Tournament; divisionIds: string[] }
  | { kind: 'sheets'; tournament: Tournament; matches: Match[] };

/** One document to build: its arguments as JSON text. */
export interface PrintRequest {
  id: number;
  args: string;
}

/**
 * How a build failed: the core refused it with its sentence, something else
 * failed with its own message (a font file that could not be read), or the
 * WebAssembly module broke and the worker is of no further use.
 */
export type PrintFailure = 'core' | 'error' | 'broken';

export type PrintAnswer =
  | { id: number; ok: true; bytes: Uint8Array }
  | { id: number; ok: false; failure: PrintFailure; message: string };

export type PrintWorkerMessage = PrintAnswer | typeof WORKER_READY;
