// The pools view's generation action: ask first when pool matches would be
// discarded, deal the pools through the core, save, and say what was done.
import { deskViews } from '../../core/operations/deskViews';
import type { Desk } from '../../session/desk';
import { failureText } from '../../session/failureText';
import { isAllDivisionsMode, operationDivisionIds } from '../../session/navigation';
import { shownPoolsView } from '../../core/operations/shownViews';
import { POOLS_TEXT } from './texts';

export function generatePools(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open) return;
    const navigation = desk.navigation.peek();
    const scope = {
      divisionIds: operationDivisionIds(open, navigation),
      allDivisions: isAllDivisionsMode(open, navigation),
    };
    if (scope.divisionIds.length === 0) return;
    const view = shownPoolsView(open, scope) ?? (await deskViews.poolsView(open, scope.divisionIds, scope.allDivisions));
    if (view.question !== undefined && !desk.ask(view.question)) return;
    let generated: Awaited<ReturnType<typeof deskViews.runPoolGeneration>>;
    try {
      generated = await deskViews.runPoolGeneration(open, scope.divisionIds, scope.allDivisions);
    } catch (error) {
      desk.showErrorNotice(failureText(error, POOLS_TEXT.couldNotGenerate));
      return;
    }
    await desk.commit(generated.tournament);
    desk.showNotice(generated.notice);
  });
}
