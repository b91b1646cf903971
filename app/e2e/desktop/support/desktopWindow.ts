// Drives the real desktop window: an Xvfb display of its own, one
// WebKitWebDriver per window on its own port, and a session whose browser
// is the courtlark program with its own data folder.
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createServer } from 'node:net';
import { Builder, type WebDriver } from 'selenium-webdriver';
import { repoRoot } from '../../../tests/support/paths';

export const desktopProgram =
  process.env.COURTLARK_DESKTOP ?? `${repoRoot}build/native/desktop/courtlark`;
const driverProgram = process.env.COURTLARK_WEBDRIVER ?? '/usr/bin/WebKitWebDriver';

const SESSION_TIMEOUT_MS = 30_000;
const PAGE_LOAD_TIMEOUT_MS = 15_000;
const SCRIPT_TIMEOUT_MS = 15_000;
const START_TIMEOUT_MS = 10_000;
export const START_PAGE = 'app://courtlark/index.html';

function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      server.close(() => resolve(typeof address === 'object' && address ? address.port : 0));
    });
  });
}

function stopProcess(child: ChildProcess): Promise<void> {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once('exit', () => resolve());
    child.kill('SIGTERM');
  });
}

/** An X server for the test file; the display number is chosen by Xvfb. */
export interface VirtualDisplay {
  display: string;
  stop(): Promise<void>;
}

export function startVirtualDisplay(): Promise<VirtualDisplay> {
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1100x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error(`Xvfb did not start: ${output}`));
    }, START_TIMEOUT_MS);
    child.stderr?.on('data', (chunk: Buffer) => (output += chunk.toString()));
    child.stdio[3]?.on('data', (chunk: Buffer) => {
      clearTimeout(timer);
      resolve({ display: `:${chunk.toString().trim()}`, stop: () => stopProcess(child) });
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`Xvfb exited with ${code}: ${output}`));
    });
  });
}

/** One window of the desktop program under WebDriver. */
export interface DesktopWindow {
  driver: WebDriver;
  /** The program's home folder, where its downloads land. */
  home: string;
  /** The program's process id (a child of the driver). */
  programPid(): number | undefined;
  /** Ends the session (which closes the window) and the driver. */
  close(): Promise<void>;
}

async function startDriver(display: string, home: string): Promise<{ child: ChildProcess; port: number }> {
  const port = await freePort();
  // The driver hands its environment to the program: a home of its own keeps
  // downloads and per-user settings out of the real one.
  const child = spawn(driverProgram, [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, DISPLAY: display, HOME: home, XDG_CONFIG_HOME: join(home, '.config') },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  // The driver prints nothing when it is ready: ask its status until it answers.
  let output = '';
  child.stdout?.on('data', (chunk: Buffer) => (output += chunk.toString()));
  child.stderr?.on('data', (chunk: Buffer) => (output += chunk.toString()));
  const deadline = Date.now() + START_TIMEOUT_MS;
  while (true) {
    if (child.exitCode !== null) throw new Error(`WebKitWebDriver exited with ${child.exitCode}: ${output}`);
    try {
      const response = await fetch(`http://127.0.0.1:${port}/status`);
      if (response.ok) break;
    } catch {
      // not listening yet
    }
    if (Date.now() > deadline) {
      await stopProcess(child);
      throw new Error(`WebKitWebDriver did not start: ${output}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return { child, port };
}

function childPids(parent: number): number[] {
  try {
    const text = readFileSync(`/proc/${parent}/task/${parent}/children`, 'utf8').trim();
    return text ? text.split(/\s+/).map(Number) : [];
  } catch {
    return [];
  }
}

/** Opens the program with `dataFolder` as its data folder. */
export async function openDesktopWindow(display: string, dataFolder: string): Promise<DesktopWindow> {
  if (!existsSync(desktopProgram)) {
    throw new Error(`The desktop program is not built: ${desktopProgram} (ninja courtlark).`);
  }
  const home = mkdtempSync(join(tmpdir(), 'courtlark-home-'));
  const removeHome = () => rmSync(home, { recursive: true, force: true });
  let started: { child: ChildProcess; port: number };
  try {
    started = await startDriver(display, home);
  } catch (error) {
    removeHome();
    throw error;
  }
  const { child, port } = started;
  const capabilities = {
    browserName: 'courtlark',
    'webkitgtk:browserOptions': {
      binary: desktopProgram,
      args: ['--automation', `--data-dir=${dataFolder}`],
    },
  };
  // A program that cannot open the display leaves session creation hanging:
  // give up on our side after a while.
  let timer: NodeJS.Timeout | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error('The desktop session did not start in time.')), SESSION_TIMEOUT_MS);
  });
  let driver: WebDriver;
  try {
    driver = await Promise.race([
      new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities(capabilities).build(),
      timeout,
    ]);
  } catch (error) {
    await stopProcess(child);
    removeHome();
    throw error;
  } finally {
    clearTimeout(timer);
  }
  await driver.manage().setTimeouts({ pageLoad: PAGE_LOAD_TIMEOUT_MS, script: SCRIPT_TIMEOUT_MS });
  return {
    driver,
    home,
    programPid: () => (child.pid ? childPids(child.pid)[0] : undefined),
    close: async () => {
      try {
        await driver.quit();
      } finally {
        await stopProcess(child);
        removeHome();
      }
    },
  };
}

/** Runs `body` in the page with a callback; `body` calls done(value). */
export function inPage<T>(driver: WebDriver, body: string, ...args: unknown[]): Promise<T> {
  return driver.executeAsyncScript<T>(
    `const done = arguments[arguments.length - 1];
     const args = Array.prototype.slice.call(arguments, 0, -1);
     (async () => { ${body} })().then(done, (e) => done({ pageError: String(e && e.message || e) }));`,
    ...args,
  );
}

/** Sends one message to the host's SQL bridge from the page. */
export async function bridgeCall<T>(driver: WebDriver, message: object): Promise<T> {
  const answer = await inPage<{ value?: string; pageError?: string }>(
    driver,
    `return { value: await window.webkit.messageHandlers.courtlarkSql.postMessage(args[0]) };`,
    JSON.stringify(message),
  );
  if (answer.pageError !== undefined) throw new Error(answer.pageError);
  return JSON.parse(answer.value as string) as T;
}

/** Resolves after two animation frames, so that what changed is painted. */
export function afterPaint(driver: WebDriver): Promise<number> {
  return driver.executeAsyncScript<number>(
    `const done = arguments[0];
     requestAnimationFrame(() => requestAnimationFrame(() => done(performance.timeOrigin + performance.now())));`,
  );
}
