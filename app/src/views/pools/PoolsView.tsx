// The pools view: deal the teams of the divisions in scope into pools, and
// move teams between the pools of their division. What it shows, asks and
// says comes from the core.
import type { DivisionPools } from '../../core/operations/deskViews';
import { shownPoolsView } from '../../core/operations/shownViews';
import { useDesk } from '../../session/deskContext';
import { DrawnWhenNear } from '../DrawnWhenNear';
import { EmptyPanelFrame } from '../EmptyPanelView';
import { useShownView, useViewScope } from '../useShownView';
import { generatePools } from './actions';
import { PoolGenerateButton } from './PoolGenerateButton';
import { PoolGrid } from './PoolGrid';
import { POOLS_TEXT } from './texts';

// The first sections are drawn at once, the rest as they come near the screen.
const SECTIONS_DRAWN_AT_ONCE = 2;
const MEMBER_ROW_HEIGHT_ESTIMATE_PX = 40;
const SECTION_HEIGHT_BASE_PX = 120;

function estimatedHeight(division: DivisionPools): number {
  const tallest = Math.max(0, ...division.pools.map((pool) => pool.members.length));
  return SECTION_HEIGHT_BASE_PX + tallest * MEMBER_ROW_HEIGHT_ESTIMATE_PX;
}

function DivisionSection({ division }: { division: DivisionPools }) {
  return (
    <section class="pools-division" aria-label={division.name} data-division-id={division.divisionId}>
      <header class="pools-division__header">
        <h2 class="pools-division__name">{division.name}</h2>
        <span class="muted">{division.teamCountLabel}</span>
      </header>
      <PoolGrid division={division} />
    </section>
  );
}

export function PoolsView() {
  const desk = useDesk();
  const open = desk.open.value;
  const scope = useViewScope(desk);
  const view = useShownView(open, () => (open ? shownPoolsView(open, scope) : undefined), [scope]);
  if (!open || !view) return null;
  const hasDivisions = view.panel !== 'noDivisions';
  return (
    <div class="pools-view">
      {hasDivisions ? (
        <div class="narrow-only">
          <div class="toolbar">
            <PoolGenerateButton tournament={open} primary />
          </div>
        </div>
      ) : (
        <div class="toolbar">
          <span class="toolbar__spacer" />
          <button type="button" class="button page-action" onClick={() => desk.navigateTo('schedule')}>
            {POOLS_TEXT.schedulePageAction}
          </button>
        </div>
      )}
      {view.panel === 'noDivisions' && (
        <EmptyPanelFrame icon={POOLS_TEXT.icon} heading={POOLS_TEXT.noDivisionsHeading} text={POOLS_TEXT.noDivisionsText}>
          <button type="button" class="button button--primary" onClick={() => desk.navigateTo('divisions')}>
            {POOLS_TEXT.goToDivisions}
          </button>
        </EmptyPanelFrame>
      )}
      {view.panel === 'ready' && (
        <EmptyPanelFrame icon={POOLS_TEXT.icon} heading={POOLS_TEXT.readyHeading}>
          <button type="button" class="button button--primary" onClick={() => void generatePools(desk)}>
            {view.readyLabel}
          </button>
        </EmptyPanelFrame>
      )}
      {view.panel === 'pools' &&
        (scope.allDivisions ? (
          view.sections.map((division, index) => (
            <DrawnWhenNear
              key={division.divisionId}
              now={index < SECTIONS_DRAWN_AT_ONCE}
              estimatedHeightPx={estimatedHeight(division)}
            >
              {() => <DivisionSection division={division} />}
            </DrawnWhenNear>
          ))
        ) : (
          view.sections[0] && <PoolGrid division={view.sections[0]} />
        ))}
    </div>
  );
}
