/*
 * Builds the create dialog's default form and turns a filled form into a new Tournament.
 * createTournament returns an empty result, with no record and no errors, when the trimmed name is
 * empty or courts is missing or below 1. Otherwise it collects the date and court-count errors in
 * that order, and only builds the record when there are none.
 */
#include "model/tournament_form.hpp"

#include <climits>
#include <cmath>

#include "common/time.hpp"
#include "model/division_defaults.hpp"
#include "model/ids.hpp"
#include "model/messages.hpp"
#include "model/typed_text.hpp"
#include "model/validate.hpp"

namespace courtlark {

namespace {

constexpr const char* kTournamentIdPrefix = "tournament";

// Courts must be finite, whole and within int, so the cast below keeps its value; 4.5 and Infinity
// fail here.
bool isCourtCount(double courts) {
  return std::isfinite(courts) && std::floor(courts) == courts && courts <= INT_MAX;
}

}  // namespace

TournamentForm defaultTournamentForm(int64_t now) {
  // The courts text comes from a default Tournament, so the field starts at "4".
  return {"", todayLocalDate(now), "", std::to_string(Tournament().courtCount)};
}

CreatedTournament createTournament(const TournamentForm& form, int64_t now) {
  CreatedTournament created;
  const std::string name = trimTyped(form.name);
  const std::optional<double> courts = typedNumber(form.courts);
  if (name.empty() || !courts || *courts < 1) return created;

  if (!isFilledText(form.date)) created.errors.push_back(messages::kMissingDate);
  if (!isCourtCount(*courts)) created.errors.push_back(messages::kInvalidCourtCount);
  if (!created.errors.empty()) return created;

  Tournament tournament;
  tournament.id = makeId(kTournamentIdPrefix);
  tournament.name = name;
  tournament.date = form.date;
  tournament.location = trimTyped(form.location);
  tournament.courtCount = static_cast<int>(*courts);
  tournament.createdAt = formatInstant(now);
  tournament.updatedAt = tournament.createdAt;
  created.tournament = std::move(tournament);
  return created;
}

}  // namespace courtlark
