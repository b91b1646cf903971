// The share panel over the overview: the viewer link as a QR code and as
// text, copying and sharing it, how publishing is going, and the end of the
// share. Everything it shows is the publisher's state; closing it only
// hides it, and the share goes on.
import { useEffect, useRef } from 'preact/hooks';
import type { LiveShareSession } from '../../core/operations/live';
import { useDesk } from '../../session/deskContext';
import type { LiveSharePublisher } from '../publisher/liveSharePublisher';
import { useStatusLine } from './corePresentation';
import { QrCodeDrawing } from './qrCodeDrawing';
import { browserLinkPlatform, copyViewerLink, shareViewerLink } from './shareLink';
import { SHARE_PANEL_TEXT as TEXT, expiryLine } from './sharePanelTexts';

const drawings = new WeakMap<LiveSharePublisher, QrCodeDrawing>();

/** The one QR code drawing of a publisher's panel, kept while the panel is closed. */
function qrCodeOf(publisher: LiveSharePublisher): QrCodeDrawing {
  let drawing = drawings.get(publisher);
  if (!drawing) {
    drawing = new QrCodeDrawing({
      viewerUrl: () => publisher.session.peek()?.viewerUrl,
      panelOpen: () => publisher.panelOpen.peek(),
      failed: (link) => publisher.qrCodeFailed(link),
    });
    drawings.set(publisher, drawing);
  }
  return drawing;
}

function QrCodeFrame({ publisher }: { publisher: LiveSharePublisher }) {
  const drawing = qrCodeOf(publisher);
  const link = publisher.viewerLink.value;
  useEffect(() => {
    if (link === '') drawing.clear();
    else void drawing.draw(link);
  }, [drawing, link]);
  const image = drawing.image.value;
  return (
    <div class="share-panel__qr">
      {image !== '' ? (
        <img src={image} alt={TEXT.qrCodeAlt} width={280} height={280} />
      ) : (
        <p class="muted">{TEXT.preparingQrCode}</p>
      )}
    </div>
  );
}

function StatusLine({ publisher }: { publisher: LiveSharePublisher }) {
  const line = useStatusLine(publisher.status.value);
  return (
    <p class={line?.warning ? 'share-panel__status share-panel__status--warning' : 'share-panel__status'} role="status">
      {line?.text ?? ''}
    </p>
  );
}

function RunningShare({ publisher, session }: { publisher: LiveSharePublisher; session: LiveShareSession }) {
  const desk = useDesk();
  const message = publisher.message.value;
  const busy = publisher.busy.value;
  return (
    <div class="share-panel__body">
      <QrCodeFrame publisher={publisher} />
      <p class="share-panel__help">{TEXT.help}</p>
      <div class="share-panel__link">
        <label class="share-panel__link-label" for="live-viewer-link">
          {TEXT.linkLabel}
        </label>
        <div class="share-panel__link-row">
          <input
            id="live-viewer-link"
            class="share-panel__link-field"
            type="text"
            readOnly
            value={session.viewerUrl}
            onFocus={(event) => event.currentTarget.select()}
          />
          <button
            type="button"
            class="button"
            onClick={() => void copyViewerLink(publisher.session.peek(), browserLinkPlatform(), desk)}
          >
            {TEXT.copyLink}
          </button>
        </div>
      </div>
      <button
        type="button"
        class="button button--primary share-panel__share"
        onClick={() =>
          void shareViewerLink(publisher.session.peek(), desk.open.peek()?.name, browserLinkPlatform(), desk)
        }
      >
        {TEXT.shareLink}
      </button>
      <StatusLine publisher={publisher} />
      {message !== '' && (
        <p class="alert share-panel__alert" role="alert">
          {message}
        </p>
      )}
      <p class="share-panel__expiry muted">{expiryLine(session.expiresAt)}</p>
      <button
        type="button"
        class="button button--danger share-panel__end"
        disabled={busy}
        onClick={() => void publisher.endSharing()}
      >
        {TEXT.endSharing}
      </button>
    </div>
  );
}

function CreatingShare() {
  return (
    <div class="share-panel__body share-panel__body--waiting">
      <span class="share-panel__mark" aria-hidden="true">
        {TEXT.creatingMark}
      </span>
      <p>{TEXT.creating}</p>
    </div>
  );
}

function FailedShare({ publisher }: { publisher: LiveSharePublisher }) {
  const message = publisher.message.value;
  return (
    <div class="share-panel__body share-panel__body--waiting">
      <span class="share-panel__mark share-panel__mark--failed" aria-hidden="true">
        {TEXT.failedMark}
      </span>
      <p>{message !== '' ? message : TEXT.couldNotCreate}</p>
      <button type="button" class="button button--primary" onClick={() => void publisher.startSharing()}>
        {TEXT.tryAgain}
      </button>
    </div>
  );
}

function PanelBody({ publisher }: { publisher: LiveSharePublisher }) {
  const session = publisher.session.value;
  const busy = publisher.busy.value;
  if (busy && !session) return <CreatingShare />;
  if (session) return <RunningShare publisher={publisher} session={session} />;
  return <FailedShare publisher={publisher} />;
}

function OpenPanel({ publisher }: { publisher: LiveSharePublisher }) {
  const closeButton = useRef<HTMLButtonElement>(null);
  // The panel takes the keyboard as it opens.
  useEffect(() => closeButton.current?.focus(), []);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') publisher.closePanel();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [publisher]);
  return (
    <div
      class="share-backdrop"
      onPointerDown={(event) => {
        if (event.target === event.currentTarget) publisher.closePanel();
      }}
    >
      <section class="share-panel" role="dialog" aria-modal="true" aria-label={TEXT.panelLabel}>
        <header class="share-panel__header">
          <div>
            <p class="eyebrow">{TEXT.eyebrow}</p>
            <h2 class="share-panel__title">{TEXT.title}</h2>
          </div>
          <button
            type="button"
            class="icon-button"
            aria-label={TEXT.closeLabel}
            ref={closeButton}
            onClick={() => publisher.closePanel()}
          >
            {TEXT.close}
          </button>
        </header>
        <PanelBody publisher={publisher} />
      </section>
    </div>
  );
}

/** Drawn by the overview: nothing while the panel is closed. */
export function SharePanel({ publisher }: { publisher: LiveSharePublisher }) {
  if (!publisher.panelOpen.value) return null;
  return <OpenPanel publisher={publisher} />;
}
