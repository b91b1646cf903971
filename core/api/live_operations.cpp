// The door's operations for live sharing: the snapshot the desk publishes,
// the reading of the live sharing service's answers, and the publisher's
// rules (its recovery state, its session record and revision numbers).
#include "api/arguments.hpp"
#include "api/messages.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "common/failure.hpp"
#include "live/live_presentation.hpp"
#include "live/live_recovery.hpp"
#include "live/live_response.hpp"
#include "live/live_revisions.hpp"
#include "live/live_share_session.hpp"
#include "live/live_snapshot.hpp"
#include "live/live_texts.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

// A flag of a recovery event: false when absent.
bool eventFlag(const Json& event, const char* name) {
  // A present flag must be a boolean; a null flag counts as present and fails.
  return event.contains(name) && arg::boolean(event, name);
}

LiveRecoveryEvent recoveryEventArgument(const Json& a) {
  const Json& given = arg::object(a, "event");
  const std::string typeName = arg::text(given, "type");
  const auto type = liveRecoveryEventTypeNamed(typeName);
  // An unknown type name fails with a sentence that quotes the name given.
  if (!type) throw Failure(live_texts::kUnknownRecoveryEventPrefix + typeName + ".");
  LiveRecoveryEvent event;
  event.type = *type;
  // Each event type reads only the one flag it uses; flags of other types are ignored even when
  // given, and the untouched fields keep their defaults.
  switch (event.type) {
    case LiveRecoveryEventType::Reset:
      event.terminal = eventFlag(given, "terminal");
      break;
    case LiveRecoveryEventType::Online:
    case LiveRecoveryEventType::RetryDelayElapsed:
      event.outstanding = eventFlag(given, "outstanding");
      break;
    case LiveRecoveryEventType::PublishStarted:
      event.preserveVisible = eventFlag(given, "preserveVisible");
      break;
    case LiveRecoveryEventType::PublishFailed:
      event.online = eventFlag(given, "online");
      break;
    default:
      break;  // the other events carry no flag
  }
  return event;
}

LiveRecoveryState recoveryStateArgument(const Json& a) {
  const std::string name = arg::text(a, "state");
  const auto state = liveRecoveryStateNamed(name);
  // An unknown state name fails with that name quoted.
  if (!state) throw Failure(live_texts::kUnknownRecoveryStatePrefix + name + ".");
  return *state;
}

LiveShareSession sessionArgument(const Json& a) {
  return liveShareSessionFromJson(arg::object(a, "session"));
}

// A revision or sequence number: a whole number of at least 1.
int64_t countArgument(const Json& a, const char* name) {
  // 0 and -2 fail with this sentence; 1 passes, and a non-whole number fails earlier in
  // arg::integer.
  const int64_t count = arg::integer(a, name);
  if (count < 1) {
    throw Failure(std::string(api::kArgumentPrefix) + name + api::kMustBe +
                  "a whole number of at least 1.");
  }
  return count;
}

// The stored text as session storage gives it: null when nothing is stored.
// It is read where it lies, since hostile text may be large.
std::optional<std::string_view> storedTextArgument(const Json& a) {
  // any requires the member, so absent text fails while null means nothing is stored; a string is
  // viewed in place, so the view lives only as long as a.
  const Json& value = arg::any(a, "text");
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) arg::text(a, "text");  // fails with the argument's sentence
  return std::string_view(value.get_ref<const std::string&>());
}

}  // namespace

