// The place of a workflow view that is not part of the desk yet: reachable
// from the navigation, with its heading and nothing else.
import { TEXT } from '../frame/texts';
import { viewEntry, type ViewId } from '../frame/views';

export function LaterView({ view }: { view: ViewId }) {
  const entry = viewEntry(view);
  return (
    <div class="empty-panel later-view">
      <span class="empty-panel__icon" aria-hidden="true">
        {entry.icon}
      </span>
      <h2 class="empty-panel__title">{entry.label}</h2>
      <p class="muted">{TEXT.laterViewText}</p>
    </div>
  );
}
