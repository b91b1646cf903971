/*
 * Tests label text. Round and court labels are checked against fixed strings. printedTeamName
 * trims the stored name and shows "TBD" for a blank or missing team, while publishedTeamName
 * returns the stored name unchanged, blank included, and shows "TBD" only when there is no team.
 */
#include <gtest/gtest.h>

#include <optional>

#include "model/display_labels.hpp"

namespace courtlark::labels {
namespace {

TEST(DisplayLabels, RoundsAndCourtsReadAsOnTheSheet) {
  EXPECT_EQ(roundLabel(1), "Round 1");
  EXPECT_EQ(roundLabel(12), "Round 12");
  EXPECT_EQ(courtLabel(3), "Court 3");
  EXPECT_EQ(courtLabel(std::optional<int>(24)), "Court 24");
  // A court that was never set prints as a dash.
  EXPECT_EQ(courtLabel(std::optional<int>()), "Court -");
}

// Only the name varies between cases; the id is fixed.
Team named(const std::string& name) {
  Team team;
  team.id = "t1";
  team.name = name;
  return team;
}

// Paper and snapshot agree on a real name and part on a blank one.
TEST(DisplayLabels, TeamNameOnPaperAndInTheSnapshot) {
  struct Case {
    std::string stored;
    std::string printed;
    std::string published;
  };
  const std::vector<Case> cases = {
      {"Sam / Lee", "Sam / Lee", "Sam / Lee"},
      {"  Sam / Lee\t", "Sam / Lee", "  Sam / Lee\t"},
      {"", "TBD", ""},
      {" \t\r\n ", "TBD", " \t\r\n "},
      {"\xC2\xA0Sam\xC2\xA0", "\xC2\xA0Sam\xC2\xA0", "\xC2\xA0Sam\xC2\xA0"},
  };
  for (const auto& c : cases) {
    const Team team = named(c.stored);
    EXPECT_EQ(printedTeamName(&team), c.printed) << '"' << c.stored << '"';
    EXPECT_EQ(publishedTeamName(&team), c.published) << '"' << c.stored << '"';
  }
  // With no team at all, both functions agree on "TBD".
  EXPECT_EQ(printedTeamName(nullptr), "TBD");
  EXPECT_EQ(publishedTeamName(nullptr), "TBD");
}

}  // namespace
}  // namespace courtlark::labels
