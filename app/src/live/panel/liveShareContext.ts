// The desk's live share publisher as the views reach it. The viewer page
// has none, and there every live sharing element draws nothing.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { LiveSharePublisher } from '../publisher/liveSharePublisher';

export const LiveShareContext = createContext<LiveSharePublisher | undefined>(undefined);

export function useLiveShare(): LiveSharePublisher | undefined {
  return useContext(LiveShareContext);
}
