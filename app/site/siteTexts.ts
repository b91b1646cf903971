// Every fixed text of the site files that the web build ships beside the app
// page: the web app manifest, the downloads page, the crawler files and the
// static host's rules. Addresses are paths here; the origins they are joined
// to come from the configuration (see siteFiles.ts).

export const SITE_FILE_NAMES = {
  manifest: 'manifest.webmanifest',
  downloadsPage: 'downloads/index.html',
  robots: 'robots.txt',
  sitemap: 'sitemap.xml',
  headers: '_headers',
  redirects: '_redirects',
} as const;

export const SITE_PATHS = {
  root: '/',
  downloads: '/downloads/',
  downloadsWithoutSlash: '/downloads',
  sitemap: '/sitemap.xml',
  serviceWorker: '/sw.js',
  liveApiBelow: '/api/live/*',
  macDiskImage: '/latest/Courtlark-macOS-universal.dmg',
  windowsInstaller: '/latest/Courtlark-windows-setup.exe',
  checksums: '/latest/SHA256SUMS.txt',
} as const;

export const APP_NAME = 'Courtlark';
export const APP_DESCRIPTION = 'Offline pickleball tournament operations desk.';
export const THEME_COLOR = '#102a2a';
export const BACKGROUND_COLOR = '#f4f8f5';

export const MANIFEST = {
  name: APP_NAME,
  short_name: APP_NAME,
  description: APP_DESCRIPTION,
  start_url: '/',
  scope: '/',
  display: 'standalone',
  orientation: 'any',
  background_color: BACKGROUND_COLOR,
  theme_color: THEME_COLOR,
  icons: [
    { src: '/icons/icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any maskable' },
    { src: '/icons/icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any maskable' },
  ],
} as const;

/** Status of the one permanent redirect, "/downloads" to "/downloads/". */
export const DOWNLOADS_REDIRECT_STATUS = 301;

/** Header rules by path pattern, in the order the static host reads them. */
export const HEADER_RULES: readonly { path: string; headers: readonly (readonly [string, string])[] }[] = [
  {
    path: SITE_PATHS.serviceWorker,
    headers: [['Cache-Control', 'no-cache, must-revalidate']],
  },
  {
    path: SITE_PATHS.liveApiBelow,
    headers: [
      ['Cache-Control', 'no-store, no-transform'],
      ['Referrer-Policy', 'no-referrer'],
      ['X-Robots-Tag', 'noindex, nofollow'],
    ],
  },
];

export const ROBOTS = {
  userAgent: 'User-agent: *',
  allow: 'Allow: /',
  sitemapLabel: 'Sitemap:',
} as const;

export const SITEMAP_NAMESPACE = 'http://www.sitemaps.org/schemas/sitemap/0.9';

/**
 * A paragraph of install steps: plain words, and the names of buttons and
 * menus as the browser shows them, which the page emphasises.
 */
export type StepPiece = string | { ui: string };
export type StepParagraph = readonly StepPiece[];

export interface InstallBrowser {
  heading: string;
  steps: StepParagraph;
  /** A download link after the steps, and a note after the link. */
  link?: { text: string; path: string };
  note?: StepParagraph;
}

export interface InstallPlatform {
  heading: string;
  browsers: readonly InstallBrowser[];
}

const ui = (name: string) => ({ ui: name });

export const DOWNLOADS_PAGE = {
  title: 'Courtlark downloads',
  description: 'Install the Courtlark Web app for offline use, or download it for Windows and macOS.',
  backLink: '← Courtlark',
  backLinkTarget: '../',
  iconHref: '../favicon.ico',
  heading: 'Courtlark downloads',
  introduction:
    'Offline-first tournament software for planning divisions, schedules, score sheets, results, standings, and playoffs.',
  downloadsLabel: 'Downloads',
  webAppCard: {
    heading: 'Web app',
    text: 'Install the offline-capable browser app on any device.',
    linkText: 'Open the Web app ↗',
  },
  windowsCard: {
    heading: 'Windows',
    text: 'Windows desktop app for offline tournament work.',
    linkText: 'Microsoft Store download ↗',
  },
  macCard: {
    heading: 'macOS',
    text: 'Universal DMG for Apple silicon and Intel Macs.',
    linkText: 'Download for macOS ↗',
  },
  installHeading: 'Install steps for offline use',
  installText: 'Follow the install guidance for your preferred platform to ensure a successful installation.',
  releaseHeading: 'Release details',
  checksumsLinkText: 'Download SHA-256 checksums',
  releaseNote: 'Unsigned builds may require a one-time confirmation in Windows SmartScreen or macOS Privacy & Security.',
} as const;

