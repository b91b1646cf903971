// The displayed schedule, one row per match, drawn in chunks as they come
// near the screen: a full day of a large tournament is thousands of rows.
import type { ScheduleRow } from '../../core/operations/deskViews';
import { DrawnWhenNear } from '../DrawnWhenNear';
import { SCHEDULE_TEXT } from './texts';

const ROWS_PER_CHUNK = 40;
const CHUNKS_DRAWN_AT_ONCE = 1;
const ROW_HEIGHT_ESTIMATE_PX = 58;

function Row({ row }: { row: ScheduleRow }) {
  return (
    <li class="schedule-row" data-match-id={row.matchId}>
      <span class="schedule-row__when">
        <strong class="schedule-row__time">{row.time}</strong>
        {row.date !== undefined && <span class="schedule-row__date">{row.date}</span>}
      </span>
      <span class="court-badge">{row.court}</span>
      <span class="schedule-row__match">
        <strong>{row.division}</strong>
        <span class="muted">{row.label}</span>
      </span>
      <span class="schedule-row__teams">{row.teams}</span>
      <span class={row.completed ? 'pill pill--done' : 'pill'}>{row.status}</span>
    </li>
  );
}

export function ScheduleRows({ rows }: { rows: ScheduleRow[] }) {
  const chunks: ScheduleRow[][] = [];
  for (let start = 0; start < rows.length; start += ROWS_PER_CHUNK) {
    chunks.push(rows.slice(start, start + ROWS_PER_CHUNK));
  }
  return (
    <ol class="card schedule-rows" aria-label={SCHEDULE_TEXT.scheduleList}>
      {chunks.map((chunk, number) => (
        <DrawnWhenNear
          key={chunk[0]?.matchId ?? String(number)}
          now={number < CHUNKS_DRAWN_AT_ONCE}
          estimatedHeightPx={chunk.length * ROW_HEIGHT_ESTIMATE_PX}
          as="li"
        >
          {() => chunk.map((row) => <Row key={row.matchId} row={row} />)}
        </DrawnWhenNear>
      ))}
    </ol>
  );
}
