// A view's content from the core for the open tournament and scope, asked
// again only when what it depends on changes. While the open record is one
// the core refuses (a field typed half-way), the last content stays shown.
import { useMemo, useRef } from 'preact/hooks';
import { isAllDivisionsMode, operationDivisionIds } from '../session/navigation';
import type { Desk } from '../session/desk';
import type { Tournament } from '../core/types';
import type { ViewScope } from '../core/operations/shownViews';

export function useViewScope(desk: Desk): ViewScope {
  const open = desk.open.value;
  const navigation = desk.navigation.value;
  const allDivisions = isAllDivisionsMode(open, navigation);
  const divisionIds = operationDivisionIds(open, navigation);
  const key = `${allDivisions ? 1 : 0}:${divisionIds.join('\u0000')}`;
  return useMemo(() => ({ divisionIds, allDivisions }), [key]); // the key stands for both
}

export function useShownView<T>(
  tournament: Tournament | undefined,
  ask: () => T | undefined,
  dependencies: readonly unknown[],
): T | undefined {
  const lastGood = useRef<T | undefined>(undefined);
  return useMemo(() => {
    try {
      const answer = ask();
      if (answer !== undefined) lastGood.current = answer;
    } catch {
      // Keep what was shown; the save reports the refused record.
    }
    return lastGood.current;
  }, [tournament, ...dependencies]); // `ask` reads only these
}
