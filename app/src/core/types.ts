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
  [member: string]: unknown;
}

export interface Team {
  id: string;
  divisionId: string;
  name: string;
  [member: string]: unknown;
}

export interface Pool {
  id: string;
  divisionId: string;
  name: string;
  sortOrder: number;
  [member: string]: unknown;
}

export interface PoolMembership {
  poolId: string;
  teamId: string;
  [member: string]: unknown;
}

export interface Match {
  id: string;
  divisionId: string;
  matchType: string;
  poolId: string;
  roundNumber: number;
  teamAId: string;
  teamBId: string;
  status: string;
  scheduledStartTime?: string;
  courtNumber?: number;
  scoreA?: number;
  scoreB?: number;
  [member: string]: unknown;
}

export interface PlayoffMatch {
  id: string;
  divisionId: string;
  matchType: string;
  roundNumber: number;
  status: string;
  stage: string;
  bracketPosition: number;
  teamAId?: string;
  teamBId?: string;
  placeholderA: string;
  placeholderB: string;
  isBye?: boolean;
  sourceMatchAId?: string;
  sourceMatchBId?: string;
  winnerAdvancesToId?: string;
  /** 'A' or 'B'. */
  winnerSlot?: string;
  loserAdvancesToId?: string;
  loserSlot?: string;
  winnerId?: string;
  scoreA?: number;
  scoreB?: number;
  [member: string]: unknown;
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
  pools: Pool[];
  poolMemberships: PoolMembership[];
  matches: Match[];
  playoffMatches: PlayoffMatch[];
  standingsDraws: Record<string, number>;
  generation: GenerationState;
  [member: string]: unknown;
}

/** What pools, schedule and playoffs were last generated from, by division id. */
export interface GenerationState {
  pools: Record<string, PoolsBaseline>;
  schedule?: ScheduleBaseline;
  playoffs?: Record<string, PlayoffBaseline>;
  [member: string]: unknown;
}

export interface PoolsBaseline {
  poolCount: number;
  teamIds: string[];
  poolSizes: number[];
  [member: string]: unknown;
}

export interface ScheduleBaseline {
  courtCount: number;
  divisions: Record<string, ScheduleDivisionBaseline>;
  [member: string]: unknown;
}

export interface ScheduleDivisionBaseline {
  poolCount: number;
  poolRoundCount: number;
  startTime: string;
  gameMinutes: number;
  minimumRestMinutes: number;
  teamIds: string[];
  pools: SchedulePoolBaseline[];
  [member: string]: unknown;
}

export interface SchedulePoolBaseline {
  id: string;
  sortOrder: number;
  teamIds: string[];
  [member: string]: unknown;
}

export interface PlayoffBaseline {
  playoffTeamCount: number;
  playoffSeedingMethod: string;
  [member: string]: unknown;
}

/** One reason why generated data is out of date, as the plans give it. */
export interface PendingChange {
  id: string;
  title: string;
  detail: string;
}

export interface PoolPlan {
  action: 'generate' | 'randomize' | 'regenerate';
  reasons: PendingChange[];
}

export interface SchedulePlan {
  action: 'generate' | 'none' | 'regenerate';
  reasons: PendingChange[];
  rebuildPoolMatches: boolean;
}

export interface PlayoffPlan {
  action: 'none' | 'regenerate';
  reasons: PendingChange[];
}

/** The division settings that the divisions view edits one at a time. */
export type DivisionSettingMember =
  | 'startTime'
  | 'gameMinutes'
  | 'minimumRestMinutes'
  | 'poolCount'
  | 'poolRoundCount'
  | 'playoffTeamCount'
  | 'playoffSeedingMethod';
