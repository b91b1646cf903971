// The top of the viewer: the tournament's title, the refresh control, the
// location and date, and a hidden status region that announces the
// connection state.
import type { LiveViewerStatePresentation } from '../core/operations/liveViewer';
import { CircularArrowsIcon } from '../live/panel/icons';
import type { LiveSnapshot } from '../live/liveTypes';
import { formatTournamentDate } from './localTimes';
import { VIEWER_TEXT } from './viewerTexts';

interface RefreshControlProps {
  presentation: LiveViewerStatePresentation | undefined;
  visible: boolean;
  onPress: () => void;
}

/** Kept in its place while hidden, so the header does not move when it comes and goes. */
function RefreshControl({ presentation, visible, onPress }: RefreshControlProps) {
  const label = presentation?.controlLabel ?? '';
  const busy = presentation?.controlBusy ?? false;
  const classes = ['live-refresh', `live-refresh--${presentation?.tone ?? 'red'}`];
  if (!visible || !presentation) classes.push('live-refresh--hidden');
  return (
    <button
      type="button"
      class={classes.join(' ')}
      aria-label={label}
      title={label}
      aria-busy={busy ? 'true' : undefined}
      disabled={presentation?.controlDisabled ?? true}
      onClick={onPress}
    >
      <CircularArrowsIcon spinning={busy} />
    </button>
  );
}

function Subtitle({ tournament }: { tournament: LiveSnapshot['tournament'] }) {
  const parts = [tournament.location, tournament.date === undefined ? undefined : formatTournamentDate(tournament.date)]
    .filter((part): part is string => part !== undefined && part !== '');
  if (parts.length === 0) return null;
  return <p class="live-header__subtitle">{parts.join(' · ')}</p>;
}

export function ViewerHeader(props: {
  snapshot: LiveSnapshot | null;
  presentation: LiveViewerStatePresentation | undefined;
  refreshVisible: boolean;
  onRefresh: () => void;
}) {
  const { snapshot, presentation } = props;
  return (
    <header class="live-header">
      <p class="live-header__eyebrow">{VIEWER_TEXT.eyebrow}</p>
      <div class="live-header__row">
        <h1 class="live-header__title">{snapshot?.tournament.title ?? VIEWER_TEXT.defaultTitle}</h1>
        <RefreshControl presentation={presentation} visible={props.refreshVisible} onPress={props.onRefresh} />
      </div>
      {snapshot && <Subtitle tournament={snapshot.tournament} />}
      <p class="visually-hidden" role="status" aria-live="polite">
        {presentation?.statusText ?? ''}
      </p>
    </header>
  );
}
