// Whether an element is on screen, or about to be: one observer for every
// element watched, so that a list of a thousand rows costs one observer.
import type { RefObject } from 'preact';
import { useEffect, useState } from 'preact/hooks';

/** How far outside the window an element already counts as shown. */
const NEAR_SCREEN_MARGIN = '600px';

const callbacks = new Map<Element, () => void>();
let observer: IntersectionObserver | undefined;

function watch(element: Element, shown: () => void): () => void {
  observer ??= new IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (!entry.isIntersecting) continue;
        callbacks.get(entry.target)?.();
      }
    },
    { rootMargin: NEAR_SCREEN_MARGIN },
  );
  callbacks.set(element, shown);
  observer.observe(element);
  return () => {
    callbacks.delete(element);
    observer?.unobserve(element);
  };
}

/** Becomes true once the element has come near the screen, and stays so. */
export function useShownOnce(ref: RefObject<Element>): [boolean, () => void] {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    const element = ref.current;
    if (shown || !element) return undefined;
    return watch(element, () => setShown(true));
  }, [ref, shown]);
  return [shown, () => setShown(true)];
}
