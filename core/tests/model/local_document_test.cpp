/*
 * Tests the locally stored document: a wrapper with format "courtlark", schemaVersion 1 and a
 * tournaments array. parseLocalTournamentsDocument returns that array or throws a Failure with a
 * sentence for the user. serializeLocalTournamentsDocument writes the wrapper and refuses any
 * tournament that fails validation.
 */
#include <gtest/gtest.h>

#include "common/failure.hpp"
#include "model/local_document.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

// An empty result means the text was accepted.
std::string failureOf(const std::string& text) {
  try {
    parseLocalTournamentsDocument(text);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

TEST(LocalTournamentsDocument, ReaderSentences) {
  const std::string valid = toJson(testing::emptyTournament()).dump();
  const std::string other =
      "Saved tournament data was not created by the current Courtlark version. Start a new "
      "tournament or import a current backup.";
  struct Case {
    std::string text;
    std::string message;
  };
  // Text that does not parse gives the JSON message, and null or a plain string gives the format
  // message. An array, a wrong format, a wrong version, or tournaments that are not an array give
  // the current-version message. A bad tournament in the list fails with the export reader's own
  // message, so each stored tournament is checked as an import would be.
  const std::vector<Case> cases = {
      {"{", "Saved tournament data is not valid JSON. Exported backups are still available."},
      {"null", "Saved tournament data has an invalid format."},
      {"\"text\"", "Saved tournament data has an invalid format."},
      {"[]", other},
      {R"({"format":"courtlark","schemaVersion":2,"tournaments":[]})", other},
      {R"({"format":"courtlark","schemaVersion":1,"tournaments":{}})", other},
      {R"({"format":"other","schemaVersion":1,"tournaments":[]})", other},
      {R"({"format":"courtlark","schemaVersion":1,"tournaments":[]})", ""},
      {R"({"format":"courtlark","schemaVersion":1,"tournaments":[)" + valid + "]}", ""},
      {R"({"format":"courtlark","schemaVersion":1,"tournaments":[)" + valid + R"(,{"id":"x"}]})",
       "Tournament export is missing a name."},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.text), c.message) << c.text;
}

TEST(LocalTournamentsDocument, WrittenDocumentReadsBackInStoredOrder) {
  Json first = toJson(testing::emptyTournament("First"));
  Json second = toJson(testing::emptyTournament("Second"));
  second["id"] = "tournament-2";
  const std::string text = serializeLocalTournamentsDocument(Json::array({first, second}));
  // rfind at position 0 tests the prefix, so the writer must be compact, with the members in
  // exactly this order.
  EXPECT_EQ(text.rfind(R"({"format":"courtlark","schemaVersion":1,"tournaments":[)", 0), 0u);
  const Json read = parseLocalTournamentsDocument(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], first);
  EXPECT_EQ(read[1], second);
}

TEST(LocalTournamentsDocument, WriterRefusesAnInvalidTournament) {
  Json broken = toJson(testing::emptyTournament());
  // A court count stored as text makes the writer throw rather than save.
  broken["courtCount"] = "4";
  EXPECT_THROW(serializeLocalTournamentsDocument(Json::array({broken})), Failure);
}

}  // namespace
}  // namespace courtlark
