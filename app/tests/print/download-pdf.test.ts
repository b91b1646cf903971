// downloadPdf in Debian's Chromium: the bytes arrive as a download under the
// given name, and the object URL is released a second after the click.
import { readFileSync } from 'node:fs';
import type { Browser } from 'playwright-core';
import ts from 'typescript';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { launchChromium } from '../support/browser';

const ORIGIN = 'http://print.test';
const sourceDir = new URL('../../src/print/', import.meta.url);

// The module as the browser runs it: TypeScript removed, imports kept.
function moduleSource(name: string): string {
  const source = readFileSync(new URL(`${name}.ts`, sourceDir), 'utf8');
  return ts.transpileModule(source, {
    compilerOptions: { module: ts.ModuleKind.ESNext, target: ts.ScriptTarget.ES2022 },
  }).outputText;
}

const PAGE = `<!doctype html><script type="module">
  import { downloadPdf } from './downloadPdf';
  window.downloadPdf = downloadPdf;
  window.revoked = [];
  const revoke = URL.revokeObjectURL.bind(URL);
  URL.revokeObjectURL = (url) => { window.revoked.push({ url, at: performance.now() }); revoke(url); };
  const create = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (blob) => { const url = create(blob); window.created = { url, at: performance.now() }; return url; };
  document.title = 'ready';
</script>`;

describe('downloadPdf', () => {
  let browser: Browser;
  beforeAll(async () => {
    browser = await launchChromium();
  });
  afterAll(async () => {
    await browser?.close();
  });

  it('offers the bytes under the file name and releases the URL after 1000 ms', async () => {
    const context = await browser.newContext({ acceptDownloads: true });
    const page = await context.newPage();
    await page.route(`${ORIGIN}/**`, (route) => {
      const path = new URL(route.request().url()).pathname.slice(1);
      if (path === '') return route.fulfill({ contentType: 'text/html', body: PAGE });
      return route.fulfill({ contentType: 'text/javascript', body: moduleSource(path) });
    });
    await page.goto(`${ORIGIN}/`);
    await page.waitForFunction(() => document.title === 'ready');

    const bytes = [...Buffer.from('%PDF-1.7\n%\u00e2\u00e3\u00cf\u00d3\n', 'latin1'), 0, 255];
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.evaluate((data) => (window as any).downloadPdf(new Uint8Array(data), 'spring-open-2025-schedule.pdf'), bytes),
    ]);
    expect(download.suggestedFilename()).toBe('spring-open-2025-schedule.pdf');
    const saved = await download.path();
    expect([...readFileSync(saved!)]).toEqual(bytes);

    await page.waitForFunction(() => (window as any).revoked.length === 1, undefined, { timeout: 5000 });
    const { created, revoked } = await page.evaluate(() => ({
      created: (window as any).created, revoked: (window as any).revoked,
    }));
    expect(revoked[0].url).toBe(created.url);
    expect(revoked[0].at - created.at).toBeGreaterThanOrEqual(1000);
    expect(await page.evaluate(() => document.querySelectorAll('a').length)).toBe(0);
    await context.close();
  });
});
