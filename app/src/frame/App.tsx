// The desk's outermost component: the tournament list or the open
// tournament. The page's entry loads it only when the page is not the live
// viewer, so the desk's code and styles travel in their own chunk.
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
import './frame.css';
import '../views/roster/roster.css';
import '../views/day.css';
import '../views/results/results.css';
import '../views/playoffs/playoffs.css';
import '../views/import/import.css';
import '../live/panel/liveShare.css';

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
 * The desk and its live share publisher, which reads the desk's open
 * tournament and saves and is told by the desk of each save and each
 * tournament opened or closed.
 */
function makeDesk(): { desk: Desk; publisher: LiveSharePublisher } {
  const publisher = new LiveSharePublisher({
    openTournament: () => desk.open.peek(),
    settled: () => desk.saveChain.settled(),
    ask: askQuestion,
    showNotice: (text) => desk.showNotice(text),
    online: navigator.onLine,
  });
  const desk: Desk = new Desk({
    viewer: false,
    repository: () => chooseTournamentRepository(),
    ask: askQuestion,
    download: downloadTextFile,
    live: publisher,
  });
  return { desk, publisher };
}

export function App() {
  const { desk, publisher } = useMemo(makeDesk, []);

  useEffect(() => {
    document.title = TEXT.appTitle;
    void desk.start();
    const online = () => desk.connectivityChanged(true);
    const offline = () => desk.connectivityChanged(false);
    window.addEventListener('online', online);
    window.addEventListener('offline', offline);
    return () => {
      window.removeEventListener('online', online);
      window.removeEventListener('offline', offline);
    };
  }, [desk]);

  return (
    <DeskContext.Provider value={desk}>
      <LiveShareContext.Provider value={publisher}>
        <DeskScreen />
      </LiveShareContext.Provider>
    </DeskContext.Provider>
  );
}
