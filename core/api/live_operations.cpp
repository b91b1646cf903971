// The door's operations for live sharing: the snapshot the desk publishes
// and the reading of the live sharing service's answers.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "live/live_response.hpp"
#include "live/live_snapshot.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

}  // namespace

void registerLiveOperations(Registry& r) {
  r.addOnTournament("buildLiveSnapshot", [](const Tournament& t, const Json& a) {
    return valueText(buildLiveSnapshot(t, arg::optionalText(a, "publishedAt"),
                                       arg::instantOrNow(a, "now"), arg::randomSource(a)));
  });
  r.addOnTournament("serializeLiveSnapshot", [](const Tournament& t, const Json& a) {
    return valueText(Json(serializeLiveSnapshot(t, arg::optionalText(a, "publishedAt"),
                                                arg::instantOrNow(a, "now"),
                                                arg::randomSource(a))));
  });
  r.add("readLiveResponse", [](const Json& a) {
    return readLiveResponse(arg::integer(a, "status"), arg::text(a, "body"));
  });
  r.add("isPermanentLiveError", [](const Json& a) {
    return Json(isPermanentLiveError(arg::integer(a, "status")));
  });
}

}  // namespace courtlark
