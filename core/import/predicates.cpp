/*
 * Tells what one cell's text holds: a division label, a group marker, an identifier, a note, a
 * contact or an instruction. Each test first normalizes the text with the text-form helpers, then
 * checks it against the shared word lists together with a few hand-written scans for lone tokens,
 * ratings and e-mail-like tokens. The tests build on one another. looksLikeGroupMarker first rules
 * out notes, identifiers and division labels, and sheetNameIsDivision falls back on the
 * tournament's own division names.
 */
#include "import/predicates.hpp"

#include <cctype>

#include "import/text_forms.hpp"
#include "import/unicode_text.hpp"
#include "import/word_lists.hpp"
#include "import/word_match.hpp"

namespace courtlark::import {

namespace {

// Longer labels are read as titles or sentences rather than division labels; the length is
// measured by displayLength.
constexpr size_t kMaxDivisionLabelLength = 40;

// Edges that let a token stand alone, so that "m" counts in "open m/4.0" but not inside "mixed".
bool isTokenEdge(char c) { return c == ' ' || c == '/' || c == '\t'; }

// The token standing alone between the ends, spaces or slashes.
bool hasLoneToken(std::string_view text, std::string_view token) {
  // Every occurrence is tried, because an early one inside a word must not hide a later lone one.
  for (size_t at = text.find(token); at != std::string_view::npos; at = text.find(token, at + 1)) {
    const size_t end = at + token.size();
    if ((at == 0 || isTokenEdge(text[at - 1])) && (end == text.size() || isTokenEdge(text[end]))) {
      return true;
    }
  }
  return false;
}

// Needs a digit on both sides of the dot: "3.5" and "v4.0" match, while ".5", "3." and "a.b" do
// not.
bool hasDecimalNumber(std::string_view text) {
  for (size_t at = 1; at + 1 < text.size(); ++at) {
    if (text[at] == '.' && isdigit(static_cast<unsigned char>(text[at - 1])) &&
        isdigit(static_cast<unsigned char>(text[at + 1]))) {
      return true;
    }
  }
  return false;
}

// Non-space characters, "@", non-space characters, ".", non-space characters.
bool hasEmailLikeToken(std::string_view text) {
  for (size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
    if (at == 0 || text[at - 1] == ' ') continue;
    size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    // Starting at at + 2 needs one character between "@" and the dot, and dot + 1 < end needs one
    // after it, so "a@.co" and "a@b." fail.
    for (size_t dot = at + 2; dot + 1 < end; ++dot) {
      if (text[dot] == '.') return true;
    }
  }
  return false;
}

bool startsWithNoteColon(std::string_view text) {
  for (auto word : words::kNoteColonWords) {
    if (!startsWith(text, word)) continue;
    // Spaces are allowed between the word and the colon, so "note :" counts like "note:".
    size_t at = word.size();
    while (at < text.size() && text[at] == ' ') ++at;
    if (at < text.size() && text[at] == ':') return true;
  }
  return false;
}

// The tests shared by notes and instruction rows, on lower-cased clean text.
bool isNoteOrTotal(std::string_view lower) {
  return startsWithAny(lower, words::kNotePrefixes) ||
         containsAnyWord(lower, words::kTotalWords) || startsWithNoteColon(lower);
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!isAsciiDigit(c)) return false;
  }
  return true;
}

}  // namespace

// Works on plain, lower-cased text. A division word, a lone division token or a rating each
// suffices on its own.
bool hasDivisionWords(std::string_view text) {
  const std::string plain = lowerText(plainText(text));
  if (containsAnyWord(plain, words::kDivisionWords)) return true;
  for (auto token : words::kDivisionTokens) {
    if (hasLoneToken(plain, token)) return true;
  }
  return hasDecimalNumber(plain);
}

bool looksLikeDivisionLabel(std::string_view text) {
  const std::string label = stripDashSuffix(text);
  // The dash suffix is stripped before the 40-character check, so only the label before the dash
  // counts toward it.
  if (label.empty() || displayLength(label) > kMaxDivisionLabelLength) return false;
  const std::string lower = lowerText(label);
  // Words that rule out a division, and block-label openings, veto the label even when division
  // words are present.
  if (containsAnyWord(lower, words::kNotDivisionWords)) return false;
  for (auto word : words::kBlockWords) {
    if (startsWithLabelled(lower, word)) return false;
  }
  return hasDivisionWords(label);
}

bool looksLikeNoteOrContact(std::string_view text) {
  const std::string lower = lowerText(cleanCell(text));
  return isNoteOrTotal(lower) || startsWithAny(lower, words::kLinkPrefixes) ||
         hasEmailLikeToken(lower);
}

bool looksLikeInstructionRow(std::string_view text) {
  const std::string lower = lowerText(cleanCell(text));
  if (isNoteOrTotal(lower) || startsWithAnyWord(lower, words::kInstructionStartWords)) return true;
  for (auto phrase : words::kInstructionPhrases) {
    if (lower.find(phrase) != std::string::npos) return true;
  }
  return false;
}

bool looksLikeIdentifier(std::string_view text) {
  const std::string cell = cleanCell(text);
  std::string_view rest = cell;
  if (!rest.empty() && rest[0] == '#') rest.remove_prefix(1);
  // An optional "#" followed by digits only: "12" and "#12" pass.
  if (allDigits(rest)) return true;
  size_t letters = 0;
  while (letters < cell.size() && isAsciiLetter(cell[letters])) ++letters;
  // One to four letters, then one optional "-", "_" or space, then digits only: "T12", "AB-7" and
  // "Pool 1" pass, "Court 12" has five letters and fails.
  if (letters < 1 || letters > 4) return false;
  rest = std::string_view(cell).substr(letters);
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '_' || rest[0] == ' ')) rest.remove_prefix(1);
  return allDigits(rest);
}

bool looksLikeGroupMarker(std::string_view text) {
  const std::string cell = cleanCell(text);
  // The earlier tests win, so a cell that could be read as a marker but also looks like an
  // identifier or a division label is never a group marker.
  if (cell.empty() || looksLikeNoteOrContact(cell) || looksLikeIdentifier(cell) ||
      looksLikeDivisionLabel(cell)) {
    return false;
  }
  // A slash, plus or comma, or the word "and", makes the cell read as joined names: "A / B" and
  // "Smith and Jones" never become markers.
  if (cell.find_first_of("/+,") != std::string::npos) return false;
  const std::string lower = lowerText(cell);
  if (containsWord(lower, "and")) return false;
  for (auto word : words::kBlockWords) {
    if (startsWithLabelled(lower, word)) return true;
  }
  return startsWithAnyWord(lower, words::kTimeOfDayWords);
}

// The word test comes first; only then is the name compared with each division's normalized form.
bool sheetNameIsDivision(std::string_view name, const std::vector<std::string>& divisionNames) {
  if (looksLikeDivisionLabel(name)) return true;
  const std::string form = normalizeImportLabel(name);
  // An empty normalized form is never matched, even against a division whose form is also empty.
  if (form.empty()) return false;
  for (const auto& division : divisionNames) {
    if (normalizeImportLabel(division) == form) return true;
  }
  return false;
}

}  // namespace courtlark::import
