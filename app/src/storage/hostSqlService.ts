// The client of the desktop host's SQL bridge. Each call is one JSON message
// to the host; the host runs the statement on its database thread and
// answers with the JSON text of the result, or fails with its reason.
import { hostSqlHandler } from '../platform/hostBridge';

export type SqlValue = string | number | null;

export interface ExecuteResult {
  rowsAffected: number;
  lastInsertId: number;
}

/** The bridge's operations; parameters bind positionally to "?" marks. */
export interface HostSqlService {
  load(connection: string): Promise<string>;
  select<Row = Record<string, unknown>>(
    connection: string,
    sql: string,
    parameters: SqlValue[],
  ): Promise<Row[]>;
  execute(connection: string, sql: string, parameters: SqlValue[]): Promise<ExecuteResult>;
  close(connection: string): Promise<boolean>;
}

/**
 * A failure of the bridge or the database. It carries the host's reason for
 * the record, not a sentence for the director: the frame shows its own text.
 */
export class HostSqlError extends Error {
  constructor(reason: string) {
    super(reason);
    this.name = 'HostSqlError';
  }
}

/** Sends one message text and gives the answer text (or fails). */
export type BridgeSend = (message: string) => Promise<unknown>;

type BridgeMessage =
  | { operation: 'load' | 'close'; connection: string }
  | { operation: 'select' | 'execute'; connection: string; sql: string; parameters: SqlValue[] };

export class HostSqlBridgeClient implements HostSqlService {
  constructor(private readonly send: BridgeSend) {}

  load(connection: string): Promise<string> {
    return this.call<string>({ operation: 'load', connection });
  }

  select<Row = Record<string, unknown>>(
    connection: string,
    sql: string,
    parameters: SqlValue[],
  ): Promise<Row[]> {
    return this.call<Row[]>({ operation: 'select', connection, sql, parameters });
  }

  execute(connection: string, sql: string, parameters: SqlValue[]): Promise<ExecuteResult> {
    return this.call<ExecuteResult>({ operation: 'execute', connection, sql, parameters });
  }

  close(connection: string): Promise<boolean> {
    return this.call<boolean>({ operation: 'close', connection });
  }

  private async call<T>(message: BridgeMessage): Promise<T> {
    let answer: unknown;
    try {
      answer = await this.send(JSON.stringify(message));
    } catch (error) {
      throw new HostSqlError(error instanceof Error ? error.message : String(error));
    }
    if (typeof answer !== 'string') throw new HostSqlError('The SQL bridge answered without text.');
    try {
      return JSON.parse(answer) as T;
    } catch {
      throw new HostSqlError('The SQL bridge answered with text that is not JSON.');
    }
  }
}

/** The bridge of the desktop page; calls fail when the page has none. */
export function pageHostSqlService(scope: object = globalThis): HostSqlService {
  const handler = hostSqlHandler(scope);
  return new HostSqlBridgeClient((message) =>
    handler
      ? handler.postMessage(message)
      : Promise.reject(new Error('The desktop host bridge is not on this page.')),
  );
}
