// What the live client tests need: the real courtlark-live with its own
// data folder on a free loopback port, the core's WebAssembly module, and a
// WebSocket client for Node (which has none built in before version 22).
//
// COURTLARK_LIVE_BINARY and COURTLARK_WASM_DIR point at other builds than
// the default ones in build/native and build/wasm.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { CoreDoor } from '../../src/core/coreModule';
import type { WebSocketConstructor } from '../../src/live/liveClient';
import { liveService, webBuild } from '../support/paths';
import { loadWasmCore } from '../support/wasmCore';

const liveBinary = process.env.COURTLARK_LIVE_BINARY ?? liveService;
const START_TIMEOUT_MS = 10_000;

export const loadTestCore: () => Promise<CoreDoor> = loadWasmCore;

export const NodeWebSocket = createRequire(import.meta.url)('ws') as WebSocketConstructor;

export interface LiveTestService {
  origin: string;
  stop(): Promise<void>;
}

export function startLiveTestService(extraArgs: string[] = []): Promise<LiveTestService> {
  const dataFolder = mkdtempSync(join(tmpdir(), 'courtlark-live-client-'));
  const child = spawn(
    liveBinary,
    ['--listen', '127.0.0.1:0', '--data', dataFolder, '--web', webBuild, ...extraArgs],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  const stop = () =>
    new Promise<void>((done) => {
      const finish = () => {
        rmSync(dataFolder, { recursive: true, force: true });
        done();
      };
      if (child.exitCode !== null) return finish();
      child.once('exit', finish);
      child.kill('SIGTERM');
    });
  return new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error(`courtlark-live did not start: ${output}`));
    }, START_TIMEOUT_MS);
    const onData = (chunk: Buffer) => {
      output += chunk.toString();
      const match = /serving (http:\/\/[^/\s]+)\//.exec(output);
      if (!match) return;
      clearTimeout(timer);
      resolve({ origin: match[1] ?? '', stop });
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`courtlark-live exited with ${code}: ${output}`));
    });
  });
}

/** Collects a stream's messages and lets a test wait for the next one. */
export class StreamRecorder {
  private readonly messages: string[] = [];
  private waiting: Array<() => void> = [];
  closed = false;

  constructor(readonly socket: WebSocket) {
    socket.addEventListener('message', (event) => {
      this.messages.push(String(event.data));
      this.wake();
    });
    socket.addEventListener('close', () => {
      this.closed = true;
      this.wake();
    });
  }

  opened(): Promise<void> {
    return new Promise((resolve, reject) => {
      if (this.socket.readyState === 1) return resolve();
      this.socket.addEventListener('open', () => resolve());
      this.socket.addEventListener('error', () => reject(new Error('the stream did not open')));
    });
  }

  async next(timeoutMs = 3000): Promise<string> {
    const deadline = Date.now() + timeoutMs;
    while (this.messages.length === 0) {
      if (this.closed) throw new Error('the stream closed');
      const left = deadline - Date.now();
      if (left <= 0) throw new Error('no message arrived');
      await new Promise<void>((resolve) => {
        const timer = setTimeout(resolve, left);
        this.waiting.push(() => {
          clearTimeout(timer);
          resolve();
        });
      });
    }
    return this.messages.shift() as string;
  }

  async closes(timeoutMs = 3000): Promise<boolean> {
    const deadline = Date.now() + timeoutMs;
    while (!this.closed && Date.now() < deadline) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return this.closed;
  }

  private wake() {
    const waiting = this.waiting;
    this.waiting = [];
    for (const resume of waiting) resume();
  }
}
