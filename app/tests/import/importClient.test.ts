// The page's side of the import worker, against a stand-in for the Worker
// object: progress passed to the request it belongs to, answers matched by
// id, an abandoned file read ending the worker (pasted text keeps it), and a
// worker that never starts replaced by the page's own thread.
import { WORKER_READY } from '../../src/platform/workerClient';
import { describe, expect, it, vi } from 'vitest';
import { ImportAbandoned, ImportClient, type ImportWorkerPort } from '../../src/import/importClient';
import {
  type ImportContext,
  type ImportProgress,
  type ImportRequest,
  type ImportWorkerMessage,
} from '../../src/import/importMessages';
import type { ImportReview } from '../../src/import/types';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

class FakeWorker implements ImportWorkerPort {
  onmessage: ((event: MessageEvent<ImportWorkerMessage>) => void) | null = null;
  onerror: ((event: ErrorEvent) => void) | null = null;
  onmessageerror: ((event: MessageEvent) => void) | null = null;
  readonly requests: ImportRequest[] = [];
  terminated = false;

  postMessage(message: ImportRequest): void {
    this.requests.push(message);
  }

  terminate(): void {
    this.terminated = true;
  }

  send(message: ImportWorkerMessage): void {
    this.onmessage?.({ data: message } as MessageEvent<ImportWorkerMessage>);
  }

  crash(message: string): void {
    this.onerror?.({ message, preventDefault: () => undefined } as ErrorEvent);
  }
}

const context: ImportContext = { divisions: [], teams: [] };
const pasted = { kind: 'text', text: 'division,team\nOpen,Ann / Bo' } as const;
const chosen = { kind: 'file', file: new File(['division,team\nOpen,Cy / Di'], 'teams.csv', { type: 'text/csv' }) } as const;

function reviewOf(sourceName: string): ImportReview {
  return { sourceName, rows: [], ignoredRows: [], mappings: [], newDivisions: [], ignoredSheets: [], warnings: [], errors: [] };
}

function setUp() {
  const workers: FakeWorker[] = [];
  const client = new ImportClient(() => {
    const worker = new FakeWorker();
    workers.push(worker);
    return worker;
  });
  return { client, workers };
}

describe('the import client', () => {
  it('passes progress to its request and matches answers by id', async () => {
    const { client, workers } = setUp();
    const seen: ImportProgress[] = [];
    const first = client.inspect(chosen, context, (progress) => seen.push(progress));
    const second = client.inspect(pasted, context);
    const worker = workers[0]!;
    worker.send(WORKER_READY);
    const [fileRequest, textRequest] = worker.requests;
    worker.send({ id: fileRequest!.id, progress: { stage: 'pages', page: 1, pages: 3 } });
    worker.send({ id: textRequest!.id, ok: true, review: reviewOf('pasted.csv') });
    worker.send({ id: fileRequest!.id, ok: false, message: 'Could not read this workbook.' });
    await expect(second).resolves.toEqual(reviewOf('pasted.csv'));
    await expect(first).rejects.toThrow('Could not read this workbook.');
    expect(seen).toEqual([{ stage: 'pages', page: 1, pages: 3 }]);
    expect(workers).toHaveLength(1);
  });

  it.each([
    ['a file read', chosen, true],
    ['pasted text', pasted, false],
  ] as const)('abandoning %s rejects it; the worker ends: %s', async (_, source, ends) => {
    const { client, workers } = setUp();
    const waiting = client.inspect(source, context);
    workers[0]!.send(WORKER_READY);
    client.abandon();
    await expect(waiting).rejects.toBeInstanceOf(ImportAbandoned);
    expect(workers[0]!.terminated).toBe(ends);
    // An answer that comes after all is ignored, and the next request finds a worker.
    workers[0]!.send({ id: workers[0]!.requests[0]!.id, ok: true, review: reviewOf('late') });
    void client.inspect(pasted, context);
    expect(workers).toHaveLength(ends ? 2 : 1);
  });

  it('inspects in the page when the worker never starts, and rejects when a started one fails', async () => {
    const { client, workers } = setUp();
    const waiting = client.inspect(pasted, context);
    workers[0]!.crash('worker script failed to load');
    const review = await waiting;
    expect(review.rows.map((row) => row.team)).toEqual(['Ann / Bo']);
    // From then on the page inspects without asking for a worker.
    await client.inspect(pasted, context);
    expect(workers).toHaveLength(1);

    const other = setUp();
    const started = other.client.inspect(chosen, context);
    other.workers[0]!.send(WORKER_READY);
    other.workers[0]!.crash('out of memory');
    await expect(started).rejects.toThrow('out of memory');
    expect(other.workers[0]!.terminated).toBe(true);
  });
});
