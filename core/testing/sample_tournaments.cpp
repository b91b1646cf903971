/*
 * Builds test tournaments from fixed values: one with only its own fields set, and one that adds
 * numbered divisions, each division's teams appended to the flat team list right after it.
 */
#include "testing/sample_tournaments.hpp"

namespace courtlark::testing {

Tournament emptyTournament(const std::string& name) {
  Tournament t;
  t.id = "tournament-1";
  t.name = name;
  t.date = "2025-03-05";
  t.location = "Riverside Courts";
  t.courtCount = 4;
  t.createdAt = "2025-03-01T12:00:00.000Z";
  t.updatedAt = "2025-03-01T12:00:00.000Z";
  return t;
}

Tournament registeredTournament(int divisionCount, int teamsPerDivision) {
  Tournament t = emptyTournament();
  for (int d = 0; d < divisionCount; ++d) {
    Division division;
    division.id = "division-" + std::to_string(d);
    division.tournamentId = t.id;
    // Ids count from zero while names count from one, so division-0 is named Division 1.
    division.name = "Division " + std::to_string(d + 1);
    division.startTime = "2025-03-05T09:00";
    t.divisions.push_back(division);
    for (int i = 0; i < teamsPerDivision; ++i) {
      Team team;
      team.id = "team-" + std::to_string(d) + "-" + std::to_string(i);
      team.divisionId = division.id;
      // Team i lists players 2i and 2i+1, so team 3 reads Player 6 / Player 7.
      team.name = "Player " + std::to_string(2 * i) + " / Player " + std::to_string(2 * i + 1);
      t.teams.push_back(team);
    }
  }
  return t;
}

}  // namespace courtlark::testing
