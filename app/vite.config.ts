import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import { siteFilesPlugin } from './site/siteFiles';
import { serviceWorkerPlugin } from './site/serviceWorkerPlugin';

const appRoot = fileURLToPath(new URL('.', import.meta.url));

export default defineConfig({
  root: appRoot,
  base: '/',
  publicDir: 'public',
  // The manifest, downloads page, crawler files and hosting rules; last of
  // all /sw.js, written over every other file of the build.
  plugins: [siteFilesPlugin(), serviceWorkerPlugin()],
  build: {
    outDir: fileURLToPath(new URL('../dist/web', import.meta.url)),
    emptyOutDir: true,
    assetsInlineLimit: 0,
    target: 'es2022',
  },
  // Workers load their readers on demand, which needs module workers.
  worker: { format: 'es' },
  oxc: {
    jsx: { runtime: 'automatic', importSource: 'preact' },
  },
});
