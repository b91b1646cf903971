// The QR code of the viewer link in the share panel. Encoding takes a
// moment, and meanwhile the share may change or the panel may close: an
// image that arrives late is shown only for the link the session still has
// and only while the panel is open; otherwise it is dropped, and opening
// the panel again draws it anew.
import { signal, type ReadonlySignal } from '@preact/signals';
import QRCode from 'qrcode';

/** Turns a text into a PNG image given as a data address. */
export type QrCodeEncoder = (text: string) => Promise<string>;

export const QR_CODE_OPTIONS = {
  width: 280,
  margin: 2,
  errorCorrectionLevel: 'M',
  color: { dark: '#143b3a', light: '#ffffff' },
} as const;

export const encodeQrCode: QrCodeEncoder = (text) => QRCode.toDataURL(text, QR_CODE_OPTIONS);

/** What the drawing asks of the share as it is when the image is ready. */
export interface QrCodeShare {
  /** The running session's viewer link, or undefined without a session. */
  viewerUrl(): string | undefined;
  panelOpen(): boolean;
  /** Encoding this link failed while it was still the session's. */
  failed(link: string): void;
}

export class QrCodeDrawing {
  private readonly imageSignal = signal('');
  /** The data address shown; empty while nothing is. */
  readonly image: ReadonlySignal<string> = this.imageSignal;
  /** The link last asked for: the one the image shows, or will. */
  private link = '';

  constructor(
    private readonly share: QrCodeShare,
    private readonly encode: QrCodeEncoder = encodeQrCode,
  ) {}

  /** Whether the image shows this link now. */
  shows(link: string): boolean {
    return this.imageSignal.peek() !== '' && this.link === link;
  }

  async draw(link: string): Promise<void> {
    if (this.shows(link)) return;
    this.imageSignal.value = '';
    this.link = link;
    let image: string;
    try {
      image = await this.encode(link);
    } catch {
      if (this.share.viewerUrl() === link) this.share.failed(link);
      return;
    }
    if (this.link === link && this.share.viewerUrl() === link && this.share.panelOpen()) {
      this.imageSignal.value = image;
    }
  }

  /** The publisher cleared the link: no image until the next one is drawn. */
  clear(): void {
    this.imageSignal.value = '';
    this.link = '';
  }
}
