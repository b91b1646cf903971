// The schedule view's actions: the court count typed and committed, and the
// schedule action, which asks first when pool results would be discarded,
// commits rebuilt matches before placing them, and lands on the schedule.
import { deskViews, type ScheduleRun } from '../../core/operations/deskViews';
import { shownScheduleView } from '../../core/operations/shownViews';
import type { Desk } from '../../session/desk';
import { nextPaint } from '../../platform/nextPaint';
import { failureText } from '../../session/failureText';
import { isAllDivisionsMode, operationDivisionIds } from '../../session/navigation';
import { SCHEDULE_FILTER_DEFAULT, scheduleState } from './state';
import { SCHEDULE_TEXT } from './texts';

/** The court count as typed: a number, or none when the field is empty. */
export function typedCourtCount(field: HTMLInputElement): number | undefined {
  return field.value.trim() === '' ? undefined : field.valueAsNumber;
}

interface PendingCount {
  count: number | undefined;
  shown: Promise<void>;
}

// The count typed last and not yet shown to the plans. A keystroke paints the
// field at once; the plans, which read the whole tournament, follow after
// that paint, once for a burst of keystrokes.
const pendingCounts = new WeakMap<Desk, PendingCount>();

/** Shows a typed court count to the plans after the keystroke's paint; nothing is saved. */
export function previewCourtCount(desk: Desk, courtCount: number | undefined): Promise<void> {
  const waiting = pendingCounts.get(desk);
  if (waiting) {
    waiting.count = courtCount;
    return waiting.shown;
  }
  const pending: PendingCount = { count: courtCount, shown: Promise.resolve() };
  pending.shown = nextPaint().then(() => showPendingCount(desk));
  pendingCounts.set(desk, pending);
  return pending.shown;
}

function showPendingCount(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const pending = pendingCounts.get(desk);
    if (!pending) return;
    pendingCounts.delete(desk);
    const open = desk.open.peek();
    if (!open) return;
    const { courtCount: _old, ...rest } = open;
    // An emptied field leaves no number in the record; the save then refuses it.
    const changed = (pending.count === undefined ? rest : { ...rest, courtCount: pending.count }) as typeof open;
    await desk.preview(changed);
  });
}

/** Saves the court count once the field is committed (left, Enter, stepper), the last one typed included. */
export async function commitCourtCount(desk: Desk): Promise<void> {
  await showPendingCount(desk);
  await desk.act(async () => desk.saveOpenTournament());
}

export function generateSchedule(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open) return;
    const navigation = desk.navigation.peek();
    const divisionIds = operationDivisionIds(open, navigation);
    const allDivisions = isAllDivisionsMode(open, navigation);
    const view =
      shownScheduleView(open, { divisionIds, allDivisions }, SCHEDULE_FILTER_DEFAULT) ??
      (await deskViews.scheduleView(open, divisionIds, allDivisions, SCHEDULE_FILTER_DEFAULT));
    if (view.question !== undefined && !desk.ask(view.question)) return;
    let run: ScheduleRun;
    try {
      run = await deskViews.runScheduleGeneration(open, divisionIds, allDivisions);
    } catch (error) {
      desk.showErrorNotice(failureText(error, SCHEDULE_TEXT.couldNotSchedule));
      return;
    }
    // Rebuilt matches are kept even when placing them fails.
    if (run.built) await desk.commit(run.built);
    if (run.error !== undefined || !run.tournament) {
      desk.showErrorNotice(run.error ?? SCHEDULE_TEXT.couldNotSchedule);
      return;
    }
    scheduleState.of(desk).filter.value = SCHEDULE_FILTER_DEFAULT;
    await desk.commit(run.tournament);
    desk.navigateTo('schedule');
    if (run.notice !== undefined) desk.showNotice(run.notice);
  });
}
