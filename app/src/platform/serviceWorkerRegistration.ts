// Registers the web build's service worker, which lets the desk start and
// run without a network. Only in a browser: the desktop window serves the
// page from inside the program, where no service worker runs, and Vite's
// development server has no worker to offer.
import { hasHostBridge } from './hostBridge';

export const SERVICE_WORKER_URL = '/sw.js';
export const SERVICE_WORKER_OPTIONS: RegistrationOptions = { scope: '/', updateViaCache: 'none' };

const WEB_SCHEMES = ['http:', 'https:'];

/** The parts of a window that registration reads. */
export interface RegisteringWindow {
  location: { protocol: string };
  navigator: { serviceWorker?: Pick<ServiceWorkerContainer, 'register'> };
  document: { readyState: DocumentReadyState };
  addEventListener(type: 'load', listener: () => void, options: { once: true }): void;
}

function mayRegister(page: RegisteringWindow): boolean {
  return !hasHostBridge(page) && WEB_SCHEMES.includes(page.location.protocol) && 'serviceWorker' in page.navigator;
}

/**
 * Registers the worker once the page has loaded and, when given, once
 * `ready` has settled; a refusal leaves the page as it is. The live viewer
 * passes its first view: installing stores the whole build, which must not
 * compete with a spectator's first scores on a slow connection.
 */
export function registerServiceWorkerAfterLoad(
  page: RegisteringWindow = window,
  isDevelopment: boolean = import.meta.env.DEV,
  ready: Promise<unknown> = Promise.resolve(),
): void {
  if (isDevelopment || !mayRegister(page)) return;
  const register = () => {
    try {
      page.navigator.serviceWorker?.register(SERVICE_WORKER_URL, SERVICE_WORKER_OPTIONS).catch(() => undefined);
    } catch {
      // The page works without the worker, only not offline.
    }
  };
  const loaded = new Promise<void>((resolve) => {
    if (page.document.readyState === 'complete') resolve();
    else page.addEventListener('load', () => resolve(), { once: true });
  });
  const settled = ready.then(
    () => undefined,
    () => undefined,
  );
  void Promise.all([loaded, settled]).then(register);
}
