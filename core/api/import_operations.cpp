// The team import operations of the door.
#include "api/arguments.hpp"
#include "api/messages.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "common/failure.hpp"
#include "import/csv_parser.hpp"
#include "import/header_roles.hpp"
#include "import/import_json.hpp"
#include "import/inspect_text.hpp"
#include "import/messages.hpp"
#include "import/predicates.hpp"
#include "import/review_text.hpp"
#include "import/review_commit.hpp"
#include "import/review_figures.hpp"
#include "import/team_names.hpp"
#include "import/text_forms.hpp"
#include "import/unicode_text.hpp"
#include "import/workbook_limits.hpp"
#include "import/workbook_review.hpp"
#include "model/division_defaults.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;
using TextForm = std::string (*)(std::string_view);
using TextTest = bool (*)(std::string_view);

// cleanCell takes any cell value: an absent or null one is empty text.
std::string cellArgument(const Json& a) {
  // A string is returned as is, and a number or boolean becomes its display text; an object or
  // array falls through to arg::text, which throws the argument's sentence.
  const auto found = a.find("text");
  if (found == a.end() || found->is_null()) return "";
  if (found->is_string()) return found->get<std::string>();
  if (found->is_number() || found->is_boolean()) return displayValue(*found);
  return arg::text(a, "text");
}

// The selected division: a Division record, or absent or null for none.
// Only its id and name matter here.
std::optional<Division> selectedDivision(const Json& a) {
  const auto found = a.find("selectedDivision");
  if (found == a.end() || found->is_null()) return std::nullopt;
  // A value that is present and non-null but not an object fails here; an id or name of another
  // type is left at the Division default.
  const Json& value = arg::object(a, "selectedDivision");
  Division division;
  if (value.contains("id") && value["id"].is_string()) division.id = value["id"];
  if (value.contains("name") && value["name"].is_string()) division.name = value["name"];
  return division;
}

// A text argument read where it lies: a pasted table can be megabytes, and
// only the parser needs to see it. A text of another type fails with the
// argument's own sentence.
std::string_view textInPlace(const Json& a, const char* name) {
  const Json& value = arg::any(a, name);
  // Called only for its throw. Past this line the value is a string, so get_ref returns a
  // reference into the arguments with no copy, and the view lives only as long as a.
  if (!value.is_string()) arg::text(a, name);
  return value.get_ref<const std::string&>();
}

char32_t delimiterArgument(const Json& a) {
  // Decoded to code points, so a multi-byte character counts once: a comma or a tab passes, while
  // an empty text, two characters, a quote, a carriage return or a line feed fails.
  const std::u32string delimiter = import::decodeUtf8(arg::text(a, "delimiter"));
  if (delimiter.size() != 1 || delimiter[0] == U'"' || delimiter[0] == U'\r' ||
      delimiter[0] == U'\n') {
    throw Failure("The argument delimiter must be one character other than a quote or a line break.");
  }
  return delimiter[0];
}

// The dialog's rows as it holds them: texts, whether included, and whether
// marked duplicate (any mark counts).
std::vector<import::ReviewRowState> reviewRowStates(const Json& a) {
  std::vector<import::ReviewRowState> rows;
  const Json& list = arg::array(a, "rows");
  rows.reserve(list.size());
  for (const Json& row : list) {
    // Every row must be an object with text division and team and a boolean included; the first
    // bad row fails the whole call.
    if (!row.is_object()) throw Failure(std::string(api::kArgumentPrefix) + "rows" + api::kMustBe + "a list of objects.");
    import::ReviewRowState state;
    state.division = arg::text(row, "division");
    state.team = arg::text(row, "team");
    state.included = arg::boolean(row, "included");
    const auto mark = row.find("duplicate");
    // Only presence and non-null are tested, so a mark of false or 0 still counts as duplicate.
    state.duplicate = mark != row.end() && !mark->is_null();
    rows.push_back(std::move(state));
  }
  return rows;
}

size_t optionalCount(const Json& a, const char* name) {
  // Absent or null gives 0, and so do zero and negative counts: -3 gives 0, 5 gives 5, and 2.5
  // fails as not whole.
  if (!a.contains(name) || a[name].is_null()) return 0;
  const int64_t count = arg::integer(a, name);
  return count > 0 ? static_cast<size_t>(count) : 0;
}

}  // namespace

