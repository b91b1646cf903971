/*
 * Turns a reviewed import into the tournament's new division and team lists, or throws a Failure
 * sentence. It works on copies of the given lists, so a throw at any step leaves the caller's data
 * as it was. Checks run first, then divisions are added for labels whose key matches none, then
 * one team per included row in review order.
 */
#include "import/review_commit.hpp"

#include <set>

#include "common/failure.hpp"
#include "import/division_keys.hpp"
#include "import/messages.hpp"
#include "import/unicode_text.hpp"
#include "model/division_defaults.hpp"
#include "model/ids.hpp"

namespace courtlark::import {

namespace {

// Returns the first division whose name gives the key, or null; a linear scan on each call.
const Division* divisionWithKey(const std::vector<Division>& divisions, const std::string& key) {
  for (const auto& division : divisions) {
    if (divisionKey(division.name) == key) return &division;
  }
  return nullptr;
}

}  // namespace

CommittedImport commitImportReview(const ImportReview& review,
                                   const std::vector<Division>& divisions,
                                   const std::vector<Team>& teams, const std::string& tournamentId,
                                   const std::string& startTime) {
  // A review with errors cannot be committed; its first error becomes the failure.
  if (!review.errors.empty()) throw Failure(review.errors.front());
  struct Chosen {
    std::string division;
    std::string team;
    const ImportReviewRow* row;
  };
  std::vector<Chosen> chosen;
  for (const auto& row : review.rows) {
    // The trimmed values are both the ones checked and the ones stored as names.
    if (row.included) chosen.push_back({trimText(row.division), trimText(row.team), &row});
  }
  if (chosen.empty()) throw Failure(kCommitNothingSelected);
  for (const auto& entry : chosen) {
    if (entry.division.empty() || entry.team.empty()) throw Failure(kCommitUnresolved);
  }

  CommittedImport result{divisions, teams};
  for (const auto& entry : chosen) {
    // A division is created at the first row whose key is new; later rows with the same key reuse
    // it, so two rows whose labels give the same key create one division.
    if (!divisionWithKey(result.divisions, divisionKey(entry.division))) {
      result.divisions.push_back(newDivision(entry.division, tournamentId, startTime));
    }
  }
  // Built from the tournament as it was. Each committed team is added below, so a second included
  // row with the same identity also fails unless it is marked as a duplicate.
  std::set<std::string> taken = registeredTeamIdentities(divisions, teams);
  for (const auto& entry : chosen) {
    // Never null, since the loop above added a division for every chosen key.
    const Division* division = divisionWithKey(result.divisions, divisionKey(entry.division));
    const std::string identity = teamIdentity(division->name, entry.team);
    // A row with any duplicate value, existing or source, passes; that is how "Include anyway"
    // takes effect.
    if (taken.count(identity) && !entry.row->duplicate) {
      throw Failure(kCommitDuplicatePrefix + std::to_string(entry.row->source.row) +
                    kCommitDuplicateEnd);
    }
    Team team;
    team.id = makeId("team");
    team.divisionId = division->id;
    team.name = entry.team;
    result.teams.push_back(std::move(team));
    taken.insert(identity);
  }
  return result;
}

}  // namespace courtlark::import
