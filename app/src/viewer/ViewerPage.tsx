// The live viewer page: what a spectator sees after opening a share's link.
// It holds one LiveViewerSession (the connection) and one LiveViewerDisplay
// (the filters and the core's view model) for the life of the page, keeps
// search engines away and names the tab after the tournament.
import { signal } from '@preact/signals';
import { useEffect, useMemo } from 'preact/hooks';
import {
  LIVE_VIEWER_STATES,
  liveViewer,
  type LiveViewerState,
  type LiveViewerStatePresentation,
} from '../core/operations/liveViewer';
import { fetchLiveSnapshot, openLiveStream } from '../live/liveClient';
import type { LiveSnapshot } from '../live/liveTypes';
import { DivisionCard } from './DivisionCard';
import { FilterBar, FilterStatusLine } from './FilterBar';
import { LiveViewerDisplay } from './liveViewerDisplay';
import { LiveViewerSession } from './liveViewerSession';
import { ViewerHeader } from './ViewerHeader';
import { NARROW_SCREEN_MAX_WIDTH, VIEWER_TEXT } from './viewerTexts';
import './viewer.css';

/** The core's presentation of every state, asked once for the page. */
const presentations = signal<ReadonlyMap<LiveViewerState, LiveViewerStatePresentation> | null>(null);

function learnPresentations(): void {
  if (presentations.peek()) return;
  void Promise.all(LIVE_VIEWER_STATES.map((state) => liveViewer.liveViewerStatePresentation(state))).then(
    (answers) => {
      presentations.value = new Map(LIVE_VIEWER_STATES.map((state, index) => [state, answers[index]!]));
    },
    () => undefined,
  );
}

function openViewer() {
  const session = new LiveViewerSession({
    fetchSnapshot: (shareId, capability) => fetchLiveSnapshot(shareId, capability),
    openStream: (shareId, capability) => openLiveStream(shareId, capability),
    rules: liveViewer,
  });
  const narrow = window.matchMedia(`(max-width: ${NARROW_SCREEN_MAX_WIDTH}px)`).matches;
  const display = new LiveViewerDisplay(session.snapshot, narrow, liveViewer);
  return { session, display };
}

/** The robots meta element, present while the viewer is shown. */
function useNoIndex(): void {
  useEffect(() => {
    const meta = document.createElement('meta');
    meta.name = 'robots';
    meta.content = VIEWER_TEXT.robots;
    document.head.appendChild(meta);
    return () => meta.remove();
  }, []);
}

function useDocumentTitle(snapshot: LiveSnapshot | null): void {
  const title = snapshot?.tournament.title ?? VIEWER_TEXT.defaultTitle;
  useEffect(() => {
    document.title = `${title}${VIEWER_TEXT.titleSuffix}`;
  }, [title]);
}

/** Shown until the first snapshot arrives, and instead of it when none can be had. */
function UnavailablePanel(props: { state: LiveViewerState; message: string; onRetry: () => void }) {
  const { state } = props;
  return (
    <section class={state === 'error' ? 'live-panel live-panel--error' : 'live-panel'}>
      <p class="live-panel__mark" aria-hidden="true">
        {VIEWER_TEXT.panelMark}
      </p>
      <h2 class="live-panel__heading">
        {state === 'loading' ? VIEWER_TEXT.panelLoading : VIEWER_TEXT.panelUnavailable}
      </h2>
      <p class="live-panel__text">{props.message || VIEWER_TEXT.panelFallback}</p>
      <button
        type="button"
        class="live-button"
        disabled={state === 'expired' || state === 'revoked'}
        onClick={props.onRetry}
      >
        {VIEWER_TEXT.retryConnection}
      </button>
    </section>
  );
}

function Scores({ display, snapshot }: { display: LiveViewerDisplay; snapshot: LiveSnapshot }) {
  const model = display.model.value;
  if (!model) return null;
  if (model.noDivisions) {
    return (
      <section class="live-empty">
        <h2 class="live-empty__heading">{VIEWER_TEXT.noDivisionsHeading}</h2>
        <p class="live-empty__text">{VIEWER_TEXT.noDivisionsText}</p>
      </section>
    );
  }
  return (
    <>
      <FilterBar display={display} snapshot={snapshot} />
      <FilterStatusLine text={model.filterStatusLine} />
      {model.emptyState && (
        <section class="live-empty">
          <h2 class="live-empty__heading">{model.emptyState.heading}</h2>
          <p class="live-empty__text">{model.emptyState.text}</p>
        </section>
      )}
      <div class="live-divisions">
        {model.divisions.map((division) => (
          <DivisionCard
            key={division.id}
            division={division}
            onToggle={(target) => void display.toggle(division.id, target)}
          />
        ))}
      </div>
    </>
  );
}

export function ViewerPage({ onFirstView }: { onFirstView?: () => void } = {}) {
  const { session, display } = useMemo(openViewer, []);
  useNoIndex();
  const loading = session.state.value === 'loading';
  // Told once, when the first scores or the reason there are none show.
  useEffect(() => {
    if (!loading) onFirstView?.();
  }, [loading, onFirstView]);

  useEffect(() => {
    learnPresentations();
    void session.start(window.location.search, window.location.hash);
    const leave = () => session.dispose();
    // A page brought back from the back-forward cache had its session ended
    // when it was left: loading it again is the simplest way to be current.
    const back = (event: PageTransitionEvent) => {
      if (event.persisted) window.location.reload();
    };
    window.addEventListener('pagehide', leave);
    window.addEventListener('pageshow', back);
    return () => {
      window.removeEventListener('pagehide', leave);
      window.removeEventListener('pageshow', back);
      session.dispose();
      display.dispose();
    };
  }, [session, display]);

  const state = session.state.value;
  const snapshot = session.snapshot.value;
  const message = session.message.value;
  useDocumentTitle(snapshot);
  const retry = () => void session.retry();

  return (
    <div class="live-viewer">
      <ViewerHeader
        snapshot={snapshot}
        presentation={presentations.value?.get(state)}
        refreshVisible={session.refreshVisible.value}
        onRefresh={retry}
      />
      <main class="live-main">
        {snapshot ? (
          <>
            {message !== '' && state !== 'live' && state !== 'reconnecting' && (
              <p class="live-notice" role="status">
                {message}
              </p>
            )}
            <Scores display={display} snapshot={snapshot} />
          </>
        ) : (
          <UnavailablePanel state={state} message={message} onRetry={retry} />
        )}
      </main>
    </div>
  );
}
