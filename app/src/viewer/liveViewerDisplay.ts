// What the spectator sees of the current snapshot: the filters and the
// expansion choices they made, and the view model the core builds from them
// and the snapshot. The core is asked again whenever one of them changes;
// an answer overtaken by a newer question is dropped. The core builds the
// model with the filters cleaned for the snapshot (a division it no longer
// has goes back to "All divisions") and says which it used, so the page
// takes those on without a second pass over the whole snapshot.
import { effect, signal, type ReadonlySignal } from '@preact/signals';
import type {
  LiveDivisionsExpanded,
  LiveSectionTarget,
  LiveSections,
  LiveViewerFilters,
  LiveViewerOperations,
  LiveViewModel,
} from '../core/operations/liveViewer';
import type { LiveSnapshot } from '../live/liveTypes';

type DisplayRules = Pick<LiveViewerOperations, 'liveViewModel' | 'toggleLiveSection'>;

export const INITIAL_FILTERS: LiveViewerFilters = { divisionId: 'all', status: 'all', query: '' };

export class LiveViewerDisplay {
  private readonly filtersSignal = signal<LiveViewerFilters>(INITIAL_FILTERS);
  private readonly sections = signal<LiveSections>({});
  private readonly divisionsExpanded = signal<LiveDivisionsExpanded>({});
  private readonly modelSignal = signal<LiveViewModel | null>(null);

  readonly filters: ReadonlySignal<LiveViewerFilters> = this.filtersSignal;
  /** Null until the core has answered for the current snapshot. */
  readonly model: ReadonlySignal<LiveViewModel | null> = this.modelSignal;

  private question = 0;
  /** Toggles wait for each other, so each builds on the choices the one before made. */
  private toggles: Promise<void> = Promise.resolve();
  private readonly stop: Array<() => void> = [];

  constructor(
    private readonly snapshot: ReadonlySignal<LiveSnapshot | null>,
    private readonly narrow: boolean,
    private readonly rules: DisplayRules,
  ) {
    this.stop.push(
      effect(() =>
        this.build(this.snapshot.value, this.filtersSignal.value, this.sections.value, this.divisionsExpanded.value),
      ),
    );
  }

  setDivision(divisionId: string): void {
    this.filtersSignal.value = { ...this.filtersSignal.peek(), divisionId };
  }

  setStatus(status: LiveViewerFilters['status']): void {
    this.filtersSignal.value = { ...this.filtersSignal.peek(), status };
  }

  setQuery(query: string): void {
    this.filtersSignal.value = { ...this.filtersSignal.peek(), query };
  }

  /** One press of a division's toggle or of one of its section toggles. */
  toggle(divisionId: string, target: LiveSectionTarget): Promise<void> {
    this.toggles = this.toggles.then(async () => {
      const snapshot = this.snapshot.peek();
      if (!snapshot) return;
      const answer = await this.rules.toggleLiveSection({
        snapshot,
        sections: this.sections.peek(),
        divisionsExpanded: this.divisionsExpanded.peek(),
        narrow: this.narrow,
        divisionId,
        target,
      });
      this.sections.value = answer.sections;
      this.divisionsExpanded.value = answer.divisionsExpanded;
    }).catch(() => undefined);
    return this.toggles;
  }

  dispose(): void {
    for (const stop of this.stop.splice(0)) stop();
    this.question += 1;
  }

  private build(
    snapshot: LiveSnapshot | null,
    filters: LiveViewerFilters,
    sections: LiveSections,
    divisionsExpanded: LiveDivisionsExpanded,
  ): void {
    const question = ++this.question;
    if (!snapshot) {
      this.modelSignal.value = null;
      return;
    }
    void this.rules.liveViewModel({ snapshot, filters, sections, divisionsExpanded, narrow: this.narrow }).then(
      (model) => {
        if (question !== this.question) return;
        this.modelSignal.value = model;
        if (!sameFilters(model.filters, filters)) this.filtersSignal.value = model.filters;
      },
      () => undefined,
    );
  }
}

function sameFilters(a: LiveViewerFilters, b: LiveViewerFilters): boolean {
  return a.divisionId === b.divisionId && a.status === b.status && a.query === b.query;
}
