// An open tournament: the sidebar (or, in narrow windows, the page bar),
// the live status line, the context bar and the current view, drawn by the
// component its registry entry names.
import { useDesk } from '../session/deskContext';
import { ImportDialog } from '../views/import/ImportDialog';
import { viewEntry } from '../views/registry';
import { ContextBar } from './ContextBar';
import { LiveRecoveryStatus } from './liveSlots';
import { PageBar } from './PageBar';
import { Sidebar } from './Sidebar';

function CurrentView() {
  const desk = useDesk();
  const entry = viewEntry(desk.navigation.value.view);
  const View = entry.component;
  return (
    <main class="desk__view" data-view={entry.id}>
      <View entry={entry} />
    </main>
  );
}

export function DeskLayout() {
  return (
    <div class="desk">
      <Sidebar />
      <div class="desk__main">
        <PageBar />
        <LiveRecoveryStatus />
        <ContextBar />
        <CurrentView />
      </div>
      <ImportDialog />
    </div>
  );
}