void registerLiveOperations(Registry& r) {
  r.addOnTournament("buildLiveSnapshot", [](const Tournament& t, const Json& a) {
    // publishedAt is optional, now defaults to the clock and random defaults to the default
    // generator.
    return valueText(buildLiveSnapshot(t, arg::optionalText(a, "publishedAt"),
                                       arg::instantOrNow(a, "now"), arg::randomSource(a)));
  });
  r.addOnTournament("serializeLiveSnapshot", [](const Tournament& t, const Json& a) {
    // Takes the same arguments as buildLiveSnapshot but answers a single JSON string instead of an
    // object.
    return valueText(Json(serializeLiveSnapshot(t, arg::optionalText(a, "publishedAt"),
                                                arg::instantOrNow(a, "now"),
                                                arg::randomSource(a))));
  });
  r.add("readLiveResponse", [](const Json& a) {
    // status must be a whole number and body a string; the JSON that readLiveResponse returns is
    // the answer.
    return readLiveResponse(arg::integer(a, "status"), arg::text(a, "body"));
  });
  r.add("isPermanentLiveError", [](const Json& a) {
    return Json(isPermanentLiveError(arg::integer(a, "status")));
  });

  r.add("nextLiveRecoveryState", [](const Json& a) {
    const LiveRecoveryState state = recoveryStateArgument(a);
    // The state is read on the line above, so a bad state is reported before a bad event.
    return Json(liveRecoveryStateName(nextLiveRecoveryState(state, recoveryEventArgument(a))));
  });
  r.add("liveRecoveryPresentation", [](const Json& a) {
    const LiveRecoveryPresentation shown = liveRecoveryPresentation(recoveryStateArgument(a));
    return Json{{"visible", shown.visible},         {"exposed", shown.exposed},
                {"focusable", shown.focusable},     {"actionable", shown.actionable},
                {"busy", shown.busy},               {"tone", liveToneName(shown.tone)},
                {"label", shown.label},             {"statusText", shown.statusText}};
  });
  r.add("liveShareStatusLine", [](const Json& a) {
    const std::string status = arg::text(a, "status");
    const auto line = liveShareStatusLine(status);
    if (!line) throw Failure(live_texts::kUnknownStatusPrefix + status + ".");
    // Unknown statuses fail; known ones answer the line's text and whether it is a warning.
    return Json{{"text", line->text}, {"warning", line->warning}};
  });
  r.add("loadLiveShareSession", [](const Json& a) {
    const std::string tournamentId = arg::text(a, "tournamentId");
    const auto text = storedTextArgument(a);
    // Both nothing stored and a stored text that loadLiveShareSession does not accept answer null.
    if (!text) return Json(nullptr);
    const auto session = loadLiveShareSession(*text, tournamentId);
    return session ? toJson(*session) : Json(nullptr);
  });
  r.add("liveShareSessionState", [](const Json& a) {
    const LiveShareSession session = sessionArgument(a);
    const int64_t now = arg::instantOrNow(a, "now");
    Json state = Json::object();
    // expired and active are both judged against the same now, which is read once.
    state["expired"] = isExpired(session, now);
    state["active"] = isActive(session, now);
    return state;
  });
  r.add("assignLiveRevision", [](const Json& a) {
    const LiveShareSession session = sessionArgument(a);
    // Answers the session as updated by the assignment together with its revision number.
    const AssignedRevision assigned = assignLiveRevision(session, arg::text(a, "updatedAt"));
    Json out = Json::object();
    out["session"] = toJson(assigned.session);
    out["revision"] = assigned.revision;
    return out;
  });
  r.add("isCurrentLivePublication", [](const Json& a) {
    const LiveShareSession session = sessionArgument(a);
    // The revision must be at least 1; the session and revision are read before updatedAt, which
    // is read inside the call.
    const int64_t revision = countArgument(a, "revision");
    return Json(isCurrentLivePublication(session, revision, arg::text(a, "updatedAt")));
  });
  r.add("acceptLivePublication", [](const Json& a) {
    // Read one by one, so that the first bad argument is the one named.
    const LiveShareSession session = sessionArgument(a);
    const int64_t revision = countArgument(a, "revision");
    const std::string updatedAt = arg::text(a, "updatedAt");
    const int64_t serverSequence = countArgument(a, "serverSequence");
    // C++ leaves the order in which a call's arguments are evaluated unspecified, so only these
    // locals fix which bad argument is reported first; now, read inside the call, always comes
    // last.
    const AcceptedPublication accepted = acceptLivePublication(
        session, revision, updatedAt, serverSequence, arg::instantOrNow(a, "now"));
    Json out = Json::object();
    out["session"] = toJson(accepted.session);
    out["current"] = accepted.current;
    return out;
  });
}

}  // namespace courtlark
