// The roster rules the views ask the core: which changes ask first because
// they discard generated data, and what a settings field stores.
import { beforeAll, describe, expect, it } from 'vitest';
import { invokeWith, type CoreCall } from '../../src/core/door';
import { deskRulesOperations, type RosterChange } from '../../src/core/operations/deskRules';
import type { DivisionSettingMember, Tournament } from '../../src/core/types';
import { division, tournament } from '../frame/fixtures';
import { loadWasmCore } from '../support/wasmCore';

let rules: ReturnType<typeof deskRulesOperations>;
beforeAll(async () => {
  const door = await loadWasmCore();
  const call: CoreCall = async <T>(operation: string, args: object) => invokeWith<T>(door, operation, args);
  rules = deskRulesOperations(call);
});

const plan = (t: Tournament, change: RosterChange) => rules.planRosterChange(t, change);

const registered = tournament({
  divisions: [division('gold', 'Gold'), division('silver', 'Silver'), division('empty', 'Empty')],
  teams: [
    { id: 'a', divisionId: 'gold', name: 'Team A' },
    { id: 'b', divisionId: 'gold', name: 'Team B' },
    { id: 'c', divisionId: 'silver', name: 'Team C' },
  ],
});
const pooled = {
  ...registered,
  pools: [{ id: 'gold-a', divisionId: 'gold', name: 'Pool A', sortOrder: 0 }],
  matches: [{
    id: 'm1', divisionId: 'gold', matchType: 'pool', poolId: 'gold-a', roundNumber: 1,
    teamAId: 'a', teamBId: 'b', status: 'scheduled',
  }],
};

describe('questions before roster changes', () => {
  it.each([
    ['a division with teams', registered, 'silver', 'Delete Silver and its teams, pools, schedule, and results?'],
    ['an empty division', registered, 'empty', undefined],
    ['an unknown division', registered, 'nowhere', undefined],
  ])('deleting %s', async (_, t, id, question) => {
    expect((await plan(t, { change: 'deleteDivision', divisionId: id })).question).toBe(question);
  });

  it.each([
    ['a team in pool matches', pooled, 'a', true],
    ['a team without matches', pooled, 'c', false],
    ['any team before matches exist', registered, 'a', false],
  ])('removing %s', async (_, t, id, asks) => {
    const answer = await plan(t, { change: 'removeTeam', teamId: id });
    expect(answer.question !== undefined).toBe(asks);
    expect(answer.action).toBe(asks ? 'confirm' : 'apply');
  });

  it.each([
    ['between divisions without pools', registered, 'c', 'empty', { action: 'apply', discards: false }],
    ['out of a division with pools', pooled, 'a', 'silver', {
      discards: true,
      question: 'Move Team A to Silver? This will clear pools, matches, schedules, results, and playoffs for both divisions so they can be rebuilt.',
    }],
    ['into a division with pools', pooled, 'c', 'gold', { discards: true }],
  ])('moving a team %s', async (_, t, teamId, divisionId, expected) => {
    expect(await plan(t, { change: 'moveTeamToDivision', teamId, divisionId })).toMatchObject(expected);
  });

  it.each([
    ['to its own division', 'a', 'gold'],
    ['to an unknown division', 'a', 'nowhere'],
    ['that is unknown', 'z', 'silver'],
  ])('a move of a team %s is no move', async (_, teamId, divisionId) => {
    expect(await plan(pooled, { change: 'moveTeamToDivision', teamId, divisionId })).toEqual({
      action: 'none', discards: false,
    });
  });
});

describe('what a settings field stores', () => {
  it.each<[DivisionSettingMember, string, number]>([
    ['poolCount', '0', 1],
    ['poolCount', '', 1],
    ['poolCount', '3', 3],
    ['poolRoundCount', '-2', 1],
    ['gameMinutes', '', 0],
    ['gameMinutes', '0', 0],
    ['minimumRestMinutes', ' 15 ', 15],
  ])('%s typed as "%s" stores %d', async (member, typed, stored) => {
    expect(await rules.divisionSettingValue(member, typed)).toBe(stored);
  });
});
