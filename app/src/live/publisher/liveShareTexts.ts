// The live share publisher's fixed texts, storage key and delays, in one
// place. The share panel shows the messages as they are.

/** Session storage key of the one share record of this window. */
export const LIVE_SHARE_STORAGE_KEY = 'courtlark:live-share';

/** Offline this long before the recovery control says it waits for the connection. */
export const LIVE_OFFLINE_DELAY_MS = 10_000;
/** A publication under way this long before the director is offered a retry. */
export const LIVE_RETRY_DELAY_MS = 10_000;

export const LIVE_SHARE_TEXT = {
  couldNotStart: 'Could not start live sharing.',
  couldNotEnd: 'Could not end live sharing.',
  savedLocally: 'Saved locally. Live sharing will retry when the service is available.',
  shareNoLongerActive: 'This live share is no longer active. Start a new share to continue.',
  needsAttention: 'Live sharing needs attention. Start a new share to continue.',
  endQuestion: 'End live sharing? Viewers will no longer receive this tournament.',
  ended: 'Live sharing ended.',
  couldNotDrawQrCode: 'Could not draw the QR code. Copy the viewer link instead.',
} as const;
