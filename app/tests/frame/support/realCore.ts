// The page's core loader, answered by the real WebAssembly module loaded
// from the build folder (the page fetches it; Node reads the file).
import type { CoreDoor } from '../../../src/core/coreModule';
import { loadWasmCore } from '../../support/wasmCore';

let loading: Promise<CoreDoor> | undefined;

export function realCoreModule() {
  return {
    loadCore: () => {
      loading ??= loadWasmCore();
      return loading;
    },
  };
}
