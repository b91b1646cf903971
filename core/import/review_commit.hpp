// Adding the reviewed teams to the tournament: new divisions for labels the
// tournament lacks, one team per included row. All or nothing.
#pragma once

#include <string>
#include <vector>

#include "import/import_records.hpp"
#include "model/records.hpp"

namespace courtlark::import {

struct CommittedImport {
  std::vector<Division> divisions;  // the old ones first, in their order
  std::vector<Team> teams;
};

// `startTime` is the start of every new division (the tournament's date, or
// today, at 09:00). Fails with a Failure sentence and changes nothing.
CommittedImport commitImportReview(const ImportReview& review,
                                   const std::vector<Division>& divisions,
                                   const std::vector<Team>& teams, const std::string& tournamentId,
                                   const std::string& startTime);

}  // namespace courtlark::import
