// The web build served by Vite's preview on a free loopback port and
// Debian's Chromium to open it: what the benchmarks that time the desk in a
// browser start from.
import { chromium } from 'playwright-core';
import { fileURLToPath } from 'node:url';
import { preview } from 'vite';
import { spawnLiveService } from './liveService.mjs';

const appRoot = fileURLToPath(new URL('../', import.meta.url));
const webBuild = process.env.COURTLARK_WEB_BUILD ?? fileURLToPath(new URL('../../dist/web', import.meta.url));

/** Debian's Chromium (CHROMIUM_PATH), headless, with these flags besides the usual ones. */
export function launchBenchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', ...extraArgs],
  });
}

/** { origin, browser, close() }: close stops the browser and the server. */
export async function serveDeskInChromium() {
  const server = await preview({
    configFile: `${appRoot}vite.config.ts`,
    logLevel: 'error',
    build: { outDir: webBuild },
    preview: { host: '127.0.0.1', port: 0 },
  });
  const origin = server.resolvedUrls.local[0].replace(/\/$/, '');
  const browser = await launchBenchChromium();
  return {
    origin,
    browser,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.httpServer.close(resolve));
    },
  };
}

/**
 * courtlark-live on a port of its own, serving the web build and naming
 * http://localhost:PORT as its public origin, so the page's live requests
 * stay relative. { origin, stop() }.
 */
export async function startLocalLiveService(dataDir, extraArgs = []) {
  const { createServer } = await import('node:net');
  const port = await new Promise((resolve) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port: free } = probe.address();
      probe.close(() => resolve(free));
    });
  });
  const origin = `http://localhost:${port}`;
  const stop = await spawnLiveService([
    '--listen', `127.0.0.1:${port}`, '--public-origin', origin, '--web', webBuild, '--data', dataDir, ...extraArgs,
  ]);
  return { origin, stop };
}