void registerImportOperations(Registry& r) {
  // Each pair maps an operation name to a text-in, text-out form. The loop skips cleanCell's
  // nullptr entry, and cleanCell is registered below because its argument may be any cell value.
  const std::pair<const char*, TextForm> forms[] = {
      {"cleanCell", nullptr},
      {"plainText", [](std::string_view t) { return import::plainText(t); }},
      {"headerText", [](std::string_view t) { return import::headerText(t); }},
      {"stripDashSuffix", [](std::string_view t) { return import::stripDashSuffix(t); }},
      {"normalizeImportLabel", [](std::string_view t) { return import::normalizeImportLabel(t); }},
      {"teamKey", [](std::string_view t) { return import::teamKey(t); }},
      {"teamNameFromText", [](std::string_view t) { return import::teamNameFromText(t); }},
      {"participantGroupKey", [](std::string_view t) { return import::participantGroupKey(t); }},
      {"canonicalDivisionName",
       [](std::string_view t) { return import::canonicalDivisionName(t); }},
      {"reviewDivisionKey", [](std::string_view t) { return import::reviewDivisionKey(t); }},
  };
  for (const auto& [name, form] : forms) {
    if (!form) continue;
    // The init-capture copies the function pointer into the lambda, which outlives this loop and
    // the local table.
    r.add(name, [form = form](const Json& a) { return Json(form(arg::text(a, "text"))); });
  }
  r.add("cleanCell", [](const Json& a) { return Json(import::cleanCell(cellArgument(a))); });
  // Every cell a file reader found, cleaned in one call rather than one
  // call per cell.
  r.add("cleanCells", [](const Json& a) {
    Json cleaned = Json::array();
    // Each element must be a string; the answer is an array in the same order.
    for (const auto& text : arg::texts(a, "texts")) cleaned.push_back(import::cleanCell(text));
    return cleaned;
  });
  r.add("headerRole", [](const Json& a) {
    return Json(import::headerRoleName(import::headerRole(arg::text(a, "text"))));
  });

  const std::pair<const char*, TextTest> tests[] = {
      {"hasDivisionWords", import::hasDivisionWords},
      {"looksLikeDivisionLabel", import::looksLikeDivisionLabel},
      {"looksLikeNoteOrContact", import::looksLikeNoteOrContact},
      {"looksLikeInstructionRow", import::looksLikeInstructionRow},
      {"looksLikeIdentifier", import::looksLikeIdentifier},
      {"looksLikeGroupMarker", import::looksLikeGroupMarker},
      {"isTeamIdentifierHeader", import::isTeamIdentifierHeader},
  };
  for (const auto& [name, test] : tests) {
    // Same pattern as the forms: each predicate answers a JSON boolean for its text argument.
    r.add(name, [test = test](const Json& a) { return Json(test(arg::text(a, "text"))); });
  }
  r.add("isHeaderLikeRow",
        [](const Json& a) { return Json(import::isHeaderLikeRow(arg::texts(a, "row"))); });
  r.add("sheetNameIsDivision", [](const Json& a) {
    std::vector<std::string> names;
    // Only the division names are passed on; the rest of each record is read and discarded.
    for (const auto& division : divisionsFromJson(arg::array(a, "divisions"))) {
      names.push_back(division.name);
    }
    return Json(import::sheetNameIsDivision(arg::text(a, "name"), names));
  });

  r.add("parseCsvRows", [](const Json& a) {
    Json rows = Json::array();
    // Each row's fields are moved into the answer together with the line the parser recorded for
    // that row.
    for (auto& row : import::parseCsvRows(textInPlace(a, "text"), delimiterArgument(a))) {
      rows.push_back(Json{{"fields", std::move(row.fields)}, {"line", row.line}});
    }
    return rows;
  });
  r.add("parseCsvWorkbook", [](const Json& a) {
    const std::string name = arg::optionalText(a, "name").value_or(import::kPastedSourceName);
    // An absent name falls back to the pasted source name; the text is parsed in place.
    return import::toJson(import::parseCsvWorkbook(textInPlace(a, "text"), name));
  });
  r.add("workbookLimitErrors", [](const Json& a) {
    return Json(import::workbookJsonLimitErrors(arg::object(a, "workbook")));
  });
  r.addText("reviewImportWorkbook", [](const Json& a) {
    const import::BoundedWorkbook read = import::readWorkbookJson(arg::object(a, "workbook"));
    const std::vector<Division> divisions = divisionsFromJson(arg::array(a, "divisions"));
    const std::vector<Team> teams = teamsFromJson(arg::array(a, "teams"));
    const std::optional<Division> selected = selectedDivision(a);
    // The divisions, teams and selection are read before this test, so a bad argument fails even
    // when the workbook hit a limit. An incomplete workbook is answered with a failed review
    // rather than reviewed in part.
    if (!read.complete) {
      return ValueText{import::reviewJsonText(
          import::failedReview(read.workbook.sourceName, read.limitErrors))};
    }
    return ValueText{import::reviewJsonText(
        import::reviewImportWorkbook(read.workbook, divisions, teams, selected))};
  });
  r.addText("inspectImportText", [](const Json& a) {
    const std::string source =
        arg::optionalText(a, "sourceName").value_or(import::kPastedSourceName);
    return ValueText{import::reviewJsonText(import::inspectImportText(
        textInPlace(a, "text"), divisionsFromJson(arg::array(a, "divisions")),
        teamsFromJson(arg::array(a, "teams")), source, selectedDivision(a)))};
  });
  r.add("importReviewFigures", [](const Json& a) {
    std::vector<std::string> names;
    for (const auto& division : divisionsFromJson(arg::array(a, "divisions"))) {
      names.push_back(division.name);
    }
    // busy that is absent or null is false; when present, it must be a boolean.
    const bool busy = a.contains("busy") && !a["busy"].is_null() && arg::boolean(a, "busy");
    const import::ReviewFigures figures = import::reviewFigures(
        reviewRowStates(a), names, optionalCount(a, "errorCount"), busy);
    return Json{{"ready", figures.ready},
                {"unresolved", figures.unresolved},
                {"duplicates", figures.duplicates},
                {"newDivisions", figures.newDivisions},
                {"importEnabled", figures.importEnabled}};
  });
  r.add("commitImportReview", [](const Json& a) {
    const import::ImportReview review = import::reviewFromJson(arg::object(a, "review"));
    // The start time passed to the commit is derived from the tournament date and today, which
    // defaults to the local date.
    const std::string startTime =
        defaultDivisionStartTime(arg::text(a, "tournamentDate"), arg::todayOr(a, "today"));
    const import::CommittedImport committed = import::commitImportReview(
        review, divisionsFromJson(arg::array(a, "divisions")),
        teamsFromJson(arg::array(a, "teams")), arg::text(a, "tournamentId"), startTime);
    // Answers the committed division and team lists as record arrays.
    Json out = Json::object();
    out["divisions"] = toJsonArray(committed.divisions);
    out["teams"] = toJsonArray(committed.teams);
    return out;
  });
}

}  // namespace courtlark
