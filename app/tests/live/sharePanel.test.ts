// The share panel's own rules: when the QR code of a viewer link is drawn,
// shown, dropped or reported as failed; copying and sharing the link with
// the platform's clipboard and share sheet faked at their edge; the
// expiry line.
import { describe, expect, it } from 'vitest';
import type { LiveShareSession } from '../../src/core/operations/live';
import { QrCodeDrawing, encodeQrCode, type QrCodeShare } from '../../src/live/panel/qrCodeDrawing';
import { copyViewerLink, shareViewerLink, type LinkPlatform } from '../../src/live/panel/shareLink';
import { expiryLine } from '../../src/live/panel/sharePanelTexts';

const LINK = 'http://localhost:8080/?live=share-1#viewer-1';
const OTHER_LINK = 'http://localhost:8080/?live=share-2#viewer-2';

/** An encoder whose images arrive when the test says so. */
class HeldEncoder {
  readonly asked: string[] = [];
  private readonly waiting: Array<{ resolve(image: string): void; reject(error: Error): void }> = [];

  readonly encode = (text: string): Promise<string> => {
    this.asked.push(text);
    return new Promise((resolve, reject) => this.waiting.push({ resolve, reject }));
  };

  finish(index = 0): void {
    this.waiting[index]?.resolve(`data:image/png;base64,${this.asked[index]}`);
  }

  fail(index = 0): void {
    this.waiting[index]?.reject(new Error('too long'));
  }
}

/** The share as the drawing sees it, changed by the test between steps. */
function shareOf(viewerUrl: string | undefined, panelOpen = true) {
  const failures: string[] = [];
  const share = {
    viewerUrl: viewerUrl as string | undefined,
    panelOpen,
    failures,
  };
  const seen: QrCodeShare = {
    viewerUrl: () => share.viewerUrl,
    panelOpen: () => share.panelOpen,
    failed: (link) => failures.push(link),
  };
  return { share, seen };
}

describe('drawing the QR code of the viewer link', () => {
  it('shows the image once encoded, and does not encode a link it already shows', async () => {
    const encoder = new HeldEncoder();
    const { seen } = shareOf(LINK);
    const drawing = new QrCodeDrawing(seen, encoder.encode);
    const drawn = drawing.draw(LINK);
    expect(drawing.image.value).toBe('');
    encoder.finish();
    await drawn;
    expect(drawing.image.value).toBe(`data:image/png;base64,${LINK}`);
    await drawing.draw(LINK);
    expect(encoder.asked).toEqual([LINK]);
  });

  it.each([
    {
      name: 'the panel closed while the code was drawn',
      change: (share: { panelOpen: boolean; viewerUrl?: string }) => (share.panelOpen = false),
    },
    { name: 'the share moved to another link', change: (share: { viewerUrl?: string }) => (share.viewerUrl = OTHER_LINK) },
    { name: 'the share ended', change: (share: { viewerUrl?: string }) => (share.viewerUrl = undefined) },
  ])('drops a late image when $name', async ({ change }) => {
    const encoder = new HeldEncoder();
    const { share, seen } = shareOf(LINK);
    const drawing = new QrCodeDrawing(seen, encoder.encode);
    const drawn = drawing.draw(LINK);
    change(share);
    encoder.finish();
    await drawn;
    expect(drawing.image.value).toBe('');
    expect(share.failures).toEqual([]);
  });

  it('draws the code again when the panel is opened after a drawing was dropped', async () => {
    const encoder = new HeldEncoder();
    const { share, seen } = shareOf(LINK);
    const drawing = new QrCodeDrawing(seen, encoder.encode);
    const first = drawing.draw(LINK);
    share.panelOpen = false;
    encoder.finish(0);
    await first;

    share.panelOpen = true;
    const second = drawing.draw(LINK);
    encoder.finish(1);
    await second;
    expect(encoder.asked).toEqual([LINK, LINK]);
    expect(drawing.image.value).toBe(`data:image/png;base64,${LINK}`);
  });

  it('shows only the newest link when an older drawing finishes last', async () => {
    const encoder = new HeldEncoder();
    const { share, seen } = shareOf(LINK);
    const drawing = new QrCodeDrawing(seen, encoder.encode);
    const older = drawing.draw(LINK);
    share.viewerUrl = OTHER_LINK;
    const newer = drawing.draw(OTHER_LINK);
    encoder.finish(1);
    await newer;
    encoder.finish(0);
    await older;
    expect(drawing.image.value).toBe(`data:image/png;base64,${OTHER_LINK}`);
  });

  it('clears the image when the link is cleared, and draws the same link anew afterwards', async () => {
    const encoder = new HeldEncoder();
    const { seen } = shareOf(LINK);
    const drawing = new QrCodeDrawing(seen, encoder.encode);
    const first = drawing.draw(LINK);
    encoder.finish(0);
    await first;
    drawing.clear();
    expect(drawing.image.value).toBe('');
    const again = drawing.draw(LINK);
    encoder.finish(1);
    await again;
    expect(encoder.asked).toEqual([LINK, LINK]);
    expect(drawing.image.value).not.toBe('');
  });

  it.each([
    { name: 'still the share’s link', current: LINK, reported: [LINK] },
    { name: 'no longer the share’s link', current: OTHER_LINK, reported: [] },
  ])('reports a failed encoding only when the link is $name', async ({ current, reported }) => {
    const encoder = new HeldEncoder();
    const { share, seen } = shareOf(LINK);
    const drawing = new QrCodeDrawing(seen, encoder.encode);
    const drawn = drawing.draw(LINK);
    share.viewerUrl = current;
    encoder.fail();
    await drawn;
    expect(share.failures).toEqual(reported);
    expect(drawing.image.value).toBe('');
  });

  it('encodes a link as a PNG image 280 pixels wide', async () => {
    const image = await encodeQrCode(LINK);
    const prefix = 'data:image/png;base64,';
    expect(image.startsWith(prefix)).toBe(true);
    const bytes = Buffer.from(image.slice(prefix.length), 'base64');
    expect(bytes.subarray(1, 4).toString('latin1')).toBe('PNG');
    // The IHDR chunk: width and height, big-endian, after the signature and chunk header.
    expect([bytes.readUInt32BE(16), bytes.readUInt32BE(20)]).toEqual([280, 280]);
  });
});

