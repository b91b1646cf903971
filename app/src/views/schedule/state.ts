// The schedule view's display filter. It outlives the view while the page
// lives, and starts again from "scheduled" for each opened tournament.
import { signal } from '@preact/signals';
import type { ScheduleDisplay } from '../../core/operations/deskViews';
import { defineFeatureState } from '../../session/featureState';

export const SCHEDULE_FILTER_DEFAULT: ScheduleDisplay = 'scheduled';

export const scheduleState = defineFeatureState(
  () => ({ filter: signal<ScheduleDisplay>(SCHEDULE_FILTER_DEFAULT) }),
  (state, moment) => {
    if (moment !== 'closed') state.filter.value = SCHEDULE_FILTER_DEFAULT;
  },
);
