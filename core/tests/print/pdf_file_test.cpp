// The written files as PDF tools read them: fonts embedded whole, text that
// can be found, page sizes, the title, and a clean structure check.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "print/print_documents.hpp"
#include "print_fixture.hpp"

namespace courtlark::print {
namespace {

using namespace fixture;

// Runs a shell command and returns everything it printed, stderr included through the 2>&1
// redirect, so a tool's warnings land in the string the tests search; a failed popen gives an
// empty string.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return "";
  char buffer[4096];
  size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
  pclose(pipe);
  return output;
}

// Writes the bytes into a fixed folder under the system temp directory, creating the folder if
// needed, and returns the full path; a file of the same name from an earlier run is overwritten.
std::string writeTemp(const std::string& name, const std::string& bytes) {
  const auto folder = std::filesystem::temp_directory_path() / "courtlark-print-test";
  std::filesystem::create_directories(folder);
  const auto path = folder / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

// The tournament name and one team name mix accented Latin letters, punctuation, CJK characters
// and an emoji, so the files must carry glyphs from several scripts; division d2 gets no teams or
// matches.
Tournament printedTournament() {
  Tournament t = tournament(2);
  t.name = "Fall Classic \u2014 Z\u00FCrich \u674E";
  addDivision(t, "d1", "Mixed 3.5");
  addDivision(t, "d2", "Open");
  addTeam(t, "a", "d1", "Ann Lee / Bo Park");
  addTeam(t, "b", "d1", "The Dinkers");
  addTeam(t, "c", "d1", "Jos\u00E9 Mart\u00EDnez / \u674E\u5C0F\u9F8D \U0001F3D3");
  addPool(t, "p1", "d1", "Pool A", 0, {"a", "b", "c"});
  // 14:00Z and 14:30Z read as 9:00 AM and 9:30 AM once SetUp puts the clock in New York time, five
  // hours behind UTC on this date.
  addMatch(t, "m1", "d1", "p1", 1, "a", "b", "2025-03-05T14:00:00.000Z", 1);
  addMatch(t, "m2", "d1", "p1", 1, "c", "a", "2025-03-05T14:00:00.000Z", 2);
  addMatch(t, "m3", "d1", "p1", 2, "b", "c", "2025-03-05T14:30:00.000Z", 1);
  return t;
}

class PdfFile : public ::testing::Test {
 protected:
  void SetUp() override { useNewYorkTime(); }

  // Checks a written file two ways: qpdf must report no syntax or stream errors, and pdffonts must
  // list each of the five faces as an embedded, unsubset CID TrueType font with a ToUnicode map.
  static void expectSoundFile(const std::string& path) {
    EXPECT_NE(run("qpdf --check '" + path + "'").find("No syntax or stream encoding errors"),
              std::string::npos);
    const std::string fonts = run("pdffonts '" + path + "'");
    for (const char* name : {"Inter-Regular", "LibreBaskerville-Regular", "LibreBaskerville-Bold",
                             "IBMPlexMono-Regular", "IBMPlexMono-Bold"}) {
      // The trailing space stops a name from matching a longer name that starts with it.
      const size_t line = fonts.find(std::string(name) + " ");
      ASSERT_NE(line, std::string::npos) << name << "\n" << fonts;
      // The row runs to the end of its line; on a last line with no newline, substr clamps the
      // too-large count.
      const std::string row = fonts.substr(line, fonts.find('\n', line) - line);
      // type, encoding, then embedded yes, subset no, ToUnicode yes.
      EXPECT_NE(row.find("CID TrueType      Identity-H       yes no  yes"), std::string::npos)
          << row;
    }
  }
};

TEST_F(PdfFile, ScheduleOpensWithItsFontsTitleAndText) {
  const Tournament t = printedTournament();
  const std::string path = writeTemp("schedule.pdf", createSchedulePdf(t, {"d1", "d2"}, fonts()));
  expectSoundFile(path);
  const std::string info = run("pdfinfo '" + path + "'");
  EXPECT_NE(info.find("Title:           Fall Classic \u2014 Z\u00FCrich \u674E schedule"), std::string::npos) << info;
  EXPECT_NE(info.find("Subject:         Pool play schedule"), std::string::npos) << info;
  // Two pages, one per selected division; d2 has no teams, so it prints the No teams assigned text
  // the loop below looks for.
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  // 792 x 612 points is US Letter turned landscape.
  EXPECT_NE(info.find("Page size:       792 x 612 pts"), std::string::npos) << info;
  // -layout keeps each printed line's arrangement, so labels made of several words come out as one
  // run of text.
  const std::string text = run("pdftotext -layout '" + path + "' -");
  for (const char* expected : {"POOL PLAY SCHEDULE", "Ann Lee", "Bo Park", "The Dinkers",
                               "Jos\u00E9 Mart\u00EDnez", "COURT 1 \u00B7 POOL A", "9:00 AM",
                               "Teams by pool", "No teams assigned", "Mar 5, 2025"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(PdfFile, ScoreSheetsOpenWithPortraitPages) {
  const Tournament t = printedTournament();
  const std::string path = writeTemp("sheets.pdf", createScoreSheetsPdf(t, t.matches, fonts()));
  expectSoundFile(path);
  const std::string info = run("pdfinfo '" + path + "'");
  EXPECT_NE(info.find("Title:           Fall Classic \u2014 Z\u00FCrich \u674E score sheets"), std::string::npos);
  EXPECT_NE(info.find("Subject:         Score sheets"), std::string::npos);
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  // Score sheets use the same paper upright.
  EXPECT_NE(info.find("Page size:       612 x 792 pts"), std::string::npos) << info;
  // Without -layout here; the accented, CJK and emoji characters of team c are expected back as
  // question marks in this file's text, unlike in the schedule.
  const std::string text = run("pdftotext '" + path + "' -");
  for (const char* expected : {"Court 1", "Court 2", "9:00 AM", "9:30 AM", "Ann Lee / Bo Park",
                               "The Dinkers", "Jos? Mart?nez / ??? ?", "Mixed 3.5 - Pool A - Round 2"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(PdfFile, EmptyDocumentsAreOnePage) {
  const Tournament t = printedTournament();
  struct Case {
    std::string file, bytes, text, size;
  };
  // Empty selections still make a one-page file in each document's own orientation, holding only
  // its placeholder message.
  const std::vector<Case> cases = {
      {"empty-schedule.pdf", createSchedulePdf(t, {}, fonts()), "No schedule selected", "792 x 612"},
      {"empty-sheets.pdf", createScoreSheetsPdf(t, {}, fonts()), "No score sheets selected",
       "612 x 792"},
  };
  for (const auto& c : cases) {
    const std::string path = writeTemp(c.file, c.bytes);
    expectSoundFile(path);
    const std::string info = run("pdfinfo '" + path + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find(c.size), std::string::npos) << info;
    EXPECT_NE(run("pdftotext '" + path + "' -").find(c.text), std::string::npos);
  }
}

TEST_F(PdfFile, RendersWithoutErrors) {
  const Tournament t = printedTournament();
  const std::string path = writeTemp("render.pdf", createSchedulePdf(t, {"d1"}, fonts()));
  // pdftocairo reports every font or content problem it meets on stderr.
  const std::string output = run("pdftocairo -png -r 30 -f 1 -l 1 '" + path + "' '" + path + "'");
  EXPECT_EQ(output, "");
}

}  // namespace
}  // namespace courtlark::print
