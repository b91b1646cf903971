// Where the live sharing service is reached from the page. On the service's
// own site (its public origin, a preview deployment, or local development)
// requests stay relative so that they reach the page's own host; from any
// other origin, the desktop window's included, the public origin is put in
// front. The public origin and the preview domain are build settings, kept
// in config/live-service.json, from which the desktop window's content
// security policy takes the same origin.
import liveService from '../../../config/live-service.json';

export const LIVE_BASE_PATH = '/api/live';

export const LIVE_PUBLIC_ORIGIN: string = liveService.publicOrigin;
export const LIVE_PREVIEW_DOMAIN: string = liveService.previewDomain;

export interface LiveServiceAddress {
  publicOrigin: string;
  previewDomain: string;
  /** The page's own origin; null without a page. */
  pageOrigin: string | null;
}

export function defaultLiveServiceAddress(): LiveServiceAddress {
  const pageOrigin =
    typeof window !== 'undefined' && window.location ? window.location.origin : null;
  return { publicOrigin: LIVE_PUBLIC_ORIGIN, previewDomain: LIVE_PREVIEW_DOMAIN, pageOrigin };
}

function parsedOrigin(origin: string): URL | null {
  try {
    return new URL(origin);
  } catch {
    return null;
  }
}

/** True when requests from this page may use relative paths. */
export function servesLiveRelative(address: LiveServiceAddress): boolean {
  if (address.pageOrigin === null) return false;
  const page = parsedOrigin(address.pageOrigin);
  if (!page) return false;
  if ((page.protocol === 'http:' || page.protocol === 'https:') && page.hostname === 'localhost') {
    return true;
  }
  const service = parsedOrigin(address.publicOrigin);
  if (service && page.origin === service.origin) return true;
  const preview = address.previewDomain.toLowerCase();
  return (
    preview !== '' &&
    page.protocol === 'https:' &&
    page.hostname.toLowerCase().endsWith(`.${preview}`)
  );
}

/** A share id as one path segment. */
export function shareSegment(shareId: string): string {
  return encodeURIComponent(shareId);
}

/** The address of a request path under the base path ("/shares/…"). */
export function liveRequestUrl(path: string, address: LiveServiceAddress): string {
  const relative = `${LIVE_BASE_PATH}${path}`;
  return servesLiveRelative(address) ? relative : `${address.publicOrigin}${relative}`;
}

/** The absolute ws: or wss: address of a share's stream. */
export function liveStreamUrl(shareId: string, address: LiveServiceAddress): string {
  const request = liveRequestUrl(`/shares/${shareSegment(shareId)}/stream`, address);
  const base = address.pageOrigin ?? address.publicOrigin;
  const url = new URL(request, base);
  url.protocol = url.protocol === 'https:' ? 'wss:' : 'ws:';
  return url.toString();
}
