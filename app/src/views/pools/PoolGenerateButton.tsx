// The pool generation button of the toolbars (the context bar on wide
// windows, the view's own header on narrow ones), labelled by the core.
import type { Tournament } from '../../core/types';
import { shownPoolsView } from '../../core/operations/shownViews';
import { useDesk } from '../../session/deskContext';
import { useShownView, useViewScope } from '../useShownView';
import { generatePools } from './actions';

export function PoolGenerateButton({ tournament, primary = false }: { tournament: Tournament; primary?: boolean }) {
  const desk = useDesk();
  const scope = useViewScope(desk);
  const view = useShownView(tournament, () => shownPoolsView(tournament, scope), [scope]);
  if (!view || view.panel === 'noDivisions') return null;
  return (
    <button
      type="button"
      class={primary ? 'button button--primary' : 'button'}
      onClick={() => void generatePools(desk)}
    >
      {view.generateLabel}
    </button>
  );
}
