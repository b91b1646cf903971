// The outermost component: decides once whether the page is the live
// viewer or the desk, and for the desk lists the saved tournaments.
import { useEffect, useState } from 'preact/hooks';
import { CoreError } from '../core/core';
import type { Tournament } from '../core/types';
import { LocalTournamentRepository, pageLocalStorage } from '../storage/localTournamentRepository';
import { Notice, type NoticeState } from './Notice';
import { TournamentList } from './TournamentList';
import { TEXT } from './texts';

export function hasViewerParameter(search: string): boolean {
  return new URLSearchParams(search).has('live');
}

export function App() {
  const viewer = hasViewerParameter(window.location.search);
  const [tournaments, setTournaments] = useState<Tournament[]>([]);
  const [notice, setNotice] = useState<NoticeState>();

  useEffect(() => {
    document.title = TEXT.appTitle;
    if (viewer) return;
    const repository = new LocalTournamentRepository(pageLocalStorage());
    repository
      .list()
      .then(setTournaments)
      .catch((error: unknown) => {
        const text = error instanceof CoreError ? error.message : TEXT.couldNotLoad;
        setNotice({ text, isError: true });
      });
  }, [viewer]);

  if (viewer) return <main class="viewer-placeholder">{TEXT.viewerPlaceholder}</main>;
  return (
    <>
      <TournamentList tournaments={tournaments} />
      <Notice notice={notice} />
    </>
  );
}
