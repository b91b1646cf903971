#!/usr/bin/env node
// Draws the web build's icons from the logo: the two manifest icons, the
// apple touch icon and favicon.ico. Chromium renders the logo at each size
// and the screenshots become the PNG files; favicon.ico is an ICO container
// of PNG images, written here. Run it again after the logo changes and
// commit what it writes:
//
//   NODE_PATH=/usr/share/nodejs node scripts/render-icons.mjs
import { Buffer } from 'node:buffer';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const LOGO = join(root, 'app/src/frame/images/courtlark-logo.svg');
const PUBLIC = join(root, 'app/public');
const CHROMIUM_PATH = process.env.CHROMIUM_PATH ?? '/usr/bin/chromium';

const PAPER = '#f4f8f5';

// Maskable icons may be cut to a circle of 80% of their width, so the logo
// keeps well inside it: its tile's rounded corners stay within that circle.
const MASKABLE_LOGO_SHARE = 0.62;
const TOUCH_LOGO_SHARE = 0.8;

/** Square PNG icons: file, size in pixels, background, share of the width the logo takes. */
const PNG_ICONS = [
  { file: 'icons/icon-192.png', size: 192, background: PAPER, logoShare: MASKABLE_LOGO_SHARE },
  { file: 'icons/icon-512.png', size: 512, background: PAPER, logoShare: MASKABLE_LOGO_SHARE },
  { file: 'icons/apple-touch-icon.png', size: 180, background: PAPER, logoShare: TOUCH_LOGO_SHARE },
];

/** The favicon's images: the whole logo on a clear background. */
const FAVICON_FILE = 'favicon.ico';
const FAVICON_SIZES = [16, 32, 48];

function iconPage(logoDataUrl, size, background, logoShare) {
  const logoSize = Math.round(size * logoShare);
  return `<!doctype html><html><body style="margin:0;width:${size}px;height:${size}px;
display:flex;align-items:center;justify-content:center;background:${background}">
<img src="${logoDataUrl}" width="${logoSize}" height="${logoSize}" alt=""></body></html>`;
}

async function renderPng(page, logoDataUrl, { size, background, logoShare }) {
  await page.setViewportSize({ width: size, height: size });
  await page.setContent(iconPage(logoDataUrl, size, background, logoShare), { waitUntil: 'load' });
  return page.screenshot({ type: 'png', omitBackground: background === 'transparent' });
}

// ICONDIR (6 bytes), one ICONDIRENTRY (16 bytes) per image, then the PNGs.
const ICON_DIR_BYTES = 6;
const ICON_ENTRY_BYTES = 16;
const ICO_TYPE_ICON = 1;
const BITS_PER_PIXEL = 32;

function icoFile(images) {
  const header = Buffer.alloc(ICON_DIR_BYTES + ICON_ENTRY_BYTES * images.length);
  header.writeUInt16LE(0, 0);
  header.writeUInt16LE(ICO_TYPE_ICON, 2);
  header.writeUInt16LE(images.length, 4);
  let offset = header.length;
  images.forEach(({ size, png }, index) => {
    const entry = ICON_DIR_BYTES + ICON_ENTRY_BYTES * index;
    header.writeUInt8(size >= 256 ? 0 : size, entry);
    header.writeUInt8(size >= 256 ? 0 : size, entry + 1);
    header.writeUInt8(0, entry + 2); // no palette
    header.writeUInt8(0, entry + 3);
    header.writeUInt16LE(1, entry + 4); // colour planes
    header.writeUInt16LE(BITS_PER_PIXEL, entry + 6);
    header.writeUInt32LE(png.length, entry + 8);
    header.writeUInt32LE(offset, entry + 12);
    offset += png.length;
  });
  return Buffer.concat([header, ...images.map(({ png }) => png)]);
}

function write(file, bytes) {
  const path = join(PUBLIC, file);
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, bytes);
  process.stdout.write(`wrote app/public/${file} (${bytes.length} bytes)\n`);
}

async function main() {
  const logoDataUrl = `data:image/svg+xml;base64,${readFileSync(LOGO).toString('base64')}`;
  const browser = await chromium.launch({
    executablePath: CHROMIUM_PATH,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'],
  });
  try {
    const page = await browser.newPage({ deviceScaleFactor: 1 });
    for (const icon of PNG_ICONS) write(icon.file, await renderPng(page, logoDataUrl, icon));
    const images = [];
    for (const size of FAVICON_SIZES) {
      images.push({ size, png: await renderPng(page, logoDataUrl, { size, background: 'transparent', logoShare: 1 }) });
    }
    write(FAVICON_FILE, icoFile(images));
  } finally {
    await browser.close();
  }
}

await main();
