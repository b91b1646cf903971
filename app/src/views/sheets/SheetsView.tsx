// The score sheets view: the printable list of the divisions in scope as a
// preview of the sheets, a round filter, and the print button. What it
// shows comes from the core.
import { shownScoreSheetsView } from '../../core/operations/shownViews';
import { printScoreSheets } from '../../print/printActions';
import { printState } from '../../print/printState';
import { usePrintWarmUp } from '../../print/usePrintWarmUp';
import { useDesk } from '../../session/deskContext';
import { EmptyPanelView } from '../EmptyPanelView';
import { RoundFilter } from '../RoundFilter';
import { useShownView, useViewScope } from '../useShownView';
import { SheetCards } from './SheetCards';
import { SHEETS_TEXT } from './texts';

export function SheetsView() {
  const desk = useDesk();
  const open = desk.open.value;
  const round = desk.navigation.value.sheetsRound;
  const scope = useViewScope(desk);
  const busy = printState.of(desk).busy.value.sheets;
  usePrintWarmUp();
  const view = useShownView(open, () => (open ? shownScoreSheetsView(open, scope, round) : undefined), [scope, round]);
  if (!open || !view) return null;
  const printIds = view.printMatchIds;
  return (
    <div class="sheets-view">
      {view.showHeader && (
        <div class="toolbar">
          {view.heading !== undefined && <h2 class="toolbar__title">{view.heading}</h2>}
          {view.showRoundFilter && (
            <>
              <RoundFilter
                label={SHEETS_TEXT.round}
                round={view.round}
                options={view.roundOptions}
                onChoose={(chosen) => desk.chooseSheetsRound(chosen)}
              />
              <span class="toolbar__spacer" />
              <button
                type="button"
                class={busy ? 'button button--primary button--busy' : 'button button--primary'}
                aria-busy={busy ? 'true' : undefined}
                title={busy ? SHEETS_TEXT.printingSheets : undefined}
                onClick={() => void printScoreSheets(desk, printIds)}
              >
                {view.printLabel}
              </button>
            </>
          )}
          {view.pageAction !== undefined && (
            <>
              <span class="toolbar__spacer" />
              <button type="button" class="button page-action" onClick={() => desk.navigateTo('results')}>
                {view.pageAction}
              </button>
            </>
          )}
        </div>
      )}
      {view.cards.length > 0 && <SheetCards cards={view.cards} />}
      {view.cards.length === 0 && view.empty && (
        <EmptyPanelView panel={view.empty} onButton={() => desk.navigateTo('schedule')} />
      )}
    </div>
  );
}
