// The roster rules the page still decides itself: which changes ask first
// because they discard generated data, when a move changed nothing, and the
// settings fields' clamps. Each is one function, so that the core's own
// answer can take its place in one line.
import type { DivisionSettingMember, Tournament } from '../../core/types';
import { VIEW_TEXT } from './texts';

function hasGeneratedData(tournament: Tournament, divisionId: string): boolean {
  return (
    tournament.pools.some((pool) => pool.divisionId === divisionId) ||
    tournament.matches.some((match) => match.divisionId === divisionId) ||
    tournament.playoffMatches.some((match) => match.divisionId === divisionId)
  );
}

/** The question before deleting a division that holds anything; none when empty. */
export function divisionDeleteQuestion(tournament: Tournament, divisionId: string): string | undefined {
  const division = tournament.divisions.find((candidate) => candidate.id === divisionId);
  if (!division) return undefined;
  const hasContent =
    tournament.teams.some((team) => team.divisionId === divisionId) ||
    tournament.pools.some((pool) => pool.divisionId === divisionId) ||
    tournament.matches.some((match) => match.divisionId === divisionId);
  return hasContent ? VIEW_TEXT.deleteDivisionQuestion(division.name) : undefined;
}

/** The question before removing a team that plays in pool matches. */
export function teamRemovalQuestion(tournament: Tournament, teamId: string): string | undefined {
  const plays = tournament.matches.some((match) => match.teamAId === teamId || match.teamBId === teamId);
  return plays ? VIEW_TEXT.removeTeamQuestion : undefined;
}

export interface DivisionMovePlan {
  teamName: string;
  divisionName: string;
  /** Whether the move clears the generated data of both divisions. */
  clear: boolean;
  question?: string;
}

/** What moving a team to another division does; none when it is no move. */
export function divisionMovePlan(
  tournament: Tournament,
  teamId: string,
  divisionId: string,
): DivisionMovePlan | undefined {
  const team = tournament.teams.find((candidate) => candidate.id === teamId);
  const target = tournament.divisions.find((candidate) => candidate.id === divisionId);
  if (!team || !target || team.divisionId === target.id) return undefined;
  const clear = hasGeneratedData(tournament, team.divisionId) || hasGeneratedData(tournament, target.id);
  return {
    teamName: team.name,
    divisionName: target.name,
    clear,
    question: clear ? VIEW_TEXT.moveQuestion(team.name, target.name) : undefined,
  };
}

/** Whether an operation's answer is the tournament it was given. */
export function nothingChanged(before: Tournament, after: Tournament): boolean {
  return JSON.stringify(after) === JSON.stringify(before);
}

/** A number field's text as a number; an emptied field gives 0. */
function typedNumber(text: string): number {
  return text.trim() === '' ? 0 : Number(text);
}

/** The value a settings field stores: pools and rounds are at least 1. */
export function divisionSettingValue(member: DivisionSettingMember, typed: string): number {
  const value = typedNumber(typed);
  return member === 'poolCount' || member === 'poolRoundCount' ? Math.max(1, value) : value;
}
