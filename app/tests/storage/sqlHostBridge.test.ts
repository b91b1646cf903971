// How the page finds the desktop host's bridge, and how the bridge client
// turns the host's answers into values and failures.
import { describe, expect, it } from 'vitest';
import { hasHostBridge, hostSqlHandler } from '../../src/platform/hostBridge';
import {
  HostSqlBridgeClient,
  HostSqlError,
  pageHostSqlService,
} from '../../src/storage/hostSqlService';

const postMessage = async () => '"sqlite:courtlark.db"';

describe('the host bridge on the page', () => {
  it('is present only as the courtlarkSql handler with a postMessage function', () => {
    const cases: Array<[string, object, boolean]> = [
      ['a browser page', {}, false],
      ['WebKit without handlers', { webkit: {} }, false],
      ['another handler', { webkit: { messageHandlers: { other: { postMessage } } } }, false],
      ['a handler without postMessage', { webkit: { messageHandlers: { courtlarkSql: {} } } }, false],
      ['the desktop', { webkit: { messageHandlers: { courtlarkSql: { postMessage } } } }, true],
    ];
    for (const [name, scope, present] of cases) {
      expect(hasHostBridge(scope), name).toBe(present);
      expect(hostSqlHandler(scope) !== undefined, name).toBe(present);
    }
    expect(hasHostBridge()).toBe(false);
  });

  it('sends one JSON message per call and reads the JSON answer', async () => {
    const sent: unknown[] = [];
    const client = new HostSqlBridgeClient(async (message) => {
      sent.push(JSON.parse(message));
      return '[{"id":"t1","payload":"{}"}]';
    });
    expect(await client.select('sqlite:courtlark.db', 'SELECT ?', ['x'])).toEqual([
      { id: 't1', payload: '{}' },
    ]);
    await client.load('sqlite:courtlark.db');
    expect(sent).toEqual([
      { operation: 'select', connection: 'sqlite:courtlark.db', sql: 'SELECT ?', parameters: ['x'] },
      { operation: 'load', connection: 'sqlite:courtlark.db' },
    ]);
  });

  it('turns every kind of bridge trouble into a HostSqlError, never a sentence for the director', async () => {
    const cases: Array<[string, () => Promise<unknown>, string]> = [
      ['a refusal', () => Promise.reject(new Error('no such table: x')), 'no such table: x'],
      ['a bare rejection', () => Promise.reject('gone'), 'gone'],
      ['no text', async () => 42, 'The SQL bridge answered without text.'],
      ['not JSON', async () => '{', 'The SQL bridge answered with text that is not JSON.'],
    ];
    for (const [name, send, reason] of cases) {
      const failure = await new HostSqlBridgeClient(send).close('sqlite:courtlark.db').catch((e: unknown) => e);
      expect(failure, name).toBeInstanceOf(HostSqlError);
      expect((failure as Error).message, name).toBe(reason);
    }
    await expect(pageHostSqlService({}).load('sqlite:courtlark.db')).rejects.toBeInstanceOf(HostSqlError);
  });
});
