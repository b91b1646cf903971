// Asynchronous steps run one after another in the order they were added.
// A step that fails does not stop the ones after it: each step handles its
// own failure, and a failure that escapes is dropped here.
export type ChainStep = () => Promise<void>;

export class SaveChain {
  private tail: Promise<void> = Promise.resolve();
  private pending = 0;

  append(step: ChainStep): Promise<void> {
    this.pending += 1;
    const run = this.tail.then(step).catch(() => undefined).finally(() => {
      this.pending -= 1;
    });
    this.tail = run;
    return run;
  }

  /** Resolves once every step added so far, and any added meanwhile, has run. */
  async settled(): Promise<void> {
    while (this.pending > 0) await this.tail;
  }

  get isIdle(): boolean {
    return this.pending === 0;
  }
}
