// The desktop host's SQL bridge for Node tests: courtlark-sql-shell runs the
// same bridge code as the window, one JSON message per line, over a real
// SQLite file. What the file holds is read back with the sqlite3 program,
// the way any other program would see it.
import { execFileSync, spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { repoRoot } from '../support/paths';

export const sqlShell =
  process.env.COURTLARK_SQL_SHELL ?? `${repoRoot}build/native/desktop/courtlark-sql-shell`;

/** The bridge in a child process, answering messages in the order sent. */
export class BridgeShell {
  private readonly child: ChildProcessWithoutNullStreams;
  private readonly waiting: Array<(line: string) => void> = [];

  constructor(dataFolder: string) {
    this.child = spawn(sqlShell, [dataFolder]);
    createInterface({ input: this.child.stdout }).on('line', (line) => this.waiting.shift()?.(line));
  }

  /** What the window's handler does: the value's JSON text, or a rejection. */
  send = (message: string): Promise<unknown> =>
    new Promise((resolve, reject) => {
      this.waiting.push((line) => {
        const answer = JSON.parse(line) as { ok: boolean; value?: unknown; error?: string };
        if (answer.ok) resolve(JSON.stringify(answer.value));
        else reject(new Error(answer.error));
      });
      this.child.stdin.write(`${message}\n`);
    });

  stop(): void {
    this.child.stdin.end();
  }
}

/** How long a read waits for a program that is writing the file at that moment. */
const BUSY_TIMEOUT_MS = 5000;

/** Runs SQL on the database file of a data folder with the sqlite3 program; rows as objects. */
export function sqliteFile(dataFolder: string, sql: string): Array<Record<string, unknown>> {
  const file = join(dataFolder, 'courtlark.db');
  const output = execFileSync('sqlite3', ['-json', '-cmd', `.timeout ${BUSY_TIMEOUT_MS}`, file, sql], {
    encoding: 'utf8',
  });
  return output.trim() === '' ? [] : (JSON.parse(output) as Array<Record<string, unknown>>);
}

/** A text as an SQL literal, for the sqlite3 program only. */
export function sqlText(text: string): string {
  return `'${text.replaceAll("'", "''")}'`;
}
