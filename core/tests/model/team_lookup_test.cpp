#include <gtest/gtest.h>

#include "model/team_lookup.hpp"

namespace courtlark {
namespace {

Team team(const std::string& id, const std::string& name) {
  Team out;
  out.id = id;
  out.name = name;
  return out;
}

// The scan and the index must find the same team for every id, the first of
// repeated ids included, or the schedule and the snapshot would disagree.
TEST(TeamLookup, ScanAndIndexFindTheSameTeam) {
  Tournament t;
  t.teams = {team("a", "Ada"), team("b", "Bo"), team("a", "Ada again"), team("", "No id")};
  const TeamIndex index(t.teams);
  struct Case {
    std::string id;
    const Team* expected;
  };
  const std::vector<Case> cases = {
      {"a", &t.teams[0]}, {"b", &t.teams[1]}, {"", &t.teams[3]}, {"A", nullptr}, {"ghost", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findTeam(t, c.id), c.expected) << c.id;
    EXPECT_EQ(index.find(c.id), c.expected) << c.id;
  }
}

}  // namespace
}  // namespace courtlark
