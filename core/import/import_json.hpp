// The import records in their JSON form, as the page hands them over and
// gets them back. Reading checks every member's type and fails with one
// sentence; optional members are left out when empty.
#pragma once

#include "common/json.hpp"
#include "import/import_records.hpp"
#include "import/workbook_limits.hpp"

namespace courtlark::import {

// The workbook the page read, or its limit sentences when it holds more
// than an import allows: a workbook over the limits is checked but never
// copied. Fails with one sentence when the form is wrong.
BoundedWorkbook readWorkbookJson(const Json& value);

// workbookLimitErrors of a workbook in its JSON form, without copying it.
// Fails as readWorkbookJson does when the form is wrong.
std::vector<std::string> workbookJsonLimitErrors(const Json& value);
Json toJson(const ImportWorkbook& workbook);

ImportReview reviewFromJson(const Json& value);
Json toJson(const ImportReview& review);
Json toJson(const ImportReviewRow& row);

}  // namespace courtlark::import