const CHROME_INSTALL_PAGE: StepParagraph = [
  'Choose ',
  ui('⋮ → Cast, save, and share → Install page as app'),
  ' (or the install icon in the address bar), then open it once from ',
];

export const INSTALL_PLATFORMS: readonly InstallPlatform[] = [
  {
    heading: 'iOS (iPhone)',
    browsers: [
      {
        heading: 'Safari',
        steps: [
          "Open the Web app's address in Safari, tap ",
          ui('Share → Add to Home Screen'),
          ', turn on ',
          ui('Open as Web App'),
          ', then tap ',
          ui('Add'),
          '.',
        ],
      },
      {
        heading: 'Chrome',
        steps: [
          'Open it in Chrome, tap ',
          ui('Share'),
          ' beside the address bar, then ',
          ui('Add to Home Screen → Add'),
          ". iPhone Chrome uses the ",
          ui('Share'),
          " menu, not Android's ",
          ui('Install app'),
          ' menu.',
        ],
      },
    ],
  },
  {
    heading: 'Android',
    browsers: [
      {
        heading: 'Chrome',
        steps: [
          'Tap ',
          ui('⋮ → Install app'),
          ' and confirm. If Chrome offers ',
          ui('Add to home screen → Create shortcut'),
          ' instead, tap ',
          ui('Add'),
          ', then open the new icon once before going offline.',
        ],
      },
    ],
  },
  {
    heading: 'iPadOS (iPad)',
    browsers: [
      {
        heading: 'Safari',
        steps: [
          'Tap ',
          ui('Share → More → Add to Home Screen'),
          ', turn on ',
          ui('Open as Web App'),
          ', then tap ',
          ui('Add'),
          '.',
        ],
      },
      {
        heading: 'Chrome',
        steps: ['Tap ', ui('Share'), ' beside the address bar, then ', ui('Add to Home Screen → Add'), '.'],
      },
    ],
  },
  {
    heading: 'macOS',
    browsers: [
      { heading: 'Chrome Web app', steps: [...CHROME_INSTALL_PAGE, 'Applications or the Dock.'] },
      {
        heading: 'Safari Web app',
        steps: ['On macOS Sonoma 14 or later, choose ', ui('File → Add to Dock'), ', then ', ui('Add'), '.'],
      },
      {
        heading: 'Native desktop app',
        steps: [
          'Drag Courtlark from the DMG to Applications. If macOS blocks the first launch, Control-click the app and choose ',
          ui('Open'),
          ', or use ',
          ui('System Settings → Privacy & Security → Open Anyway'),
          '. Only approve the official download.',
        ],
      },
    ],
  },
  {
    heading: 'Windows',
    browsers: [{ heading: 'Chrome Web app', steps: [...CHROME_INSTALL_PAGE, 'the desktop or Start menu.'] }],
  },
  {
    heading: 'Windows bundled installer',
    browsers: [
      {
        heading: 'Bundled installer',
        steps: ['Need a standalone installer or no Store access? The bundled EXE is available as a secondary option.'],
        link: { text: 'Download bundled installer (EXE) ↗', path: SITE_PATHS.windowsInstaller },
        note: [
          'It includes WebView2. The installer is unsigned, so Windows may show ',
          ui('Windows protected your PC'),
          '; choose ',
          ui('More info → Run anyway'),
          ' only for the official download.',
        ],
      },
    ],
  },
];
