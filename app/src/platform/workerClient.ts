// The page's side of a worker that does long work off the page's thread:
// one worker, started on the first job (or ahead of it, `warm`) and kept
// while it serves; each job sent with an id and its answer matched by it;
// progress passed to the job it belongs to. A worker that fails (its script
// does not load, it stops, its module breaks) settles every job it still
// owed, and the next job starts a fresh one; a worker that never even
// started sends its jobs, and every later one, to the page's own thread.

/** The part of a Worker the client uses. */
export interface WorkerPort<Request, Message> {
  onmessage: ((event: MessageEvent<Message>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
  onmessageerror: ((event: MessageEvent) => void) | null;
  postMessage(message: Request): void;
  terminate(): void;
}

/** Sent once by a worker when its script has loaded and it listens for jobs. */
export const WORKER_READY = 'ready';

/** What one answer of the worker says about the job with its id. */
export type WorkerReading<Value, Progress> =
  | { id: number; progress: Progress }
  | { id: number; value: Value }
  /** `broken`: the worker is of no further use and is ended. */
  | { id: number; error: Error; broken?: boolean };

export interface WorkerProtocol<Job, Request, Answer, Value, Progress> {
  start(): WorkerPort<Request, Answer | typeof WORKER_READY>;
  request(id: number, job: Job): Request;
  read(answer: Answer): WorkerReading<Value, Progress>;
  /** Does the job in the page's own thread. */
  here(job: Job, onProgress?: (progress: Progress) => void): Promise<Value>;
  /** What the jobs still owed fail with when a started worker stops. */
  stopped(detail: string): Error;
}

interface Waiting<Job, Value, Progress> {
  job: Job;
  resolve(value: Value): void;
  reject(error: Error): void;
  onProgress?: (progress: Progress) => void;
}

export class WorkerClient<Job, Request, Answer, Value, Progress = never> {
  private worker?: WorkerPort<Request, Answer | typeof WORKER_READY>;
  private ready = false;
  /** Set once a worker could not even start: from then on the page does the work. */
  private withoutWorker = false;
  private nextId = 1;
  private readonly waiting = new Map<number, Waiting<Job, Value, Progress>>();

  constructor(private readonly protocol: WorkerProtocol<Job, Request, Answer, Value, Progress>) {}

  /** Starts the worker ahead of the first job, where one may come soon. */
  warm(): void {
    if (this.withoutWorker) return;
    try {
      this.running();
    } catch {
      this.withoutWorker = true;
    }
  }

  run(job: Job, onProgress?: (progress: Progress) => void): Promise<Value> {
    if (this.withoutWorker) return this.protocol.here(job, onProgress);
    let worker: WorkerPort<Request, Answer | typeof WORKER_READY>;
    try {
      worker = this.running();
    } catch {
      this.withoutWorker = true;
      return this.protocol.here(job, onProgress);
    }
    const id = this.nextId++;
    return new Promise<Value>((resolve, reject) => {
      this.waiting.set(id, { job, resolve, reject, onProgress });
      worker.postMessage(this.protocol.request(id, job));
    });
  }

  /**
   * Rejects every job still owed with the given error; when `endWorker`
   * holds for one of them, the worker is ended too, so that its work stops.
   */
  abandon(error: () => Error, endWorker: (job: Job) => boolean): void {
    const owed = [...this.waiting.values()];
    if (owed.length === 0) return;
    this.waiting.clear();
    if (this.worker && owed.some(({ job }) => endWorker(job))) {
      this.worker.terminate();
      this.worker = undefined;
    }
    for (const { reject } of owed) reject(error());
  }

  private running(): WorkerPort<Request, Answer | typeof WORKER_READY> {
    if (this.worker) return this.worker;
    const worker = this.protocol.start();
    this.worker = worker;
    this.ready = false;
    worker.onmessage = (event) => this.received(worker, event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      this.stopped(worker, event.message ?? '');
    };
    worker.onmessageerror = () => this.stopped(worker, '');
    return worker;
  }

  private received(worker: WorkerPort<Request, Answer | typeof WORKER_READY>, message: Answer | typeof WORKER_READY) {
    if (worker !== this.worker) return;
    if (message === WORKER_READY) {
      this.ready = true;
      return;
    }
    const reading = this.protocol.read(message);
    const waiting = this.waiting.get(reading.id);
    if (!waiting) return;
    if ('progress' in reading) {
      waiting.onProgress?.(reading.progress);
      return;
    }
    this.waiting.delete(reading.id);
    if ('value' in reading) {
      waiting.resolve(reading.value);
      return;
    }
    if (reading.broken) this.stopped(worker, reading.error.message);
    waiting.reject(reading.error);
  }

  /** Ends a failed worker and settles what it still owed. */
  private stopped(worker: WorkerPort<Request, Answer | typeof WORKER_READY>, detail: string): void {
    if (worker !== this.worker) return;
    const neverStarted = !this.ready;
    worker.terminate();
    this.worker = undefined;
    const owed = [...this.waiting.values()];
    this.waiting.clear();
    if (neverStarted) {
      // The host cannot run the worker at all: the page does the work instead.
      this.withoutWorker = true;
      for (const { job, resolve, reject, onProgress } of owed) {
        this.protocol.here(job, onProgress).then(resolve, reject);
      }
      return;
    }
    for (const { reject } of owed) reject(this.protocol.stopped(detail));
  }
}
