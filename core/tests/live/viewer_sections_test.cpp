/*
 * Tests for the live viewer's section toggling. toggleLiveSection takes a snapshot, the current
 * LiveExpansion, a narrow-screen flag, a division id and the pressed target, and returns a new
 * expansion. liveSectionState turns the stored choices into what is shown, using a default
 * wherever no choice is stored. poolSectionKeys lists a division's pool sections, taking standings
 * first and then matches. One snapshot built with the viewer fixture helpers is shared by the
 * division-press tests, the single-section tests and the pool-press test.
 */
#include <gtest/gtest.h>

#include <string>

#include "live/viewer_sections.hpp"
#include "live/viewer_snapshot.hpp"
#include "viewer_fixture.hpp"

namespace courtlark {
namespace {

namespace fx = viewer_fixture;

// A division whose pools come from its standings (A), its matches (B, and a
// match in no pool) and which has a final.
ViewerSnapshot sampleSnapshot() {
  const Json standings =
      Json::array({{{"poolId", "A"}, {"poolName", "Pool A"}, {"rows", Json::array()}}});
  // With its pool id and name erased, this match belongs to no pool, so it becomes the
  // "pool-unknown" section the division-press test expects.
  Json loose = fx::poolMatch("u1", "-", "E", "F");
  loose.erase("poolId");
  loose.erase("poolName");
  const Json matches = {fx::poolMatch("a1", "A", "A1", "A2"), fx::poolMatch("b1", "B", "B1", "B2"),
                        loose, fx::playoffMatch("f1", "W1", "W2")};
  // The "mixed" division has no matches or standings. It is there only to show that a press on
  // "open" leaves another division's choices as they were.
  return readViewerSnapshot(
      fx::snapshot({fx::division("open", "Open", Json::array(), matches, standings),
                    fx::division("mixed", "Mixed", Json::array(), Json::array())}));
}

// The pool key only matters for Pool presses; other kinds leave it empty.
LiveSectionTarget press(LiveSectionKind kind, const std::string& poolKey = "") {
  return {kind, poolKey};
}

TEST(ToggleLiveSection, ADivisionPressFlipsTheCardAndClosesEverythingInIt) {
  const ViewerSnapshot snapshot = sampleSnapshot();
  LiveExpansion start;
  // "old" is a stored pool key the snapshot no longer has. After the press the map holds exactly
  // A, B and pool-unknown, all false. Stale keys are dropped and every current pool is closed,
  // including B, which was open.
  start.sections["open"].poolSectionsExpanded = {{"B", true}, {"old", true}};
  start.sections["mixed"].playoffsExpanded = false;

  const LiveExpansion first =
      toggleLiveSection(snapshot, start, false, "open", press(LiveSectionKind::Division));
  // "open" had no division entry, so this first press records it as true.
  EXPECT_EQ(first.divisionsExpanded, (DivisionsExpanded{{"open", true}}));
  const LiveSectionChoices& open = first.sections.at("open");
  EXPECT_EQ(open.poolSectionsExpanded,
            (std::map<std::string, bool>{{"A", false}, {"B", false}, {"pool-unknown", false}}));
  EXPECT_EQ(open.standingsExpanded, false);
  EXPECT_EQ(open.playoffsExpanded, false);
  // Only the pressed division's choices change. The stored false for mixed playoffs is still
  // there.
  EXPECT_EQ(first.sections.at("mixed").playoffsExpanded, false);  // untouched

  const LiveExpansion second =
      toggleLiveSection(snapshot, first, false, "open", press(LiveSectionKind::Division));
  EXPECT_EQ(second.divisionsExpanded.at("open"), false);
  // The second press flips the division back to false, and its pool choices stay all closed.
  EXPECT_EQ(second.sections.at("open").poolSectionsExpanded, open.poolSectionsExpanded);

  // A division the snapshot has dropped still flips, with no pools to close.
  const LiveExpansion gone =
      toggleLiveSection(snapshot, {}, false, "gone", press(LiveSectionKind::Division));
  EXPECT_EQ(gone.divisionsExpanded.at("gone"), true);
  EXPECT_TRUE(gone.sections.at("gone").poolSectionsExpanded.empty());
}

TEST(ToggleLiveSection, OtherPressesFlipOneSectionAsShown) {
  const ViewerSnapshot snapshot = sampleSnapshot();
  const struct Case {
    const char* why;
    bool narrow;
    LiveSectionTarget target;
    // `before` is the default with nothing stored: standings open on a wide screen and closed on a
    // narrow one, playoffs open, pools open.
    bool before;  // as shown before the press
  } cases[] = {
      {"standings on a wide screen", false, press(LiveSectionKind::Standings), true},
      {"standings on a narrow screen", true, press(LiveSectionKind::Standings), false},
      {"playoffs", false, press(LiveSectionKind::Playoffs), true},
      {"a pool", true, press(LiveSectionKind::Pool, "B"), true},
  };
  // Reading through liveSectionState means the check sees defaults, not only stored values. The
  // default branch covers Pool presses.
  const auto shown = [](const LiveExpansion& expansion, bool narrow, const LiveSectionTarget& t) {
    const LiveSectionState state = liveSectionState(expansion.sections, "open", narrow);
    switch (t.kind) {
      case LiveSectionKind::Standings:
        return state.standingsExpanded;
      case LiveSectionKind::Playoffs:
        return state.playoffsExpanded;
      default:
        return state.poolExpanded(t.poolKey);
    }
  };
  for (const auto& c : cases) {
    LiveExpansion expansion;
    EXPECT_EQ(shown(expansion, c.narrow, c.target), c.before) << c.why;
    expansion = toggleLiveSection(snapshot, expansion, c.narrow, "open", c.target);
    EXPECT_EQ(shown(expansion, c.narrow, c.target), !c.before) << c.why;
    // Section presses never write a division entry; only Division presses do.
    EXPECT_TRUE(expansion.divisionsExpanded.empty()) << c.why;
    expansion = toggleLiveSection(snapshot, expansion, c.narrow, "open", c.target);
    // Two presses bring the section back to its default.
    EXPECT_EQ(shown(expansion, c.narrow, c.target), c.before) << c.why;
  }
}

TEST(ToggleLiveSection, APoolPressLeavesTheOtherPoolsAlone) {
  const ViewerSnapshot snapshot = sampleSnapshot();
  const LiveExpansion after =
      toggleLiveSection(snapshot, {}, false, "open", press(LiveSectionKind::Pool, "A"));
  const LiveSectionState state = liveSectionState(after.sections, "open", false);
  EXPECT_FALSE(state.poolExpanded("A"));
  EXPECT_TRUE(state.poolExpanded("B"));
  EXPECT_TRUE(state.playoffsExpanded);
  EXPECT_TRUE(state.standingsExpanded);
  // Only the pressed pool's choice is stored. Standings stays unset, so it is still shown by the
  // screen-width default.
  EXPECT_FALSE(after.sections.at("open").standingsExpanded.has_value());
}

// Standings pools come first, in standings order and with standings names. A match's known id
// keeps the standings name, so "Renamed" is ignored. A match with a name but no id is keyed by its
// name. No id and no name, or an empty id, both go to one "pool-unknown" entry. An id without a
// name gets the "Unassigned pool" name. Playoff matches are skipped, and repeats add nothing.
TEST(LivePoolSections, KeysInOrderOfFirstAppearance) {
  ViewerDivision division;
  division.standings = {{"A", "Pool A", {}}, {"B", "Pool B", {}}};
  const auto match = [](std::optional<std::string> id, std::optional<std::string> name,
                        bool playoff = false) {
    ViewerMatch m;
    m.poolId = std::move(id);
    m.poolName = std::move(name);
    m.playoff = playoff;
    return m;
  };
  division.matches = {match("C", "Pool C"),
                      match("A", "Renamed"),
                      match(std::nullopt, "Pool D"),
                      match(std::nullopt, std::nullopt),
                      match("", ""),
                      match("E", std::nullopt),
                      match("P", "Playoff pool", true),
                      match(std::nullopt, "Pool D")};
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& key : poolSectionKeys(division)) keys.emplace_back(key.key, key.name);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"A", "Pool A"},
      {"B", "Pool B"},
      {"C", "Pool C"},
      {"Pool D", "Pool D"},
      {"pool-unknown", "Unassigned pool"},
      {"E", "Unassigned pool"},
  };
  EXPECT_EQ(keys, expected);
}

}  // namespace
}  // namespace courtlark
