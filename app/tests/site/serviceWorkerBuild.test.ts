// The service worker the web build writes: a cache name that follows the
// build's files, the files it stores and carries, copies that give back the
// very bytes, and a script that runs with the constants and rules it should.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { describe, expect, it } from 'vitest';
import { buildServiceWorker, type BuildFile } from '../../site/serviceWorkerBuild';

const WORKER_BODY = readFileSync(fileURLToPath(new URL('../../site/service-worker.js', import.meta.url)), 'utf8');
const ORIGIN = 'https://courtlark.test';

function file(path: string, content: string | number[]): BuildFile {
  return { path, bytes: typeof content === 'string' ? new TextEncoder().encode(content) : Uint8Array.from(content) };
}

const BUILD: BuildFile[] = [
  file('/index.html', '<!doctype html><div id="app"></div>'),
  file('/assets/index-abc.js', 'console.log("desk")'),
  file('/assets/App-def.css', 'body{margin:0}'),
  file('/favicon.ico', [0, 0, 1, 0, 255]),
  file('/sw.js', 'an older worker'),
  file('/_headers', '/sw.js\n  Cache-Control: no-cache'),
  file('/_redirects', '/downloads /downloads/ 301'),
];

/** Runs the worker's text as a classic script and gives what it declares. */
function runWorker(source: string) {
  const listeners: string[] = [];
  const context = vm.createContext({
    self: { location: { href: `${ORIGIN}/sw.js`, origin: ORIGIN }, addEventListener: (type: string) => listeners.push(type) },
    Response,
    Headers,
    URL,
    atob,
  });
  const declared = vm.runInContext(
    `${source}\n;({ CACHE_PREFIX, CACHE_NAME, APP_BASE, INDEX_URL, DOWNLOADS_URL, PRECACHE_URLS,
      EXPECTED_CONTENT_TYPES, EMBEDDED_ASSETS, embeddedResponse, offlineAppShell, expectedContentTypes,
      hasExpectedContentType, safeAssetResponse, unavailableAssetResponse, withoutRedirect })`,
    context,
  );
  return { ...declared, listeners } as Record<string, any> & { listeners: string[] };
}

function cacheNameOf(files: BuildFile[], body = WORKER_BODY): string {
  return buildServiceWorker(files, body).cacheName;
}

describe('the cache name', () => {
  const original = cacheNameOf(BUILD);

  it('is the prefix and twelve lowercase hexadecimal digits, the same for the same files in any order', () => {
    expect(original).toMatch(/^courtlark-[0-9a-f]{12}$/);
    expect(cacheNameOf([...BUILD].reverse())).toBe(original);
  });

  it.each([
    { change: 'one byte of one file', files: BUILD.map((f) => (f.path === '/favicon.ico' ? file(f.path, [0, 0, 1, 0, 254]) : f)) },
    { change: 'a renamed file', files: BUILD.map((f) => (f.path === '/assets/App-def.css' ? { ...f, path: '/assets/App-xyz.css' } : f)) },
    { change: 'an added file', files: [...BUILD, file('/robots.txt', 'User-agent: *')] },
    { change: 'a removed file', files: BUILD.filter((f) => f.path !== '/assets/index-abc.js') },
    { change: 'a changed hosting rule', files: BUILD.map((f) => (f.path === '/_redirects' ? file(f.path, '') : f)) },
  ])('changes with $change', ({ files }) => {
    expect(cacheNameOf(files)).not.toBe(original);
  });

  it('changes with the worker body, but not with the worker file the build replaces', () => {
    expect(cacheNameOf(BUILD, `${WORKER_BODY}\n// changed`)).not.toBe(original);
    expect(cacheNameOf(BUILD.map((f) => (f.path === '/sw.js' ? file(f.path, 'another worker') : f)))).toBe(original);
  });

  it('tells apart builds whose paths and contents run together into the same text', () => {
    expect(cacheNameOf([file('/a', 'bc')])).not.toBe(cacheNameOf([file('/ab', 'c')]));
    expect(cacheNameOf([file('/a', '1'), file('/b', '')])).not.toBe(cacheNameOf([file('/a', ''), file('/b', '1')]));
  });
});

