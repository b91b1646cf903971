// State that belongs to one feature (a view's form, a dialog's fields) but
// lives as long as the desk: each feature defines its state beside its view,
// and every desk holds one instance of it, made on first use. The desk tells
// each instance when a tournament is opened, closed or deleted, so that a
// feature can forget what belonged to the tournament before.
import type { Desk } from './desk';

export type DeskMoment = 'opened' | 'closed' | 'deleted';

export interface FeatureState<S> {
  /** This desk's instance of the state. */
  of(desk: Desk): S;
}

export function defineFeatureState<S>(
  create: (desk: Desk) => S,
  onMoment?: (state: S, moment: DeskMoment, desk: Desk) => void,
): FeatureState<S> {
  const instances = new WeakMap<Desk, S>();
  return {
    of(desk) {
      let state = instances.get(desk);
      if (state === undefined) {
        const made = create(desk);
        state = made;
        instances.set(desk, made);
        if (onMoment) desk.onMoment((moment) => onMoment(made, moment, desk));
      }
      return state;
    },
  };
}
