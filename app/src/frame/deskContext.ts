// The desk as the views reach it: one instance for the page, and a hook that
// re-renders a component whenever the desk's state changes.
import { createContext } from 'preact';
import { useContext, useEffect, useState } from 'preact/hooks';
import type { Desk, DeskState } from './desk';

export const DeskContext = createContext<Desk | undefined>(undefined);

export function useDesk(): Desk {
  const desk = useContext(DeskContext);
  if (!desk) throw new Error('The desk is not available here.');
  return desk;
}

export function useDeskState(): DeskState {
  const desk = useDesk();
  const [state, setState] = useState(desk.state);
  useEffect(() => {
    setState(desk.state);
    return desk.subscribe(setState);
  }, [desk]);
  return state;
}
