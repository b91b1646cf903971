// A part of a long view that is drawn once it comes near the screen; until
// then it is an empty block of about its height, so the page scrolls as it
// will. The first parts of a view are drawn at once (`now`).
import type { ComponentChildren } from 'preact';
import { useRef } from 'preact/hooks';
import { useShownOnce } from './onScreen';

interface DrawnWhenNearProps {
  now: boolean;
  /** The placeholder's element: an item inside a list. */
  as?: 'div' | 'li';
  estimatedHeightPx: number;
  children: () => ComponentChildren;
}

export function DrawnWhenNear({ now, as = 'div', estimatedHeightPx, children }: DrawnWhenNearProps) {
  const placeholder = useRef<HTMLElement>(null);
  const [shown] = useShownOnce(placeholder, 'sight');
  if (now || shown) return <>{children()}</>;
  const Placeholder = as;
  return (
    <Placeholder
      ref={placeholder as never}
      class="drawn-later"
      style={{ height: `${estimatedHeightPx}px` }}
      aria-hidden="true"
    />
  );
}
