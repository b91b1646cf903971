// The workbook reader in Debian's Chromium: a 5,000-row XLSX read into an
// import workbook (SheetJS plus the core's cleaning of every cell), as the
// import dialog reads a chosen file. The page's own modules are served by
// Vite's development server so that the real reader runs unchanged.
import { fileURLToPath } from 'node:url';
import * as XLSX from '@e965/xlsx';
import { createServer } from 'vite';
import { launchBenchChromium } from './chromiumDesk.mjs';

const ROWS = 5000;
const RUNS = 7;
const appRoot = fileURLToPath(new URL('../', import.meta.url));

function registrationWorkbook() {
  const rows = [['Division', 'Player 1', 'Player 2', 'Email', 'Rating']];
  for (let i = 0; i < ROWS; i += 1) {
    rows.push([`Mixed ${3 + (i % 3) * 0.5}`, `Player ${2 * i}`, `Player ${2 * i + 1}`, `p${i}@example.org`, 3.5 + (i % 4) / 4]);
  }
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(rows), 'Registrations');
  return XLSX.write(book, { type: 'buffer', bookType: 'xlsx' });
}

const server = await createServer({
  configFile: `${appRoot}vite.config.ts`,
  logLevel: 'error',
  server: { host: '127.0.0.1', port: 0 },
});
await server.listen();
const origin = server.resolvedUrls.local[0].replace(/\/$/, '');
const browser = await launchBenchChromium();
try {
  const page = await browser.newPage();
  await page.goto(`${origin}/`);
  const bytes = [...registrationWorkbook()];
  console.log(`workbook: ${ROWS} rows, ${bytes.length} bytes`);
  const times = await page.evaluate(
    async ({ bytes, runs }) => {
      const reader = await import('/src/import/readWorkbookFile.ts');
      const file = new File([new Uint8Array(bytes)], 'registrations.xlsx');
      const out = [];
      for (let i = 0; i < runs + 1; i += 1) {
        const t0 = performance.now();
        const workbook = await reader.readWorkbookFile(file);
        out.push({ ms: performance.now() - t0, rows: workbook.sheets[0].rows.length });
      }
      return out;
    },
    { bytes, runs: RUNS },
  );
  const [first, ...rest] = times;
  const sorted = rest.map((t) => t.ms).sort((a, b) => a - b);
  console.log(`first read (loads SheetJS and the core): ${first.ms.toFixed(1)} ms, ${first.rows} rows`);
  console.log(`readWorkbookFile, 5,000-row XLSX in Chromium: median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms of ${RUNS} (target under 1000 ms)`);
} finally {
  await browser.close();
  await server.close();
}
