// The printed documents through the door: font registration, the drawings
// of both documents, and the finished PDF files as base64.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "common/failure.hpp"
#include "model/record_json.hpp"
#include "print/base64.hpp"
#include "print/font_set.hpp"
#include "print/print_documents.hpp"
#include "print/print_texts.hpp"
#include "print/schedule_layout.hpp"
#include "print/score_sheets_layout.hpp"

namespace courtlark {
namespace {

namespace arg = arguments;

std::vector<Match> matchesArgument(const Json& a) {
  // Matches arrive in their stored JSON form and are read into Match records for both score sheet
  // operations.
  return matchesFromJson(arg::array(a, "matches"));
}

// Every font must read before any replaces the run's set.
Json registerFonts(const Json& a) {
  const Json& given = arg::object(a, "fonts");
  std::map<std::string, std::string> bytes;
  // Only the known font keys are looked up, so extra members in fonts are ignored. A key that is
  // missing or not a string fails with kFontsIncomplete, and bad base64 fails with fontNotBase64
  // naming that key.
  for (print::FontKey key : print::kAllFontKeys) {
    const std::string name = print::fontKeyName(key);
    if (!given.contains(name) || !given[name].is_string()) {
      throw Failure(print::texts::kFontsIncomplete);
    }
    auto decoded = print::decodeBase64(given[name].get_ref<const std::string&>());
    if (!decoded) throw Failure(print::texts::fontNotBase64(name));
    bytes.emplace(name, std::move(*decoded));
  }
  // The set is built and registered only after every key has decoded, so a failure leaves the
  // earlier set in place.
  print::registerFontSet(print::fontSetFromBytes(bytes));
  return true;
}

// The PDF bytes go back as base64 text inside an object with a single base64 member.
Json pdfValue(const std::string& bytes) { return Json{{"base64", print::encodeBase64(bytes)}}; }

}  // namespace

void registerPrintOperations(Registry& r) {
  r.add("registerPdfFonts", registerFonts);
  r.addOnTournament("layoutSchedule", [](const Tournament& tournament, const Json& a) {
    // All four drawing operations use whatever font set the run holds at the time of the call;
    // registerPdfFonts replaces that set.
    return valueText(print::toJson(print::layoutSchedule(tournament, arg::texts(a, "divisionIds"),
                                               *print::runFontSet())));
  });
  r.addOnTournament("layoutScoreSheets", [](const Tournament& tournament, const Json& a) {
    return valueText(print::toJson(
        print::layoutScoreSheets(tournament, matchesArgument(a), *print::runFontSet())));
  });
  r.addOnTournament("createSchedulePdf", [](const Tournament& tournament, const Json& a) {
    return valueText(pdfValue(print::createSchedulePdf(tournament, arg::texts(a, "divisionIds"),
                                             *print::runFontSet())));
  });
  r.addOnTournament("createScoreSheetsPdf", [](const Tournament& tournament, const Json& a) {
    return valueText(pdfValue(
        print::createScoreSheetsPdf(tournament, matchesArgument(a), *print::runFontSet())));
  });
}

}  // namespace courtlark
