// The core's WebAssembly module under Node, loaded the way the page loads
// it: the ES module with the wasm bytes handed over.
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import type { CoreDoor } from '../../src/core/coreModule';
import { wasmBinary, wasmModule } from './paths';

export async function loadWasmCore(): Promise<CoreDoor> {
  const { default: create } = await import(pathToFileURL(wasmModule).href);
  return (await create({ wasmBinary: new Uint8Array(readFileSync(wasmBinary)) })) as CoreDoor;
}
