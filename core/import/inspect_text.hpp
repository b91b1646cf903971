// Reviewing pasted text or a CSV file's text in one step. Source problems
// come back as a review with one error, never as a failure.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_records.hpp"
#include "model/records.hpp"

namespace courtlark::import {

ImportReview inspectImportText(std::string_view text, const std::vector<Division>& divisions,
                               const std::vector<Team>& teams, const std::string& sourceName,
                               const std::optional<Division>& selected);

}  // namespace courtlark::import
