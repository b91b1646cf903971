// The addresses the site files are built from: origins taken from the
// configuration, whatever slash they were written with, and mistakes that
// stop the build instead of shipping broken links.
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { originSetting, readSiteAddresses, siteFiles } from '../site/siteFiles';

describe('origins from the configuration', () => {
  it.each([
    ['https://courtlark.app', 'https://courtlark.app'],
    ['https://courtlark.app/', 'https://courtlark.app'],
    ['http://127.0.0.1:8080', 'http://127.0.0.1:8080'],
    ['HTTPS://Downloads.Courtlark.App', 'https://downloads.courtlark.app'],
  ])('%s is the origin %s', (value, origin) => {
    expect(originSetting(value, 'publicOrigin')).toBe(origin);
  });

  it.each([
    ['a path', 'https://courtlark.app/app/', 'must be an origin only'],
    ['a query', 'https://courtlark.app/?x=1', 'must be an origin only'],
    ['another scheme', 'ftp://courtlark.app', 'must be an http or https address'],
    ['no address', 'courtlark.app', 'must be an http or https address'],
    ['a number', 8080, 'must be an http or https address'],
    ['nothing', undefined, 'must be an http or https address'],
  ])('refuses %s', (_case, value, message) => {
    expect(() => originSetting(value, 'publicOrigin')).toThrow(`publicOrigin ${message}`);
  });

  it('builds every address from the configured origins, with no doubled slash', () => {
    const folder = mkdtempSync(join(tmpdir(), 'courtlark-site-config-'));
    writeFileSync(join(folder, 'live-service.json'), JSON.stringify({ publicOrigin: 'https://courtlark.app/' }));
    writeFileSync(
      join(folder, 'site.json'),
      JSON.stringify({ downloadsOrigin: 'https://dl.courtlark.app/', storeListingUrl: 'https://store.example/courtlark' }),
    );
    const files = siteFiles(readSiteAddresses(`${folder}/`));
    const page = files.find((file) => file.fileName === 'downloads/index.html')?.source ?? '';
    for (const address of [
      'https://courtlark.app/',
      'https://courtlark.app/downloads/',
      'https://store.example/courtlark',
      'https://dl.courtlark.app/latest/Courtlark-macOS-universal.dmg',
      'https://dl.courtlark.app/latest/Courtlark-windows-setup.exe',
      'https://dl.courtlark.app/latest/SHA256SUMS.txt',
    ]) {
      expect(page).toContain(`href="${address}"`);
    }
    const everything = files.map((file) => file.source).join('\n');
    expect(everything).not.toMatch(/[^:]\/\//);
  });

  it('names the setting that is missing', () => {
    const folder = mkdtempSync(join(tmpdir(), 'courtlark-site-config-'));
    writeFileSync(join(folder, 'live-service.json'), JSON.stringify({ publicOrigin: 'https://courtlark.app' }));
    writeFileSync(join(folder, 'site.json'), JSON.stringify({ downloadsOrigin: 'https://dl.courtlark.app' }));
    expect(() => readSiteAddresses(`${folder}/`)).toThrow('storeListingUrl in site.json must be an http or https address');
  });
});
