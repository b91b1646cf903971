// Small tournaments and drawing lookups shared by the print tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records.hpp"
#include "print/drawing.hpp"
#include "print/font_set.hpp"

namespace courtlark::print::fixture {

// The build's fonts (the folder the build copies them to).
inline const PdfFontSet& fonts() { return *runFontSet(); }

// Sets the local time zone for clock times, as the page's zone would be.
inline void useNewYorkTime() {
  // Overwrites any TZ already set, then tzset makes the C library's local-time conversions pick up
  // the new zone at once; it stays in force for the rest of the process.
  setenv("TZ", "America/New_York", 1);
  tzset();
}

// A tournament with fixed id, name, date, location and timestamps and no divisions, teams, pools
// or matches; tests add those with the helpers below and set only the court count here, four
// unless given.
inline Tournament tournament(int courtCount = 4) {
  Tournament t;
  t.id = "t1";
  t.name = "Spring Open 2025";
  t.date = "2025-03-05";
  t.location = "Riverside Courts";
  t.courtCount = courtCount;
  t.createdAt = t.updatedAt = "2025-03-01T12:00:00.000Z";
  return t;
}

inline void addDivision(Tournament& t, const std::string& id, const std::string& name) {
  Division d;
  d.id = id;
  d.tournamentId = t.id;
  d.name = name;
  d.startTime = "2025-03-05T09:00";
  t.divisions.push_back(d);
}

inline void addTeam(Tournament& t, const std::string& id, const std::string& division,
                    const std::string& name) {
  // The team's id, division and name, then a fourth field set to an empty JSON object.
  t.teams.push_back({id, division, name, Json::object()});
}

// A pool holding the given teams, which must already exist.
inline void addPool(Tournament& t, const std::string& id, const std::string& division,
                    const std::string& name, int sortOrder, const std::vector<std::string>& teamIds) {
  t.pools.push_back({id, division, name, sortOrder, Json::object()});
  // One membership per given id, in the given order; the ids are not checked against t.teams.
  for (const auto& team : teamIds) t.poolMemberships.push_back({id, team, Json::object()});
}

inline Match& addMatch(Tournament& t, const std::string& id, const std::string& division,
                       const std::string& pool, int round, const std::string& teamA,
                       const std::string& teamB, const std::string& start,
                       std::optional<int> court) {
  Match m;
  m.id = id;
  m.divisionId = division;
  m.poolId = pool;
  m.roundNumber = round;
  m.teamAId = teamA;
  m.teamBId = teamB;
  // An empty start leaves scheduledStartTime unset, giving a match with no time; court may be
  // nullopt for a match with no court.
  if (!start.empty()) m.scheduledStartTime = start;
  m.courtNumber = court;
  t.matches.push_back(m);
  return t.matches.back();
}

// Pointers into page.items in drawing order; they stay valid only as long as the page itself.
inline std::vector<const TextItem*> textsOf(const DrawingPage& page) {
  std::vector<const TextItem*> out;
  for (const auto& item : page.items) {
    if (const auto* t = std::get_if<TextItem>(&item)) out.push_back(t);
  }
  return out;
}

template <typename Item>
std::vector<const Item*> itemsOf(const DrawingPage& page) {
  std::vector<const Item*> out;
  for (const auto& item : page.items) {
    if (const auto* i = std::get_if<Item>(&item)) out.push_back(i);
  }
  return out;
}

// The first text item with exactly this text; fails the test when none.
inline const TextItem* findText(const DrawingPage& page, const std::string& text) {
  for (const TextItem* t : textsOf(page)) {
    if (t->text == text) return t;
  }
  // ADD_FAILURE does not stop the test, so callers guard the returned null with ASSERT_TRUE or
  // EXPECT_TRUE.
  ADD_FAILURE() << "no text \"" << text << "\" on the page";
  return nullptr;
}

inline int countTexts(const Drawing& drawing, const std::string& text) {
  int count = 0;
  for (const auto& page : drawing.pages) {
    // Counts exact whole-text matches on every page; the bool adds as 0 or 1.
    for (const TextItem* t : textsOf(page)) count += t->text == text;
  }
  return count;
}

// One text item's expected placement: x and top are offsets in points from the page's left and top
// edges, and spacing is the letter spacing.
struct ExpectedText {
  std::string text;
  double x;
  double top;
  FontKey font;
  double size;
  Color color;
  double spacing;
};

// The text item with this text, font and size must sit where expected.
inline void expectText(const DrawingPage& page, const ExpectedText& e) {
  const TextItem* t = nullptr;
  for (const TextItem* candidate : textsOf(page)) {
    // The first item agreeing on text, font and size is the one checked, so two items with the
    // same text are told apart by their style.
    if (candidate->text == e.text && candidate->font == e.font && candidate->size == e.size) {
      t = candidate;
      break;
    }
  }
  if (!t) {
    ADD_FAILURE() << "no text \"" << e.text << "\" in " << fontKeyName(e.font) << " " << e.size;
    return;
  }
  // Positions may differ by 0.005 pt to allow for rounding; spacing must match to 1e-9.
  EXPECT_NEAR(t->x, e.x, 0.005) << e.text;
  EXPECT_NEAR(t->top, e.top, 0.005) << e.text;
  EXPECT_EQ(t->font, e.font) << e.text;
  EXPECT_DOUBLE_EQ(t->size, e.size) << e.text;
  EXPECT_EQ(t->color, e.color) << e.text;
  EXPECT_NEAR(t->spacing, e.spacing, 1e-9) << e.text;
}

}  // namespace courtlark::print::fixture
