// The schedule view: the court count, the display filter, the schedule
// action and the rows of the divisions in scope. What it shows, asks and
// says comes from the core.
import type { ScheduleDisplay } from '../../core/operations/deskViews';
import { shownScheduleView } from '../../core/operations/shownViews';
import { useDesk } from '../../session/deskContext';
import { EmptyPanelView } from '../EmptyPanelView';
import { useShownView, useViewScope } from '../useShownView';
import { generateSchedule } from './actions';
import { CourtsField } from './CourtsField';
import { PrintScheduleButton } from './PrintScheduleButton';
import { ScheduleRows } from './ScheduleRows';
import { scheduleState } from './state';
import { SCHEDULE_TEXT } from './texts';

export function ScheduleView() {
  const desk = useDesk();
  const open = desk.open.value;
  const filter = scheduleState.of(desk).filter;
  const show = filter.value;
  const scope = useViewScope(desk);
  const view = useShownView(open, () => (open ? shownScheduleView(open, scope, show) : undefined), [scope, show]);
  if (!open || !view) return null;
  return (
    <div class="schedule-view">
      {view.showHeader && (
        <div class="toolbar">
          {view.heading !== undefined && <h2 class="toolbar__title">{view.heading}</h2>}
          {view.showToolbar && <CourtsField courtCount={open.courtCount} />}
          {view.showDisplayFilter && (
            <label class="toolbar__labelled">
              <span>{SCHEDULE_TEXT.display}</span>
              <select
                aria-label={SCHEDULE_TEXT.display}
                value={show}
                onChange={(event) => (filter.value = (event.currentTarget as HTMLSelectElement).value as ScheduleDisplay)}
              >
                <option value="scheduled">{SCHEDULE_TEXT.displayScheduled}</option>
                <option value="all">{SCHEDULE_TEXT.displayAll}</option>
              </select>
            </label>
          )}
          <span class="toolbar__spacer" />
          {view.scheduleButton && (
            <button
              type="button"
              class={view.scheduleButton.primary ? 'button button--primary' : 'button'}
              onClick={() => void generateSchedule(desk)}
            >
              {view.scheduleButton.label}
            </button>
          )}
          {view.showPrint && <PrintScheduleButton />}
          {view.pageAction !== undefined && (
            <button type="button" class="button page-action" onClick={() => desk.navigateTo('sheets')}>
              {view.pageAction}
            </button>
          )}
        </div>
      )}
      {view.rows.length > 0 && <ScheduleRows rows={view.rows} />}
      {view.rows.length === 0 && view.empty && (
        <EmptyPanelView
          panel={view.empty}
          // "pools" goes there; the other button is the schedule action itself.
          onButton={(target) => (target === 'pools' ? desk.navigateTo('pools') : void generateSchedule(desk))}
        />
      )}
    </div>
  );
}
