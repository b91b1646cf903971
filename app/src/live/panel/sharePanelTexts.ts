// The share panel's and the recovery control's fixed texts. The publisher's
// own messages (liveShareTexts) are shown as they are.

export const SHARE_PANEL_TEXT = {
  trigger: 'Share live scores',
  panelLabel: 'Live score sharing',
  eyebrow: 'LIVE SCORE MIRROR',
  title: 'Share live scores',
  close: '×',
  closeLabel: 'Close live sharing',
  creatingMark: '↗',
  creating: 'Creating a secure viewer link…',
  qrCodeAlt: 'QR code for the live score viewer',
  preparingQrCode: 'Preparing QR code…',
  help:
    'Scan this code to open a read-only live score viewer. Anyone with the link can view the shared team names, scores, and standings.',
  linkLabel: 'Live score viewer link',
  copyLink: 'Copy link',
  shareLink: 'Share link',
  endSharing: 'End sharing',
  failedMark: '!',
  couldNotCreate: 'Could not create a live viewer link.',
  tryAgain: 'Try again',
  linkCopied: 'Viewer link copied.',
  couldNotCopy: 'Could not copy the viewer link.',
  shareText: 'View live scores from Courtlark.',
  expiresPrefix: 'Share expires ',
  expiresLater: 'later',
  /** The share sheet's title when no tournament is open. */
  fallbackTournamentName: 'Tournament',
} as const;

/** The native share sheet's title. */
export function shareSheetTitle(tournamentName: string | undefined): string {
  return `${tournamentName ?? SHARE_PANEL_TEXT.fallbackTournamentName} live scores`;
}

const EXPIRY_FORMAT = new Intl.DateTimeFormat('en-US', {
  month: 'short',
  day: 'numeric',
  hour: 'numeric',
  minute: '2-digit',
});

/** "Share expires May 1, 5:00 PM" in local time; "later" when the service's time does not parse. */
export function expiryLine(expiresAt: string): string {
  const instant = Date.parse(expiresAt);
  // Some versions of the time-zone data put a narrow space before "PM".
  const shown = Number.isNaN(instant)
    ? SHARE_PANEL_TEXT.expiresLater
    : EXPIRY_FORMAT.format(instant).replace(/\u202f/g, ' ');
  return `${SHARE_PANEL_TEXT.expiresPrefix}${shown}`;
}
