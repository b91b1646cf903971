/*
 * Wraps a validated tournament in a document carrying format, schema version and export time, and
 * dumps it pretty or compact. Reading goes the other way and checks in a fixed order: the BOM is
 * stripped, then the JSON parse, the format, the schema version, the presence of the tournament,
 * and finally the tournament's own validation. Each failure throws Failure with its own message.
 */
#include "model/export_document.hpp"

#include "common/failure.hpp"
#include "common/product.hpp"
#include "common/time.hpp"
#include "model/member_order.hpp"
#include "model/messages.hpp"
#include "model/validate.hpp"

namespace courtlark {

namespace {

// The number is compared as a double, so 1.0 passes as well as 1, while the string "1" fails.
bool isSchemaVersionOne(const Json& value) {
  return value.is_number() && value.get<double>() == kSchemaVersion;
}

}  // namespace

std::string_view withoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // substr clamps on input shorter than three bytes, which is then just compared and returned
  // unchanged.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    text.remove_prefix(kByteOrderMark.size());
  }
  return text;
}

Json makeExportDocument(const Json& tournament, int64_t exportedAt) {
  // Validation comes first, so an invalid tournament throws before any document is built.
  validateTournament(tournament);
  Json document = Json::object();
  document["format"] = kDocumentFormat;
  document["schemaVersion"] = kSchemaVersion;
  document["exportedAt"] = formatInstant(exportedAt);
  document["tournament"] = orderTournamentMembers(tournament);
  return document;
}

std::string serializeExportPretty(const Json& tournament, int64_t exportedAt) {
  return dumpPretty(makeExportDocument(tournament, exportedAt));
}

std::string serializeExportCompact(const Json& tournament, int64_t exportedAt) {
  return dumpCompact(makeExportDocument(tournament, exportedAt));
}

Json parseTournamentExport(std::string_view text) {
  const auto document = parseJsonText(withoutByteOrderMark(text));
  if (!document) throw Failure(messages::kExportNotJson);
  const auto format = document->find("format");
  // A non-object document, a missing format or any other format value all fail with the same
  // message.
  if (!document->is_object() || format == document->end() || *format != kDocumentFormat) {
    throw Failure(messages::kNotAnExport);
  }
  const auto version = document->find("schemaVersion");
  if (version == document->end()) {
    // A missing version is reported as "undefined", while a present but wrong one is shown through
    // displayValue.
    throw Failure(std::string(messages::kUnsupportedSchemaPrefix) + "undefined.");
  }
  if (!isSchemaVersionOne(*version)) {
    throw Failure(messages::kUnsupportedSchemaPrefix + displayValue(*version) + ".");
  }
  const auto tournament = document->find("tournament");
  if (tournament == document->end()) throw Failure(messages::kNotATournament);
  // The result is what validateTournament returns for the tournament member.
  return validateTournament(*tournament);
}

}  // namespace courtlark
