// Sizes, positions and colours of the score sheets, in points. Two sheets
// share a portrait US Letter page, one in each half.
#pragma once

#include "print/drawing.hpp"
#include "print/text_toolkit.hpp"

namespace courtlark::print::sheet_style {

inline constexpr double kPageWidth = 612;
inline constexpr double kPageHeight = 792;
inline constexpr double kHalfHeight = kPageHeight / 2;
inline constexpr double kMargin = 64;
inline constexpr double kContentWidth = kPageWidth - 2 * kMargin;
inline constexpr double kRightEdge = kPageWidth - kMargin;
inline constexpr double kBlockHeight = 260;
inline constexpr double kBlockTop = (kHalfHeight - kBlockHeight) / 2;  // within a half

namespace palette {
inline constexpr Color kInk{24, 53, 54};
inline constexpr Color kTeal{22, 106, 97};
inline constexpr Color kMeta{66, 99, 92};
inline constexpr Color kLine{223, 231, 224};
inline constexpr Color kScore{113, 135, 128};
inline constexpr Color kCut{238, 243, 240};
}  // namespace palette

inline constexpr TextStyle kCourtAndTime{FontKey::MonoBold, 16, palette::kTeal, 0};
inline constexpr double kRuleThickness = 1;
inline constexpr double kUpperRuleOffset = 40;
inline constexpr double kLowerRuleOffset = 202;
inline constexpr double kTeamAOffset = 94;
inline constexpr double kTeamBOffset = 147;
inline constexpr double kNameIndent = 28;
inline constexpr double kNameX = kMargin + kNameIndent;
inline constexpr double kScoreLineLength = 38;
inline constexpr double kScoreLineEnd = kRightEdge - kNameIndent;
inline constexpr double kScoreLineX = kScoreLineEnd - kScoreLineLength;
inline constexpr double kScoreLineThickness = 1.2;
inline constexpr double kScoreLineDrop = 3;  // below the baseline
inline constexpr double kNameGap = 14;       // between a name and the score line
inline constexpr double kNameMaxWidth = kScoreLineX - kNameX - kNameGap;
inline constexpr double kNameLineHeight = 23;
inline constexpr double kLargestSize = 18;
inline constexpr double kSmallestSize = 14;
inline constexpr double kSizeStep = 0.5;
inline constexpr size_t kMostNameLines = 2;  // a third line would reach the other team
inline constexpr size_t kMostPartsToPack = 12;  // more parts print as one cut line
inline constexpr FontKey kNameFont = FontKey::DisplayBold;
inline constexpr Color kNameColor = palette::kInk;
inline constexpr TextStyle kMeta{FontKey::MonoBold, 13, palette::kMeta, 0};
inline constexpr double kMetaOffset = 244;
inline constexpr double kCutX = kMargin / 2;
inline constexpr double kCutThickness = 0.5;
inline constexpr TextStyle kEmptyDocument{FontKey::DisplayBold, 20, palette::kInk, 0};

}  // namespace courtlark::print::sheet_style
