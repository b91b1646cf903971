// Typed calls of the operations the desk uses: the engine's, and the
// records-and-documents ones from core.ts. Each one goes through the
// core's door; a failure arrives as a CoreError with the core's sentence.
import { callCore, core } from './core';
import type {
  DivisionSettingMember,
  PlayoffPlan,
  PoolPlan,
  SchedulePlan,
  Tournament,
} from './types';

export const engine = {
  // The records-and-documents operations the desk also needs.
  ...core,
  addDivision: (tournament: Tournament, name: string) =>
    callCore<{ tournament: Tournament; divisionId: string }>('addDivision', { tournament, name }),
  deleteDivision: (tournament: Tournament, divisionId: string) =>
    callCore<Tournament>('deleteDivision', { tournament, divisionId }),
  renameDivision: (tournament: Tournament, divisionId: string, name: string) =>
    callCore<Tournament>('renameDivision', { tournament, divisionId, name }),
  updateDivisionSetting: (
    tournament: Tournament,
    divisionId: string,
    member: DivisionSettingMember,
    value: string | number,
  ) => callCore<Tournament>('updateDivisionSetting', { tournament, divisionId, member, value }),
  addTeam: (tournament: Tournament, divisionId: string, name: string) =>
    callCore<{ tournament: Tournament; teamId: string }>('addTeam', { tournament, divisionId, name }),
  removeTeam: (tournament: Tournament, teamId: string) =>
    callCore<Tournament>('removeTeam', { tournament, teamId }),
  renameTeam: (tournament: Tournament, teamId: string, name: string) =>
    callCore<Tournament>('renameTeam', { tournament, teamId, name }),
  moveTeamToDivision: (tournament: Tournament, teamId: string, divisionId: string, clear: boolean) =>
    callCore<Tournament>('moveTeamToDivision', { tournament, teamId, divisionId, clear }),
  moveTeamToPool: (tournament: Tournament, teamId: string, poolId: string) =>
    callCore<Tournament>('moveTeamToPool', { tournament, teamId, poolId }),
  completePlayoffBaselines: (tournament: Tournament) =>
    callCore<{ tournament: Tournament; added: boolean }>('completePlayoffBaselines', { tournament }),
  planPools: (tournament: Tournament, divisionIds: string[]) =>
    callCore<PoolPlan>('planPools', { tournament, divisionIds }),
  planSchedule: (tournament: Tournament) => callCore<SchedulePlan>('planSchedule', { tournament }),
  planPlayoffs: (tournament: Tournament) => callCore<PlayoffPlan>('planPlayoffs', { tournament }),
};
