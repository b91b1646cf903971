// Divisions, teams and their moves; the pools and the court schedule join
// them here as their views arrive.
import { callCore, type CoreCall } from '../door';
import type { DivisionSettingMember, Tournament } from '../types';

export function poolScheduleOperations(call: CoreCall = callCore) {
  return {
    addDivision: (tournament: Tournament, name: string) =>
      call<{ tournament: Tournament; divisionId: string }>('addDivision', { tournament, name }),
    deleteDivision: (tournament: Tournament, divisionId: string) =>
      call<Tournament>('deleteDivision', { tournament, divisionId }),
    renameDivision: (tournament: Tournament, divisionId: string, name: string) =>
      call<Tournament>('renameDivision', { tournament, divisionId, name }),
    updateDivisionSetting: (
      tournament: Tournament,
      divisionId: string,
      member: DivisionSettingMember,
      value: string | number,
    ) => call<Tournament>('updateDivisionSetting', { tournament, divisionId, member, value }),
    addTeam: (tournament: Tournament, divisionId: string, name: string) =>
      call<{ tournament: Tournament; teamId: string }>('addTeam', { tournament, divisionId, name }),
    removeTeam: (tournament: Tournament, teamId: string) =>
      call<Tournament>('removeTeam', { tournament, teamId }),
    renameTeam: (tournament: Tournament, teamId: string, name: string) =>
      call<Tournament>('renameTeam', { tournament, teamId, name }),
    moveTeamToDivision: (tournament: Tournament, teamId: string, divisionId: string, clear: boolean) =>
      call<Tournament>('moveTeamToDivision', { tournament, teamId, divisionId, clear }),
    moveTeamToPool: (tournament: Tournament, teamId: string, poolId: string) =>
      call<Tournament>('moveTeamToPool', { tournament, teamId, poolId }),
  };
}

export const poolSchedule = poolScheduleOperations();
