// The import tests reach the core through the real WebAssembly module.
import { invokeWith } from '../../src/core/door';
import type { CoreCall } from '../../src/core/door';
import { loadWasmCore } from '../support/wasmCore';

export async function wasmCoreCall(): Promise<CoreCall> {
  const door = await loadWasmCore();
  return async <T>(operation: string, args: object) => invokeWith<T>(door, operation, args);
}
