// The places where live sharing shows itself in the frame: the share
// trigger (with its panel) on the overview, and the recovery control with
// its status line. Without a publisher, as in the viewer page, they draw
// nothing.
import { ShareIcon } from '../live/panel/icons';
import { useLiveShare } from '../live/panel/liveShareContext';
import { RecoveryButton, RecoveryStatus } from '../live/panel/LiveRecoveryControl';
import { SharePanel } from '../live/panel/SharePanel';
import { SHARE_PANEL_TEXT } from '../live/panel/sharePanelTexts';

export function ShareTrigger() {
  const publisher = useLiveShare();
  if (!publisher) return null;
  return (
    <>
      <button
        type="button"
        class="share-trigger"
        aria-label={SHARE_PANEL_TEXT.trigger}
        title={SHARE_PANEL_TEXT.trigger}
        onClick={() => void publisher.startSharing()}
      >
        <ShareIcon />
        <span class="visually-hidden">{SHARE_PANEL_TEXT.trigger}</span>
      </button>
      <SharePanel publisher={publisher} />
    </>
  );
}

export function LiveRecoveryControl() {
  const publisher = useLiveShare();
  return publisher ? <RecoveryButton publisher={publisher} /> : null;
}

export function LiveRecoveryStatus() {
  const publisher = useLiveShare();
  return publisher ? <RecoveryStatus publisher={publisher} /> : null;
}
