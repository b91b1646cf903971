// The import records in their JSON form, as the page hands them over and
// gets them back. Reading checks every member's type and fails with one
// sentence; optional members are left out when empty.
#pragma once

#include "common/json.hpp"
#include "import/import_records.hpp"

namespace courtlark::import {

ImportWorkbook workbookFromJson(const Json& value);
Json toJson(const ImportWorkbook& workbook);

ImportReview reviewFromJson(const Json& value);
Json toJson(const ImportReview& review);
Json toJson(const ImportReviewRow& row);

}  // namespace courtlark::import
