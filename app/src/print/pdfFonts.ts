// The five fonts of the printed documents. They ship as data files of the
// build (from the pinned @expo-google-fonts packages, with their licences),
// are fetched on the first print and registered with the core once; later
// documents reuse them.
import interRegular from '@expo-google-fonts/inter/400Regular/Inter_400Regular.ttf?url';
import baskervilleRegular from '@expo-google-fonts/libre-baskerville/400Regular/LibreBaskerville_400Regular.ttf?url';
import baskervilleBold from '@expo-google-fonts/libre-baskerville/700Bold/LibreBaskerville_700Bold.ttf?url';
import plexMonoRegular from '@expo-google-fonts/ibm-plex-mono/400Regular/IBMPlexMono_400Regular.ttf?url';
import plexMonoBold from '@expo-google-fonts/ibm-plex-mono/700Bold/IBMPlexMono_700Bold.ttf?url';
import interLicence from '@expo-google-fonts/inter/LICENSE_FONT?url';
import baskervilleLicence from '@expo-google-fonts/libre-baskerville/LICENSE_FONT?url';
import plexMonoLicence from '@expo-google-fonts/ibm-plex-mono/LICENSE_FONT?url';
import type { CoreCall } from '../core/door';
import { printOperations } from '../core/operations/print';
import { bytesToBase64 } from './base64';

export type PdfFontKey = 'body' | 'display' | 'displayBold' | 'mono' | 'monoBold';

/** Where each font of the core's font set is served from. */
export const PDF_FONT_URLS: Record<PdfFontKey, string> = {
  body: interRegular,
  display: baskervilleRegular,
  displayBold: baskervilleBold,
  mono: plexMonoRegular,
  monoBold: plexMonoBold,
};

/** The SIL Open Font License texts of the three families, shipped beside the fonts. */
export const PDF_FONT_LICENCE_URLS: readonly string[] = [interLicence, baskervilleLicence, plexMonoLicence];

export type FontLoader = (url: string) => Promise<Uint8Array>;

export async function fetchFontBytes(url: string): Promise<Uint8Array> {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`The PDF font at ${url} answered ${response.status}.`);
  return new Uint8Array(await response.arrayBuffer());
}

/** Reads the five fonts and registers them with the core. */
export async function registerPdfFonts(
  call?: CoreCall,
  load: FontLoader = fetchFontBytes,
  urls: Record<PdfFontKey, string> = PDF_FONT_URLS,
): Promise<void> {
  const keys = Object.keys(urls) as PdfFontKey[];
  const files = await Promise.all(keys.map((key) => load(urls[key])));
  const fonts: Record<string, string> = {};
  keys.forEach((key, i) => {
    const file = files[i];
    if (file) fonts[key] = bytesToBase64(file);
  });
  await printOperations(call).registerPdfFonts(fonts);
}

let registering: Promise<void> | undefined;

/** Registers the fonts on the first call; a failed attempt is tried again next time. */
export function ensurePdfFonts(call?: CoreCall, load?: FontLoader): Promise<void> {
  registering ??= registerPdfFonts(call, load).catch((error: unknown) => {
    registering = undefined;
    throw error;
  });
  return registering;
}

/** Forgets the registration, as a new page load does. */
export function resetPdfFontsForTests(): void {
  registering = undefined;
}
