// The import tests reach the core through the real WebAssembly module.
import { invokeWith } from '../../src/core/core';
import type { CoreCaller } from '../../src/import/types';
import { loadWasmCore } from '../support/wasmCore';

export async function wasmCoreCaller(): Promise<CoreCaller> {
  const door = await loadWasmCore();
  return async <T>(operation: string, args: object) => invokeWith<T>(door, operation, args);
}
