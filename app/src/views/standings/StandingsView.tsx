// The standings view: the pool standings of the divisions in scope, a
// section per division with all of them in scope. A tie drawn for the first
// time comes back with the tournament that holds the draw, which is saved at
// once so the tie stays settled the same way.
import { useEffect } from 'preact/hooks';
import { shownStandingsView } from '../../core/operations/shownViews';
import type { StandingsSection } from '../../core/operations/standingsView';
import { useDesk } from '../../session/deskContext';
import { DrawnWhenNear } from '../DrawnWhenNear';
import { EmptyPanelView } from '../EmptyPanelView';
import { useShownView, useViewScope } from '../useShownView';
import { StandingsCard } from './StandingsCard';

// The first sections are drawn at once, the rest as they come near the screen.
const SECTIONS_DRAWN_AT_ONCE = 2;
const CARD_ROW_HEIGHT_ESTIMATE_PX = 36;
const CARD_HEIGHT_BASE_PX = 150;

function estimatedHeight(section: StandingsSection): number {
  const rows = section.cards.reduce((sum, card) => sum + card.rows.length, 0);
  return section.cards.length * CARD_HEIGHT_BASE_PX + rows * CARD_ROW_HEIGHT_ESTIMATE_PX;
}

function Cards({ section, columns }: { section: StandingsSection; columns: string[] }) {
  return (
    <div class="standings-grid">
      {section.cards.map((card) => (
        <StandingsCard key={card.poolId} card={card} columns={columns} />
      ))}
    </div>
  );
}

export function StandingsView() {
  const desk = useDesk();
  const open = desk.open.value;
  const scope = useViewScope(desk);
  const view = useShownView(open, () => (open ? shownStandingsView(open, scope) : undefined), [scope]);
  const drawn = view?.tournament;
  useEffect(() => {
    if (!drawn) return;
    const asked = open;
    void desk.act(async () => {
      // Draws made from an older record are drawn again from the open one.
      if (desk.open.peek() === asked) await desk.commit(drawn);
    });
  }, [drawn]);
  if (!open || !view) return null;
  return (
    <div class="standings-view">
      {view.showHeader && (
        <div class="toolbar">
          {view.heading !== undefined && <h2 class="toolbar__title">{view.heading}</h2>}
          {view.pageAction !== undefined && (
            <>
              <span class="toolbar__spacer" />
              <button type="button" class="button page-action" onClick={() => desk.navigateTo('playoffs')}>
                {view.pageAction}
              </button>
            </>
          )}
        </div>
      )}
      {view.sections.map((section, index) =>
        section.name === undefined ? (
          <Cards key={section.divisionId} section={section} columns={view.columns} />
        ) : (
          <DrawnWhenNear
            key={section.divisionId}
            now={index < SECTIONS_DRAWN_AT_ONCE}
            estimatedHeightPx={estimatedHeight(section)}
          >
            {() => (
              <section class="standings-division" aria-label={section.name} data-division-id={section.divisionId}>
                <h2 class="standings-division__name">{section.name}</h2>
                <Cards section={section} columns={view.columns} />
              </section>
            )}
          </DrawnWhenNear>
        ),
      )}
      {view.sections.length === 0 && view.empty && (
        <EmptyPanelView panel={view.empty} onButton={() => desk.navigateTo('pools')} />
      )}
    </div>
  );
}
