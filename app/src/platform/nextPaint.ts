// A promise for work that must wait until the page has painted a change
// just made to its state. The change is drawn in the next frame, and
// afterPaint then waits until that frame is on screen. Where nothing
// paints (the tests under Node) it settles at once.
import { afterPaint } from './afterPaint';

export function nextPaint(): Promise<void> {
  if (typeof requestAnimationFrame !== 'function') return Promise.resolve();
  return new Promise((resolve) => {
    requestAnimationFrame(() => afterPaint(resolve));
  });
}
