// The roster rules the page decides: which changes ask first because they
// discard generated data, and what a settings field stores.
import { describe, expect, it } from 'vitest';
import type { DivisionSettingMember } from '../../src/core/types';
import {
  divisionDeleteQuestion,
  divisionMovePlan,
  divisionSettingValue,
  teamRemovalQuestion,
} from '../../src/views/roster/rules';
import { division, tournament } from '../frame/fixtures';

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
  ])('deleting %s', (_, t, id, question) => {
    expect(divisionDeleteQuestion(t, id)).toBe(question);
  });

  it.each([
    ['a team in pool matches', pooled, 'a', true],
    ['a team without matches', pooled, 'c', false],
    ['any team before matches exist', registered, 'a', false],
  ])('removing %s', (_, t, id, asks) => {
    expect(teamRemovalQuestion(t, id) !== undefined).toBe(asks);
  });

  it.each([
    ['between divisions without pools', registered, 'c', 'empty', { clear: false, question: undefined }],
    ['out of a division with pools', pooled, 'a', 'silver', {
      clear: true,
      question: 'Move Team A to Silver? This will clear pools, matches, schedules, results, and playoffs for both divisions so they can be rebuilt.',
    }],
    ['into a division with pools', pooled, 'c', 'gold', { clear: true }],
  ])('moving a team %s', (_, t, teamId, divisionId, expected) => {
    expect(divisionMovePlan(t, teamId, divisionId)).toMatchObject(expected);
  });

  it.each([
    ['to its own division', 'a', 'gold'],
    ['to an unknown division', 'a', 'nowhere'],
    ['that is unknown', 'z', 'silver'],
  ])('a move of a team %s is no move', (_, teamId, divisionId) => {
    expect(divisionMovePlan(pooled, teamId, divisionId)).toBeUndefined();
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
  ])('%s typed as "%s" stores %d', (member, typed, stored) => {
    expect(divisionSettingValue(member, typed)).toBe(stored);
  });
});
