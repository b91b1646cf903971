// The review's two cards, closed at first: the rows to import, each with its
// division and team to edit and its action, and the rows the import left
// out with why. A long review is drawn a chunk a frame once its card opens,
// and an edit repaints only its own line.
import { memo } from 'preact/compat';
import { useEffect, useState } from 'preact/hooks';
import type { IgnoredImportRow, ImportReview, ImportReviewRow } from '../../import/types';
import { afterPaint } from '../../platform/afterPaint';
import { useDesk } from '../../session/deskContext';
import { editImportRow, toggleImportRow } from './actions';
import type { ImportFigures } from './state';
import { IMPORT_DIALOG_TEXT as TEXT, rowActionText } from './texts';

const LINES_PER_CHUNK = 100;

/** How many items are drawn: one chunk more each frame until all are. */
function useGrowingCount(total: number, started: boolean): number {
  const [count, setCount] = useState(LINES_PER_CHUNK);
  useEffect(() => {
    if (!started || count >= total) return undefined;
    return afterPaint(() => setCount((drawn) => drawn + LINES_PER_CHUNK));
  }, [started, count, total]);
  return Math.min(count, total);
}

export function ReviewCard({ review, figures }: { review: ImportReview; figures: ImportFigures }) {
  const [open, setOpen] = useState(false);
  const rows = review.rows;
  const drawn = useGrowingCount(rows.length, open);
  const chunks: number[] = [];
  for (let start = 0; start < drawn; start += LINES_PER_CHUNK) chunks.push(start);
  return (
    <details class="import-card" onToggle={(event) => setOpen(event.currentTarget.open)}>
      <summary class="import-card__summary">
        <span class="import-card__title">{TEXT.reviewTitle}</span>
        <span class="import-card__count">{rows.length}</span>
      </summary>
      <div class="import-figures">
        <p class="import-figure">
          <strong>{figures.newDivisions}</strong> <span>{TEXT.newDivisions}</span>
        </p>
        <p class="import-figure">
          <strong>{figures.duplicates}</strong> <span>{TEXT.duplicates}</span>
        </p>
      </div>
      {open ? (
        <table class="import-table">
          <thead>
            <tr>
              <th scope="col">{TEXT.columnDivision}</th>
              <th scope="col">{TEXT.columnTeam}</th>
              <th scope="col">{TEXT.columnAction}</th>
            </tr>
          </thead>
          {chunks.map((start) => (
            <ReviewChunk key={rows[start]?.id ?? start} rows={rows} start={start} />
          ))}
        </table>
      ) : null}
    </details>
  );
}

interface ChunkProps {
  rows: ImportReviewRow[];
  start: number;
}

function sameChunk(before: ChunkProps, after: ChunkProps): boolean {
  if (before.start !== after.start) return false;
  const end = before.start + LINES_PER_CHUNK;
  for (let index = before.start; index < end; index += 1) {
    if (before.rows[index] !== after.rows[index]) return false;
  }
  return true;
}

const ReviewChunk = memo(function ReviewChunk({ rows, start }: ChunkProps) {
  const lines = [];
  const end = Math.min(rows.length, start + LINES_PER_CHUNK);
  for (let index = start; index < end; index += 1) {
    const row = rows[index];
    if (row) lines.push(<ReviewLine key={row.id} row={row} index={index} />);
  }
  return <tbody>{lines}</tbody>;
}, sameChunk);

const ReviewLine = memo(function ReviewLine({ row, index }: { row: ImportReviewRow; index: number }) {
  const desk = useDesk();
  const number = row.source.row;
  const classes = ['import-line'];
  if (!row.included) classes.push('import-line--excluded');
  if (row.duplicate) classes.push('import-line--duplicate');
  return (
    <tr class={classes.join(' ')}>
      <td>
        <input
          type="text"
          value={row.division}
          placeholder={TEXT.divisionPlaceholder}
          aria-label={TEXT.divisionFor(number)}
          onInput={(event) => editImportRow(desk, index, { division: event.currentTarget.value })}
        />
      </td>
      <td>
        <input
          type="text"
          value={row.team}
          placeholder={TEXT.teamPlaceholder}
          aria-label={TEXT.teamFor(number)}
          onInput={(event) => editImportRow(desk, index, { team: event.currentTarget.value })}
        />
      </td>
      <td>
        <button type="button" class="button button--small" onClick={() => toggleImportRow(desk, index)}>
          {rowActionText(row)}
        </button>
      </td>
    </tr>
  );
});

export function ExcludedRowsCard({ rows }: { rows: IgnoredImportRow[] }) {
  const [open, setOpen] = useState(false);
  const drawn = useGrowingCount(rows.length, open);
  return (
    <details class="import-card" onToggle={(event) => setOpen(event.currentTarget.open)}>
      <summary class="import-card__summary">
        <span class="import-card__title">{TEXT.excludedTitle}</span>
        <span class="import-card__count">{rows.length}</span>
      </summary>
      {open ? (
        <ul class="import-excluded">
          {rows.slice(0, drawn).map((row, index) => (
            <li key={index} class="import-excluded__row">
              <p>
                {TEXT.excludedRow(row.source.row)} {row.preview || TEXT.blankRow}
              </p>
              <p class="muted">{row.reason}</p>
            </li>
          ))}
        </ul>
      ) : null}
    </details>
  );
}
