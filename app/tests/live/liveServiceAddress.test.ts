import { describe, expect, it } from 'vitest';
import {
  liveRequestUrl,
  liveStreamUrl,
  type LiveServiceAddress,
} from '../../src/live/liveServiceAddress';

const publicOrigin = 'https://live.courtlark.app';
const previewDomain = 'courtlark.pages.dev';

function from(pageOrigin: string | null): LiveServiceAddress {
  return { publicOrigin, previewDomain, pageOrigin };
}

describe('live service addresses', () => {
  it.each([
    ['http://localhost:5173', '/api/live/shares'],
    ['https://localhost', '/api/live/shares'],
    ['https://live.courtlark.app', '/api/live/shares'],
    ['https://feature-x.courtlark.pages.dev', '/api/live/shares'],
    ['http://feature-x.courtlark.pages.dev', `${publicOrigin}/api/live/shares`],
    ['https://courtlark.pages.dev', `${publicOrigin}/api/live/shares`],
    ['https://evilcourtlark.pages.dev', `${publicOrigin}/api/live/shares`],
    ['http://127.0.0.1:5173', `${publicOrigin}/api/live/shares`],
    ['app://courtlark', `${publicOrigin}/api/live/shares`],
    [null, `${publicOrigin}/api/live/shares`],
  ])('from %s requests go to %s', (pageOrigin, url) => {
    expect(liveRequestUrl('/shares', from(pageOrigin))).toBe(url);
  });

  it.each([
    [null, 'wss://live.courtlark.app/api/live/shares/a%2Fb/stream'],
    ['app://courtlark', 'wss://live.courtlark.app/api/live/shares/a%2Fb/stream'],
    ['http://localhost:5173', 'ws://localhost:5173/api/live/shares/a%2Fb/stream'],
    ['https://pr-7.courtlark.pages.dev', 'wss://pr-7.courtlark.pages.dev/api/live/shares/a%2Fb/stream'],
  ])('from %s the stream of "a/b" is %s', (pageOrigin, url) => {
    expect(liveStreamUrl('a/b', from(pageOrigin))).toBe(url);
  });

  it('uses ws for a plain http public origin', () => {
    const local = { publicOrigin: 'http://127.0.0.1:8080', previewDomain, pageOrigin: null };
    expect(liveStreamUrl('abc', local)).toBe('ws://127.0.0.1:8080/api/live/shares/abc/stream');
  });
});
