// Copying the viewer link and handing it to the platform's share sheet.
// Where there is no share sheet, sharing copies the link instead; a
// cancelled or failed share sheet says nothing, as the director chose it.
import type { LiveShareSession } from '../../core/operations/live';
import { SHARE_PANEL_TEXT, shareSheetTitle } from './sharePanelTexts';

/** The platform's clipboard and share sheet; either may be missing. */
export interface LinkPlatform {
  clipboard?: { writeText(text: string): Promise<void> };
  share?: (data: { title: string; text: string; url: string }) => Promise<void>;
}

export interface LinkNotices {
  showNotice(text: string): void;
  showErrorNotice(text: string): void;
}

/** The page's own clipboard and share sheet, looked up at each use. */
export function browserLinkPlatform(): LinkPlatform {
  const platform = globalThis.navigator;
  return {
    clipboard: platform?.clipboard,
    share: typeof platform?.share === 'function' ? (data) => platform.share(data) : undefined,
  };
}

export async function copyViewerLink(
  session: LiveShareSession | undefined,
  platform: LinkPlatform,
  notices: LinkNotices,
): Promise<void> {
  if (!session) return;
  try {
    if (!platform.clipboard) throw new Error('No clipboard');
    await platform.clipboard.writeText(session.viewerUrl);
  } catch {
    notices.showErrorNotice(SHARE_PANEL_TEXT.couldNotCopy);
    return;
  }
  notices.showNotice(SHARE_PANEL_TEXT.linkCopied);
}

export async function shareViewerLink(
  session: LiveShareSession | undefined,
  tournamentName: string | undefined,
  platform: LinkPlatform,
  notices: LinkNotices,
): Promise<void> {
  if (!session) return;
  if (!platform.share) {
    await copyViewerLink(session, platform, notices);
    return;
  }
  try {
    await platform.share({
      title: shareSheetTitle(tournamentName),
      text: SHARE_PANEL_TEXT.shareText,
      url: session.viewerUrl,
    });
  } catch {
    // Cancelled or refused: the director saw the sheet, or chose not to.
  }
}
