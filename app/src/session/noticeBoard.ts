// The one notice on screen. A new notice replaces the current one at once;
// each showing starts its own timer, which removes the notice only if the
// text on screen is still the text it was started for.
import { NOTICE_MILLISECONDS } from '../frame/texts';

export interface NoticeState {
  text: string;
  isError: boolean;
}

export interface NoticeTimers {
  setTimeout(callback: () => void, milliseconds: number): unknown;
}

export class NoticeBoard {
  private shown: NoticeState | undefined;

  constructor(
    private readonly onChange: (notice: NoticeState | undefined) => void,
    private readonly timers: NoticeTimers = globalThis,
  ) {}

  get current(): NoticeState | undefined {
    return this.shown;
  }

  show(text: string, isError = false): void {
    this.shown = { text, isError };
    this.onChange(this.shown);
    this.timers.setTimeout(() => {
      if (this.shown?.text !== text) return;
      this.shown = undefined;
      this.onChange(undefined);
    }, NOTICE_MILLISECONDS);
  }
}
