// The web build served by Vite's preview on a free loopback port and
// Debian's Chromium to open it: what the benchmarks that time the desk in a
// browser start from.
import { chromium } from 'playwright-core';
import { fileURLToPath } from 'node:url';
import { preview } from 'vite';

const appRoot = fileURLToPath(new URL('../', import.meta.url));
const webBuild = process.env.COURTLARK_WEB_BUILD ?? fileURLToPath(new URL('../../dist/web', import.meta.url));

/** { origin, browser, close() }: close stops the browser and the server. */
export async function serveDeskInChromium() {
  const server = await preview({
    configFile: `${appRoot}vite.config.ts`,
    logLevel: 'error',
    build: { outDir: webBuild },
    preview: { host: '127.0.0.1', port: 0 },
  });
  const origin = server.resolvedUrls.local[0].replace(/\/$/, '');
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update'],
  });
  return {
    origin,
    browser,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.httpServer.close(resolve));
    },
  };
}
