// The actions of the divisions and teams views. Each builds the new
// tournament through the core, makes it the open one and saves it; the
// questions asked first guard actions that discard generated data.
import { poolSchedule } from '../core/operations/poolSchedule';
import type { Division, DivisionSettingMember, Team, Tournament } from '../core/types';
import type { Desk } from '../frame/desk';
import { failureText } from '../frame/failureText';
import { selectedDivision } from '../frame/navigation';
import { VIEW_TEXT } from './texts';

function openTournament(desk: Desk): Tournament | undefined {
  return desk.state.open;
}

function hasGeneratedData(tournament: Tournament, divisionId: string): boolean {
  return (
    tournament.pools.some((pool) => pool.divisionId === divisionId) ||
    tournament.matches.some((match) => match.divisionId === divisionId) ||
    tournament.playoffMatches.some((match) => match.divisionId === divisionId)
  );
}

// ---- divisions --------------------------------------------------------------

export function addDivision(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    const name = desk.state.roster.newDivisionName.trim();
    if (!open || name === '') return;
    const added = await poolSchedule.addDivision(open, name);
    await desk.commit(added.tournament);
    desk.selectDivision(added.divisionId);
    desk.updateRoster({ newDivisionName: '' });
    desk.showNotice(VIEW_TEXT.divisionAdded);
  });
}

export function startDivisionRename(desk: Desk, division: Division): void {
  desk.updateRoster({ divisionEdit: { id: division.id, text: division.name } });
}

export function saveDivisionRename(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    const edit = desk.state.roster.divisionEdit;
    if (!open || !edit || edit.text.trim() === '') return;
    await desk.commit(await poolSchedule.renameDivision(open, edit.id, edit.text.trim()));
    desk.updateRoster({ divisionEdit: undefined });
  });
}

export function deleteDivision(desk: Desk, divisionId: string): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    const division = open?.divisions.find((candidate) => candidate.id === divisionId);
    if (!open || !division) return;
    const hasContent =
      open.teams.some((team) => team.divisionId === divisionId) ||
      open.pools.some((pool) => pool.divisionId === divisionId) ||
      open.matches.some((match) => match.divisionId === divisionId);
    if (hasContent && !desk.ask(VIEW_TEXT.deleteDivisionQuestion(division.name))) return;
    const remaining = await poolSchedule.deleteDivision(open, divisionId);
    await desk.commit(remaining);
    desk.selectDivision(remaining.divisions[0]?.id ?? '');
    desk.showNotice(VIEW_TEXT.divisionDeleted);
  });
}

export function updateDivisionSetting(
  desk: Desk,
  divisionId: string | undefined,
  member: DivisionSettingMember,
  value: string | number,
): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    if (!open || !divisionId) return;
    await desk.commit(await poolSchedule.updateDivisionSetting(open, divisionId, member, value));
  });
}

// ---- teams ------------------------------------------------------------------

export function addTeam(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    const division = selectedDivision(open, desk.state.navigation.scope);
    const name = desk.state.roster.newTeamName.trim();
    if (!open || !division || name === '') return;
    const added = await poolSchedule.addTeam(open, division.id, name);
    await desk.commit(added.tournament);
    desk.updateRoster({ newTeamName: '' });
  });
}

export function startTeamRename(desk: Desk, team: Team): void {
  desk.updateRoster({ teamEdit: { id: team.id, text: team.name } });
}

export function saveTeamRename(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    const edit = desk.state.roster.teamEdit;
    if (!open || !edit || edit.text.trim() === '') return;
    await desk.commit(await poolSchedule.renameTeam(open, edit.id, edit.text.trim()));
    desk.updateRoster({ teamEdit: undefined });
  });
}

export function removeTeam(desk: Desk, teamId: string): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    if (!open) return;
    const plays = open.matches.some((match) => match.teamAId === teamId || match.teamBId === teamId);
    if (plays && !desk.ask(VIEW_TEXT.removeTeamQuestion)) return;
    await desk.commit(await poolSchedule.removeTeam(open, teamId));
  });
}

/** Moves a team to another division, asking first when that clears data. */
export function moveTeamBetweenDivisions(desk: Desk, teamId: string, divisionId: string): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    const team = open?.teams.find((candidate) => candidate.id === teamId);
    const target = open?.divisions.find((candidate) => candidate.id === divisionId);
    if (!open || !team || !target || team.divisionId === target.id) return;
    const clear = hasGeneratedData(open, team.divisionId) || hasGeneratedData(open, target.id);
    if (clear && !desk.ask(VIEW_TEXT.moveQuestion(team.name, target.name))) return;
    await desk.commit(await poolSchedule.moveTeamToDivision(open, teamId, target.id, clear));
    desk.updateRoster({ draggedTeamId: '' });
    desk.showNotice(VIEW_TEXT.moved(team.name, target.name));
  });
}

/** Moves a team into another pool of its own division. */
export function moveTeamToPool(desk: Desk, teamId: string, poolId: string): Promise<void> {
  return desk.act(async () => {
    const open = openTournament(desk);
    if (!open) return;
    let moved: Tournament;
    try {
      moved = await poolSchedule.moveTeamToPool(open, teamId, poolId);
    } catch (error) {
      desk.showErrorNotice(failureText(error, VIEW_TEXT.onlyWithinDivision));
      return;
    }
    if (JSON.stringify(moved) === JSON.stringify(open)) return;
    await desk.commit(moved);
    desk.updateRoster({ draggedTeamId: '' });
  });
}
