// The site files of the web build that are not part of the app itself: the
// web app manifest, the downloads page, robots.txt and sitemap.xml, and the
// static host's _headers and _redirects. A build plugin writes them into the
// build folder beside index.html, and puts the canonical link into the app
// page's head. The addresses they carry come from the project's
// configuration: the public origin that serves the app, the origin of the
// release files, and the store listing.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { HtmlTagDescriptor, Plugin } from 'vite';
import { downloadsPageHtml } from './downloadsPage';
import {
  DOWNLOADS_REDIRECT_STATUS,
  HEADER_RULES,
  MANIFEST,
  ROBOTS,
  SITE_FILE_NAMES,
  SITE_PATHS,
  SITEMAP_NAMESPACE,
} from './siteTexts';

export const CONFIG_FOLDER = fileURLToPath(new URL('../../config/', import.meta.url));
export const LIVE_SERVICE_CONFIG = 'live-service.json';
export const SITE_CONFIG = 'site.json';

export interface SiteAddresses {
  /** Where the web build is served, e.g. "https://courtlark.app" (no trailing slash). */
  publicOrigin: string;
  /** Where the release files live, e.g. "https://downloads.courtlark.app". */
  downloadsOrigin: string;
  storeListingUrl: string;
}

export interface SiteFile {
  fileName: string;
  source: string;
}

function parsedUrl(value: unknown, setting: string): URL {
  const url = typeof value === 'string' && URL.canParse(value) ? new URL(value) : undefined;
  if (!url || (url.protocol !== 'http:' && url.protocol !== 'https:')) {
    throw new Error(`${setting} must be an http or https address.`);
  }
  return url;
}

/** The origin a setting names; a path, query or fragment beyond "/" is a mistake. */
export function originSetting(value: unknown, setting: string): string {
  const url = parsedUrl(value, setting);
  if (url.pathname !== '/' || url.search !== '' || url.hash !== '' || url.username !== '') {
    throw new Error(`${setting} must be an origin only, such as "https://courtlark.app".`);
  }
  return url.origin;
}

function readJson(folder: string, name: string): Record<string, unknown> {
  const path = `${folder}${name}`;
  const parsed: unknown = JSON.parse(readFileSync(path, 'utf8'));
  if (typeof parsed !== 'object' || parsed === null) throw new Error(`${path} must hold a JSON object.`);
  return parsed as Record<string, unknown>;
}

export function readSiteAddresses(configFolder: string = CONFIG_FOLDER): SiteAddresses {
  const liveService = readJson(configFolder, LIVE_SERVICE_CONFIG);
  const site = readJson(configFolder, SITE_CONFIG);
  return {
    publicOrigin: originSetting(liveService.publicOrigin, `publicOrigin in ${LIVE_SERVICE_CONFIG}`),
    downloadsOrigin: originSetting(site.downloadsOrigin, `downloadsOrigin in ${SITE_CONFIG}`),
    storeListingUrl: parsedUrl(site.storeListingUrl, `storeListingUrl in ${SITE_CONFIG}`).href,
  };
}

function escapeXml(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function headersFile(): string {
  const blocks = HEADER_RULES.map((rule) =>
    [rule.path, ...rule.headers.map(([name, value]) => `  ${name}: ${value}`)].join('\n'),
  );
  return `${blocks.join('\n\n')}\n`;
}

function sitemapFile(publicOrigin: string): string {
  const pages = [SITE_PATHS.root, SITE_PATHS.downloads];
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<urlset xmlns="${SITEMAP_NAMESPACE}">`,
    ...pages.map((path) => `  <url><loc>${escapeXml(publicOrigin + path)}</loc></url>`),
    '</urlset>',
    '',
  ].join('\n');
}

export function siteFiles(addresses: SiteAddresses): SiteFile[] {
  const { publicOrigin } = addresses;
  return [
    { fileName: SITE_FILE_NAMES.manifest, source: `${JSON.stringify(MANIFEST, null, 2)}\n` },
    {
      fileName: SITE_FILE_NAMES.downloadsPage,
      source: downloadsPageHtml({
        webApp: publicOrigin + SITE_PATHS.root,
        canonical: publicOrigin + SITE_PATHS.downloads,
        storeListing: addresses.storeListingUrl,
        downloadsOrigin: addresses.downloadsOrigin,
      }),
    },
    {
      fileName: SITE_FILE_NAMES.robots,
      source: [ROBOTS.userAgent, ROBOTS.allow, `${ROBOTS.sitemapLabel} ${publicOrigin}${SITE_PATHS.sitemap}`, ''].join(
        '\n',
      ),
    },
    { fileName: SITE_FILE_NAMES.sitemap, source: sitemapFile(publicOrigin) },
    { fileName: SITE_FILE_NAMES.headers, source: headersFile() },
    {
      fileName: SITE_FILE_NAMES.redirects,
      source: `${SITE_PATHS.downloadsWithoutSlash} ${SITE_PATHS.downloads} ${DOWNLOADS_REDIRECT_STATUS}\n`,
    },
  ];
}

/** The canonical link of the app page: the root of the public origin. */
export function canonicalLinkTag(addresses: SiteAddresses): HtmlTagDescriptor {
  return { tag: 'link', attrs: { rel: 'canonical', href: addresses.publicOrigin + SITE_PATHS.root }, injectTo: 'head' };
}

export function siteFilesPlugin(configFolder: string = CONFIG_FOLDER): Plugin {
  let addresses: SiteAddresses | undefined;
  // Read once per build; a bad setting stops the build with its sentence.
  const current = () => (addresses ??= readSiteAddresses(configFolder));
  return {
    name: 'courtlark-site-files',
    buildStart() {
      addresses = undefined;
      for (const name of [LIVE_SERVICE_CONFIG, SITE_CONFIG]) this.addWatchFile(`${configFolder}${name}`);
    },
    transformIndexHtml() {
      return [canonicalLinkTag(current())];
    },
    generateBundle() {
      for (const file of siteFiles(current())) this.emitFile({ type: 'asset', ...file });
    },
  };
}
