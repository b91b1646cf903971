// The documents that travel between the desk, the service and the viewer.

export interface LiveTeam {
  id: string;
  name: string;
}

export interface LiveMatch {
  id: string;
  type: string;
  poolId?: string;
  poolName?: string;
  round?: string;
  stage?: string;
  court?: string;
  scheduledStartTime?: string;
  teamAId?: string;
  teamBId?: string;
  teamAName: string;
  teamBName: string;
  scoreA?: number;
  scoreB?: number;
  status: string;
}

export interface LiveStandingsRow {
  teamId: string;
  rank: number;
  wins: number;
  losses: number;
  pointsFor: number;
  pointsAgainst: number;
  differential: number;
}

export interface LivePoolStandings {
  poolId: string;
  poolName: string;
  rows: LiveStandingsRow[];
}

export interface LiveDivision {
  id: string;
  name: string;
  teams: LiveTeam[];
  matches: LiveMatch[];
  standings: LivePoolStandings[];
}

export interface LiveSnapshot {
  schemaVersion: 1;
  tournament: { title: string; date?: string; location?: string };
  divisions: LiveDivision[];
  publishedAt: string;
}

/** What the publisher keeps of a share; the client reads only these. */
export interface LiveShareCredentials {
  shareId: string;
  publisherCapability: string;
}

export interface CreatedLiveShare {
  shareId: string;
  publisherCapability: string;
  viewerUrl: string;
  expiresAt: string;
  serverSequence: number;
}

export interface PublishedLiveSnapshot {
  serverSequence: number;
}

export interface FetchedLiveSnapshot {
  snapshot: LiveSnapshot;
  serverSequence: number;
}

export type LiveStreamMessage =
  | { type: 'snapshot_updated'; sequence: number }
  | { type: 'share_revoked' }
  | { type: 'share_expired' };
