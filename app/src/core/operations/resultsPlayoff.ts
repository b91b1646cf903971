// The plans that say what is out of date, and the playoff baselines an
// opened tournament may lack; results and brackets join them here.
import { callCore, type CoreCall } from '../door';
import type { PlayoffPlan, PoolPlan, SchedulePlan, Tournament } from '../types';

export function resultsPlayoffOperations(call: CoreCall = callCore) {
  return {
    planPools: (tournament: Tournament, divisionIds: string[]) =>
      call<PoolPlan>('planPools', { tournament, divisionIds }),
    planSchedule: (tournament: Tournament) => call<SchedulePlan>('planSchedule', { tournament }),
    planPlayoffs: (tournament: Tournament) => call<PlayoffPlan>('planPlayoffs', { tournament }),
    completePlayoffBaselines: (tournament: Tournament) =>
      call<{ tournament: Tournament; added: boolean }>('completePlayoffBaselines', { tournament }),
  };
}

export const resultsPlayoff = resultsPlayoffOperations();
