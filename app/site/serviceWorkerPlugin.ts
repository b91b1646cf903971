// Writes /sw.js into the web build once every other file of the build is in
// the output folder, whoever wrote it (the bundle, the public folder, the
// site files), so that the worker stores and carries exactly what the host
// will serve.
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import { buildServiceWorker, SERVICE_WORKER_PATH, type BuildFile, type ServiceWorkerBuild } from './serviceWorkerBuild';

const WORKER_BODY = fileURLToPath(new URL('./service-worker.js', import.meta.url));

/** Every regular file under the folder, by its path from the site root. */
export function readBuildFiles(folder: string, under = ''): BuildFile[] {
  const files: BuildFile[] = [];
  for (const entry of readdirSync(join(folder, under), { withFileTypes: true })) {
    const relative = under ? `${under}/${entry.name}` : entry.name;
    if (entry.isDirectory()) files.push(...readBuildFiles(folder, relative));
    else if (entry.isFile()) files.push({ path: `/${relative}`, bytes: readFileSync(join(folder, relative)) });
  }
  return files;
}

/** Writes the worker for the files now in the folder, replacing any earlier one. */
export function writeServiceWorker(folder: string): ServiceWorkerBuild {
  const files = readBuildFiles(folder).filter((file) => file.path !== SERVICE_WORKER_PATH);
  const worker = buildServiceWorker(files, readFileSync(WORKER_BODY, 'utf8'));
  writeFileSync(join(folder, SERVICE_WORKER_PATH), worker.source);
  return worker;
}

export function serviceWorkerPlugin(): Plugin {
  let outDir = '';
  return {
    name: 'courtlark:service-worker',
    apply: 'build',
    enforce: 'post',
    configResolved(config) {
      outDir = resolve(config.root, config.build.outDir);
    },
    closeBundle: {
      order: 'post',
      sequential: true,
      handler(error?: Error) {
        if (error) return;
        const worker = writeServiceWorker(outDir);
        this.info(`${SERVICE_WORKER_PATH}: ${worker.precacheUrls.length} files in ${worker.cacheName}`);
      },
    },
  };
}
