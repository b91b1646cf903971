// When the page registers its service worker: after load, in a browser page
// on the web, never in the desktop window or under the development server.
import { describe, expect, it } from 'vitest';
import {
  registerServiceWorkerAfterLoad,
  type RegisteringWindow,
} from '../../src/platform/serviceWorkerRegistration';

interface FakeWindow extends RegisteringWindow {
  registered: Array<[string, RegistrationOptions | undefined]>;
  fireLoad(): void;
}

function fakeWindow(options: {
  protocol?: string;
  serviceWorker?: boolean;
  hostBridge?: boolean;
  readyState?: DocumentReadyState;
  refuse?: boolean;
}): FakeWindow {
  const registered: FakeWindow['registered'] = [];
  const listeners: Array<() => void> = [];
  const serviceWorker = {
    register(url: string, registration?: RegistrationOptions) {
      registered.push([url, registration]);
      return options.refuse ? Promise.reject(new Error('refused')) : Promise.resolve({} as ServiceWorkerRegistration);
    },
  };
  return {
    registered,
    location: { protocol: options.protocol ?? 'https:' },
    navigator: options.serviceWorker === false ? {} : { serviceWorker },
    document: { readyState: options.readyState ?? 'loading' },
    ...(options.hostBridge ? { webkit: { messageHandlers: { courtlarkSql: { postMessage: async () => null } } } } : {}),
    addEventListener(type, listener) {
      if (type === 'load') listeners.push(listener);
    },
    fireLoad() {
      for (const listener of listeners.splice(0)) listener();
    },
  };
}

const EXPECTED = [['/sw.js', { scope: '/', updateViaCache: 'none' }]];

interface Deferred {
  promise: Promise<void>;
  resolve(): void;
  reject(error: Error): void;
}

function deferred(): Deferred {
  let resolve!: () => void;
  let reject!: (error: Error) => void;
  const promise = new Promise<void>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

/** Lets the registration's promises run. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

describe('service worker registration', () => {
  it.each([
    { name: 'an https page', page: {}, registers: true },
    { name: 'an http page', page: { protocol: 'http:' }, registers: true },
    { name: 'the desktop window', page: { hostBridge: true }, registers: false },
    { name: 'a file page', page: { protocol: 'file:' }, registers: false },
    { name: 'the desktop scheme', page: { protocol: 'app:' }, registers: false },
    { name: 'a browser without workers', page: { serviceWorker: false }, registers: false },
  ])('$name: registers $registers, and only after load', async ({ page, registers }) => {
    const window = fakeWindow(page);
    registerServiceWorkerAfterLoad(window, false);
    await settle();
    expect(window.registered).toEqual([]);
    window.fireLoad();
    window.fireLoad();
    await settle();
    expect(window.registered).toEqual(registers ? EXPECTED : []);
  });

  it('registers on a page that has already loaded', async () => {
    const window = fakeWindow({ readyState: 'complete' });
    registerServiceWorkerAfterLoad(window, false);
    await settle();
    expect(window.registered).toEqual(EXPECTED);
  });

  it.each([
    { name: 'resolves', outcome: (ready: Deferred) => ready.resolve() },
    { name: 'fails', outcome: (ready: Deferred) => ready.reject(new Error('no first view')) },
  ])('waits for both the load and what it is given, and registers once that $name', async ({ outcome }) => {
    const window = fakeWindow({});
    const ready = deferred();
    registerServiceWorkerAfterLoad(window, false, ready.promise);
    window.fireLoad();
    await settle();
    expect(window.registered).toEqual([]);
    outcome(ready);
    await settle();
    expect(window.registered).toEqual(EXPECTED);
  });

  it('never registers under the development server', async () => {
    const window = fakeWindow({ readyState: 'complete' });
    registerServiceWorkerAfterLoad(window, true);
    window.fireLoad();
    await settle();
    expect(window.registered).toEqual([]);
  });

  it('swallows a refused registration', async () => {
    const window = fakeWindow({ refuse: true });
    const unhandled: unknown[] = [];
    const onUnhandled = (reason: unknown) => unhandled.push(reason);
    process.on('unhandledRejection', onUnhandled);
    try {
      registerServiceWorkerAfterLoad(window, false);
      window.fireLoad();
      await new Promise((resolve) => setTimeout(resolve, 10));
    } finally {
      process.off('unhandledRejection', onUnhandled);
    }
    expect(window.registered).toEqual(EXPECTED);
    expect(unhandled).toEqual([]);
  });
});