describe('the stored files', () => {
  it('are every file but the worker and the hosting rules, sorted by code units', () => {
    const { precacheUrls } = buildServiceWorker([...BUILD, file('/Zebra.png', [1]), file('/downloads/index.html', 'x')], WORKER_BODY);
    expect(precacheUrls).toEqual([
      '/Zebra.png',
      '/assets/App-def.css',
      '/assets/index-abc.js',
      '/downloads/index.html',
      '/favicon.ico',
      '/index.html',
    ]);
  });
});

describe('the embedded copies', () => {
  const everyByte = Array.from({ length: 256 }, (_, byte) => byte);
  const tricky = 'const s = "</script>\\u2028" + `${"\'"}` + "\u2028\u2029 é ✓ 🏓";';
  const cases = [
    { path: '/assets/index-abc.js', content: tricky, type: 'text/javascript; charset=utf-8', text: true },
    { path: '/assets/importWorker-x.mjs', content: 'export {}', type: 'text/javascript; charset=utf-8', text: true },
    { path: '/assets/App-def.css', content: 'a::after{content:"\\"✓"}', type: 'text/css; charset=utf-8', text: true },
    { path: '/downloads/index.html', content: '<title>Courtlark downloads</title>', type: 'text/html; charset=utf-8', text: true },
    { path: '/manifest.webmanifest', content: '{"name":"Courtlark"}', type: 'application/manifest+json; charset=utf-8', text: true },
    { path: '/assets/mascot-a.svg', content: '<svg xmlns="http://www.w3.org/2000/svg"/>', type: 'image/svg+xml', text: true },
    { path: '/icons/icon-192.png', content: everyByte, type: 'image/png', text: false },
    { path: '/favicon.ico', content: everyByte, type: 'image/x-icon', text: false },
    { path: '/assets/courtlark-core-a.wasm', content: [0, 97, 115, 109, 1, 0, 0, 0], type: 'application/wasm', text: false },
    { path: '/robots.txt', content: 'User-agent: *\nAllow: /', type: 'application/octet-stream', text: false },
    { path: '/sitemap.xml', content: '<urlset/>', type: 'application/octet-stream', text: false },
    { path: '/assets/LICENSE_FONT-a.', content: 'Open Font License', type: 'application/octet-stream', text: false },
    // A script that is not valid UTF-8 keeps its bytes rather than turning them into replacement characters.
    { path: '/assets/latin1-a.js', content: [0x2f, 0x2f, 0xe9, 0x0a], type: 'text/javascript; charset=utf-8', text: false },
  ];
  const worker = runWorker(buildServiceWorker(cases.map((c) => file(c.path, c.content)), WORKER_BODY).source);

  it.each(cases)('$path: $type, as text $text, gives back its bytes', async ({ path, content, type, text }) => {
    const entry = worker.EMBEDDED_ASSETS[path];
    expect(entry.type).toBe(type);
    expect(typeof entry.body === 'string').toBe(text);
    expect(typeof entry.base64 === 'string').toBe(!text);
    const response: Response = worker.embeddedResponse(`${ORIGIN}${path}`);
    expect(response.status).toBe(200);
    expect(response.headers.get('Content-Type')).toBe(type);
    expect(new Uint8Array(await response.arrayBuffer())).toEqual(file(path, content).bytes);
  });

  it('leaves the on-demand readers and the print fonts to the cache alone', () => {
    const onDemand = ['/assets/pdf-a.js', '/assets/pdf.worker.min-b.mjs', '/assets/xlsx-c.js', '/assets/Inter-d.ttf'];
    const kept = ['/assets/readPdfFile-e.js', '/assets/printWorker-f.js', '/assets/courtlark-core-g.wasm'];
    const built = buildServiceWorker([...onDemand, ...kept].map((path) => file(path, 'x')), WORKER_BODY);
    const carried = runWorker(built.source);
    expect(built.precacheUrls).toEqual([...onDemand, ...kept].sort());
    expect(Object.keys(carried.EMBEDDED_ASSETS).sort()).toEqual([...kept].sort());
  });

  it('has no copy for a path outside the build, and no copy of the app page in a build without one', async () => {
    expect(worker.embeddedResponse(`${ORIGIN}/assets/missing.js`)).toBeUndefined();
    expect(worker.embeddedResponse(`${ORIGIN}/constructor`)).toBeUndefined();
    const shell: Response = worker.offlineAppShell();
    expect([shell.status, shell.headers.get('Content-Type'), await shell.text()]).toEqual([
      503,
      'text/plain; charset=utf-8',
      'Courtlark is unavailable offline.',
    ]);
  });
});

