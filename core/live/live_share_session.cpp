/*
 * Reads, validates and writes the stored share record. Two readers share the member helpers.
 * loadLiveShareSession treats stored text leniently: it defaults or drops bad members and returns
 * nothing when the record is unusable. liveShareSessionFromJson goes through the required and
 * optional helpers, which throw a Failure naming the first bad member. toJson writes the members
 * back under the same names. isExpired and isActive read the expiry by the page's clock rules.
 */
#include "live/live_share_session.hpp"

#include "common/failure.hpp"
#include "common/time.hpp"
#include "live/live_texts.hpp"

namespace courtlark {

namespace {

// The members, in the order the record is stored.
constexpr const char* kTournamentId = "tournamentId";
constexpr const char* kShareId = "shareId";
constexpr const char* kPublisherCapability = "publisherCapability";
constexpr const char* kViewerUrl = "viewerUrl";
constexpr const char* kExpiresAt = "expiresAt";
constexpr const char* kClientRevision = "clientRevision";
constexpr const char* kServerSequence = "serverSequence";
constexpr const char* kPublishedRevision = "publishedRevision";
constexpr const char* kPendingRevision = "pendingRevision";
constexpr const char* kPendingUpdatedAt = "pendingUpdatedAt";
constexpr const char* kTerminal = "terminal";
constexpr const char* kLastPublishedAt = "lastPublishedAt";

// The returned pointer refers into `record` and is valid only as long as that record lives.
const Json* member(const Json& record, const char* name) {
  const auto found = record.find(name);
  return found == record.end() ? nullptr : &*found;
}

// A text member, or nothing when it is absent or not a string.
std::optional<std::string> textMember(const Json& record, const char* name) {
  const Json* value = member(record, name);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// A revision or sequence: a whole number from 1 up to kLargestLiveRevision
// (1.0 counts, as it does for the page). Nothing for anything else.
std::optional<int64_t> countMember(const Json& record, const char* name) {
  const Json* value = member(record, name);
  if (!value || !isWholeNumber(*value)) return std::nullopt;
  const double number = value->get<double>();
  // Example: 0 and -3 give nothing; 2.0 gives 2.
  if (number < 1 || number > static_cast<double>(kLargestLiveRevision)) return std::nullopt;
  // An integer member is read directly as int64_t, so only a float value goes through the double
  // conversion.
  return value->is_number_float() ? static_cast<int64_t>(number) : value->get<int64_t>();
}

// Being noreturn lets requiredText and requiredCount use their optionals right after the check.
[[noreturn]] void invalid(const char* name) {
  throw Failure(std::string(live_texts::kInvalidSessionPrefix) + name + ".");
}

std::string requiredText(const Json& record, const char* name) {
  auto text = textMember(record, name);
  if (!text) invalid(name);
  return std::move(*text);
}

int64_t requiredCount(const Json& record, const char* name) {
  const auto count = countMember(record, name);
  if (!count) invalid(name);
  return *count;
}

// Absent is nothing; present must be of its type.
std::optional<std::string> optionalText(const Json& record, const char* name) {
  if (!member(record, name)) return std::nullopt;
  return requiredText(record, name);
}

std::optional<int64_t> optionalCount(const Json& record, const char* name) {
  if (!member(record, name)) return std::nullopt;
  return requiredCount(record, name);
}

// An expiry as the page's own clock would read it: an ISO 8601 instant, or
// a date-time without a zone in the local time zone.
std::optional<int64_t> expiryInstant(const std::string& text) {
  // The zoned form is tried first, so only a text it rejects is read as local time.
  if (auto instant = parseInstant(text)) return instant;
  return parseLocalDateTime(text);
}

}  // namespace

std::optional<LiveShareSession> loadLiveShareSession(std::string_view storedText,
                                                     const std::string& tournamentId) {
  const std::optional<Json> stored = parseJsonText(storedText);
  if (!stored || !stored->is_object()) return std::nullopt;
  // A stored tournamentId that is absent or not a string gives an empty optional, which never
  // equals the id. Such a record loads as no session.
  if (textMember(*stored, kTournamentId) != tournamentId) return std::nullopt;

  LiveShareSession session;
  session.tournamentId = tournamentId;
  auto shareId = textMember(*stored, kShareId);
  auto capability = textMember(*stored, kPublisherCapability);
  auto viewerUrl = textMember(*stored, kViewerUrl);
  auto expiresAt = textMember(*stored, kExpiresAt);
  // Missing any of the four texts rejects the whole record, whereas the counts and optional
  // members below are only cleaned.
  if (!shareId || !capability || !viewerUrl || !expiresAt) return std::nullopt;
  session.shareId = std::move(*shareId);
  session.publisherCapability = std::move(*capability);
  session.viewerUrl = std::move(*viewerUrl);
  session.expiresAt = std::move(*expiresAt);

  // Example: a clientRevision stored as 0 or -2 loads as 1, the same as when it is absent.
  session.clientRevision = countMember(*stored, kClientRevision).value_or(1);
  session.serverSequence = countMember(*stored, kServerSequence).value_or(1);
  session.publishedRevision = countMember(*stored, kPublishedRevision);
  session.pendingRevision = countMember(*stored, kPendingRevision);
  // pendingUpdatedAt is kept even when pendingRevision was dropped, so after a hand edit the two
  // may not come as a pair.
  session.pendingUpdatedAt = textMember(*stored, kPendingUpdatedAt);
  const Json* terminal = member(*stored, kTerminal);
  // Only a stored true counts; a string or a number leaves the share non-terminal.
  session.terminal = terminal && terminal->is_boolean() && terminal->get<bool>();
  session.lastPublishedAt = textMember(*stored, kLastPublishedAt);
  return session;
}

LiveShareSession liveShareSessionFromJson(const Json& value) {
  LiveShareSession session;
  // Members are read in record order, so the first bad one in that order is the one named in the
  // Failure.
  session.tournamentId = requiredText(value, kTournamentId);
  session.shareId = requiredText(value, kShareId);
  session.publisherCapability = requiredText(value, kPublisherCapability);
  session.viewerUrl = requiredText(value, kViewerUrl);
  session.expiresAt = requiredText(value, kExpiresAt);
  session.clientRevision = requiredCount(value, kClientRevision);
  session.serverSequence = requiredCount(value, kServerSequence);
  session.publishedRevision = optionalCount(value, kPublishedRevision);
  session.pendingRevision = optionalCount(value, kPendingRevision);
  session.pendingUpdatedAt = optionalText(value, kPendingUpdatedAt);
  // An absent terminal keeps the default false; a present one must be a boolean.
  if (const Json* terminal = member(value, kTerminal)) {
    if (!terminal->is_boolean()) invalid(kTerminal);
    session.terminal = terminal->get<bool>();
  }
  session.lastPublishedAt = optionalText(value, kLastPublishedAt);
  return session;
}

Json toJson(const LiveShareSession& session) {
  Json out = Json::object();
  out[kTournamentId] = session.tournamentId;
  out[kShareId] = session.shareId;
  out[kPublisherCapability] = session.publisherCapability;
  out[kViewerUrl] = session.viewerUrl;
  out[kExpiresAt] = session.expiresAt;
  out[kClientRevision] = session.clientRevision;
  out[kServerSequence] = session.serverSequence;
  if (session.publishedRevision) out[kPublishedRevision] = *session.publishedRevision;
  if (session.pendingRevision) out[kPendingRevision] = *session.pendingRevision;
  if (session.pendingUpdatedAt) out[kPendingUpdatedAt] = *session.pendingUpdatedAt;
  // terminal is always written, even when false, while the optional members appear only when set.
  out[kTerminal] = session.terminal;
  if (session.lastPublishedAt) out[kLastPublishedAt] = *session.lastPublishedAt;
  return out;
}

bool isExpired(const LiveShareSession& session, int64_t now) {
  const auto expiry = expiryInstant(session.expiresAt);
  return expiry && *expiry <= now;
}

bool isActive(const LiveShareSession& session, int64_t now) {
  // A terminal share is inactive before its expiry, and an expired one is inactive even if never
  // refused.
  return !session.terminal && !isExpired(session, now);
}

}  // namespace courtlark
