// Starts the real courtlark-live on a free loopback port for a test file,
// with a share store of its own: a service holds its data folder for its
// whole life, so two servers never share one.
import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { liveService, webBuild } from './paths';

export interface RunningServer {
  origin: string;
  process: ChildProcess;
  stop(): Promise<void>;
}

export interface LiveServerOptions {
  /** Folder of static files to serve; the web build by default. */
  webDir?: string;
  /** Address to listen on; a free loopback port by default. */
  listen?: string;
  /** Folder of the share store; a new temporary folder by default. */
  dataDir?: string;
  extraArgs?: string[];
}

export function freshDataFolder(): string {
  return mkdtempSync(join(tmpdir(), 'courtlark-live-data-'));
}

export function startLiveServer(options: LiveServerOptions = {}): Promise<RunningServer> {
  const args = [
    '--listen', options.listen ?? '127.0.0.1:0',
    '--web', options.webDir ?? webBuild,
    '--data', options.dataDir ?? freshDataFolder(),
    ...(options.extraArgs ?? []),
  ];
  const child = spawn(liveService, args, {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  return new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => {
      child.kill();
      reject(new Error(`courtlark-live did not start: ${output}`));
    }, 10_000);
    const onData = (chunk: Buffer) => {
      output += chunk.toString();
      const match = /serving (http:\/\/[^/\s]+)\//.exec(output);
      if (!match) return;
      clearTimeout(timer);
      resolve({
        origin: match[1] ?? '',
        process: child,
        stop: () =>
          new Promise<void>((done) => {
            if (child.exitCode !== null) return done();
            child.once('exit', () => done());
            child.kill('SIGTERM');
          }),
      });
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`courtlark-live exited with ${code}: ${output}`));
    });
  });
}
