// Where the tests find the programs and files that the build made. Each can
// be pointed elsewhere (an engineer's own build folder) through the
// environment; the defaults are the shared build.
import { fileURLToPath } from 'node:url';

export const repoRoot = fileURLToPath(new URL('../../../', import.meta.url));
const wasmDir = process.env.COURTLARK_WASM_DIR ?? `${repoRoot}build/wasm/core`;
export const nativeCore = process.env.COURTLARK_NATIVE_CORE ?? `${repoRoot}build/native/core/courtlark-core`;
export const liveService =
  process.env.COURTLARK_LIVE_SERVICE ?? `${repoRoot}build/native/live-service/courtlark-live`;
export const wasmModule = `${wasmDir}/courtlark-core.mjs`;
export const wasmBinary = `${wasmDir}/courtlark-core.wasm`;
export const webBuild = process.env.COURTLARK_WEB_BUILD ?? `${repoRoot}dist/web`;
