/*
 * Checks the print operations through the core registry: page layouts as lists of drawn items,
 * PDFs returned as base64 text, font registration, and the sentences given for bad arguments. A
 * one-division tournament with two teams, one pool and one scheduled match is built in code and
 * sent as JSON. Fonts are read from the run's font set and encoded the way the page sends them.
 * Layout tests inspect item kinds, positions and colours, while PDF tests decode the text and
 * check only the file's first and last bytes.
 */
#include <gtest/gtest.h>

#include "api/registry.hpp"
#include "model/record_json.hpp"
#include "print/base64.hpp"
#include "print/font_set.hpp"

namespace courtlark {
namespace {

Json call(const std::string& op, const Json& args) {
  return Json::parse(coreRegistry().invoke(op, args.dump()));
}

// The single match m1 between teams a and b, with a UTC start on court 1, is what every layout and
// PDF below draws.
Json tournamentJson() {
  Tournament t;
  t.id = "t1";
  t.name = "Spring Open 2025";
  t.date = "2025-03-05";
  t.courtCount = 2;
  t.createdAt = t.updatedAt = "2025-03-01T12:00:00.000Z";
  t.divisions.push_back({"d1", "t1", "Mixed 3.5", "2025-03-05T09:00", 1, 1, 13, 15, 2, {}, Json::object()});
  t.teams.push_back({"a", "d1", "Ann Lee / Bo Park", Json::object()});
  t.teams.push_back({"b", "d1", "The Dinkers", Json::object()});
  t.pools.push_back({"p1", "d1", "Pool A", 0, Json::object()});
  t.poolMemberships.push_back({"p1", "a", Json::object()});
  t.poolMemberships.push_back({"p1", "b", Json::object()});
  Match m;
  m.id = "m1";
  m.divisionId = "d1";
  m.poolId = "p1";
  m.teamAId = "a";
  m.teamBId = "b";
  m.scheduledStartTime = "2025-03-05T14:00:00.000Z";
  m.courtNumber = 1;
  t.matches.push_back(m);
  return toJson(t);
}

// The five fonts as the page sends them.
Json fontsJson() {
  // Each font's bytes are base64-encoded under its key name, giving the object that
  // registerPdfFonts accepts in the last font test.
  const auto fonts = print::runFontSet();
  Json value = Json::object();
  for (print::FontKey key : print::kAllFontKeys) {
    value[print::fontKeyName(key)] = print::encodeBase64((*fonts)[key].bytes());
  }
  return value;
}

TEST(PrintDoor, DrawingsCarryEveryItemForm) {
  const Json t = tournamentJson();
  const Json answer = call("layoutSchedule", {{"tournament", t}, {"divisionIds", {"d1"}}});
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  // The schedule page is wider than it is tall, at 792 by 612.
  const Json& page = answer["value"]["pages"][0];
  EXPECT_EQ(page["width"], 792);
  EXPECT_EQ(page["height"], 612);
  // The first item is the tournament name, upper-cased and drawn as text with its own font, size,
  // colour and letter spacing.
  const Json& first = page["items"][0];
  EXPECT_EQ(first, Json::parse(R"({"kind":"text","text":"SPRING OPEN 2025","x":30.24,"top":38.24,
      "font":"monoBold","size":6.75,"color":[110,137,128],"spacing":0.945})"));
  bool rule = false, box = false;
  for (const Json& item : page["items"]) {
    // The rule is picked out by its top, because other rules share the page. Its length of 731.52
    // matches the width a single column of match cards takes in the court-count test.
    if (item["kind"] == "rule" && item["top"] == 92.42) {
      rule = true;
      EXPECT_EQ(item, Json::parse(R"({"kind":"rule","x":30.24,"top":92.42,"length":731.52,
          "thickness":1.5,"color":[22,106,97]})"));
    }
    // Only the first box is checked: its rounded corner, its fill and border colours, and that its
    // geometry is numeric.
    if (item["kind"] == "box" && !box) {
      box = true;
      EXPECT_EQ(item["radius"], 3.75);
      EXPECT_EQ(item["fill"], Json::array({251, 253, 251}));
      EXPECT_EQ(item["border"], Json::array({216, 229, 221}));
      for (const char* member : {"x", "top", "width", "height"}) EXPECT_TRUE(item[member].is_number());
    }
  }
  EXPECT_TRUE(rule);
  EXPECT_TRUE(box);

  const Json sheets = call("layoutScoreSheets", {{"tournament", t}, {"matches", t["matches"]}});
  ASSERT_EQ(sheets["ok"], true) << sheets.dump();
  // One match fits on one score-sheet page, 612 wide.
  EXPECT_EQ(sheets["value"]["pages"].size(), 1u);
  EXPECT_EQ(sheets["value"]["pages"][0]["width"], 612);
}

TEST(PrintDoor, DocumentsComeAsBase64Pdf) {
  const Json t = tournamentJson();
  // An empty match list still yields a complete PDF. Each document is checked for the version
  // header at its start and the end-of-file marker at its end.
  for (const auto& [op, args] : std::vector<std::pair<std::string, Json>>{
           {"createSchedulePdf", {{"tournament", t}, {"divisionIds", {"d1"}}}},
           {"createScoreSheetsPdf", {{"tournament", t}, {"matches", t["matches"]}}},
           {"createScoreSheetsPdf", {{"tournament", t}, {"matches", Json::array()}}}}) {
    const Json answer = call(op, args);
    ASSERT_EQ(answer["ok"], true) << op << answer.dump();
    const auto bytes = print::decodeBase64(answer["value"]["base64"].get<std::string>());
    ASSERT_TRUE(bytes) << op;
    EXPECT_EQ(bytes->rfind("%PDF-1.7", 0), 0u) << op;
    EXPECT_EQ(bytes->substr(bytes->size() - 6), "%%EOF\n") << op;
  }
}

TEST(PrintDoor, RefusesBadArgumentsWithASentence) {
  const Json t = tournamentJson();
  // Each broken copy fails at a different point: an unreadable start time, a missing name, and a
  // court count given as text.
  Json brokenTime = t;
  brokenTime["matches"][0]["scheduledStartTime"] = "soon";
  Json noName = t;
  noName.erase("name");
  Json textCourts = t;
  textCourts["courtCount"] = "two";
  struct Case {
    std::string op;
    Json args;
    std::string error;
  };
  // A missing name and a text court count are both reported only as an invalid tournament. The bad
  // start time gets its own sentence from layout and PDF operations alike.
  const std::vector<Case> cases = {
      {"layoutSchedule", {{"tournament", t}}, "The argument divisionIds is missing."},
      {"layoutSchedule", {{"tournament", noName}, {"divisionIds", {"d1"}}},
       "Tournament data has an invalid tournament."},
      {"createSchedulePdf", {{"tournament", textCourts}, {"divisionIds", {"d1"}}},
       "Tournament data has an invalid tournament."},
      {"createSchedulePdf", {{"tournament", brokenTime}, {"divisionIds", {"d1"}}},
       "A match start time cannot be read as a date."},
      {"createScoreSheetsPdf", {{"tournament", t}, {"matches", Json::object()}},
       "The argument matches must be an array."},
      {"layoutScoreSheets", {{"tournament", brokenTime}, {"matches", brokenTime["matches"]}},
       "A match start time cannot be read as a date."},
  };
  for (const auto& c : cases) {
    const Json answer = call(c.op, c.args);
    EXPECT_EQ(answer["ok"], false) << c.op;
    EXPECT_EQ(answer["error"], c.error) << c.op << " " << answer.dump();
  }
}

TEST(PrintDoor, RegistersFontsOnlyWhenAllFiveRead) {
  const Json good = fontsJson();
  // There are four broken font sets. A missing key and a value that is not text share one message,
  // while bad base64 and bytes that are not a font each name the failing key.
  Json missing = good;
  missing.erase("monoBold");
  Json notBase64 = good;
  notBase64["display"] = "***";
  Json notFont = good;
  notFont["body"] = print::encodeBase64("not a font");
  Json notText = good;
  notText["mono"] = 7;
  struct Case {
    Json fonts;
    std::string error;
  };
  const std::vector<Case> cases = {
      {missing, "The PDF fonts must include body, display, displayBold, mono and monoBold."},
      {notText, "The PDF fonts must include body, display, displayBold, mono and monoBold."},
      {notBase64, "The PDF font display is not valid base64."},
      {notFont, "The PDF font body is not a readable TrueType font."},
  };
  for (const auto& c : cases) {
    const Json answer = call("registerPdfFonts", {{"fonts", c.fonts}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_EQ(answer["error"], c.error);
  }
  // A fonts value that is not an object gets its own sentence.
  EXPECT_EQ(call("registerPdfFonts", {{"fonts", "x"}})["error"],
            "The argument fonts must be an object.");
  // The failed registrations left the fonts in place.
  const Json t = tournamentJson();
  EXPECT_EQ(call("createSchedulePdf", {{"tournament", t}, {"divisionIds", {"d1"}}})["ok"], true);
  // Registering the complete set answers value true, and schedules still print afterwards.
  EXPECT_EQ(call("registerPdfFonts", {{"fonts", good}}), Json::parse(R"({"ok":true,"value":true})"));
  EXPECT_EQ(call("createSchedulePdf", {{"tournament", t}, {"divisionIds", {"d1"}}})["ok"], true);
}

// The schedule prints whatever court count the desk holds: none or fewer
// gives one column of match cards, many at most eight, and the header
// names the count as stored.
TEST(PrintDoor, SchedulePrintsAnyCourtCount) {
  // Card widths are compared to within 0.005. The counts text uses a middle dot and prints the
  // stored court count even when it is negative.
  const struct {
    int courts;
    double cardWidth;
    const char* counts;
  } cases[] = {
      {0, 731.52, "1 matches \u00B7 0 courts"},
      {-3, 731.52, "1 matches \u00B7 -3 courts"},
      {1, 731.52, "1 matches \u00B7 1 courts"},
      {12, 88.29, "1 matches \u00B7 12 courts"},
  };
  for (const auto& c : cases) {
    Json t = tournamentJson();
    t["courtCount"] = c.courts;
    const Json args = {{"tournament", t}, {"divisionIds", {"d1"}}};
    const Json layout = call("layoutSchedule", args);
    ASSERT_EQ(layout["ok"], true) << c.courts << " " << layout.dump();
    bool counted = false;
    int matchCards = 0;
    for (const Json& item : layout["value"]["pages"][0]["items"]) {
      if (item["kind"] == "text" && item["text"] == c.counts) counted = true;
      // Match cards are the boxes with this fill. Exactly one is expected because the tournament
      // has one match.
      if (item["kind"] == "box" && item["fill"] == Json::array({245, 250, 247})) {
        ++matchCards;
        EXPECT_NEAR(item["width"].get<double>(), c.cardWidth, 0.005) << c.courts;
      }
    }
    EXPECT_TRUE(counted) << c.courts;
    EXPECT_EQ(matchCards, 1) << c.courts;
    const Json pdf = call("createSchedulePdf", args);
    ASSERT_EQ(pdf["ok"], true) << c.courts << " " << pdf.dump();
    // Every court count, including zero and negative, must also render as a PDF.
    EXPECT_EQ(print::decodeBase64(pdf["value"]["base64"].get<std::string>())->rfind("%PDF-", 0), 0u);
  }
}

}  // namespace
}  // namespace courtlark
