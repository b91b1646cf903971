// The one notice on screen, success or error, at the bottom of the window.
import type { NoticeState } from '../session/noticeBoard';
import { TEXT } from './texts';

export function Notice({ notice }: { notice: NoticeState | undefined }) {
  if (!notice) return null;
  return (
    <div
      class={notice.isError ? 'notice notice--error' : 'notice'}
      role={notice.isError ? 'alert' : 'status'}
    >
      <span class="notice__mark" aria-hidden="true">
        {TEXT.doneMark}
      </span>
      <span class="notice__text">{notice.text}</span>
    </div>
  );
}
