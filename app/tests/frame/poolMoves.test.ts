// Moving a team into another pool, the hook the pools view drops onto:
// only within the team's division, nothing saved when nothing changes.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { Desk } from '../../src/session/desk';
import { LocalTournamentRepository } from '../../src/storage/localTournamentRepository';
import { moveTeamToPool } from '../../src/views/roster/actions';
import { rosterForm } from '../../src/views/roster/state';
import { division, tournament } from './fixtures';
import { MemoryStorage } from './support/memoryStorage';

vi.mock('../../src/core/coreModule', async () => (await import('./support/realCore')).realCoreModule());

const pooled = tournament({
  divisions: [division('gold', 'Gold'), division('silver', 'Silver')],
  teams: [
    { id: 'a', divisionId: 'gold', name: 'Team A' },
    { id: 'b', divisionId: 'gold', name: 'Team B' },
    { id: 'c', divisionId: 'silver', name: 'Team C' },
  ],
  pools: [
    { id: 'gold-a', divisionId: 'gold', name: 'Pool A', sortOrder: 0 },
    { id: 'gold-b', divisionId: 'gold', name: 'Pool B', sortOrder: 1 },
    { id: 'silver-a', divisionId: 'silver', name: 'Pool A', sortOrder: 0 },
  ],
  poolMemberships: [
    { poolId: 'gold-a', teamId: 'a' },
    { poolId: 'gold-b', teamId: 'b' },
    { poolId: 'silver-a', teamId: 'c' },
  ],
});

describe('moveTeamToPool', () => {
  let desk: Desk;
  let storage: MemoryStorage;

  beforeEach(async () => {
    storage = new MemoryStorage();
    desk = new Desk({
      viewer: false,
      repository: async () => new LocalTournamentRepository(storage),
      timers: { setTimeout: () => 0 },
    });
    await desk.openTournament(pooled);
    await desk.saveChain.settled();
    rosterForm.of(desk).draggedTeamId.value = 'a';
  });

  it('moves a team into another pool of its division and saves', async () => {
    await moveTeamToPool(desk, 'a', 'gold-b');
    await desk.saveChain.settled();
    const memberships = desk.state.open?.poolMemberships;
    expect(memberships?.filter((m) => m.teamId === 'a')).toEqual([{ poolId: 'gold-b', teamId: 'a' }]);
    expect(memberships?.at(-1)).toEqual({ poolId: 'gold-b', teamId: 'a' });
    expect(rosterForm.of(desk).draggedTeamId.value).toBe('');
    const [stored] = await new LocalTournamentRepository(storage).list();
    expect(stored?.poolMemberships).toEqual(memberships);
  });

  const refusals: Array<[string, string, string]> = [
    ['a pool of another division', 'a', 'silver-a'],
    ['a pool that does not exist', 'a', 'gold-z'],
    ['a team that does not exist', 'zz', 'gold-b'],
  ];
  it.each(refusals)('refuses %s and changes nothing', async (_name, teamId, poolId) => {
    const before = desk.state.open;
    await moveTeamToPool(desk, teamId, poolId);
    expect(desk.state.notice).toEqual({ text: 'Teams can only move within their division.', isError: true });
    expect(desk.state.open).toBe(before);
    expect(storage.writes).toBe(0);
  });

  it('does nothing when the team is already in that pool', async () => {
    const before = desk.state.open;
    await moveTeamToPool(desk, 'a', 'gold-a');
    await desk.saveChain.settled();
    expect(desk.state.open).toBe(before);
    expect(desk.state.notice).toBeUndefined();
    expect(storage.writes).toBe(0);
  });
});
