// courtlark-live for the benchmarks: the program the build made
// (COURTLARK_LIVE_SERVICE), started with given arguments and awaited until
// it says it is serving.
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';

export const liveServiceProgram =
  process.env.COURTLARK_LIVE_SERVICE ?? fileURLToPath(new URL('../../build/native/live-service/courtlark-live', import.meta.url));

/** Starts the service; resolves, once it serves, to a function that stops it. */
export async function spawnLiveService(args) {
  const child = spawn(liveServiceProgram, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  await new Promise((resolve, reject) => {
    let output = '';
    const onData = (chunk) => {
      output += chunk;
      if (/serving http:\/\//.test(output)) resolve();
    };
    child.stdout.on('data', onData);
    child.stderr.on('data', onData);
    child.once('exit', (code) => reject(new Error(`courtlark-live exited with ${code}: ${output}`)));
  });
  child.removeAllListeners('exit');
  return () => new Promise((resolve) => {
    child.once('exit', resolve);
    child.kill('SIGTERM');
  });
}
