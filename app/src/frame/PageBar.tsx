// The page bar of narrow windows: one step at a time along the page
// sequence, from the tournament list to the export page.
import { useDesk } from '../session/deskContext';
import { pageNeighbours, type PageNeighbour } from '../session/navigation';
import { TOURNAMENTS_PAGE, viewEntry } from '../views/registry';
import { LiveRecoveryControl } from './liveSlots';
import { TEXT } from './texts';

export function PageBar() {
  const desk = useDesk();
  const navigation = desk.navigation.value;
  const { previous, next } = pageNeighbours(navigation.view);
  const go = (page: PageNeighbour) => {
    if (page.id === TOURNAMENTS_PAGE) desk.closeTournament();
    else desk.navigateTo(page.id);
  };
  return (
    <nav class="page-bar" aria-label={TEXT.pagesNavigation}>
      <button
        type="button"
        class="page-bar__arrow"
        disabled={!previous}
        aria-label={previous ? TEXT.goTo(previous.label) : TEXT.previousPage}
        onClick={() => previous && go(previous)}
      >
        ‹
      </button>
      <span class="page-bar__label">{viewEntry(navigation.view).label}</span>
      <LiveRecoveryControl />
      <button
        type="button"
        class="page-bar__arrow"
        disabled={!next}
        aria-label={next ? TEXT.goTo(next.label) : TEXT.nextPage}
        onClick={() => next && go(next)}
      >
        ›
      </button>
    </nav>
  );
}
