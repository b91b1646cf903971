// Live sharing: how the service's answers are read and which refusals are
// permanent.
import { callCore, type CoreCall } from '../door';

export function liveOperations(call: CoreCall = callCore) {
  return {
    readLiveResponse: <T>(status: number, body: string) => call<T>('readLiveResponse', { status, body }),
    isPermanentLiveError: (status: number) => call<boolean>('isPermanentLiveError', { status }),
  };
}

export const live = liveOperations();