const session: LiveShareSession = {
  tournamentId: 't-1',
  shareId: 'share-1',
  publisherCapability: 'publisher-1',
  viewerUrl: LINK,
  expiresAt: '2025-05-04T17:00:00.000Z',
  clientRevision: 1,
  serverSequence: 1,
  terminal: false,
};

/** The platform edge: what was written to the clipboard, offered to the share sheet, and shown. */
function platformOf({
  clipboard = 'works',
  share = 'none',
}: {
  clipboard?: 'works' | 'refuses' | 'none';
  share?: 'works' | 'cancelled' | 'none';
}) {
  const written: string[] = [];
  const offered: Array<{ title: string; text: string; url: string }> = [];
  const notices: string[] = [];
  const platform: LinkPlatform = {};
  if (clipboard !== 'none') {
    platform.clipboard = {
      writeText: async (text) => {
        if (clipboard === 'refuses') throw new DOMException('Write permission denied.', 'NotAllowedError');
        written.push(text);
      },
    };
  }
  if (share !== 'none') {
    platform.share = async (data) => {
      offered.push(data);
      if (share === 'cancelled') throw new DOMException('Share canceled', 'AbortError');
    };
  }
  const shown = {
    showNotice: (text: string) => notices.push(`notice: ${text}`),
    showErrorNotice: (text: string) => notices.push(`error: ${text}`),
  };
  return { platform, shown, written, offered, notices };
}

describe('copying and sharing the viewer link', () => {
  it.each([
    { clipboard: 'works', written: [LINK], notices: ['notice: Viewer link copied.'] },
    { clipboard: 'refuses', written: [], notices: ['error: Could not copy the viewer link.'] },
    { clipboard: 'none', written: [], notices: ['error: Could not copy the viewer link.'] },
  ] as const)('copies with a clipboard that $clipboard', async ({ clipboard, written, notices }) => {
    const edge = platformOf({ clipboard });
    await copyViewerLink(session, edge.platform, edge.shown);
    expect(edge.written).toEqual(written);
    expect(edge.notices).toEqual(notices);
  });

  it.each([
    { clipboard: 'works', notices: ['notice: Viewer link copied.'] },
    { clipboard: 'refuses', notices: ['error: Could not copy the viewer link.'] },
  ] as const)('shares without a share sheet exactly as it copies, with a clipboard that $clipboard', async ({ clipboard, notices }) => {
    const copied = platformOf({ clipboard });
    await copyViewerLink(session, copied.platform, copied.shown);
    const shared = platformOf({ clipboard });
    await shareViewerLink(session, 'Spring Smash', shared.platform, shared.shown);
    expect(shared.written).toEqual(copied.written);
    expect(shared.notices).toEqual(copied.notices);
    expect(shared.notices).toEqual(notices);
  });

  it.each([
    { share: 'works', name: 'Spring Smash', title: 'Spring Smash live scores' },
    { share: 'cancelled', name: 'Spring Smash', title: 'Spring Smash live scores' },
    { share: 'works', name: undefined, title: 'Tournament live scores' },
  ] as const)('offers the link to a share sheet that $share, saying nothing and copying nothing', async ({ share, name, title }) => {
    const edge = platformOf({ share });
    await shareViewerLink(session, name, edge.platform, edge.shown);
    expect(edge.offered).toEqual([{ title, text: 'View live scores from Courtlark.', url: LINK }]);
    expect(edge.written).toEqual([]);
    expect(edge.notices).toEqual([]);
  });

  it('does nothing without a share', async () => {
    const edge = platformOf({ share: 'works' });
    await copyViewerLink(undefined, edge.platform, edge.shown);
    await shareViewerLink(undefined, 'Spring Smash', edge.platform, edge.shown);
    expect([edge.written, edge.offered, edge.notices]).toEqual([[], [], []]);
  });
});

describe('the expiry line', () => {
  it.each([
    { expiresAt: new Date(2025, 4, 1, 17, 0).toISOString(), line: 'Share expires May 1, 5:00 PM' },
    { expiresAt: new Date(2025, 11, 24, 9, 5).toISOString(), line: 'Share expires Dec 24, 9:05 AM' },
    { expiresAt: 'in three days', line: 'Share expires later' },
    { expiresAt: '', line: 'Share expires later' },
  ])('reads "$line" for "$expiresAt"', ({ expiresAt, line }) => {
    expect(expiryLine(expiresAt)).toBe(line);
  });
});
