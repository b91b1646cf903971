// The actions of the divisions and teams views. Each builds the new
// tournament through the core, makes it the open one and saves it. The core
// also says which changes discard generated data (the director is asked
// first) and whether a change changed anything (nothing is saved then).
import { batch } from '@preact/signals';
import { deskRules, type RosterChange } from '../../core/operations/deskRules';
import { poolSchedule } from '../../core/operations/poolSchedule';
import type { Division, DivisionSettingMember, Team } from '../../core/types';
import type { Desk } from '../../session/desk';
import { failureText } from '../../session/failureText';
import { selectedDivision } from '../../session/navigation';
import { rosterForm } from './state';
import { VIEW_TEXT } from './texts';

/**
 * Makes a roster change as the core plans it: nothing when it would change
 * nothing or the director declines its question; else the change is saved
 * and its notice shown. True when the tournament changed.
 */
async function planAndChangeRoster(desk: Desk, change: RosterChange): Promise<boolean> {
  const open = desk.open.peek();
  if (!open) return false;
  const plan = await deskRules.planRosterChange(open, change);
  if (plan.action === 'none') return false;
  if (plan.action === 'confirm' && !desk.ask(plan.question ?? '')) return false;
  const changed = await deskRules.changeRoster(open, change);
  if (!changed.changed) return false;
  await desk.commit(changed.tournament);
  if (plan.notice !== undefined) desk.showNotice(plan.notice);
  return true;
}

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
    if (!(await planAndChangeRoster(desk, { change: 'deleteDivision', divisionId }))) return;
    desk.selectDivision(desk.open.peek()?.divisions[0]?.id ?? '');
  });
}

/** Stores a settings field as typed, in the form the core gives it. */
export function updateDivisionSetting(
  desk: Desk,
  divisionId: string | undefined,
  member: DivisionSettingMember,
  typed: string,
): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open || !divisionId) return;
    const value = await deskRules.divisionSettingValue(member, typed);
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
    await planAndChangeRoster(desk, { change: 'removeTeam', teamId });
  });
}

/** Moves a team to another division, asking first when that clears data. */
export function moveTeamBetweenDivisions(desk: Desk, teamId: string, divisionId: string): Promise<void> {
  return desk.act(async () => {
    if (!(await planAndChangeRoster(desk, { change: 'moveTeamToDivision', teamId, divisionId }))) return;
    rosterForm.of(desk).draggedTeamId.value = '';
  });
}

/** Moves a team into another pool of its own division: it never asks first. */
export function moveTeamToPool(desk: Desk, teamId: string, poolId: string): Promise<void> {
  return desk.act(async () => {
    const open = desk.open.peek();
    if (!open) return;
    let moved: { tournament: typeof open; changed: boolean };
    try {
      moved = await deskRules.changeRoster(open, { change: 'moveTeamToPool', teamId, poolId });
    } catch (error) {
      desk.showErrorNotice(failureText(error, VIEW_TEXT.onlyWithinDivision));
      return;
    }
    if (!moved.changed) return;
    await desk.commit(moved.tournament);
    rosterForm.of(desk).draggedTeamId.value = '';
  });
}
