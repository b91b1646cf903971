// The filters over a snapshot's matches: the division, the match status and
// a team name, with the status line that says what is shown.
import { useId } from 'preact/hooks';
import type { LiveViewerFilters } from '../core/operations/liveViewer';
import type { LiveSnapshot } from '../live/liveTypes';
import type { LiveViewerDisplay } from './liveViewerDisplay';
import { VIEWER_TEXT } from './viewerTexts';

const STATUSES: Array<{ value: LiveViewerFilters['status']; label: string }> = [
  { value: 'all', label: VIEWER_TEXT.statusAll },
  { value: 'scheduled', label: VIEWER_TEXT.statusScheduled },
  { value: 'completed', label: VIEWER_TEXT.statusCompleted },
];

export function FilterBar({ display, snapshot }: { display: LiveViewerDisplay; snapshot: LiveSnapshot }) {
  const filters = display.filters.value;
  const queryId = useId();
  return (
    <div class="live-filters" role="search" aria-label={VIEWER_TEXT.filterBar}>
      <label class="live-filters__field">
        <span class="live-filters__label">{VIEWER_TEXT.divisionLabel}</span>
        <select
          class="live-filters__select"
          value={filters.divisionId}
          onChange={(event) => display.setDivision(event.currentTarget.value)}
        >
          <option value="all">{VIEWER_TEXT.allDivisions}</option>
          {snapshot.divisions.map((division) => (
            <option key={division.id} value={division.id}>
              {division.name}
            </option>
          ))}
        </select>
      </label>
      <fieldset class="live-filters__statuses">
        <legend class="live-filters__label">{VIEWER_TEXT.statusGroup}</legend>
        <div class="live-filters__chips">
          {STATUSES.map((status) => (
            <label key={status.value} class="live-filters__chip">
              <input
                type="radio"
                name="live-match-status"
                value={status.value}
                checked={filters.status === status.value}
                onChange={() => display.setStatus(status.value)}
              />
              <span>{status.label}</span>
            </label>
          ))}
        </div>
      </fieldset>
      <div class="live-filters__field live-filters__field--query">
        <label class="live-filters__label" for={queryId}>
          {VIEWER_TEXT.queryLabel}
        </label>
        <span class="live-filters__query">
          <input
            id={queryId}
            type="text"
            class="live-filters__input"
            aria-label={VIEWER_TEXT.queryPlaceholder}
            placeholder={VIEWER_TEXT.queryPlaceholder}
            autocomplete="off"
            autocapitalize="off"
            spellcheck={false}
            value={filters.query}
            onInput={(event) => display.setQuery(event.currentTarget.value)}
          />
          {filters.query !== '' && (
            <button
              type="button"
              class="live-filters__clear"
              aria-label={VIEWER_TEXT.clearQueryLabel}
              title={VIEWER_TEXT.clearQueryLabel}
              onClick={() => display.setQuery('')}
            >
              {VIEWER_TEXT.clearQuery}
            </button>
          )}
        </span>
      </div>
    </div>
  );
}

export function FilterStatusLine({ text }: { text: string }) {
  return (
    <p class="live-filters__status" role="status" aria-live="polite" aria-atomic="true">
      {text}
    </p>
  );
}
