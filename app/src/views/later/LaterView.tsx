// The place of a workflow view that is not part of the desk yet: reachable
// from the navigation, with its heading and nothing else.
import { TEXT } from '../../frame/texts';
import type { ViewMeta } from '../registry';

export function LaterView({ entry }: { entry: ViewMeta }) {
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
