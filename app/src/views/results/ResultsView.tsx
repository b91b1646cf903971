// The results view: a score card per scheduled pool match of the divisions
// in scope, optionally of one round, where the director types scores and
// each valid pair is saved as it is typed. What it shows comes from the
// core; what was typed lives in the view's state.
import { shownResultsView } from '../../core/operations/shownViews';
import { useDesk } from '../../session/deskContext';
import { EmptyPanelView } from '../EmptyPanelView';
import { RoundFilter } from '../RoundFilter';
import { useShownView, useViewScope } from '../useShownView';
import { ResultCards } from './ResultCards';
import { RESULTS_TEXT } from './texts';

export function ResultsView() {
  const desk = useDesk();
  const open = desk.open.value;
  const round = desk.navigation.value.resultsRound;
  const scope = useViewScope(desk);
  const view = useShownView(open, () => (open ? shownResultsView(open, scope, round) : undefined), [scope, round]);
  if (!open || !view) return null;
  return (
    <div class="results-view">
      {view.showHeader && (
        <div class="toolbar">
          {view.heading !== undefined && <h2 class="toolbar__title">{view.heading}</h2>}
          {view.showRoundFilter && (
            <RoundFilter
              label={RESULTS_TEXT.round}
              round={view.round}
              options={view.roundOptions}
              onChoose={(chosen) => desk.chooseResultsRound(chosen)}
            />
          )}
          {view.pageAction !== undefined && (
            <>
              <span class="toolbar__spacer" />
              <button type="button" class="button page-action" onClick={() => desk.navigateTo('standings')}>
                {view.pageAction}
              </button>
            </>
          )}
        </div>
      )}
      {view.cards.length > 0 && <ResultCards cards={view.cards} />}
      {view.cards.length === 0 && view.empty && (
        <EmptyPanelView panel={view.empty} onButton={() => desk.navigateTo('schedule')} />
      )}
    </div>
  );
}
