// Small tournaments for the frame's tests, in their stored form.
import type { Division, Tournament } from '../../src/core/types';

export function division(id: string, name: string, startTime = '2025-03-05T09:00'): Division {
  return {
    id,
    tournamentId: 'tournament-1',
    name,
    startTime,
    poolCount: 2,
    poolRoundCount: 6,
    gameMinutes: 13,
    minimumRestMinutes: 15,
    playoffTeamCount: 2,
  };
}

export function tournament(overrides: Partial<Tournament> = {}): Tournament {
  return {
    id: 'tournament-1',
    name: 'Spring Open 2025',
    date: '2025-03-05',
    location: 'Riverside Courts',
    courtCount: 4,
    createdAt: '2025-03-01T12:00:00.000Z',
    updatedAt: '2025-03-01T12:00:00.000Z',
    divisions: [],
    teams: [],
    pools: [],
    poolMemberships: [],
    matches: [],
    playoffMatches: [],
    standingsDraws: {},
    generation: { pools: {} },
    ...overrides,
  };
}

export function poolMatch(id: string, divisionId: string, scheduledStartTime?: string) {
  return {
    id,
    divisionId,
    matchType: 'pool',
    poolId: `${divisionId}-pool-a`,
    roundNumber: 1,
    teamAId: 'a',
    teamBId: 'b',
    status: 'scheduled',
    ...(scheduledStartTime ? { scheduledStartTime } : {}),
  };
}
