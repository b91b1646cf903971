// One division: its heading with the counts and, with "All divisions", the
// toggle that opens it; when open, its standings, its pools and its playoffs,
// each behind a toggle of its own. Every toggle reports whether its section
// is expanded and which region it controls.
import type { ComponentChildren } from 'preact';
import { useId } from 'preact/hooks';
import type {
  LiveDivisionView,
  LiveMatchCard,
  LivePoolStandingsView,
  LiveSectionTarget,
  LiveStandingsView,
} from '../core/operations/liveViewer';
import { MatchList } from './MatchCard';
import { VIEWER_TEXT } from './viewerTexts';

type Toggle = (target: LiveSectionTarget) => void;

function ChevronIcon() {
  return (
    <svg class="live-chevron" viewBox="0 0 24 24" width="18" height="18" aria-hidden="true" focusable="false">
      <path d="M6 9l6 6 6-6" />
    </svg>
  );
}

/** A section's toggle and the region it opens. */
function Section(props: {
  name: string;
  countLabel: string;
  expanded: boolean;
  onToggle: () => void;
  children: ComponentChildren;
}) {
  const region = useId();
  return (
    <section class={props.expanded ? 'live-section' : 'live-section live-section--collapsed'}>
      <button
        type="button"
        class="live-section__toggle"
        aria-expanded={props.expanded ? 'true' : 'false'}
        aria-controls={region}
        onClick={props.onToggle}
      >
        <span class="live-section__name">{props.name}</span>
        <span class="live-section__count">{props.countLabel}</span>
        <ChevronIcon />
      </button>
      <div id={region} class="live-section__body" hidden={!props.expanded}>
        {props.expanded && props.children}
      </div>
    </section>
  );
}

function StandingsTable({ pool }: { pool: LivePoolStandingsView }) {
  return (
    <div class="live-standings">
      <h4 class="live-standings__pool">{pool.poolName}</h4>
      <table class="live-standings__table">
        <thead>
          <tr>
            {VIEWER_TEXT.standingsColumns.map((column) => (
              <th key={column} scope="col">
                {column}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {pool.rows.map((row, index) => (
            <tr key={index}>
              <td>{row.rank}</td>
              <td class="live-standings__team">{row.teamName}</td>
              <td>{row.wins}</td>
              <td>{row.losses}</td>
              <td>{row.differential}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}

function Standings({ standings, onToggle }: { standings: LiveStandingsView; onToggle: Toggle }) {
  return (
    <Section
      name={standings.toggleLabel}
      countLabel={standings.countLabel}
      expanded={standings.expanded}
      onToggle={() => onToggle({ kind: 'standings' })}
    >
      {standings.pools.map((pool) => (
        <StandingsTable key={pool.poolId} pool={pool} />
      ))}
    </Section>
  );
}

function Matches({ matches, emptyText }: { matches: LiveMatchCard[]; emptyText: string | null }) {
  if (matches.length === 0) return <p class="live-section__empty">{emptyText}</p>;
  return <MatchList matches={matches} />;
}

export function DivisionCard({ division, onToggle }: { division: LiveDivisionView; onToggle: Toggle }) {
  const heading = useId();
  const body = useId();
  const classes = ['live-division'];
  if (!division.expanded) classes.push('live-division--collapsed');
  if (division.filterMiss) classes.push('live-division--filter-miss');
  return (
    <article
      class={classes.join(' ')}
      aria-labelledby={heading}
      data-collapsed={division.expanded ? undefined : 'true'}
      data-filter-miss={division.filterMiss ? 'true' : undefined}
    >
      <header class="live-division__header">
        <h2 id={heading} class="live-division__name">
          {division.name}
        </h2>
        <p class="live-division__counts">
          {division.countLabel !== null && <span class="live-division__count">{division.countLabel}</span>}
          <span class="live-division__count">{division.teamCountLabel}</span>
        </p>
        {division.collapsible && (
          <button
            type="button"
            class="live-division__toggle"
            aria-label={division.toggleLabel}
            title={division.toggleLabel}
            aria-expanded={division.expanded ? 'true' : 'false'}
            aria-controls={body}
            onClick={() => onToggle({ kind: 'division' })}
          >
            <ChevronIcon />
          </button>
        )}
      </header>
      <div id={body} class="live-division__body" hidden={!division.expanded}>
        {division.expanded && (
          <>
            {division.standings && <Standings standings={division.standings} onToggle={onToggle} />}
            {division.poolSections.map((pool) => (
              <Section
                key={pool.key}
                name={pool.name}
                countLabel={pool.countLabel}
                expanded={pool.expanded}
                onToggle={() => onToggle({ kind: 'pool', poolKey: pool.key })}
              >
                <Matches matches={pool.matches} emptyText={pool.emptyText} />
              </Section>
            ))}
            {division.playoffs && (
              <Section
                name={VIEWER_TEXT.playoffs}
                countLabel={division.playoffs.countLabel}
                expanded={division.playoffs.expanded}
                onToggle={() => onToggle({ kind: 'playoffs' })}
              >
                <Matches matches={division.playoffs.matches} emptyText={division.playoffs.emptyText} />
              </Section>
            )}
          </>
        )}
      </div>
    </article>
  );
}
