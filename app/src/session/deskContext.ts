// The desk as the views reach it: one instance for the page. Components
// read the desk's signals (desk.open.value, …), so each one repaints only
// when what it read has changed.
import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { Desk } from './desk';

export const DeskContext = createContext<Desk | undefined>(undefined);

export function useDesk(): Desk {
  const desk = useContext(DeskContext);
  if (!desk) throw new Error('The desk is not available here.');
  return desk;
}
