// Where the tests find the programs and files that the build made.
import { fileURLToPath } from 'node:url';

export const repoRoot = fileURLToPath(new URL('../../../', import.meta.url));
export const nativeCore = `${repoRoot}build/native/core/courtlark-core`;
export const liveService = `${repoRoot}build/native/live-service/courtlark-live`;
export const wasmModule = `${repoRoot}build/wasm/core/courtlark-core.mjs`;
export const wasmBinary = `${repoRoot}build/wasm/core/courtlark-core.wasm`;
export const webBuild = `${repoRoot}dist/web`;
