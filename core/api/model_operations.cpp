// The records-and-documents operations of the door.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "import/review_members.hpp"
#include "model/division_defaults.hpp"
#include "model/division_order.hpp"
#include "model/export_document.hpp"
#include "model/file_slug.hpp"
#include "model/ids.hpp"
#include "model/local_document.hpp"
#include "model/record_members.hpp"
#include "model/validate.hpp"

namespace courtlark {

// Every operation here is registered with add, so whatever Json it returns becomes answer text
// through the valueText wrapper that Registry::add puts around it.
void registerModelOperations(Registry& r) {
  namespace arg = arguments;
  r.add("validateTournament",
        [](const Json& a) { return validateTournament(arg::any(a, "value")); });
  r.add("makeExportDocument", [](const Json& a) {
    return makeExportDocument(arg::any(a, "tournament"), arg::instantOrNow(a, "exportedAt"));
  });
  r.add("serializeExportPretty", [](const Json& a) {
    // The serializer's result is wrapped in Json so the lambda matches the Operation signature
    // that add expects; the compact variant below does the same.
    return Json(
        serializeExportPretty(arg::any(a, "tournament"), arg::instantOrNow(a, "exportedAt")));
  });
  r.add("serializeExportCompact", [](const Json& a) {
    return Json(
        serializeExportCompact(arg::any(a, "tournament"), arg::instantOrNow(a, "exportedAt")));
  });
  r.add("parseTournamentExport",
        [](const Json& a) { return parseTournamentExport(arg::text(a, "text")); });
  r.add("parseLocalTournamentsDocument",
        [](const Json& a) { return parseLocalTournamentsDocument(arg::text(a, "text")); });
  r.add("serializeLocalTournamentsDocument", [](const Json& a) {
    return Json(serializeLocalTournamentsDocument(arg::array(a, "tournaments")));
  });
  r.add("tournamentFileSlug",
        [](const Json& a) { return Json(tournamentFileSlug(arg::any(a, "tournament"))); });
  r.add("divisionsInStartOrder",
        [](const Json& a) { return divisionsInStartOrder(arg::array(a, "divisions")); });
  r.add("defaultDivisionStartTime", [](const Json& a) {
    // The default start time depends on both the division's date and a today value, which todayOr
    // reads from the arguments.
    return Json(defaultDivisionStartTime(arg::text(a, "date"), arg::todayOr(a, "today")));
  });
  r.add("todayLocalDate",
        [](const Json& a) { return Json(todayLocalDate(arg::instantOrNow(a, "now"))); });
  r.add("makeId", [](const Json& a) { return Json(makeId(arg::text(a, "prefix"))); });
  // What the page's record types must name: each record's members.
  r.add("recordMembers", [](const Json&) {
    Json records = Json::object();
    // describeRecords fills one shared object twice, so the answer holds the tournament records
    // and the import review records side by side.
    describeRecords(records, TournamentRecords{});
    describeRecords(records, import::ReviewRecords{});
    return records;
  });
}

}  // namespace courtlark
