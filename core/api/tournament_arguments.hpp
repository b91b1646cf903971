// The argument object of an operation on a tournament, read straight from
// text: the `tournament` member into its record, the other members into a
// small Json object. This is the door's fast path; when it cannot read the
// text (see readTournamentText) the door reads the arguments the general way.
#pragma once

#include <optional>
#include <string_view>

#include "common/json.hpp"
#include "model/records.hpp"

namespace courtlark {

struct TournamentArguments {
  Tournament tournament;
  Json others;  // every member but `tournament`, in their order
};

std::optional<TournamentArguments> readTournamentArguments(std::string_view text);

}  // namespace courtlark
