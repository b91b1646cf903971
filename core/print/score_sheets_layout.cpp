/*
 * Turns a tournament's matches into score sheets and lays them out two per page. scoreSheetsFor
 * builds each sheet's strings from the tournament's teams, divisions and pools. layoutScoreSheets
 * then places the sheets, top half then bottom half, through drawSheet, which draws the court,
 * time, rules, both team names and the meta line. drawTeam takes its lines and size from
 * sizeTeamName, which chooses one line at a shrinking size, two lines at the largest size, or one
 * cut line at the smallest size, using twoLines to find the best two-line packing.
 */
#include "print/score_sheets_layout.hpp"

#include <algorithm>

#include "model/display_labels.hpp"
#include "model/team_lookup.hpp"
#include "print/print_dates.hpp"
#include "print/print_texts.hpp"
#include "print/schedule_model.hpp"
#include "print/score_sheet_style.hpp"
#include "print/text_toolkit.hpp"

namespace courtlark::print {
namespace s = sheet_style;

namespace {

// Gives the name of the first record with a matching id. Falls back when no record has that id or
// its name is blank after trimming. A name that is not blank is returned as stored, untrimmed.
template <typename Record>
std::string nameOrElse(const std::vector<Record>& records, const std::string& id,
                       const char* fallback) {
  for (const auto& record : records) {
    if (record.id == id) {
      const std::string name = trimText(record.name);
      return name.empty() ? fallback : record.name;
    }
  }
  return fallback;
}

// Joins parts[first, end) with the part separator; an empty range gives an empty string.
std::string joinParts(const std::vector<std::string>& parts, size_t first, size_t end) {
  std::string line;
  for (size_t i = first; i < end; ++i) {
    if (i > first) line += texts::kPartSeparator;
    line += parts[i];
  }
  return line;
}

// A name of three or more parts is packed into two lines, the parts kept in
// order and joined by " / ", choosing the split whose longer line is
// shortest; a third line would run into the other team's area.
std::optional<std::vector<std::string>> twoLines(const TrueTypeFont& font,
                                                 const std::vector<std::string>& parts) {
  std::optional<std::vector<std::string>> best;
  double bestWidth = 0;
  // Tries every split point. For three parts, split 1 gives "A" and "B / C", and split 2 gives "A
  // / B" and "C". Only splits whose wider line fits at the largest size count. The strict
  // less-than keeps the earliest of equally wide splits. When no split fits, the result stays
  // empty.
  for (size_t split = 1; split < parts.size(); ++split) {
    std::vector<std::string> lines = {joinParts(parts, 0, split),
                                      joinParts(parts, split, parts.size())};
    const double widest = std::max(measureText(font, lines[0], s::kLargestSize),
                                   measureText(font, lines[1], s::kLargestSize));
    if (widest <= s::kNameMaxWidth && (!best || widest < bestWidth)) {
      best = std::move(lines);
      bestWidth = widest;
    }
  }
  return best;
}

void drawTeam(DrawingPage& page, const PdfFontSet& fonts, const std::string& name, double block) {
  const SizedName sized = sizeTeamName(fonts[s::kNameFont], name);
  const TextStyle style{s::kNameFont, sized.size, s::kNameColor, 0};
  for (size_t i = 0; i < sized.lines.size(); ++i) {
    placeText(page, fonts, sized.lines[i], s::kNameX, block + s::kNameLineHeight * i, style,
              s::kNameMaxWidth);
  }
  const double lines = static_cast<double>(sized.lines.size());
  placeRule(page, block + (lines - 1) * s::kNameLineHeight / 2 + sized.size + s::kScoreLineDrop,
            s::kScoreLineX, s::kScoreLineLength, s::kScoreLineThickness, s::palette::kScore);
}

// Everything is placed at an offset from `top`, the sheet's upper edge, so the same drawing serves
// either half of the page.
void drawSheet(DrawingPage& page, const PdfFontSet& fonts, const ScoreSheet& sheet, double top) {
  placeText(page, fonts, sheet.court, s::kMargin, top, s::kCourtAndTime);
  placeTextRight(page, fonts, sheet.time, s::kRightEdge, top, s::kCourtAndTime);
  placeRule(page, top + s::kUpperRuleOffset, s::kMargin, s::kContentWidth, s::kRuleThickness,
            s::palette::kLine);
  drawTeam(page, fonts, sheet.teamA, top + s::kTeamAOffset);
  drawTeam(page, fonts, sheet.teamB, top + s::kTeamBOffset);
  placeRule(page, top + s::kLowerRuleOffset, s::kMargin, s::kContentWidth, s::kRuleThickness,
            s::palette::kLine);
  placeText(page, fonts, sheet.meta, s::kMargin, top + s::kMetaOffset, s::kMeta, s::kContentWidth);
}

}  // namespace

std::vector<ScoreSheet> scoreSheetsFor(const Tournament& tournament,
                                       const std::vector<Match>& matches) {
  const TeamIndex teams(tournament.teams);
  std::vector<ScoreSheet> sheets;
  for (const auto& match : matches) {
    // A match whose start time is absent or empty gets no sheet, so there can be fewer sheets than
    // matches.
    if (!match.scheduledStartTime || match.scheduledStartTime->empty()) continue;
    ScoreSheet sheet;
    sheet.court = labels::courtLabel(match.courtNumber);
    sheet.time = formatClockTime(*match.scheduledStartTime);
    sheet.teamA = labels::printedTeamName(teams.find(match.teamAId));
    sheet.teamB = labels::printedTeamName(teams.find(match.teamBId));
    // Division name, pool name and round label, joined by the meta separator, with fallback texts
    // for an unknown or blank division or pool.
    sheet.meta = nameOrElse(tournament.divisions, match.divisionId, texts::kMissingDivision) +
                 texts::kMetaSeparator +
                 nameOrElse(tournament.pools, match.poolId, texts::kMissingPool) +
                 texts::kMetaSeparator + labels::roundLabel(match.roundNumber);
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

SizedName sizeTeamName(const TrueTypeFont& font, const std::string& name) {
  // Tries one line from size 18 down to 14 in steps of 0.5, nine sizes in all, and keeps the first
  // size that fits the 376-point name width (482 − 92 − 14).
  for (double size = s::kLargestSize; size >= s::kSmallestSize; size -= s::kSizeStep) {
    if (measureText(font, name, size) <= s::kNameMaxWidth) return {{name}, size};
  }
  const auto parts = splitNameParts(name);
  const auto fits = [&](const std::string& part) {
    return measureText(font, part, s::kLargestSize) <= s::kNameMaxWidth;
  };
  // Exactly two parts, each fitting at the largest size, go on their own lines.
  if (parts.size() >= 2 && parts.size() <= s::kMostNameLines &&
      std::all_of(parts.begin(), parts.end(), fits)) {
    return {parts, s::kLargestSize};
  }
  // Three to twelve parts are packed into two lines when some split fits. One part, more than
  // twelve parts, or no fitting split all end as one line cut with the ellipsis at size 14.
  if (parts.size() > s::kMostNameLines && parts.size() <= s::kMostPartsToPack) {
    if (auto lines = twoLines(font, parts)) return {*lines, s::kLargestSize};
  }
  return {{fitText(font, name, s::kSmallestSize, s::kNameMaxWidth)}, s::kSmallestSize};
}

Drawing layoutScoreSheets(const Tournament& tournament, const std::vector<Match>& matches,
                          const PdfFontSet& fonts) {
  Drawing drawing;
  drawing.title = tournament.name + texts::kSheetsTitleSuffix;
  drawing.subject = texts::kSheetsSubject;
  const auto sheets = scoreSheetsFor(tournament, matches);
  // With no sheets the document still gets one page carrying a message, so it never has zero
  // pages.
  if (sheets.empty()) {
    drawing.pages.push_back({s::kPageWidth, s::kPageHeight, {}});
    placeText(drawing.pages.back(), fonts, texts::kNoSheetsSelected, s::kMargin, s::kBlockTop,
              s::kEmptyDocument, s::kContentWidth);
    return drawing;
  }
  // Reserves ceil(sheets / 2) pages; five sheets give three pages, and the last holds only a top
  // sheet.
  drawing.pages.reserve((sheets.size() + 1) / 2);
  for (size_t i = 0; i < sheets.size(); i += 2) {
    drawing.pages.push_back({s::kPageWidth, s::kPageHeight, {}});
    DrawingPage& page = drawing.pages.back();
    // The top sheet starts at (396 − 260) / 2 = 68, which centres its 260-point block in the half;
    // the bottom sheet starts at 396 + 68 = 464.
    drawSheet(page, fonts, sheets[i], s::kBlockTop);
    if (i + 1 < sheets.size()) drawSheet(page, fonts, sheets[i + 1], s::kHalfHeight + s::kBlockTop);
    // The cut line is drawn on every page, even one with a single sheet, and leaves 32 points at
    // each side.
    placeRule(page, s::kHalfHeight, s::kCutX, s::kPageWidth - 2 * s::kCutX, s::kCutThickness,
              s::palette::kCut);
  }
  return drawing;
}

}  // namespace courtlark::print
