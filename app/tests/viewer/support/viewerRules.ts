// The viewer's rules for the tests: the core's WebAssembly module from the
// build folder, called through the same typed operations the page uses.
import { invokeWith, type CoreCall } from '../../../src/core/door';
import { liveViewerOperations } from '../../../src/core/operations/liveViewer';
import { loadWasmCore } from '../../support/wasmCore';

const door = await loadWasmCore();
const call: CoreCall = async <T>(operation: string, args: object) => invokeWith<T>(door, operation, args);

export const viewerRules = liveViewerOperations(call);
