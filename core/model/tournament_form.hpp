// The create dialog's form: its defaults, and the new tournament it makes.
// The fields arrive as typed; the errors are the sentences a save of the
// same record would give, so the dialog shows what storage would refuse.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/records.hpp"

namespace courtlark {

struct TournamentForm {
  std::string name;
  std::string date;
  std::string location;
  std::string courts;  // the number field's text; empty when emptied

  bool operator==(const TournamentForm&) const = default;
};

// An empty name and location, today's local date and the record's default
// court count.
TournamentForm defaultTournamentForm(int64_t now);

struct CreatedTournament {
  // Absent while the form is incomplete (an empty name, courts missing or
  // below 1: the dialog then does nothing) or has errors.
  std::optional<Tournament> tournament;
  std::vector<std::string> errors;  // in the order validation checks them
};

// A new tournament from the form: a new id, the trimmed name and location,
// the date as typed, no records yet, created and updated at `now`.
CreatedTournament createTournament(const TournamentForm& form, int64_t now);

}  // namespace courtlark
