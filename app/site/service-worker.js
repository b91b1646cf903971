// The body of Courtlark's service worker. The web build puts it behind a
// head of constants (CACHE_PREFIX, CACHE_NAME, APP_BASE, INDEX_URL,
// DOWNLOADS_URL, PRECACHE_URLS, EXPECTED_CONTENT_TYPES, EMBEDDED_ASSETS) and
// serves the whole as /sw.js, a classic worker.
//
// Pages are answered network first, so an update reaches every navigation
// made online; the downloads page and every other file cache first. What
// neither the cache nor the network can give comes from the copies embedded
// in this script, so the desk opens offline even when installing could not
// fill the cache. Live sharing requests never touch the cache. A response is
// kept or served only when it came without redirects, succeeded, and says
// the content type its extension calls for: an HTML error page answering
// for a script must never stand in for the script.

const OFFLINE_APP_TEXT = 'Courtlark is unavailable offline.';
const OFFLINE_ASSET_TEXT = 'Courtlark asset is unavailable offline.';
const PLAIN_TEXT_TYPE = 'text/plain';
const CHARSET_SUFFIX = '; charset=utf-8';
const LIVE_API_PATH = '/api/live';
const DOWNLOADS_PATH = '/downloads';
const UNAVAILABLE_STATUS = 503;

function ignoreFailure() {
  return undefined;
}

function urlOf(request) {
  return new URL(typeof request === 'string' ? request : request.url, self.location.href);
}

function withoutTrailingSlashes(path) {
  return path.replace(/\/+$/, '');
}

function isLiveApiPath(path) {
  const trimmed = withoutTrailingSlashes(path);
  return trimmed === LIVE_API_PATH || trimmed.startsWith(`${LIVE_API_PATH}/`);
}

function isDownloadsPath(path) {
  return withoutTrailingSlashes(path) === DOWNLOADS_PATH;
}

function ownEntry(table, key) {
  return Object.prototype.hasOwnProperty.call(table, key) ? table[key] : undefined;
}

function bytesOfBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

/** The copy of the url's file carried in this script, or nothing. */
function embeddedResponse(url) {
  const asset = ownEntry(EMBEDDED_ASSETS, urlOf(url).pathname);
  if (!asset) return undefined;
  const body = asset.base64 !== undefined ? bytesOfBase64(asset.base64) : asset.body;
  return new Response(body, { status: 200, headers: { 'Content-Type': asset.type } });
}

function offlineAppShell() {
  return (
    embeddedResponse(INDEX_URL) ||
    new Response(OFFLINE_APP_TEXT, {
      status: UNAVAILABLE_STATUS,
      headers: { 'Content-Type': PLAIN_TEXT_TYPE + CHARSET_SUFFIX },
    })
  );
}

/** The response as if fetched directly: a redirected one is rebuilt, an opaque redirect is nothing. */
function withoutRedirect(response) {
  if (!response || response.type === 'opaqueredirect') return undefined;
  if (!response.redirected) return response;
  return new Response(response.body, {
    status: response.status,
    statusText: response.statusText,
    headers: response.headers,
  });
}

function expectedContentTypes(url) {
  const path = urlOf(url).pathname.toLowerCase();
  const dot = path.lastIndexOf('.');
  if (dot < 0) return undefined;
  return ownEntry(EXPECTED_CONTENT_TYPES, path.slice(dot));
}

function hasExpectedContentType(url, response) {
  const expected = expectedContentTypes(url);
  if (!expected) return true;
  const type = (response.headers.get('Content-Type') || '').split(';')[0].trim().toLowerCase();
  return expected.includes(type);
}

function safeAssetResponse(url, response) {
  const direct = withoutRedirect(response);
  if (!direct || !direct.ok || !hasExpectedContentType(url, direct)) return undefined;
  return direct;
}

function unavailableAssetResponse(url) {
  const expected = expectedContentTypes(url);
  return new Response(OFFLINE_ASSET_TEXT, {
    status: UNAVAILABLE_STATUS,
    headers: { 'Content-Type': (expected ? expected[0] : PLAIN_TEXT_TYPE) + CHARSET_SUFFIX },
  });
}

/** Stores the response under the request when it is one worth serving again. */
async function cacheResponse(cache, request, response) {
  const direct = withoutRedirect(response);
  if (!direct || !direct.ok || !hasExpectedContentType(urlOf(request), direct)) return;
  await cache.put(request, direct);
}

