// Which printed documents are being built for a desk, so that each print
// button can show it is busy. Every press builds its own document; a kind
// stays busy while any of its documents is still being built.
import { computed, signal, type ReadonlySignal, type Signal } from '@preact/signals';
import { defineFeatureState } from '../session/featureState';
import type { PrintDocument } from './printMessages';

export type PrintBusy = Readonly<Record<PrintDocument, boolean>>;

export interface PrintState {
  /** Documents of each kind being built right now. */
  building: Signal<Readonly<Record<PrintDocument, number>>>;
  /** Whether each kind's button shows busy. */
  busy: ReadonlySignal<PrintBusy>;
}

export const printState = defineFeatureState<PrintState>(() => {
  const building = signal<Readonly<Record<PrintDocument, number>>>({ schedule: 0, sheets: 0 });
  const busy = computed<PrintBusy>(() => ({
    schedule: building.value.schedule > 0,
    sheets: building.value.sheets > 0,
  }));
  return { building, busy };
});

/** Counts one more, or one fewer, document of a kind in the making. */
export function countBuilding(state: PrintState, kind: PrintDocument, change: 1 | -1): void {
  const now = state.building.peek();
  state.building.value = { ...now, [kind]: now[kind] + change };
}
