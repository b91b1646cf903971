/*
 * Reads and writes the saved list of tournaments as one compact document holding format,
 * schemaVersion and a tournaments array. Every tournament is validated in both directions, and the
 * writer also puts each one's members in their documented order.
 */
#include "model/local_document.hpp"

#include "common/failure.hpp"
#include "common/product.hpp"
#include "model/member_order.hpp"
#include "model/messages.hpp"
#include "model/validate.hpp"

namespace courtlark {

Json parseLocalTournamentsDocument(std::string_view text) {
  const auto document = parseJsonText(text);
  if (!document) throw Failure(messages::kSavedNotJson);
  // An array passes this step and fails the next, as it has no format.
  if (!document->is_object() && !document->is_array()) {
    throw Failure(messages::kSavedInvalidFormat);
  }
  // Every condition must hold: an object with the expected format, a numeric schemaVersion equal
  // to the current one, and an array of tournaments. Any other shape gets the single other-version
  // message.
  const bool current =
      document->is_object() && document->value("format", Json()) == kDocumentFormat &&
      document->contains("schemaVersion") && (*document)["schemaVersion"].is_number() &&
      (*document)["schemaVersion"].get<double>() == kSchemaVersion &&
      document->contains("tournaments") && (*document)["tournaments"].is_array();
  if (!current) throw Failure(messages::kSavedOtherVersion);
  const Json& tournaments = (*document)["tournaments"];
  // The first invalid tournament throws. On success the parsed array is returned as written, and
  // validateTournament's results are not used.
  for (const auto& tournament : tournaments) validateTournament(tournament);
  return tournaments;
}

std::string serializeLocalTournamentsDocument(const Json& tournaments) {
  // A non-array input throws before any document is built.
  if (!tournaments.is_array()) throw Failure(messages::kInvalidTournamentList);
  Json document = Json::object();
  document["format"] = kDocumentFormat;
  document["schemaVersion"] = kSchemaVersion;
  Json list = Json::array();
  for (const auto& tournament : tournaments) {
    // Each tournament is validated and then ordered, and one invalid tournament aborts the whole
    // call, so no partial document is returned.
    list.push_back(orderTournamentMembers(validateTournament(tournament)));
  }
  document["tournaments"] = std::move(list);
  return dumpCompact(document);
}

}  // namespace courtlark
