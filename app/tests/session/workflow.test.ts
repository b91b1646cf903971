// Where the open tournament stands, as the desk asks the core: each view's
// next-step button, and the view where a division's work goes on.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { Tournament } from '../../src/core/types';
import { Desk } from '../../src/session/desk';
import { INITIAL_NAVIGATION } from '../../src/session/navigation';
import { LocalTournamentRepository } from '../../src/storage/localTournamentRepository';
import type { ViewId } from '../../src/views/registry';
import { division, poolMatch, tournament } from '../frame/fixtures';
import { MemoryStorage } from '../frame/support/memoryStorage';

vi.mock('../../src/core/coreModule', async () => (await import('../frame/support/realCore')).realCoreModule());

const late = division('d-late', 'Late', '2025-03-05T11:00');
const early = division('d-early', 'Early', '2025-03-05T08:00');
const twoDivisions = tournament({ divisions: [late, early] });

function deskWith(): Desk {
  return new Desk({
    viewer: false,
    repository: async () => new LocalTournamentRepository(new MemoryStorage()),
    timers: { setTimeout: () => 0 },
  });
}

async function opened(t: Tournament): Promise<Desk> {
  const desk = deskWith();
  await desk.openTournament(t);
  await desk.saveChain.settled();
  return desk;
}

describe('the next step of each view', () => {
  const cases: Array<[ViewId, string | undefined, ViewId | undefined]> = [
    ['teams', 'Pools →', 'pools'],
    ['pools', 'Schedule →', 'schedule'],
    ['schedule', 'Score sheets →', 'sheets'],
    ['sheets', 'Enter results →', 'results'],
    ['results', 'Standings →', 'standings'],
    ['standings', 'Playoffs →', 'playoffs'],
    ['playoffs', undefined, undefined],
    ['overview', undefined, undefined],
    ['divisions', undefined, undefined],
    ['export', undefined, undefined],
  ];
  let desk: Desk;
  beforeEach(async () => {
    desk = await opened(twoDivisions);
  });

  it.each(cases)('after %s', (view, label, target) => {
    expect(desk.nextStepFor(view)).toEqual(label ? { label, target } : undefined);
  });

  it('offers none in a tournament without divisions, nor once it is closed', async () => {
    expect((await opened(tournament())).nextStepFor('teams')).toBeUndefined();
    desk.closeTournament();
    expect(desk.nextStepFor('teams')).toBeUndefined();
  });
});

describe('going to a division’s work', () => {
  const pool = { id: 'd-late-pool-a', divisionId: 'd-late', name: 'Pool A', sortOrder: 0 };
  const cases: Array<[string, Partial<Tournament>, ViewId]> = [
    ['without pools it opens the pools view', {}, 'pools'],
    ['with pools but no start times it opens the schedule', {
      pools: [pool], matches: [poolMatch('m1', 'd-late')] }, 'schedule'],
    ['with a timed pool match it opens results', {
      pools: [pool], matches: [poolMatch('m1', 'd-late'), poolMatch('m2', 'd-late', '2025-03-05T14:00:00.000Z')] },
      'results'],
    ['another division\'s timed match does not count', {
      pools: [pool], matches: [poolMatch('m1', 'd-late'), poolMatch('m2', 'd-early', '2025-03-05T14:00:00.000Z')] },
      'schedule'],
  ];
  it.each(cases)('%s', async (_name, overrides, view) => {
    const desk = await opened({ ...twoDivisions, ...overrides });
    desk.navigation.value = { ...INITIAL_NAVIGATION, sheetsRound: '2', resultsRound: '3' };
    await desk.goToDivisionWork('d-late');
    expect(desk.navigation.value).toEqual({
      ...INITIAL_NAVIGATION, sheetsRound: '2', resultsRound: '3', scope: 'd-late', view,
    });
  });
});
