// A view's empty panel as the core describes it: icon, heading, text and
// an optional button, whose press the view decides.
import type { EmptyPanel } from '../core/operations/deskViews';

interface EmptyPanelViewProps {
  /** Any view's panel: the button's target is the view's to read. */
  panel: Omit<EmptyPanel, 'button'> & { button?: { label: string; target: string } };
  onButton: (target: string) => void;
}

export function EmptyPanelView({ panel, onButton }: EmptyPanelViewProps) {
  const button = panel.button;
  return (
    <div class="empty-panel">
      <span class="empty-panel__icon" aria-hidden="true">
        {panel.icon}
      </span>
      <h2 class="empty-panel__title">{panel.heading}</h2>
      {panel.text !== undefined && <p class="muted">{panel.text}</p>}
      {button && (
        <button type="button" class="button button--primary" onClick={() => onButton(button.target)}>
          {button.label}
        </button>
      )}
    </div>
  );
}
