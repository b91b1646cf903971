// The fixed texts of the standings view: its page action, a card's eyebrow,
// count and columns, the differential's marks and the empty panel.
#pragma once

namespace courtlark::standings_view_texts {

inline constexpr const char* kPlayoffsPageAction = "Playoffs →";

inline constexpr const char* kEyebrow = "POOL STANDINGS";
// "{n} matches played", the plural word even for one match.
inline constexpr const char* kPlayedAfter = " matches played";

inline constexpr const char* kColumns[] = {"#", "Team", "W", "L", "PF", "PA", "+/-"};

// Before a differential above zero; below zero the number carries its "-".
inline constexpr const char* kAboveZeroMark = "+";
// A differential with no decimal form (never computed, but never a crash).
inline constexpr const char* kNoDifferential = "—";

// How a differential is marked for styling.
inline constexpr const char* kTrendPositive = "positive";
inline constexpr const char* kTrendNegative = "negative";
inline constexpr const char* kTrendEven = "even";

inline constexpr const char* kEmptyIcon = "↗";
inline constexpr const char* kEmptyHeading = "Standings appear after pools are generated";
inline constexpr const char* kEmptyText =
    "Every registered team will appear, even before results are entered.";
inline constexpr const char* kSetUpPools = "Set up pools";
inline constexpr const char* kTargetPools = "pools";  // navigates there

}  // namespace courtlark::standings_view_texts
