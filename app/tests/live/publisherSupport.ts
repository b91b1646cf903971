// The network edge of the publisher's tests: a `fetch` that records each
// request the live client makes and answers it with a status and a body,
// either from answers scripted beforehand or, for a request the test wants
// to hold in flight, when the test says so.
import { MemoryStorage } from '../frame/support/memoryStorage';

export interface SentRequest {
  method: string;
  /** The path under the origin, as sent ("/api/live/shares/…"). */
  path: string;
  authorization: string | null;
  /** The parsed JSON body; undefined when none was sent. */
  body: any;
}

export interface HeldRequest extends SentRequest {
  answer(status: number, body: unknown): void;
  /** No answer at all, as when the network is down. */
  fail(error?: Error): void;
}

type Answer = { status: number; body: unknown } | { error: Error };

/** An object body goes as JSON; a text body as it is (not JSON, say). */
function response(status: number, body: unknown): Response {
  return new Response(typeof body === 'string' ? body : JSON.stringify(body), { status });
}

export class FakeLiveNetwork {
  readonly sent: SentRequest[] = [];
  private readonly script: Answer[] = [];
  private readonly held: HeldRequest[] = [];
  private wake: () => void = () => undefined;

  /** The next request is answered at once with this status and body. */
  willAnswer(status: number, body: unknown): this {
    this.script.push({ status, body });
    return this;
  }

  /** The next request gets no answer: the platform's network error. */
  willFail(error: Error = new TypeError('fetch failed')): this {
    this.script.push({ error });
    return this;
  }

  /** Revisions of the snapshots published, in the order sent. */
  get publishedRevisions(): number[] {
    return this.sent.filter((request) => request.method === 'PUT').map((request) => request.body.clientRevision);
  }

  readonly fetch = (input: string | URL | Request, init: RequestInit = {}): Promise<Response> => {
    const url = new URL(String(input));
    const headers = new Headers(init.headers);
    const request: SentRequest = {
      method: init.method ?? 'GET',
      path: url.pathname,
      authorization: headers.get('Authorization'),
      body: typeof init.body === 'string' ? JSON.parse(init.body) : undefined,
    };
    this.sent.push(request);
    const scripted = this.script.shift();
    if (scripted) {
      return 'error' in scripted
        ? Promise.reject(scripted.error)
        : Promise.resolve(response(scripted.status, scripted.body));
    }
    return new Promise((resolve, reject) => {
      this.held.push({
        ...request,
        answer: (status, body) => resolve(response(status, body)),
        fail: (error = new TypeError('fetch failed')) => reject(error),
      });
      this.wake();
    });
  };

  /**
   * The next request left unanswered. Fails at once when `idle` resolves
   * first: the publisher has stopped without sending one.
   */
  async heldRequest(idle: () => Promise<void>): Promise<HeldRequest> {
    for (;;) {
      const request = this.held.shift();
      if (request) return request;
      let stopped = false;
      await new Promise<void>((resume) => {
        this.wake = resume;
        void idle().then(() => {
          stopped = true;
          resume();
        });
      });
      if (stopped && this.held.length === 0) throw new Error('the publisher sent no request');
    }
  }
}

/** Session storage that refuses to be read, as a locked-down browser's may. */
export class UnreadableStorage extends MemoryStorage {
  override getItem(): string | null {
    throw new Error('The operation is insecure.');
  }
}

/**
 * Waits until an assertion holds, letting the publisher's asynchronous
 * steps run between tries. It never moves the faked clock (as vi.waitFor
 * would), so the delays under test fire only when a test advances it.
 */
export async function eventually(assertion: () => void, tries = 500): Promise<void> {
  for (let tried = 1; ; tried += 1) {
    try {
      assertion();
      return;
    } catch (error) {
      if (tried >= tries) throw error;
      await new Promise((resume) => setImmediate(resume));
    }
  }
}

/** Lets the publisher's pending steps run, for a test that expects nothing to change. */
export async function letStepsRun(rounds = 50): Promise<void> {
  for (let round = 0; round < rounds; round += 1) await new Promise((resume) => setImmediate(resume));
}
