// How the desktop program answers its options and stops when it cannot
// start: each failure ends it with its message and status, without a window.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { sqliteFile } from '../../tests/storage/bridgeShell';
import { repoRoot } from '../../tests/support/paths';
import { desktopProgram } from './support/desktopWindow';

const sqlShell =
  process.env.COURTLARK_SQL_SHELL ?? `${repoRoot}build/native/desktop/courtlark-sql-shell`;

// No display of any kind, so that a start that got past the database would
// stop at the display rather than open a window.
const headless = { ...process.env, DISPLAY: '', WAYLAND_DISPLAY: '' };

function run(args: string[]) {
  const result = spawnSync(desktopProgram, args, { env: headless, encoding: 'utf8', timeout: 20_000 });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr.trim() };
}

describe('the desktop program at start', () => {
  const folders: string[] = [];
  afterEach(() => {
    while (folders.length) rmSync(folders.pop() as string, { recursive: true, force: true });
  });
  function newFolder(): string {
    const folder = mkdtempSync(join(tmpdir(), 'courtlark-start-'));
    folders.push(folder);
    return folder;
  }

  it('answers --version, --help and unknown options', () => {
    expect(run(['--version'])).toMatchObject({ status: 0, stdout: 'Courtlark 0.2.4\n' });
    const help = run(['--help']);
    expect(help.status).toBe(0);
    expect(help.stdout).toMatch(/^Usage: courtlark \[--data-dir=FOLDER\] \[--automation\]/);
    const unknown = run(['--frobnicate']);
    expect(unknown.status).toBe(2);
    expect(unknown.stderr).toMatch(/^Unknown option: --frobnicate\n\nUsage: courtlark/);
  });

  it('opens and migrates the database before it needs the display', () => {
    const dataFolder = join(newFolder(), 'nested', 'app.courtlark.desk');
    expect(run([`--data-dir=${dataFolder}`])).toMatchObject({
      status: 1,
      stderr: 'error while running Courtlark: The display could not be opened.',
    });
    expect(existsSync(join(dataFolder, 'courtlark.db'))).toBe(true);
  });

  it('stops with "error while running Courtlark" when the database cannot be opened', () => {
    const occupied = join(newFolder(), 'occupied');
    writeFileSync(occupied, 'a file where the data folder should be');
    const folderBlocked = run([`--data-dir=${join(occupied, 'config')}`]);
    expect(folderBlocked.status).toBe(1);
    expect(folderBlocked.stderr).toMatch(
      /^error while running Courtlark: The data folder could not be created: .*occupied\/config \(Not a directory\)\.$/,
    );

    // A file that is not a database is refused and left exactly as it was.
    const notDatabase = newFolder();
    const text = 'tournament notes, not a database\n'.repeat(200);
    writeFileSync(join(notDatabase, 'courtlark.db'), text);
    expect(run([`--data-dir=${notDatabase}`])).toMatchObject({
      status: 1,
      stderr: 'error while running Courtlark: The database refused the statement: file is not a database.',
    });
    expect(readFileSync(join(notDatabase, 'courtlark.db'), 'utf8')).toBe(text);

    // A database whose recorded migration no longer matches the program's.
    const dataFolder = newFolder();
    const shell = spawnSync(sqlShell, [dataFolder], {
      input: JSON.stringify({ operation: 'load', connection: 'sqlite:courtlark.db' }), encoding: 'utf8',
    });
    expect(JSON.parse(shell.stdout).ok).toBe(true);
    sqliteFile(dataFolder, `UPDATE courtlark_migrations SET checksum = '${'0'.repeat(64)}'`);
    expect(run([`--data-dir=${dataFolder}`])).toMatchObject({
      status: 1,
      stderr:
        'error while running Courtlark: The database records a migration whose SQL has changed ' +
        'since it was applied: version 1 (create tournaments table).',
    });
  });
});
