// The viewer's rules for the tests: the core's WebAssembly module when it
// offers them. Until the module in the build folder has the viewer's
// operations, a stand-in answers the three the connection asks about (which
// links are valid, the reconnect delays, when the refresh control shows),
// written from the operations' contract; `usingStandIn` tells the tests,
// which then leave out what only the core can show.
import { CoreError, invokeWith, type CoreCall } from '../../../src/core/door';
import { liveViewerOperations, type LiveViewerState } from '../../../src/core/operations/liveViewer';
import { loadWasmCore } from '../../support/wasmCore';

const SHARE_ID = /^[0-9a-fA-F]{32,128}$/;
const CAPABILITY = /^[A-Za-z0-9_-]{40,128}$/;
const TROUBLED: LiveViewerState[] = ['reconnecting', 'disconnected'];
const SHOWN_AT_ONCE: LiveViewerState[] = ['error', 'expired', 'revoked'];

const standIn: CoreCall = async <T>(operation: string, args: object): Promise<T> => {
  const members = args as Record<string, unknown>;
  switch (operation) {
    case 'parseViewerLink': {
      const shareId = new URLSearchParams(String(members.search)).get('live') ?? '';
      let capability: string;
      try {
        capability = decodeURIComponent(String(members.hash).replace(/^#/, ''));
      } catch {
        capability = '';
      }
      const valid = SHARE_ID.test(shareId) && CAPABILITY.test(capability);
      return (valid ? { shareId, capability, valid } : { shareId: '', capability: '', valid }) as T;
    }
    case 'liveReconnectDelay':
      return (750 * 2 ** Math.min(Number(members.attempts), 5)) as T;
    case 'liveRefreshControlVisibility': {
      const state = members.state as LiveViewerState;
      if (TROUBLED.includes(state)) return 'later' as T;
      return (SHOWN_AT_ONCE.includes(state) ? 'shown' : 'hidden') as T;
    }
    default:
      throw new CoreError(`Unknown operation: ${operation}.`);
  }
};

async function coreKnowsViewer(): Promise<CoreCall | undefined> {
  try {
    const door = await loadWasmCore();
    const call: CoreCall = async <T>(operation: string, args: object) => invokeWith<T>(door, operation, args);
    await call('liveReconnectDelay', { attempts: 0 });
    return call;
  } catch {
    return undefined;
  }
}

const realCall = await coreKnowsViewer();

export const usingStandIn = realCall === undefined;
export const viewerRules = liveViewerOperations(realCall ?? standIn);
