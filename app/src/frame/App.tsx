// The outermost component: decides once whether the page is the live
// viewer or the desk, and for the desk shows the tournament list or the
// open tournament.
import { useEffect, useMemo } from 'preact/hooks';
import { askQuestion } from '../platform/confirm';
import { downloadTextFile } from '../platform/download';
import { LiveShareContext } from '../live/panel/liveShareContext';
import { LiveSharePublisher } from '../live/publisher/liveSharePublisher';
import { chooseTournamentRepository } from '../storage/chooseTournamentRepository';
import { Desk } from '../session/desk';
import { DeskContext, useDesk } from '../session/deskContext';
import { DeskLayout } from './DeskLayout';
import { Notice } from './Notice';
import { TEXT } from './texts';
import { TournamentList } from './TournamentList';

export function hasViewerParameter(search: string): boolean {
  return new URLSearchParams(search).has('live');
}

// Its own component, so that a notice coming and going repaints only itself.
function NoticeSlot() {
  return <Notice notice={useDesk().notice.value} />;
}

function DeskScreen() {
  const desk = useDesk();
  return (
    <>
      {desk.open.value ? <DeskLayout /> : <TournamentList />}
      <NoticeSlot />
    </>
  );
}

/**
 * The desk and, unless the page is the viewer, its live share publisher,
 * which reads the desk's open tournament and saves and is told by the desk
 * of each save and each tournament opened or closed.
 */
function makeDesk(viewer: boolean): { desk: Desk; publisher?: LiveSharePublisher } {
  const publisher = viewer
    ? undefined
    : new LiveSharePublisher({
        openTournament: () => desk.open.peek(),
        settled: () => desk.saveChain.settled(),
        ask: askQuestion,
        showNotice: (text) => desk.showNotice(text),
        online: navigator.onLine,
      });
  const desk: Desk = new Desk({
    viewer,
    repository: () => chooseTournamentRepository(),
    ask: askQuestion,
    download: downloadTextFile,
    live: publisher,
  });
  return { desk, publisher };
}

export function App() {
  const viewer = hasViewerParameter(window.location.search);
  const { desk, publisher } = useMemo(() => makeDesk(viewer), [viewer]);

  useEffect(() => {
    document.title = TEXT.appTitle;
    void desk.start();
    if (viewer) return undefined;
    const online = () => desk.connectivityChanged(true);
    const offline = () => desk.connectivityChanged(false);
    window.addEventListener('online', online);
    window.addEventListener('offline', offline);
    return () => {
      window.removeEventListener('online', online);
      window.removeEventListener('offline', offline);
    };
  }, [desk, viewer]);

  if (viewer) return <main class="viewer-placeholder">{TEXT.viewerPlaceholder}</main>;
  return (
    <DeskContext.Provider value={desk}>
      <LiveShareContext.Provider value={publisher}>
        <DeskScreen />
      </LiveShareContext.Provider>
    </DeskContext.Provider>
  );
}
