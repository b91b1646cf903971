// The page's one door into the core: the WebAssembly module (loaded once by
// coreModule, which tests replace with the module under Node) and `invoke`,
// which turns the core's answer into a value or a CoreError
// carrying the core's sentence. Everything else reaches the core through a
// CoreCall, so that a test can hand its own (the module under Node, or a
// door that fails on purpose).
import { loadCore, type CoreDoor } from './coreModule';

export type { CoreDoor };

/** One operation of the core by name; the typed operations are built on it. */
export type CoreCall = <T>(operation: string, args: object) => Promise<T>;

export class CoreError extends Error {
  readonly details: Record<string, unknown>;

  constructor(sentence: string, details: Record<string, unknown> = {}) {
    super(sentence);
    this.name = 'CoreError';
    this.details = details;
  }
}

type Answer = { ok: true; value: unknown } | { ok: false; error: string; [member: string]: unknown };

// The UTF-8 text of each sealed tournament, written once: a view, the
// workflow and a save of one change each send the same megabytes to the
// core. Only a frozen record is remembered, so a text never goes stale
// (`sealRecord`).
const tournamentBytes = new WeakMap<object, Uint8Array>();
const encoder = new TextEncoder();

/** Freezes a record and its lists, so that its text may be written once and reused. */
export function sealRecord<T extends object>(record: T): T {
  for (const value of Object.values(record)) {
    if (value !== null && typeof value === 'object') Object.freeze(value);
  }
  return Object.freeze(record);
}

function isSealed(value: unknown): value is object {
  return value !== null && typeof value === 'object' && Object.isFrozen(value);
}

/**
 * A text's UTF-8 bytes. For a text of megabytes Chromium's encodeInto is
 * several times faster than encode; a text of ASCII alone, as most
 * tournaments are, fills a buffer of its own length exactly.
 */
function utf8Bytes(text: string): Uint8Array {
  const ascii = new Uint8Array(text.length);
  if (encoder.encodeInto(text, ascii).read === text.length) return ascii;
  const bytes = new Uint8Array(text.length * 3);
  return bytes.slice(0, encoder.encodeInto(text, bytes).written);
}

/** A sealed tournament's text, written on first use. */
function sealedBytes(tournament: object): Uint8Array {
  let bytes = tournamentBytes.get(tournament);
  if (bytes === undefined) {
    bytes = utf8Bytes(JSON.stringify(tournament));
    tournamentBytes.set(tournament, bytes);
  }
  return bytes;
}

/**
 * The arguments' text in parts, each sealed tournament as its remembered
 * bytes: `tournament` for the operations on one, `tournaments` for the
 * storage documents, whose save follows every change of the open one.
 */
function argumentParts(args: object): Array<string | Uint8Array> {
  const { tournament, tournaments, ...rest } = args as { tournament?: unknown; tournaments?: unknown };
  const list = Array.isArray(tournaments) ? (tournaments as unknown[]) : undefined;
  if (!isSealed(tournament) && !list?.some(isSealed)) return [utf8Bytes(JSON.stringify(args))];
  const parts: Array<string | Uint8Array> = [];
  const member = (name: string) => parts.push(`${parts.length === 0 ? '{' : ','}"${name}":`);
  if (isSealed(tournament)) {
    member('tournament');
    parts.push(sealedBytes(tournament));
  } else if (tournament !== undefined) {
    Object.assign(rest, { tournament });
  }
  if (list) {
    member('tournaments');
    list.forEach((item, index) => {
      parts.push(index === 0 ? '[' : ',', isSealed(item) ? sealedBytes(item) : utf8Bytes(JSON.stringify(item) ?? 'null'));
    });
    parts.push(list.length === 0 ? '[]' : ']');
  } else if (tournaments !== undefined) {
    Object.assign(rest, { tournaments });
  }
  const restText = JSON.stringify(rest);
  parts.push(restText === '{}' ? '}' : utf8Bytes(`,${restText.slice(1)}`));
  return parts;
}

function call(door: CoreDoor, operation: string, args: object): string {
  if (!door.invokeParts) return door.invoke(operation, JSON.stringify(args));
  return door.invokeParts(operation, argumentParts(args));
}

export function invokeWith<T>(door: CoreDoor, operation: string, args: object): T {
  const answer = JSON.parse(call(door, operation, args)) as Answer;
  if (!answer.ok) {
    const { ok: _ok, error, ...details } = answer;
    throw new CoreError(error, details);
  }
  return answer.value as T;
}

/** The module once any call has loaded it. */
let loadedDoor: CoreDoor | undefined;

/** The page's CoreCall: the module loaded on first use. */
export const callCore: CoreCall = async <T>(operation: string, args: object) => {
  loadedDoor ??= await loadCore();
  return invokeWith<T>(loadedDoor, operation, args);
};

/**
 * The core's answer at once, for the few small rules a render needs (a date
 * as shown): undefined until a call has loaded the module. The desk loads it
 * before it shows any tournament.
 */
export function callLoadedCore<T>(operation: string, args: object): T | undefined {
  return loadedDoor ? invokeWith<T>(loadedDoor, operation, args) : undefined;
}
