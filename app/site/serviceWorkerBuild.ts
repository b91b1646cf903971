// Writes the service worker of the web build: the worker's body
// (service-worker.js) behind a head of constants that describe this one
// build: the name of its cache, the files it stores on install, and a copy
// of each of those files, so that the app starts offline even when the cache
// could not be filled. Pure functions over the build's files; the Vite plugin
// reads and writes the folder.
import { createHash } from 'node:crypto';

/** One file of the build, by its path from the site root ("/index.html"). */
export interface BuildFile {
  path: string;
  bytes: Uint8Array;
}

/** A copy of a file inside the worker: its text, or its bytes in base64. */
export interface EmbeddedAsset {
  type: string;
  body?: string;
  base64?: string;
}

export const SERVICE_WORKER_PATH = '/sw.js';
export const CACHE_PREFIX = 'courtlark-';
/** Lowercase hexadecimal digits of the build identifier in the cache's name. */
export const BUILD_ID_DIGITS = 12;
export const APP_BASE = '/';
export const INDEX_URL = `${APP_BASE}index.html`;
export const DOWNLOADS_URL = `${APP_BASE}downloads/index.html`;

/** The worker itself and the static host's rule files are never stored or embedded. */
export const NOT_PRECACHED: ReadonlySet<string> = new Set([SERVICE_WORKER_PATH, '/_headers', '/_redirects']);

/**
 * Modules that load only when the director imports a file or prints, by
 * the start of their built name, and the print fonts: stored on install like
 * every file, but left out of the worker's own copies. Copies of them would
 * more than triple the worker's script (the readers come in a copy for the
 * page and one for each worker), which slows every start of the worker and
 * is more than a private window will store, so it would get no worker at
 * all. The app still starts offline from the copies that remain.
 */
export const ON_DEMAND_ASSET_PREFIXES: readonly string[] = ['/assets/pdf-', '/assets/pdf.worker.min-', '/assets/xlsx-'];
export const ON_DEMAND_EXTENSIONS: ReadonlySet<string> = new Set(['.ttf']);

/** What a response's Content-Type must say for a path with this extension to be kept or served. */
export const EXPECTED_CONTENT_TYPES: Readonly<Record<string, readonly string[]>> = {
  '.html': ['text/html'],
  '.js': ['text/javascript', 'application/javascript'],
  '.css': ['text/css'],
  '.json': ['application/json'],
  '.webmanifest': ['application/manifest+json', 'application/json'],
  '.svg': ['image/svg+xml'],
  '.png': ['image/png'],
  '.jpg': ['image/jpeg'],
  '.jpeg': ['image/jpeg'],
  '.gif': ['image/gif'],
  '.webp': ['image/webp'],
  '.ico': ['image/x-icon', 'image/vnd.microsoft.icon'],
  '.woff': ['font/woff'],
  '.woff2': ['font/woff2'],
};

interface EmbeddedKind {
  encoding: 'text' | 'base64';
  type: string;
}

const OCTET_STREAM: EmbeddedKind = { encoding: 'base64', type: 'application/octet-stream' };

/** How a file is copied into the worker, by extension. */
export const EMBEDDED_KINDS: Readonly<Record<string, EmbeddedKind>> = {
  '.js': { encoding: 'text', type: 'text/javascript; charset=utf-8' },
  '.mjs': { encoding: 'text', type: 'text/javascript; charset=utf-8' },
  '.css': { encoding: 'text', type: 'text/css; charset=utf-8' },
  '.html': { encoding: 'text', type: 'text/html; charset=utf-8' },
  '.webmanifest': { encoding: 'text', type: 'application/manifest+json; charset=utf-8' },
  '.svg': { encoding: 'text', type: 'image/svg+xml' },
  '.png': { encoding: 'base64', type: 'image/png' },
  '.ico': { encoding: 'base64', type: 'image/x-icon' },
  // The core is compiled by the browser straight from its response, which
  // must say it is WebAssembly.
  '.wasm': { encoding: 'base64', type: 'application/wasm' },
  '.ttf': { encoding: 'base64', type: 'font/ttf' },
};

