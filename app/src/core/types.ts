// The records as they travel through the core's door, in their stored JSON
// form. The core owns every rule about them; the page only reads them.

export interface Division {
  id: string;
  tournamentId: string;
  name: string;
  startTime: string;
  poolCount: number;
  poolRoundCount: number;
  gameMinutes: number;
  minimumRestMinutes: number;
  playoffTeamCount: number;
  playoffSeedingMethod?: string;
}

export interface Team {
  id: string;
  divisionId: string;
  name: string;
}

export interface Tournament {
  id: string;
  name: string;
  date: string;
  location: string;
  courtCount: number;
  createdAt: string;
  updatedAt: string;
  divisions: Division[];
  teams: Team[];
  pools: unknown[];
  poolMemberships: unknown[];
  matches: unknown[];
  playoffMatches: unknown[];
  standingsDraws: Record<string, number>;
  generation: { pools: Record<string, unknown>; [member: string]: unknown };
  [member: string]: unknown;
}
