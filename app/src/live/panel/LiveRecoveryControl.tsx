// The live recovery control, drawn in the sidebar and in the page bar, and
// its polite status region. Both follow the core's presentation of the
// publisher's recovery state: the control keeps its place while it is not
// needed, and can be pressed only when a retry is offered.
import type { LiveSharePublisher } from '../publisher/liveSharePublisher';
import { useRecoveryPresentation } from './corePresentation';
import { CircularArrowsIcon } from './icons';

export function RecoveryButton({ publisher }: { publisher: LiveSharePublisher }) {
  const shown = useRecoveryPresentation(publisher.recovery.value);
  const visible = shown?.visible ?? false;
  const busy = shown?.busy ?? false;
  const label = shown?.label ?? '';
  const tone = shown?.tone ?? 'none';
  return (
    <button
      type="button"
      class={`live-recovery live-recovery--${tone}${visible ? '' : ' live-recovery--invisible'}`}
      aria-label={label}
      title={label}
      aria-hidden={shown?.exposed ? undefined : 'true'}
      aria-busy={busy ? 'true' : undefined}
      tabIndex={shown?.focusable ? 0 : -1}
      disabled={!shown?.actionable}
      onClick={() => void publisher.publishNow('manual')}
    >
      <CircularArrowsIcon spinning={busy} />
    </button>
  );
}

export function RecoveryStatus({ publisher }: { publisher: LiveSharePublisher }) {
  const shown = useRecoveryPresentation(publisher.recovery.value);
  return (
    <p class="visually-hidden" role="status" aria-live="polite">
      {shown?.statusText ?? ''}
    </p>
  );
}
