// The import review written straight as JSON text, the same bytes as
// dumpCompact(toJson(review)). A review of a large file runs to megabytes,
// and building it as a Json tree first cost most of the door's time.
#pragma once

#include <string>

#include "import/import_records.hpp"

namespace courtlark::import {

std::string reviewJsonText(const ImportReview& review);

}  // namespace courtlark::import
