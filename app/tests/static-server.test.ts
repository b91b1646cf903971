// courtlark-live as the static host of the web build: content types, the
// hosting rules, paths that must not leave the folder, and a taken port.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { liveService, webBuild } from './support/paths';
import { freshDataFolder, startLiveServer, type RunningServer } from './support/liveServer';

function makeSite(): string {
  const root = mkdtempSync(join(tmpdir(), 'courtlark-site-'));
  mkdirSync(join(root, 'assets'));
  mkdirSync(join(root, 'downloads'));
  writeFileSync(join(root, 'index.html'), '<!doctype html><title>Courtlark</title>');
  writeFileSync(join(root, 'sw.js'), 'self.addEventListener("fetch", () => {});');
  writeFileSync(join(root, 'manifest.webmanifest'), '{}');
  writeFileSync(join(root, 'assets', 'main.js'), 'export {};');
  writeFileSync(join(root, 'assets', 'style.css'), 'body{}');
  writeFileSync(join(root, 'assets', 'core.wasm'), Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
  writeFileSync(join(root, 'assets', 'icon.png'), Buffer.from([137, 80, 78, 71]));
  writeFileSync(join(root, 'favicon.ico'), Buffer.from([0, 0, 1, 0]));
  writeFileSync(join(root, 'downloads', 'index.html'), '<!doctype html><title>Downloads</title>');
  // The hosting rules the web build ships, as a static host would read them.
  for (const rules of ['_headers', '_redirects']) copyFileSync(join(webBuild, rules), join(root, rules));
  // A secret beside the site, and a link that points at it from inside.
  const outside = mkdtempSync(join(tmpdir(), 'courtlark-outside-'));
  writeFileSync(join(outside, 'secret.txt'), 'secret');
  symlinkSync(join(outside, 'secret.txt'), join(root, 'assets', 'link.txt'));
  return root;
}

describe('courtlark-live serving the web build', () => {
  let server: RunningServer;

  beforeAll(async () => {
    server = await startLiveServer({ webDir: makeSite() });
  });
  afterAll(async () => {
    await server?.stop();
  });

  it.each([
    ['/', 200, 'text/html; charset=utf-8'],
    ['/index.html', 200, 'text/html; charset=utf-8'],
    ['/assets/main.js', 200, 'text/javascript; charset=utf-8'],
    ['/assets/style.css', 200, 'text/css; charset=utf-8'],
    ['/assets/core.wasm', 200, 'application/wasm'],
    ['/assets/icon.png', 200, 'image/png'],
    ['/favicon.ico', 200, 'image/x-icon'],
    ['/manifest.webmanifest', 200, 'application/manifest+json; charset=utf-8'],
    ['/downloads/', 200, 'text/html; charset=utf-8'],
    ['/index.html?live=abc', 200, 'text/html; charset=utf-8'],
    ['/missing.js', 404, 'text/plain; charset=utf-8'],
  ])('%s answers %i as %s', async (path, status, type) => {
    const response = await fetch(`${server.origin}${path}`);
    expect(response.status).toBe(status);
    expect(response.headers.get('content-type')).toBe(type);
    expect(response.headers.get('x-content-type-options')).toBe('nosniff');
  });

  it('applies the hosting rules for the worker and the live API', async () => {
    const worker = await fetch(`${server.origin}/sw.js`);
    expect(worker.status).toBe(200);
    expect(worker.headers.get('cache-control')).toBe('no-cache, must-revalidate');

    for (const path of ['/api/live', '/api/live/', '/api/live/shares/abc']) {
      const api = await fetch(`${server.origin}${path}`);
      expect(api.headers.get('cache-control'), path).toBe('no-store, no-transform');
      expect(api.headers.get('referrer-policy'), path).toBe('no-referrer');
      expect(api.headers.get('x-robots-tag'), path).toBe('noindex, nofollow');
      expect(api.headers.get('content-type'), path).toMatch(/^application\/json/);
      expect(typeof (await api.json()).error, path).toBe('string');
    }
    const page = await fetch(`${server.origin}/`);
    expect(page.headers.get('cache-control')).toBeNull();
  });

  it('redirects /downloads to /downloads/ permanently', async () => {
    const response = await fetch(`${server.origin}/downloads`, { redirect: 'manual' });
    expect(response.status).toBe(301);
    expect(response.headers.get('location')).toBe('/downloads/');
  });

  it('never serves anything outside the folder', async () => {
    const net = await import('node:net');
    const url = new URL(server.origin);
    // fetch() normalises "..", so speak HTTP directly.
    const raw = (target: string) =>
      new Promise<string>((resolve, reject) => {
        const socket = net.connect(Number(url.port), url.hostname, () => {
          socket.write(`GET ${target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n`);
        });
        let data = '';
        socket.on('data', (chunk) => (data += chunk.toString()));
        socket.on('end', () => resolve(data));
        socket.on('error', reject);
      });
    for (const target of [
      '/../../etc/passwd',
      '/assets/../../etc/passwd',
      '/%2e%2e/%2e%2e/etc/passwd',
      '/assets/%2e%2e%2f%2e%2e%2fetc%2fpasswd',
      '/assets/link.txt',
      '/assets/main.js%00.png',
      '/%zz',
      '//etc/passwd',
    ]) {
      const answer = await raw(target);
      expect(answer.split('\r\n')[0], target).toMatch(/^HTTP\/1\.1 (400|404)/);
      expect(answer, target).not.toContain('root:');
      expect(answer, target).not.toContain('secret');
    }
  });

  it('refuses methods other than GET and HEAD for files', async () => {
    const response = await fetch(`${server.origin}/index.html`, { method: 'POST', body: 'x' });
    expect(response.status).toBe(405);
    const head = await fetch(`${server.origin}/index.html`, { method: 'HEAD' });
    expect(head.status).toBe(200);
    expect(Number(head.headers.get('content-length'))).toBeGreaterThan(0);
  });

  it('says clearly when its port is taken and exits non-zero', () => {
    const taken = new URL(server.origin).host;
    const run = spawnSync(
      liveService,
      ['--listen', taken, '--web', '.', '--data', freshDataFolder()],
      { timeout: 10_000 },
    );
    expect(run.status).not.toBe(0);
    expect(run.stderr.toString()).toContain(`Cannot listen on ${taken}: the port is already in use.`);
  });

  it('listens on loopback unless told otherwise', () => {
    const help = spawnSync(liveService, ['--help']).stdout.toString();
    expect(help).toContain('default 127.0.0.1:8080');
  });
});
