// Shared pieces of the benchmarks that run the desktop window: a virtual
// display, a free loopback port for its WebDriver, and saved tournaments
// written into its SQLite file the way the desk writes them.
import { spawn, spawnSync } from 'node:child_process';
import { createServer } from 'node:net';

export const CONNECTION = 'sqlite:courtlark.db';

// The desk's own save statement, word for word: the bridge runs no other.
const UPSERT = [
  'INSERT INTO tournaments (id, name, updated_at, payload)',
  'VALUES (?, ?, ?, ?)',
  'ON CONFLICT(id) DO UPDATE SET',
  '  name = excluded.name,',
  '  updated_at = excluded.updated_at,',
  '  payload = excluded.payload',
].join('\n');

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function freePort() {
  return new Promise((resolve) => {
    const server = createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

export function startXvfb() {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1100x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  return new Promise((resolve) => child.stdio[3].once('data', (d) => resolve({ child, display: `:${String(d).trim()}` })));
}

/**
 * Makes the window's schema in `folder` and saves each { tournament, payload }
 * (the payload as the desk stores it) through the SQL shell, with the
 * statement the desk saves with.
 */
export function saveTournaments(sqlShell, folder, rows) {
  const messages = [{ operation: 'load', connection: CONNECTION }];
  for (const { tournament, payload } of rows) {
    messages.push({ operation: 'execute', connection: CONNECTION, sql: UPSERT,
      parameters: [tournament.id, tournament.name, tournament.updatedAt, payload] });
  }
  const result = spawnSync(sqlShell, [folder], { input: messages.map((m) => JSON.stringify(m)).join('\n'), encoding: 'utf8' });
  if (result.status !== 0 || result.stdout.includes('"ok":false')) throw new Error(result.stdout + result.stderr);
}
