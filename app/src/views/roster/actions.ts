// The actions of the divisions and teams views. Each builds the new
// tournament through the core, makes it the open one and saves it; the
// questions asked first guard actions that discard generated data.
import { batch } from '@preact/signals';
import { poolSchedule } from '../../core/operations/poolSchedule';
import type { Division, DivisionSettingMember, Team, Tournament } from '../../core/types';
import type { Desk } from '../../session/desk';
import { failureText } from '../../session/failureText';
import { selectedDivision } from '../../session/navigation';
import {
  divisionDeleteQuestion,
  divisionMovePlan,
  nothingChanged,
  teamRemovalQuestion,
} from './rules';
import { rosterForm } from './state';
import { VIEW_TEXT } from './texts';

// ---- divisions --------------------------------------------------------------

export function addDivision(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    const form = rosterForm.of(desk);
    const name = form.newDivisionName.peek().trim();
    if (!open || name === '') return;
    const added = await poolSchedule.addDivision(open, name);
    await desk.commit(added.tournament);
    desk.selectDivision(added.divisionId);
    form.newDivisionName.value = '';
    desk.showNotice(VIEW_TEXT.divisionAdded);
  });
}

export function startDivisionRename(desk: Desk, division: Division): void {
  const form = rosterForm.of(desk);
  batch(() => {
    form.editingDivisionId.value = division.id;
    form.divisionEditText.value = division.name;
  });
}

export function saveDivisionRename(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    const form = rosterForm.of(desk);
    const id = form.editingDivisionId.peek();
    const text = form.divisionEditText.peek().trim();
    if (!open || !id || text === '') return;
    await desk.commit(await poolSchedule.renameDivision(open, id, text));
    form.editingDivisionId.value = undefined;
  });
}

export function deleteDivision(desk: Desk, divisionId: string): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open || !open.divisions.some((division) => division.id === divisionId)) return;
    const question = divisionDeleteQuestion(open, divisionId);
    if (question !== undefined && !desk.ask(question)) return;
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
    const open = desk.open.peek();
    if (!open || !divisionId) return;
    await desk.commit(await poolSchedule.updateDivisionSetting(open, divisionId, member, value));
  });
}

// ---- teams ------------------------------------------------------------------

export function addTeam(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    const form = rosterForm.of(desk);
    const division = selectedDivision(open, desk.navigation.peek().scope);
    const name = form.newTeamName.peek().trim();
    if (!open || !division || name === '') return;
    const added = await poolSchedule.addTeam(open, division.id, name);
    await desk.commit(added.tournament);
    form.newTeamName.value = '';
  });
}

export function startTeamRename(desk: Desk, team: Pick<Team, 'id' | 'name'>): void {
  const form = rosterForm.of(desk);
  batch(() => {
    form.editingTeamId.value = team.id;
    form.teamEditText.value = team.name;
  });
}

export function saveTeamRename(desk: Desk): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    const form = rosterForm.of(desk);
    const id = form.editingTeamId.peek();
    const text = form.teamEditText.peek().trim();
    if (!open || !id || text === '') return;
    await desk.commit(await poolSchedule.renameTeam(open, id, text));
    form.editingTeamId.value = undefined;
  });
}

export function removeTeam(desk: Desk, teamId: string): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open) return;
    const question = teamRemovalQuestion(open, teamId);
    if (question !== undefined && !desk.ask(question)) return;
    await desk.commit(await poolSchedule.removeTeam(open, teamId));
  });
}

/** Moves a team to another division, asking first when that clears data. */
export function moveTeamBetweenDivisions(desk: Desk, teamId: string, divisionId: string): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    const plan = open && divisionMovePlan(open, teamId, divisionId);
    if (!open || !plan) return;
    if (plan.question !== undefined && !desk.ask(plan.question)) return;
    await desk.commit(await poolSchedule.moveTeamToDivision(open, teamId, divisionId, plan.clear));
    rosterForm.of(desk).draggedTeamId.value = '';
    desk.showNotice(VIEW_TEXT.moved(plan.teamName, plan.divisionName));
  });
}

/** Moves a team into another pool of its own division. */
export function moveTeamToPool(desk: Desk, teamId: string, poolId: string): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open) return;
    let moved: Tournament;
    try {
      moved = await poolSchedule.moveTeamToPool(open, teamId, poolId);
    } catch (error) {
      desk.showErrorNotice(failureText(error, VIEW_TEXT.onlyWithinDivision));
      return;
    }
    if (nothingChanged(open, moved)) return;
    await desk.commit(moved);
    rosterForm.of(desk).draggedTeamId.value = '';
  });
}
