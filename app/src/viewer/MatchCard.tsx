// One match as a spectator reads it: when, where and which round (or only
// the stage of a playoff match), its status, and the two sides with their
// scores. A completed match has its own look.
import { Fragment } from 'preact';
import type { LiveMatchCard } from '../core/operations/liveViewer';
import { formatMatchTime } from './localTimes';
import { VIEWER_TEXT } from './viewerTexts';

function details(match: LiveMatchCard): string[] {
  if (match.kind === 'playoff') return [match.stage ?? ''];
  return [formatMatchTime(match.scheduledStartTime), match.court ?? '', match.round ?? ''];
}

function DetailLine({ match }: { match: LiveMatchCard }) {
  const parts = details(match);
  return (
    <p class="live-match__details" role="group" aria-label={parts.join(VIEWER_TEXT.detailJoin)}>
      {parts.map((part, index) => (
        <Fragment key={index}>
          {index > 0 && (
            <span class="live-match__mark" aria-hidden="true">
              {VIEWER_TEXT.detailMark}
            </span>
          )}
          <span title={part}>{part}</span>
        </Fragment>
      ))}
    </p>
  );
}

function Side({ side }: { side: LiveMatchCard['teamA'] }) {
  return (
    <div class="live-match__side">
      <span class="live-match__team" title={side.name}>
        {side.name}
      </span>
      <span class="live-match__score" aria-label={side.scoreLabel}>
        {side.score}
      </span>
    </div>
  );
}

export function MatchCard({ match }: { match: LiveMatchCard }) {
  return (
    <li class={match.completed ? 'live-match live-match--completed' : 'live-match'} data-match-id={match.id}>
      <div class="live-match__top">
        <DetailLine match={match} />
        <span class="live-match__status">{match.statusLabel}</span>
      </div>
      <Side side={match.teamA} />
      <Side side={match.teamB} />
    </li>
  );
}

export function MatchList({ matches }: { matches: LiveMatchCard[] }) {
  return (
    <ul class="live-match-list">
      {matches.map((match) => (
        <MatchCard key={match.id} match={match} />
      ))}
    </ul>
  );
}
