// The print worker's script with the real core, its messages caught at the
// edge: the font files answered from the installed packages, the page
// stood in for by the scope it posts to.
import { beforeAll, describe, expect, it, vi } from 'vitest';
import type { Match } from '../../src/core/types';
import { WORKER_READY } from '../../src/platform/workerClient';
import type { PrintAnswer, PrintArguments, PrintRequest, PrintWorkerMessage } from '../../src/print/printMessages';
import { division, poolMatch, tournament } from '../frame/fixtures';
import { loadFontFile } from './fontFiles';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

interface Posted {
  message: PrintWorkerMessage;
  transfer?: Transferable[];
}

const posted: Posted[] = [];
const scope: {
  onmessage: ((event: MessageEvent<PrintRequest>) => void) | null;
  postMessage(message: PrintWorkerMessage, transfer?: Transferable[]): void;
} = {
  onmessage: null,
  postMessage: (message, transfer) => posted.push({ message, transfer }),
};

const fonts = { requests: 0 };

const scheduled = tournament({
  divisions: [division('gold', 'Gold')],
  teams: [{ id: 'a', divisionId: 'gold', name: 'Team A' }, { id: 'b', divisionId: 'gold', name: 'Team B' }],
  pools: [{ id: 'gold-pool-a', divisionId: 'gold', name: 'Pool A', sortOrder: 0 }],
  matches: [poolMatch('m1', 'gold', '2025-03-05T14:00:00.000Z')] as Match[],
});

let nextId = 1;

/** Sends one request and waits for the worker's answer to it. */
async function ask(args: PrintArguments | string): Promise<Posted & { message: PrintAnswer }> {
  const id = nextId++;
  scope.onmessage?.({ data: { id, args: typeof args === 'string' ? args : JSON.stringify(args) } } as MessageEvent<PrintRequest>);
  const answer = await vi.waitFor(() => {
    const found = posted.find((p) => typeof p.message === 'object' && p.message.id === id);
    if (!found) throw new Error('no answer yet');
    return found;
  }, { timeout: 20_000 });
  return answer as Posted & { message: PrintAnswer };
}

describe('the print worker', () => {
  beforeAll(async () => {
    vi.stubGlobal('self', scope);
    vi.stubGlobal('fetch', async (url: string) => {
      fonts.requests += 1;
      return new Response(new Blob([(await loadFontFile(url)) as BlobPart]));
    });
    await import('../../src/print/printWorker');
  });

  it('says it is ready once it listens', () => {
    expect(posted[0]?.message).toBe(WORKER_READY);
    expect(scope.onmessage).not.toBeNull();
  });

  it('answers each kind of document with PDF bytes whose buffer it hands over, reading the fonts once', async () => {
    const requests: PrintArguments[] = [
      { kind: 'schedule', tournament: scheduled, divisionIds: ['gold'] },
      { kind: 'sheets', tournament: scheduled, matches: scheduled.matches },
    ];
    for (const args of requests) {
      const { message, transfer } = await ask(args);
      if (!message.ok) throw new Error(`refused: ${message.message}`);
      expect(new TextDecoder().decode(message.bytes.subarray(0, 5))).toBe('%PDF-');
      expect(transfer).toEqual([message.bytes.buffer]);
    }
    expect(fonts.requests).toBe(5);
  });

  const failures: Array<[string, PrintArguments | string, Omit<Extract<PrintAnswer, { ok: false }>, 'id'>]> = [
    ['the core refuses the tournament', { kind: 'schedule', tournament: { ...scheduled, date: '5 March' }, divisionIds: ['gold'] },
      { ok: false, failure: 'core', message: 'The tournament date cannot be read as a date.' }],
    ['the request is not JSON', '{"kind":', { ok: false, failure: 'error', message: expect.any(String) as string }],
  ];

  it.each(failures)('answers with the failure when %s', async (_, args, expected) => {
    const { message } = await ask(args);
    expect(message).toMatchObject(expected);
  });
});