describe('the generated script', () => {
  const built = buildServiceWorker(BUILD, WORKER_BODY);
  const worker = runWorker(built.source);

  it('declares the constants of this build and listens for install, activate and fetch', () => {
    expect(worker.CACHE_PREFIX).toBe('courtlark-');
    expect(worker.CACHE_NAME).toBe(built.cacheName);
    expect([worker.APP_BASE, worker.INDEX_URL, worker.DOWNLOADS_URL]).toEqual(['/', '/index.html', '/downloads/index.html']);
    expect(worker.PRECACHE_URLS).toEqual(['/assets/App-def.css', '/assets/index-abc.js', '/favicon.ico', '/index.html']);
    expect(Object.keys(worker.EMBEDDED_ASSETS)).toEqual(worker.PRECACHE_URLS);
    expect(worker.EXPECTED_CONTENT_TYPES['.js']).toEqual(['text/javascript', 'application/javascript']);
    expect(worker.EXPECTED_CONTENT_TYPES['.ico']).toEqual(['image/x-icon', 'image/vnd.microsoft.icon']);
    expect(Object.keys(worker.EXPECTED_CONTENT_TYPES)).toHaveLength(14);
    expect(worker.listeners.sort()).toEqual(['activate', 'fetch', 'install']);
  });

  it('serves the embedded app page offline', async () => {
    const shell: Response = worker.offlineAppShell();
    expect(shell.headers.get('Content-Type')).toBe('text/html; charset=utf-8');
    expect(await shell.text()).toBe('<!doctype html><div id="app"></div>');
  });

  it.each([
    { path: '/assets/a.js', type: 'text/javascript; charset=utf-8', accepted: true },
    { path: '/assets/a.js', type: 'Application/JavaScript', accepted: true },
    { path: '/assets/a.js', type: 'text/html; charset=utf-8', accepted: false },
    { path: '/assets/A.JS', type: 'text/html', accepted: false },
    { path: '/assets/a.js', type: '', accepted: false },
    { path: '/manifest.webmanifest', type: 'application/json', accepted: true },
    { path: '/favicon.ico', type: 'image/vnd.microsoft.icon', accepted: true },
    { path: '/assets/a.css', type: 'text/plain', accepted: false },
    { path: '/assets/core.wasm', type: 'text/html', accepted: true },
    { path: '/', type: 'text/html', accepted: true },
    { path: '/a.b/file', type: 'text/html', accepted: true },
  ])('takes $type for $path: $accepted', ({ path, type, accepted }) => {
    const response = new Response('x', { headers: type ? { 'Content-Type': type } : {} });
    response.headers.delete(type ? 'x-none' : 'Content-Type');
    expect(worker.hasExpectedContentType(`${ORIGIN}${path}`, response)).toBe(accepted);
    expect(worker.safeAssetResponse(`${ORIGIN}${path}`, response) !== undefined).toBe(accepted);
  });

  it('serves nothing that failed, whatever its type', () => {
    const failed = new Response('gone', { status: 404, headers: { 'Content-Type': 'text/javascript' } });
    expect(worker.safeAssetResponse(`${ORIGIN}/assets/a.js`, failed)).toBeUndefined();
    expect(worker.withoutRedirect(undefined)).toBeUndefined();
  });

  it.each([
    { path: '/assets/gone.js', type: 'text/javascript; charset=utf-8' },
    { path: '/icons/gone.png', type: 'image/png; charset=utf-8' },
    { path: '/assets/gone.wasm', type: 'text/plain; charset=utf-8' },
  ])('answers a missing $path with 503 and $type', async ({ path, type }) => {
    const response: Response = worker.unavailableAssetResponse(`${ORIGIN}${path}`);
    expect([response.status, response.headers.get('Content-Type'), await response.text()]).toEqual([
      503,
      type,
      'Courtlark asset is unavailable offline.',
    ]);
  });
});