/** Files that keep the plain byte type whatever their extension. */
export const EMBEDDED_BY_PATH: Readonly<Record<string, EmbeddedKind>> = {
  '/robots.txt': OCTET_STREAM,
  '/sitemap.xml': OCTET_STREAM,
};

function extensionOf(path: string): string {
  const name = path.slice(path.lastIndexOf('/') + 1);
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot).toLowerCase();
}

function byPath(a: BuildFile, b: BuildFile): number {
  return a.path < b.path ? -1 : a.path > b.path ? 1 : 0;
}

/**
 * The build identifier: SHA-256 over every file but the worker, in path
 * order, each path and each content preceded by its length so that no two
 * different builds give the same stream of bytes, and over the worker's own
 * body, so that a changed worker starts from a fresh cache too.
 */
export function buildIdentifier(files: readonly BuildFile[], workerBody: string): string {
  const hash = createHash('sha256');
  const part = (bytes: Uint8Array) => {
    hash.update(`${bytes.length}:`);
    hash.update(bytes);
  };
  for (const file of [...files].sort(byPath)) {
    if (file.path === SERVICE_WORKER_PATH) continue;
    part(Buffer.from(file.path, 'utf8'));
    part(file.bytes);
  }
  part(Buffer.from(workerBody, 'utf8'));
  return hash.digest('hex').slice(0, BUILD_ID_DIGITS);
}

/** The files the worker stores on install and carries a copy of. */
export function precachedFiles(files: readonly BuildFile[]): BuildFile[] {
  return files.filter((file) => !NOT_PRECACHED.has(file.path)).sort(byPath);
}

/** Whether the worker carries a copy of a stored file. */
export function isEmbedded(path: string): boolean {
  return (
    !ON_DEMAND_EXTENSIONS.has(extensionOf(path)) && !ON_DEMAND_ASSET_PREFIXES.some((prefix) => path.startsWith(prefix))
  );
}

const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });

/** The worker's copy of one file; text that is not valid UTF-8 travels as bytes. */
export function embeddedAsset(file: BuildFile): EmbeddedAsset {
  const kind = EMBEDDED_BY_PATH[file.path] ?? EMBEDDED_KINDS[extensionOf(file.path)] ?? OCTET_STREAM;
  if (kind.encoding === 'text') {
    try {
      return { type: kind.type, body: strictUtf8.decode(file.bytes) };
    } catch {
      // Falls through to the byte copy.
    }
  }
  return { type: kind.type, base64: Buffer.from(file.bytes).toString('base64') };
}

export interface ServiceWorkerBuild {
  cacheName: string;
  precacheUrls: string[];
  /** The text of /sw.js. */
  source: string;
}

/** The worker for these files: the constants' head, then the body. */
export function buildServiceWorker(files: readonly BuildFile[], workerBody: string): ServiceWorkerBuild {
  const cacheName = CACHE_PREFIX + buildIdentifier(files, workerBody);
  const precached = precachedFiles(files);
  const precacheUrls = precached.map((file) => file.path);
  const constant = (name: string, value: unknown) => `const ${name} = ${JSON.stringify(value)};\n`;
  const embedded = precached
    .filter((file) => isEmbedded(file.path))
    .map((file) => `  ${JSON.stringify(file.path)}: ${JSON.stringify(embeddedAsset(file))},\n`)
    .join('');
  const source =
    '// Courtlark service worker, written by the web build from app/site/service-worker.js.\n' +
    "'use strict';\n" +
    constant('CACHE_PREFIX', CACHE_PREFIX) +
    constant('CACHE_NAME', cacheName) +
    constant('APP_BASE', APP_BASE) +
    constant('INDEX_URL', INDEX_URL) +
    constant('DOWNLOADS_URL', DOWNLOADS_URL) +
    `const PRECACHE_URLS = ${JSON.stringify(precacheUrls, null, 2)};\n` +
    `const EXPECTED_CONTENT_TYPES = ${JSON.stringify(EXPECTED_CONTENT_TYPES, null, 2)};\n` +
    `const EMBEDDED_ASSETS = {\n${embedded}};\n\n` +
    workerBody;
  return { cacheName, precacheUrls, source };
}
