// The fixed texts of the pools view: the generation button in its three
// forms, the question before pools are dealt again and the notices after.
#pragma once

namespace courtlark::pools_view_texts {

// The generation button by the pool plan's action, for all divisions and
// for one.
struct GenerateLabel {
  const char* action;
  const char* allDivisions;
  const char* oneDivision;
};
inline constexpr GenerateLabel kGenerateLabels[] = {
    {"generate", "Generate all pools", "Generate pools"},
    {"randomize", "Re-randomize all", "Re-randomize"},
    {"regenerate", "Re-generate all", "Re-generate"},
};
// The toolbars' form of the button starts with the arrow.
inline constexpr const char* kGenerateArrow = "⤨ ";

inline constexpr const char* kQuestionAllDivisions =
    "Regenerate pools and discard all divisions’ pool schedules and results?";
inline constexpr const char* kQuestionOneDivision =
    "Regenerate pools and discard this division’s pool schedule and results?";

// The notice by the action noted before generating.
inline constexpr const char* kPoolsGenerated = "Pools generated.";
inline constexpr const char* kPoolsRandomized = "Pools randomized evenly.";
inline constexpr const char* kPoolsRegenerated = "Pools regenerated.";
// " ({n} divisions.)" in all-divisions mode, always the plural word.
inline constexpr const char* kDivisionCountBefore = " (";
inline constexpr const char* kDivisionCountAfter = " divisions.)";

// "{n} teams", always the plural word; "Move {team} to pool".
inline constexpr const char* kTeamsWord = " teams";
inline constexpr const char* kMoveBefore = "Move ";
inline constexpr const char* kMoveAfter = " to pool";

// Which body the view shows.
inline constexpr const char* kPanelNoDivisions = "noDivisions";
inline constexpr const char* kPanelReady = "ready";
inline constexpr const char* kPanelPools = "pools";

}  // namespace courtlark::pools_view_texts
