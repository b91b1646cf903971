// The publisher's steps run one at a time, in the order they were asked
// for. A step reads and changes the publisher's state through the core,
// whose answers arrive asynchronously; without this two saves in quick
// succession could both read the session before either wrote it back, and
// be given the same revision. Steps are short: the waits for the network
// and for the save chain happen between steps, never inside one, so a save
// made while a publication is under way is queued at once.
export class SerialSteps {
  private tail: Promise<unknown> = Promise.resolve();

  /** Runs a step after every step asked for before it; its failure is the caller's alone. */
  run<T>(step: () => T | Promise<T>): Promise<T> {
    const result = this.tail.then(step);
    this.tail = result.catch(() => undefined);
    return result;
  }
}
