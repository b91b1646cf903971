// The five PDF fonts under Node: a font URL of the page answered from the
// installed package's file of the same name.
import { readFileSync } from 'node:fs';
import { basename } from 'node:path';
import { repoRoot } from '../support/paths';

const fontFiles = [
  'inter/400Regular/Inter_400Regular.ttf',
  'libre-baskerville/400Regular/LibreBaskerville_400Regular.ttf',
  'libre-baskerville/700Bold/LibreBaskerville_700Bold.ttf',
  'ibm-plex-mono/400Regular/IBMPlexMono_400Regular.ttf',
  'ibm-plex-mono/700Bold/IBMPlexMono_700Bold.ttf',
].map((file) => `${repoRoot}node_modules/@expo-google-fonts/${file}`);

export function loadFontFile(url: string): Promise<Uint8Array> {
  const name = basename(url.split('?')[0] ?? url);
  const file = fontFiles.find((path) => basename(path) === name);
  if (!file) return Promise.reject(new Error(`no font file for ${url}`));
  return Promise.resolve(new Uint8Array(readFileSync(file)));
}
