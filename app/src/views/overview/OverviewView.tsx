// The overview: the welcome card, four counts, the workflow checklist and,
// once pools exist, what the engine's plans say is out of date.
import { useEffect, useState } from 'preact/hooks';
import { shownTournamentDate } from '../../core/operations/deskRules';
import { deskViews, type PendingRow } from '../../core/operations/deskViews';
import type { Tournament } from '../../core/types';
import { afterPaint } from '../../platform/afterPaint';
import { ShareTrigger } from '../../frame/liveSlots';
import { TEXT } from '../../frame/texts';
import { useDesk } from '../../session/deskContext';
import { failureText } from '../../session/failureText';
import { isViewId } from '../registry';

// The plans are pure functions of the tournament: the rows of a tournament
// already planned are shown again without asking the core.
const plannedRows = new WeakMap<Tournament, PendingRow[]>();

async function pendingRows(tournament: Tournament): Promise<PendingRow[]> {
  return (await deskViews.pendingChanges(tournament)).rows;
}

function PendingChanges({ tournament }: { tournament: Tournament }) {
  const desk = useDesk();
  const [rows, setRows] = useState<PendingRow[] | undefined>(() => plannedRows.get(tournament));
  useEffect(() => {
    const known = plannedRows.get(tournament);
    if (known) {
      setRows(known);
      return undefined;
    }
    let current = true;
    // The plans read the whole tournament; they start once the overview is
    // on screen, and a newer tournament drops the answer for an older one.
    const cancel = afterPaint(() => {
      pendingRows(tournament).then(
        (found) => {
          plannedRows.set(tournament, found);
          if (current) setRows(found);
        },
        (error: unknown) => current && desk.showErrorNotice(failureText(error, TEXT.couldNotPlan)),
      );
    });
    return () => {
      current = false;
      cancel();
    };
  }, [tournament, desk]);
  return (
    <section class="card pending" aria-labelledby="pending-heading">
      <p class="eyebrow">{TEXT.statusEyebrow}</p>
      <h2 id="pending-heading" class="card__heading">
        {TEXT.pendingHeading}
      </h2>
      {rows !== undefined && rows.length === 0 && <p class="muted">{TEXT.noPendingChanges}</p>}
      {rows !== undefined && rows.length > 0 && (
        <ul class="pending__list">
          {rows.map((row) => (
            <li key={row.key} class="pending__row">
              <span class="pending__flag" aria-hidden="true">
                {TEXT.pendingFlag}
              </span>
              <div>
                <strong>{row.line}</strong>
                <p class="pending__detail">{row.detail}</p>
              </div>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

export function OverviewView() {
  const desk = useDesk();
  const open = desk.open.value;
  const workflow = desk.workflow.value;
  if (!open) return null;
  const counts: Array<[string, number]> = [
    [TEXT.countDivisions, open.divisions.length],
    [TEXT.countTeams, open.teams.length],
    [TEXT.countPoolMatches, open.matches.length],
    [TEXT.countCourts, open.courtCount],
  ];
  return (
    <div class="overview">
      <section class="card welcome">
        <div>
          <div class="welcome__name-row">
            <h2 class="welcome__name">{open.name}</h2>
            <ShareTrigger />
          </div>
          <p class="welcome__line">{TEXT.welcomeLine(open.location, shownTournamentDate(open.date))}</p>
        </div>
      </section>
      <div class="stat-grid">
        {counts.map(([label, value]) => (
          <div key={label} class="stat">
            <span class="stat__label">{label}</span>
            <span class="stat__value">{value}</span>
          </div>
        ))}
      </div>
      <section class="card checklist" aria-labelledby="workflow-heading">
        <p class="eyebrow">{TEXT.workflowEyebrow}</p>
        <h2 id="workflow-heading" class="card__heading">
          {TEXT.workflowHeading}
        </h2>
        <ol class="checklist__rows">
          {(workflow?.checklist ?? []).map(({ label, view, done, mark }) => {
            if (!isViewId(view)) return null;
            return (
              <li key={view}>
                <button
                  type="button"
                  class={done ? 'checklist__row checklist__row--done' : 'checklist__row'}
                  onClick={() => desk.navigateTo(view)}
                >
                  <span class="checklist__mark">{mark}</span>
                  <span class="checklist__label">{label}</span>
                  <span class="checklist__arrow" aria-hidden="true">
                    →
                  </span>
                </button>
              </li>
            );
          })}
        </ol>
      </section>
      {workflow?.pendingChanges === true && <PendingChanges tournament={open} />}
    </div>
  );
}