/** Drops every entry that could not be served: left by an earlier worker or written by hand. */
async function removeInvalidEntries(cache) {
  const requests = await cache.keys();
  await Promise.all(
    requests.map(async (request) => {
      const response = await cache.match(request);
      const invalid =
        !response ||
        response.redirected ||
        response.type === 'opaqueredirect' ||
        !safeAssetResponse(request.url, response);
      if (invalid) await cache.delete(request);
    }),
  );
}

async function currentCacheMatch(request) {
  const cache = await caches.open(CACHE_NAME);
  return cache.match(request);
}

async function deleteCurrentCacheEntry(request) {
  const cache = await caches.open(CACHE_NAME);
  return cache.delete(request);
}

/** Keeps a copy of the response once the page has its own; a failure costs only the copy. */
function storeInBackground(event, request, response) {
  event.waitUntil(
    caches
      .open(CACHE_NAME)
      .then((cache) => cacheResponse(cache, request, response))
      .catch(ignoreFailure),
  );
}

function lookUpQuietly(request) {
  return currentCacheMatch(request).catch(ignoreFailure);
}

async function precache(cache, path) {
  try {
    // Revalidated, so that a page kept by the browser from an earlier build
    // is not stored as this build's.
    await cacheResponse(cache, path, await fetch(path, { cache: 'no-cache' }));
  } catch {
    // One file that cannot be fetched leaves the others, and the embedded copy, to serve.
  }
}

async function install() {
  try {
    const cache = await caches.open(CACHE_NAME);
    await removeInvalidEntries(cache).catch(ignoreFailure);
    await Promise.all(PRECACHE_URLS.map((path) => precache(cache, path)));
  } catch {
    // Without a cache the embedded copies still serve.
  } finally {
    await self.skipWaiting();
  }
}

async function activate() {
  try {
    const names = await caches.keys();
    const earlier = names.filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME);
    await Promise.all(earlier.map((name) => caches.delete(name).catch(ignoreFailure)));
  } catch {
    // Old caches that survive cost space, not correctness.
  }
  await self.clients.claim();
}

/** The downloads page, cache first, fetched without the browser's HTTP cache otherwise. */
async function downloadsPage(event) {
  try {
    let answer = withoutRedirect(await currentCacheMatch(DOWNLOADS_URL));
    if (!answer) {
      answer = withoutRedirect(await fetch(DOWNLOADS_URL, { cache: 'no-store' }));
      if (answer && answer.ok) storeInBackground(event, DOWNLOADS_URL, answer.clone());
    }
    if (!answer || !answer.ok) throw new Error('The downloads page could not be fetched.');
    return answer;
  } catch {
    return embeddedResponse(DOWNLOADS_URL) || offlineAppShell();
  }
}

/** Any other page, network first; offline the cached page, the cached app page or its copy. */
async function navigation(event) {
  const request = event.request;
  let answer;
  try {
    answer = withoutRedirect(await fetch(request));
  } catch {
    answer = undefined;
  }
  if (answer) {
    storeInBackground(event, request, answer.clone());
    return answer;
  }
  return (await lookUpQuietly(request)) || (await lookUpQuietly(INDEX_URL)) || offlineAppShell();
}

/** Scripts, styles, images and the rest, cache first. */
async function asset(event) {
  const request = event.request;
  try {
    const cached = await currentCacheMatch(request);
    if (cached) {
      const safe = safeAssetResponse(request.url, cached);
      if (safe) return safe;
      event.waitUntil(deleteCurrentCacheEntry(request).catch(ignoreFailure));
    }
    const answer = safeAssetResponse(request.url, await fetch(request));
    if (!answer) throw new Error('The network answered with something else than the file.');
    storeInBackground(event, request, answer.clone());
    return answer;
  } catch {
    return embeddedResponse(request.url) || unavailableAssetResponse(request.url);
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(install());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(activate());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  // Left alone, the browser sends these as if there were no worker.
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (isLiveApiPath(url.pathname)) return;

  if (request.mode === 'navigate') {
    event.respondWith(isDownloadsPath(url.pathname) ? downloadsPage(event) : navigation(event));
  } else {
    event.respondWith(asset(event));
  }
});
