// The page's side of the print worker, against a stand-in for the Worker
// object: answers matched by id, failures turned back into errors, and a
// failed worker replaced by a fresh one (or by the page's own thread when
// it never started).
import { WORKER_READY } from '../../src/platform/workerClient';
import { describe, expect, it } from 'vitest';
import { CoreError } from '../../src/core/door';
import type { Tournament } from '../../src/core/types';
import type { PdfBuilder } from '../../src/print/pdfBuilder';
import { PrintClient, PrintWorkerStopped, type PrintWorkerPort } from '../../src/print/printClient';
import {
  type PrintAnswer,
  type PrintArguments,
  type PrintFailure,
  type PrintRequest,
  type PrintWorkerMessage,
} from '../../src/print/printMessages';
import { tournament as blankTournament } from '../frame/fixtures';

/** An answer before the worker stamps the request's id on it. */
type Reply = { ok: true; bytes: Uint8Array } | { ok: false; failure: PrintFailure; message: string };

class FakeWorker implements PrintWorkerPort {
  onmessage: ((event: MessageEvent<PrintWorkerMessage>) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  onmessageerror: ((event: MessageEvent) => void) | null = null;
  readonly requests: PrintRequest[] = [];
  /** What each request asked for, read as the worker reads it. */
  readonly asked: PrintArguments[] = [];
  terminated = false;

  postMessage(message: PrintRequest): void {
    this.requests.push(message);
    this.asked.push(JSON.parse(message.args) as PrintArguments);
  }

  terminate(): void {
    this.terminated = true;
  }

  send(message: PrintWorkerMessage): void {
    this.onmessage?.({ data: message } as MessageEvent<PrintWorkerMessage>);
  }

  answer(index: number, answer: Reply): void {
    const request = this.requests[index];
    if (!request) throw new Error(`no request ${index}`);
    this.send({ ...answer, id: request.id } as PrintAnswer);
  }

  crash(message: string): void {
    this.onerror?.({ message, preventDefault: () => undefined } as ErrorEvent);
  }
}

const tournament: Tournament = blankTournament();
const bytes = (text: string) => new TextEncoder().encode(text);
const text = (data: Uint8Array) => new TextDecoder().decode(data);

function setUp(fallback?: PdfBuilder) {
  const workers: FakeWorker[] = [];
  const start = () => {
    const worker = new FakeWorker();
    workers.push(worker);
    return worker;
  };
  const unused: PdfBuilder = {
    schedule: () => Promise.reject(new Error('built on the page')),
    scoreSheets: () => Promise.reject(new Error('built on the page')),
  };
  return { client: new PrintClient(start, fallback ?? unused), workers };
}

describe('PrintClient', () => {
  it('keeps one worker and matches answers to requests by id, in any order', async () => {
    const { client, workers } = setUp();
    const schedule = client.schedule(tournament, ['d1', 'd2']);
    const sheets = client.scoreSheets(tournament, []);
    const [worker] = workers;
    expect(workers).toHaveLength(1);
    worker?.send(WORKER_READY);
    expect(worker?.asked).toEqual([
      { kind: 'schedule', tournament, divisionIds: ['d1', 'd2'] },
      { kind: 'sheets', tournament, matches: [] },
    ]);
    expect(new Set(worker?.requests.map((r) => r.id)).size).toBe(2);
    worker?.answer(1, { ok: true, bytes: bytes('sheets') });
    worker?.answer(0, { ok: true, bytes: bytes('schedule') });
    expect(text(await schedule)).toBe('schedule');
    expect(text(await sheets)).toBe('sheets');
    const again = client.schedule(tournament, []);
    worker?.answer(2, { ok: true, bytes: bytes('again') });
    expect(text(await again)).toBe('again');
    expect(workers).toHaveLength(1);
  });

  const failures: Array<[string, Reply, (error: unknown) => void]> = [
    ['the core refused', { ok: false, failure: 'core', message: 'The date cannot be read.' },
      (error) => expect(error).toEqual(new CoreError('The date cannot be read.'))],
    ['another failure with its message', { ok: false, failure: 'error', message: 'The font answered 404.' },
      (error) => {
        expect(error).toBeInstanceOf(Error);
        expect(error).not.toBeInstanceOf(CoreError);
        expect((error as Error).message).toBe('The font answered 404.');
      }],
  ];

  it.each(failures)('rejects a request when %s, and the worker goes on', async (_, answer, check) => {
    const { client, workers } = setUp();
    const failing = client.schedule(tournament, []);
    const [worker] = workers;
    worker?.send(WORKER_READY);
    worker?.answer(0, answer);
    check(await failing.catch((error: unknown) => error));
    expect(worker?.terminated).toBe(false);
    const next = client.schedule(tournament, []);
    worker?.answer(1, { ok: true, bytes: bytes('next') });
    expect(text(await next)).toBe('next');
    expect(workers).toHaveLength(1);
  });

  const stops: Array<[string, (worker: FakeWorker) => void]> = [
    ['crashes', (worker) => worker.crash('Uncaught RuntimeError: unreachable')],
    ['sends an unreadable message', (worker) => worker.onmessageerror?.({} as MessageEvent)],
    ['reports its module broken', (worker) =>
      worker.answer(0, { ok: false, failure: 'broken', message: 'Aborted(OOM)' })],
  ];

  it.each(stops)('rejects everything waiting when the worker %s, then starts a fresh one', async (_, stop) => {
    const { client, workers } = setUp();
    const first = client.schedule(tournament, []);
    const second = client.scoreSheets(tournament, []);
    const [worker] = workers;
    if (!worker) throw new Error('no worker started');
    worker.send(WORKER_READY);
    stop(worker);
    for (const pending of [first, second]) {
      const error = await pending.catch((failure: unknown) => failure);
      expect(error).toBeInstanceOf(PrintWorkerStopped);
      expect((error as Error).message).toBe('');
    }
    expect(worker.terminated).toBe(true);
    // A late answer from the stopped worker settles nothing.
    worker.answer(1, { ok: true, bytes: bytes('late') });

    const retried = client.schedule(tournament, []);
    expect(workers).toHaveLength(2);
    workers[1]?.send(WORKER_READY);
    workers[1]?.answer(0, { ok: true, bytes: bytes('fresh') });
    expect(text(await retried)).toBe('fresh');
  });

  it('builds on the page when the worker cannot start, and stops trying it', async () => {
    const page: PdfBuilder = {
      schedule: (_, divisionIds) => Promise.resolve(bytes(`page schedule ${divisionIds.join(',')}`)),
      scoreSheets: (_, matches) => Promise.resolve(bytes(`page sheets ${matches.length}`)),
    };
    const { client, workers } = setUp(page);
    const waiting = client.schedule(tournament, ['d1']);
    workers[0]?.crash('Failed to load module script');
    expect(text(await waiting)).toBe('page schedule d1');
    expect(workers[0]?.terminated).toBe(true);
    expect(text(await client.scoreSheets(tournament, []))).toBe('page sheets 0');
    expect(workers).toHaveLength(1);

    const refusing = new PrintClient(() => {
      throw new Error('workers are not allowed here');
    }, page);
    expect(text(await refusing.schedule(tournament, ['d2']))).toBe('page schedule d2');
  });
});
