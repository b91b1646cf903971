// An open tournament: the sidebar (or, in narrow windows, the page bar),
// the live status line, the context bar and the current view.
import { DivisionsView } from '../views/DivisionsView';
import { ExportView } from '../views/ExportView';
import { ImportPlaceholder } from '../views/ImportPlaceholder';
import { LaterView } from '../views/LaterView';
import { TeamsView } from '../views/TeamsView';
import { ContextBar } from './ContextBar';
import { useDeskState } from './deskContext';
import { LiveRecoveryStatus } from './liveSlots';
import { Overview } from './Overview';
import { PageBar } from './PageBar';
import { Sidebar } from './Sidebar';
import type { ViewId } from './views';

function CurrentView({ view }: { view: ViewId }) {
  switch (view) {
    case 'overview':
      return <Overview />;
    case 'divisions':
      return <DivisionsView />;
    case 'teams':
      return <TeamsView />;
    case 'export':
      return <ExportView />;
    default:
      return <LaterView view={view} />;
  }
}

export function DeskLayout() {
  const { navigation, importDialog } = useDeskState();
  return (
    <div class="desk">
      <Sidebar />
      <div class="desk__main">
        <PageBar />
        <LiveRecoveryStatus />
        <ContextBar />
        <main class="desk__view" data-view={navigation.view}>
          <CurrentView view={navigation.view} />
        </main>
      </div>
      {importDialog && <ImportPlaceholder />}
    </div>
  );
}
