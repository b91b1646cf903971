// A view's empty panel: icon, heading, an optional text and what the
// director can do from there. EmptyPanelView draws one as the core describes
// it, with its optional button, whose press the view decides.
import type { ComponentChildren } from 'preact';
import type { EmptyPanel } from '../core/operations/deskViews';

interface EmptyPanelFrameProps {
  icon: string;
  heading: string;
  text?: string;
  /** The panel's buttons. */
  children?: ComponentChildren;
}

export function EmptyPanelFrame({ icon, heading, text, children }: EmptyPanelFrameProps) {
  return (
    <div class="empty-panel">
      <span class="empty-panel__icon" aria-hidden="true">
        {icon}
      </span>
      <h2 class="empty-panel__title">{heading}</h2>
      {text !== undefined && <p class="muted">{text}</p>}
      {children}
    </div>
  );
}

interface EmptyPanelViewProps {
  /** Any view's panel: the button's target is the view's to read. */
  panel: Omit<EmptyPanel, 'button'> & { button?: { label: string; target: string } };
  onButton: (target: string) => void;
}

export function EmptyPanelView({ panel, onButton }: EmptyPanelViewProps) {
  const button = panel.button;
  return (
    <EmptyPanelFrame icon={panel.icon} heading={panel.heading} text={panel.text}>
      {button && (
        <button type="button" class="button button--primary" onClick={() => onButton(button.target)}>
          {button.label}
        </button>
      )}
    </EmptyPanelFrame>
  );
}
