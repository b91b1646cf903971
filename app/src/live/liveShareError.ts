// The one error of a service answer that arrived but cannot be used. It
// carries the sentence to show and the HTTP status (0 when none is known).
// A request that got no answer at all fails with the platform's own network
// error instead.
export class LiveShareError extends Error {
  readonly status: number;

  constructor(message: string, status = 0) {
    super(message);
    this.name = 'LiveShareError';
    this.status = status;
  }
}
