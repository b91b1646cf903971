// The downloads page: one self-contained dark page with its own styles and
// no script (the host's page policy allows inline styles, never inline
// scripts). Every text is escaped on the way in, so an ampersand in a text
// reaches the page source as "&amp;".
import {
  DOWNLOADS_PAGE,
  INSTALL_PLATFORMS,
  SITE_PATHS,
  THEME_COLOR,
  type InstallBrowser,
  type InstallPlatform,
  type StepParagraph,
} from './siteTexts';

export interface DownloadsPageAddresses {
  /** Root of the public origin, with its trailing slash. */
  webApp: string;
  /** The page's own canonical address. */
  canonical: string;
  storeListing: string;
  /** Origin of the release files, without a trailing slash. */
  downloadsOrigin: string;
}

// Attributes are always written in double quotes, so these four suffice.
const ESCAPES: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"]/g, (character) => ESCAPES[character] ?? character);
}

const STYLES = `
:root {
  color-scheme: dark;
  --page: ${THEME_COLOR};
  --card: #163836;
  --card-inner: #1c4240;
  --line: #2c5552;
  --ink: #e9f1ec;
  --muted: #a9c1b7;
  --ball: #d8e65a;
  font-family: system-ui, -apple-system, 'Segoe UI', Roboto, 'Helvetica Neue', sans-serif;
  line-height: 1.5;
  color: var(--ink);
  background: var(--page);
}
* { box-sizing: border-box; }
body { margin: 0; }
main { max-width: 960px; margin: 0 auto; padding: 24px 20px 48px; }
h1, h2, h3, h4, p { margin: 0; }
a { color: var(--ball); }
.back { display: inline-block; margin-bottom: 20px; text-decoration: none; font-weight: 600; }
h1 { font-size: 2rem; line-height: 1.2; }
.intro { margin-top: 8px; color: var(--muted); max-width: 60ch; }
.cards { display: grid; grid-template-columns: repeat(auto-fit, minmax(240px, 1fr)); gap: 16px; margin-top: 28px; }
.card { background: var(--card); border: 1px solid var(--line); border-radius: 14px; padding: 18px; }
.card h2, .card h3 { font-size: 1.15rem; margin-bottom: 6px; }
.card p { color: var(--muted); }
.button {
  display: inline-block; margin-top: 14px; padding: 9px 14px; border-radius: 10px;
  background: var(--ball); color: var(--page); font-weight: 700; text-decoration: none;
}
section.steps, section.release { margin-top: 40px; }
section.steps > h2, section.release > h2 { font-size: 1.4rem; margin-bottom: 6px; }
section.steps > p { color: var(--muted); }
section.steps .cards { align-items: start; }
.browser { margin-top: 12px; padding: 12px; border-radius: 10px; background: var(--card-inner); }
.browser h4 { font-size: 0.95rem; margin-bottom: 4px; color: var(--ink); }
.browser p + p { margin-top: 6px; }
strong { color: var(--ink); font-weight: 700; }
.release p { margin-top: 8px; color: var(--muted); }
`;

function paragraph(pieces: StepParagraph): string {
  const inner = pieces
    .map((piece) => (typeof piece === 'string' ? escapeHtml(piece) : `<strong>${escapeHtml(piece.ui)}</strong>`))
    .join('');
  return `<p>${inner}</p>`;
}

function link(text: string, href: string, className?: string): string {
  const classAttribute = className ? ` class="${className}"` : '';
  return `<a${classAttribute} href="${escapeHtml(href)}">${escapeHtml(text)}</a>`;
}

function downloadCard(card: { heading: string; text: string; linkText: string }, href: string): string {
  return [
    '<article class="card">',
    `<h2>${escapeHtml(card.heading)}</h2>`,
    `<p>${escapeHtml(card.text)}</p>`,
    link(card.linkText, href, 'button'),
    '</article>',
  ].join('\n');
}

function browserSteps(browser: InstallBrowser, downloadsOrigin: string): string {
  const parts = ['<div class="browser">', `<h4>${escapeHtml(browser.heading)}</h4>`, paragraph(browser.steps)];
  if (browser.link) parts.push(`<p>${link(browser.link.text, downloadsOrigin + browser.link.path)}</p>`);
  if (browser.note) parts.push(paragraph(browser.note));
  parts.push('</div>');
  return parts.join('\n');
}

function platformCard(platform: InstallPlatform, downloadsOrigin: string): string {
  return [
    '<article class="card">',
    `<h3>${escapeHtml(platform.heading)}</h3>`,
    ...platform.browsers.map((browser) => browserSteps(browser, downloadsOrigin)),
    '</article>',
  ].join('\n');
}

export function downloadsPageHtml(addresses: DownloadsPageAddresses): string {
  const text = DOWNLOADS_PAGE;
  const release = (path: string) => addresses.downloadsOrigin + path;
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="UTF-8" />
<meta name="viewport" content="width=device-width, initial-scale=1.0" />
<meta name="theme-color" content="${THEME_COLOR}" />
<meta name="description" content="${escapeHtml(text.description)}" />
<link rel="canonical" href="${escapeHtml(addresses.canonical)}" />
<link rel="icon" href="${text.iconHref}" type="image/x-icon" />
<title>${escapeHtml(text.title)}</title>
<style>${STYLES}</style>
</head>
<body>
<main>
${link(text.backLink, text.backLinkTarget, 'back')}
<h1>${escapeHtml(text.heading)}</h1>
<p class="intro">${escapeHtml(text.introduction)}</p>
<section class="cards" aria-label="${escapeHtml(text.downloadsLabel)}">
${downloadCard(text.webAppCard, addresses.webApp)}
${downloadCard(text.windowsCard, addresses.storeListing)}
${downloadCard(text.macCard, release(SITE_PATHS.macDiskImage))}
</section>
<section class="steps" aria-labelledby="install-steps">
<h2 id="install-steps">${escapeHtml(text.installHeading)}</h2>
<p>${escapeHtml(text.installText)}</p>
<div class="cards">
${INSTALL_PLATFORMS.map((platform) => platformCard(platform, addresses.downloadsOrigin)).join('\n')}
</div>
</section>
<section class="release" aria-labelledby="release-details">
<h2 id="release-details">${escapeHtml(text.releaseHeading)}</h2>
<p>${link(text.checksumsLinkText, release(SITE_PATHS.checksums))}</p>
<p>${escapeHtml(text.releaseNote)}</p>
</section>
</main>
</body>
</html>
`;
}
