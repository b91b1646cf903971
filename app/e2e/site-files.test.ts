// The public site around the app, served by courtlark-live from the web
// build and read in Chromium: the downloads page, the app page's head, the
// web app manifest, robots.txt and sitemap.xml, the icons and the hosting
// rule files shipped beside them.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { beforeAll, describe, expect, it } from 'vitest';
import { repoRoot, webBuild } from '../tests/support/paths';
import { createTournament, useDeskSession, waitForNotice } from './support/deskPage';

function configValue(file: string, key: string): string {
  return JSON.parse(readFileSync(join(repoRoot, 'config', file), 'utf8'))[key];
}

const PUBLIC_ORIGIN = configValue('live-service.json', 'publicOrigin');
const DOWNLOADS_ORIGIN = configValue('site.json', 'downloadsOrigin');
const STORE_LISTING = configValue('site.json', 'storeListingUrl');

const PNG_SIGNATURE = '89504e470d0a1a0a';

describe('the public site files', () => {
  const session = useDeskSession();

  /** A page of the site opened on the served build, with its console errors kept. */
  async function openSitePage(path: string): Promise<{ page: Page; consoleErrors: string[] }> {
    const page = await session.openDesk();
    const consoleErrors: string[] = [];
    page.on('console', (message) => {
      if (message.type() === 'error') consoleErrors.push(message.text());
    });
    if (path !== '/') await page.goto(`${session.origin()}${path}`);
    return { page, consoleErrors };
  }

  async function fetchText(page: Page, path: string): Promise<{ status: number; type: string; text: string }> {
    return page.evaluate(async (address) => {
      const response = await fetch(address, { cache: 'no-store' });
      return { status: response.status, type: response.headers.get('content-type') ?? '', text: await response.text() };
    }, path);
  }

  /** One page on the site for the checks that only read. */
  let sitePage: Page;
  beforeAll(async () => {
    sitePage = (await openSitePage('/')).page;
  });

  describe('the downloads page', () => {
    // Opened once through the address without its slash; the checks only read it.
    let page: Page;
    let consoleErrors: string[];
    beforeAll(async () => {
      ({ page, consoleErrors } = await openSitePage('/downloads'));
    });

    it('opens at /downloads/, and /downloads leads there, as a styled page without errors', async () => {
      expect(new URL(page.url()).pathname).toBe('/downloads/');
      expect(await page.title()).toBe('Courtlark downloads');
      expect(await page.getByRole('heading', { level: 1 }).innerText()).toBe('Courtlark downloads');
      const back = page.getByRole('link', { name: '← Courtlark' });
      expect(await back.getAttribute('href')).toBe('../');
      expect(await page.getByText('Offline-first tournament software for planning divisions, schedules, score ' +
        'sheets, results, standings, and playoffs.').count()).toBe(1);
      // The inline styles survive the page policy: the page is dark.
      expect(await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor))
        .toBe('rgb(16, 42, 42)');
      expect(consoleErrors).toEqual([]);
    });

    it('names itself in its head', async () => {
      const head = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        description: document.querySelector('meta[name="description"]')?.getAttribute('content'),
        canonical: document.querySelector('link[rel="canonical"]')?.getAttribute('href'),
        icon: document.querySelector('link[rel="icon"]')?.getAttribute('href'),
        theme: document.querySelector('meta[name="theme-color"]')?.getAttribute('content'),
      }));
      expect(head).toEqual({
        lang: 'en',
        description: 'Install the Courtlark Web app for offline use, or download it for Windows and macOS.',
        canonical: `${PUBLIC_ORIGIN}/downloads/`,
        icon: '../favicon.ico',
        theme: '#102a2a',
      });
    });

    it('offers three downloads, each with its text and link', async () => {
      const region = page.getByRole('region', { name: 'Downloads' });
      const cards = [
        ['Web app', 'Install the offline-capable browser app on any device.', 'Open the Web app ↗', `${PUBLIC_ORIGIN}/`],
        ['Windows', 'Windows desktop app for offline tournament work.', 'Microsoft Store download ↗', STORE_LISTING],
        ['macOS', 'Universal DMG for Apple silicon and Intel Macs.', 'Download for macOS ↗',
          `${DOWNLOADS_ORIGIN}/latest/Courtlark-macOS-universal.dmg`],
      ] as const;
      expect(await region.getByRole('heading').allInnerTexts()).toEqual(cards.map(([heading]) => heading));
      for (const [heading, text, linkText, target] of cards) {
        const card = region.getByRole('article').filter({ has: page.getByRole('heading', { name: heading }) });
        expect(await card.getByText(text, { exact: true }).count(), heading).toBe(1);
        expect(await card.getByRole('link').allInnerTexts(), heading).toEqual([linkText]);
        expect(await card.getByRole('link').getAttribute('href'), heading).toBe(target);
      }
    });

    it('walks each platform and browser through its install steps, with interface names emphasised', async () => {
      const section = page.getByRole('region', { name: 'Install steps for offline use' });
      await section.getByText('Follow the install guidance for your preferred platform to ensure a successful ' +
        'installation.').waitFor();
      const chromeInstall = '⋮ → Cast, save, and share → Install page as app';
      // Platform card, browser heading, the emphasised names in order.
      const steps: [string, string, string[]][] = [
        ['iOS (iPhone)', 'Safari', ['Share → Add to Home Screen', 'Open as Web App', 'Add']],
        ['iOS (iPhone)', 'Chrome', ['Share', 'Add to Home Screen → Add', 'Share', 'Install app']],
        ['Android', 'Chrome', ['⋮ → Install app', 'Add to home screen → Create shortcut', 'Add']],
        ['iPadOS (iPad)', 'Safari', ['Share → More → Add to Home Screen', 'Open as Web App', 'Add']],
        ['iPadOS (iPad)', 'Chrome', ['Share', 'Add to Home Screen → Add']],
        ['macOS', 'Chrome Web app', [chromeInstall]],
        ['macOS', 'Safari Web app', ['File → Add to Dock', 'Add']],
        ['macOS', 'Native desktop app', ['Open', 'System Settings → Privacy & Security → Open Anyway']],
        ['Windows', 'Chrome Web app', [chromeInstall]],
        ['Windows bundled installer', 'Bundled installer', ['Windows protected your PC', 'More info → Run anyway']],
      ];
      const platforms = [...new Set(steps.map(([platform]) => platform))];
      expect(await section.getByRole('heading', { level: 3 }).allInnerTexts()).toEqual(platforms);
      for (const platform of platforms) {
        const card = section.getByRole('article').filter({ has: page.getByRole('heading', { name: platform, exact: true }) });
        const browsers = steps.filter(([name]) => name === platform);
        expect(await card.getByRole('heading', { level: 4 }).allInnerTexts(), platform)
          .toEqual(browsers.map(([, browser]) => browser));
        for (const [, browser, emphasised] of browsers) {
          const block = card.locator('.browser').filter({ has: page.getByRole('heading', { name: browser, exact: true }) });
          expect(await block.locator('strong').allInnerTexts(), `${platform} ${browser}`).toEqual(emphasised);
        }
      }

      const macApp = section.locator('.browser', { hasText: 'Native desktop app' });
      await macApp.getByText('Only approve the official download.', { exact: false }).waitFor();
      const installer = section.getByRole('article').filter({ hasText: 'Windows bundled installer' });
      await installer.getByText('Need a standalone installer or no Store access? The bundled EXE is available as ' +
        'a secondary option.').waitFor();
      await installer.getByText('WebView2', { exact: false }).waitFor();
      const exe = installer.getByRole('link', { name: 'Download bundled installer (EXE) ↗' });
      expect(await exe.getAttribute('href')).toBe(`${DOWNLOADS_ORIGIN}/latest/Courtlark-windows-setup.exe`);
    });

    it('lists the release details', async () => {
      const section = page.getByRole('region', { name: 'Release details' });
      const checksums = section.getByRole('link', { name: 'Download SHA-256 checksums' });
      expect(await checksums.getAttribute('href')).toBe(`${DOWNLOADS_ORIGIN}/latest/SHA256SUMS.txt`);
      await section.getByText('Unsigned builds may require a one-time confirmation in Windows SmartScreen or macOS ' +
        'Privacy & Security.', { exact: true }).waitFor();
    });

    it('writes its ampersands as entities and carries no script', async () => {
      const { status, type, text } = await fetchText(sitePage, '/downloads/');
      expect([status, type]).toEqual([200, 'text/html; charset=utf-8']);
      expect(text.match(/Privacy &amp; Security/g)).toHaveLength(2);
      expect(text).not.toMatch(/&(?![a-z]+;|#\d+;)/);
      expect(text.toLowerCase()).not.toContain('<script');
    });
  });

  describe('the app page', () => {
    it('carries the head of an installable app', async () => {
      const page = sitePage;
      const head = await page.evaluate(() => {
        const attribute = (selector: string, name: string) => document.querySelector(selector)?.getAttribute(name);
        const meta = (name: string) => attribute(`meta[name="${name}"]`, 'content');
        return {
          lang: document.documentElement.lang,
          charset: document.characterSet,
          viewport: meta('viewport'),
          theme: meta('theme-color'),
          mobileCapable: meta('mobile-web-app-capable'),
          appleCapable: meta('apple-mobile-web-app-capable'),
          appleStatusBar: meta('apple-mobile-web-app-status-bar-style'),
          appleTitle: meta('apple-mobile-web-app-title'),
          description: meta('description'),
          canonical: attribute('link[rel="canonical"]', 'href'),
          icon: [attribute('link[rel="icon"]', 'href'), attribute('link[rel="icon"]', 'type')],
          manifest: attribute('link[rel="manifest"]', 'href'),
          touchIcon: [attribute('link[rel="apple-touch-icon"]', 'href'), attribute('link[rel="apple-touch-icon"]', 'sizes')],
          title: document.title,
          mountPoints: document.querySelectorAll('body > #app').length,
        };
      });
      expect(head).toEqual({
        lang: 'en',
        charset: 'UTF-8',
        viewport: 'width=device-width, initial-scale=1.0',
        theme: '#102a2a',
        mobileCapable: 'yes',
        appleCapable: 'yes',
        appleStatusBar: 'black-translucent',
        appleTitle: 'Courtlark',
        description: 'Offline pickleball tournament operations desk.',
        canonical: `${PUBLIC_ORIGIN}/`,
        icon: ['/favicon.ico', 'image/x-icon'],
        manifest: '/manifest.webmanifest',
        touchIcon: ['/icons/apple-touch-icon.png', '180x180'],
        title: 'Courtlark',
        mountPoints: 1,
      });
    });

    it('shows the mascot from a content-hashed file and the logo on the export page', async () => {
      const mascot = sitePage.getByRole('img', { name: 'Courtlark mascot' });
      expect(await mascot.getAttribute('src')).toMatch(/^\/assets\/courtlark-mascot-[\w-]+\.svg$/);
      await expect.poll(() => mascot.evaluate((image: HTMLImageElement) => image.naturalWidth)).toBeGreaterThan(0);

      // The export page is reached through the page bar of a narrow window.
      const page = await session.openDesk({ width: 600, height: 860 });
      await createTournament(page, { name: 'Harbour Classic', courts: '3' });
      await waitForNotice(page, 'Tournament created.');
      const label = page.locator('.page-bar__label');
      while ((await label.innerText()) !== 'Export') await page.locator('.page-bar__arrow').last().click();
      const logo = page.getByRole('img', { name: 'Courtlark logo' });
      await expect.poll(() => logo.evaluate((image: HTMLImageElement) => image.naturalWidth)).toBeGreaterThan(0);
    });
  });

  describe('the manifest and the crawler files', () => {
    it('serves the web app manifest with every member', async () => {
      const page = sitePage;
      const { status, type, text } = await fetchText(page, '/manifest.webmanifest');
      expect([status, type]).toEqual([200, 'application/manifest+json; charset=utf-8']);
      const icon = (size: number) => ({
        src: `/icons/icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any maskable',
      });
      expect(JSON.parse(text)).toEqual({
        name: 'Courtlark',
        short_name: 'Courtlark',
        description: 'Offline pickleball tournament operations desk.',
        start_url: '/',
        scope: '/',
        display: 'standalone',
        orientation: 'any',
        background_color: '#f4f8f5',
        theme_color: '#102a2a',
        icons: [icon(192), icon(512)],
      });
    });

    it('lets crawlers in and lists both pages in the sitemap', async () => {
      const page = sitePage;
      const robots = await fetchText(page, '/robots.txt');
      expect(robots.status).toBe(200);
      expect(robots.text.trim().split('\n')).toEqual(['User-agent: *', 'Allow: /',
        `Sitemap: ${PUBLIC_ORIGIN}/sitemap.xml`]);

      const sitemap = await page.evaluate(async () => {
        const text = await (await fetch('/sitemap.xml')).text();
        const xml = new DOMParser().parseFromString(text, 'application/xml');
        const namespace = 'http://www.sitemaps.org/schemas/sitemap/0.9';
        return {
          broken: xml.getElementsByTagName('parsererror').length > 0,
          root: [xml.documentElement.localName, xml.documentElement.namespaceURI],
          locations: [...xml.getElementsByTagNameNS(namespace, 'url')].map(
            (url) => url.getElementsByTagNameNS(namespace, 'loc')[0]?.textContent,
          ),
        };
      });
      expect(sitemap).toEqual({
        broken: false,
        root: ['urlset', 'http://www.sitemaps.org/schemas/sitemap/0.9'],
        locations: [`${PUBLIC_ORIGIN}/`, `${PUBLIC_ORIGIN}/downloads/`],
      });
    });

    it('ships the static host its rules', () => {
      const read = (name: string) => readFileSync(join(webBuild, name), 'utf8');
      expect(read('_headers')).toBe(
        '/sw.js\n  Cache-Control: no-cache, must-revalidate\n\n' +
          '/api/live/*\n  Cache-Control: no-store, no-transform\n  Referrer-Policy: no-referrer\n' +
          '  X-Robots-Tag: noindex, nofollow\n',
      );
      expect(read('_redirects')).toBe('/downloads /downloads/ 301\n');
    });
  });

  describe('the icons', () => {
    /** Decodes an image in the page; for the manifest icons, also whether all outside the safe zone is one colour. */
    function decode(page: Page, source: string) {
      return page.evaluate(async (address) => {
        const image = new Image();
        image.src = address;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext('2d');
        if (!context) throw new Error('no 2d canvas');
        context.drawImage(image, 0, 0);
        const { data, width, height } = context.getImageData(0, 0, canvas.width, canvas.height);
        // A maskable icon may be cut to a circle of 80% of its width.
        const safeRadius = 0.4 * width;
        let plainOutsideSafeZone = true;
        for (let y = 0; y < height; y += 1) {
          for (let x = 0; x < width; x += 1) {
            if (Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2) <= safeRadius) continue;
            for (let channel = 0; channel < 4; channel += 1) {
              if (data[(y * width + x) * 4 + channel] !== data[channel]) plainOutsideSafeZone = false;
            }
          }
        }
        return { width, height, plainOutsideSafeZone, opaqueCorner: data[3] === 255 };
      }, source);
    }

    it.each([
      ['/icons/icon-192.png', 192, true],
      ['/icons/icon-512.png', 512, true],
      ['/icons/apple-touch-icon.png', 180, false],
    ])('%s decodes at %i pixels', async (path, size, maskable) => {
      const page = sitePage;
      const { status, type } = await fetchText(page, path);
      expect([status, type]).toEqual([200, 'image/png']);
      const image = await decode(page, path);
      expect([image.width, image.height, image.opaqueCorner]).toEqual([size, size, true]);
      if (maskable) expect(image.plainOutsideSafeZone).toBe(true);
    });

    it('serves favicon.ico as an icon holding 16, 32 and 48 pixel PNG images', async () => {
      const page = sitePage;
      const favicon = await page.evaluate(async () => {
        const response = await fetch('/favicon.ico');
        const bytes = new Uint8Array(await response.arrayBuffer());
        return { status: response.status, type: response.headers.get('content-type'), bytes: [...bytes] };
      });
      expect([favicon.status, favicon.type]).toEqual([200, 'image/x-icon']);
      const file = Buffer.from(favicon.bytes);
      expect([file.readUInt16LE(0), file.readUInt16LE(2), file.readUInt16LE(4)]).toEqual([0, 1, 3]);
      for (const [index, size] of [16, 32, 48].entries()) {
        const entry = 6 + 16 * index;
        const [width, height] = [file.readUInt8(entry), file.readUInt8(entry + 1)];
        const length = file.readUInt32LE(entry + 8);
        const offset = file.readUInt32LE(entry + 12);
        expect(offset + length, `image ${size}`).toBeLessThanOrEqual(file.length);
        const png = file.subarray(offset, offset + length);
        expect(png.subarray(0, 8).toString('hex'), `image ${size}`).toBe(PNG_SIGNATURE);
        const image = await decode(page, `data:image/png;base64,${png.toString('base64')}`);
        expect([width, height, image.width, image.height], `image ${size}`).toEqual([size, size, size, size]);
      }
    });
  });
});
