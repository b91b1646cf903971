// The one notice on screen, success or error.
export interface NoticeState {
  text: string;
  isError: boolean;
}

export function Notice({ notice }: { notice: NoticeState | undefined }) {
  if (!notice) return null;
  return (
    <div class={notice.isError ? 'notice notice--error' : 'notice'} role="status">
      {notice.text}
    </div>
  );
}
