// Whether an element is on screen, or about to be: one observer for every
// element watched, so that a list of a thousand rows costs one observer.
import type { RefObject } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { afterPaint } from '../platform/afterPaint';

/** How far outside the window an element already counts as shown. */
const NEAR_SCREEN_MARGIN = '600px';

const callbacks = new Map<Element, (onScreen: boolean) => void>();
let observer: IntersectionObserver | undefined;

function isOnScreen(entry: IntersectionObserverEntry): boolean {
  const { top, bottom } = entry.boundingClientRect;
  return bottom > 0 && top < window.innerHeight;
}

function watch(element: Element, near: (onScreen: boolean) => void): () => void {
  observer ??= new IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (!entry.isIntersecting) continue;
        callbacks.get(entry.target)?.(isOnScreen(entry));
      }
    },
    { rootMargin: NEAR_SCREEN_MARGIN },
  );
  callbacks.set(element, near);
  observer.observe(element);
  return () => {
    callbacks.delete(element);
    observer?.unobserve(element);
  };
}

// Work that waits for the paint: everything that came near the screen in
// one frame runs in one task, so its changes are drawn together.
const waitingForPaint = new Set<() => void>();
let paintPending = false;

function afterThisPaint(work: () => void): () => void {
  waitingForPaint.add(work);
  if (!paintPending) {
    paintPending = true;
    afterPaint(() => {
      paintPending = false;
      const due = [...waitingForPaint];
      waitingForPaint.clear();
      for (const run of due) run();
    });
  }
  return () => waitingForPaint.delete(work);
}

/**
 * When what an element brings is drawn, once the element comes near the
 * screen: "sight" for what the element is there to show, at once when it is
 * on screen and after the paint when it is only near; "use" for what is
 * needed only when the element is used, after the paint in any case.
 */
export type NeededFor = 'sight' | 'use';

/** Becomes true once the element has come near the screen, and stays so. */
export function useShownOnce(ref: RefObject<Element>, neededFor: NeededFor): [boolean, () => void] {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    const element = ref.current;
    if (shown || !element) return undefined;
    const show = () => setShown(true);
    let cancelLater: (() => void) | undefined;
    const stopWatching = watch(element, (onScreen) => {
      if (neededFor === 'sight' && onScreen) show();
      else cancelLater ??= afterThisPaint(show);
    });
    return () => {
      stopWatching();
      cancelLater?.();
    };
  }, [ref, shown, neededFor]);
  return [shown, () => setShown(true)];
}
