// The score sheets document as a drawing: two sheets per portrait page, one
// per scheduled match in the order given, with a cut line between the halves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/records.hpp"
#include "print/drawing.hpp"
#include "print/font_set.hpp"

namespace courtlark::print {

struct ScoreSheet {
  std::string court;  // "Court 3", "Court -"
  std::string time;   // "9:05 AM"
  std::string teamA;
  std::string teamB;
  std::string meta;   // "Open - Pool A - Round 2"
};

// The sheets of the matches that have a start time, in the order given.
std::vector<ScoreSheet> scoreSheetsFor(const Tournament& tournament,
                                       const std::vector<Match>& matches);

// How a team name is printed: its lines and their size.
struct SizedName {
  std::vector<std::string> lines;
  double size = 0;
};
SizedName sizeTeamName(const TrueTypeFont& font, const std::string& name);

Drawing layoutScoreSheets(const Tournament& tournament, const std::vector<Match>& matches,
                          const PdfFontSet& fonts);

}  // namespace courtlark::print
