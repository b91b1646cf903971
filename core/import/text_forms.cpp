/*
 * Normalises sheet text. cleanCell collapses white space and trims. plainText also turns runs of
 * underscores and hyphens into a space and apostrophe variants into '. headerText lowers letters
 * and folds header separators, while normalizeImportLabel builds an order-free key for division
 * labels, and canonicalDivisionName and teamKey build on these. ASCII text is handled on bytes;
 * anything else is decoded to code points, worked on and encoded again.
 */
#include "import/text_forms.hpp"

#include <algorithm>
#include <vector>

#include "import/unicode_text.hpp"
#include "import/word_lists.hpp"

namespace courtlark::import {

namespace {

bool isApostrophe(char32_t c) {
  // Curly quotes, backtick and acute accent; only the backtick can occur in ASCII text.
  return c == U'\u2019' || c == U'\u2018' || c == U'`' || c == U'\u00b4';
}
bool isDash(char32_t c) { return c == U'\u2013' || c == U'\u2014'; }

// Collapses every run of the chosen characters into one space and trims.
// Works on bytes for ASCII text (most cells) and on code points otherwise.
template <typename Text, typename Predicate>
Text collapse(const Text& text, Predicate isSeparator) {
  // Leading separators vanish because a space is only written after output has begun, and trailing
  // ones because a pending space is written only before a later character; e.g. "  a \t b " gives
  // "a b".
  Text out;
  out.reserve(text.size());
  bool pending = false;
  for (auto c : text) {
    if (isSeparator(static_cast<char32_t>(c))) {
      pending = true;
      continue;
    }
    if (pending && !out.empty()) out.push_back(' ');
    pending = false;
    out.push_back(c);
  }
  return out;
}

template <typename Text>
Text cleanOf(const Text& text) {
  return collapse(text, [](char32_t c) { return isSpace(c); });
}

template <typename Text>
Text plainOf(const Text& text) {
  const Text cleaned = cleanOf(text);
  Text out;
  out.reserve(cleaned.size());
  bool inRun = false;
  for (auto c : cleaned) {
    // Each run of underscores and hyphens becomes one space, e.g. "a_-b" gives "a b".
    if (c == '_' || c == '-') {
      if (!inRun) out.push_back(' ');
      inRun = true;
      continue;
    }
    inRun = false;
    out.push_back(isApostrophe(static_cast<char32_t>(c)) ? '\'' : c);
  }
  return out;
}

std::u32string cleanWide(std::string_view value) { return cleanOf(decodeUtf8(value)); }
std::u32string plainWide(std::string_view value) { return plainOf(decodeUtf8(value)); }

std::u32string strippedWide(std::string_view text) {
  std::u32string cleaned = cleanWide(text);
  // Everything from the first en or em dash is dropped, then trailing spaces, e.g. "Mixed 4.0 –
  // Sat" gives "Mixed 4.0".
  const auto dash = std::find_if(cleaned.begin(), cleaned.end(), isDash);
  cleaned.erase(dash, cleaned.end());
  while (!cleaned.empty() && isSpace(cleaned.back())) cleaned.pop_back();
  return cleaned;
}

// A number token: digits, optionally a point and more digits.
size_t numberLength(std::u32string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  // A point counts only when a digit follows, so "3.5" is 3 long and "3." is 1.
  if (end + 1 < text.size() && text[end] == U'.' && isDigit(text[end + 1])) {
    ++end;
    while (end < text.size() && isDigit(text[end])) ++end;
  }
  return end - at;
}

std::string withoutZeroDecimals(const std::string& number) {
  const size_t point = number.find('.');
  if (point == std::string::npos) return number;
  for (size_t i = point + 1; i < number.size(); ++i) {
    if (number[i] != '0') return number;
  }
  // Only decimals that are all zeros go: "4.00" gives "4", "4.50" stays.
  return number.substr(0, point);
}

bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// ASCII text that cleaning would leave as it is: most cells.
bool isCleanAscii(std::string_view value) {
  if (value.empty()) return true;
  if (value.front() == ' ' || value.back() == ' ') return false;
  char previous = 0;
  for (char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // Non-ASCII bytes, tab through carriage return, and double spaces all need cleaning; leading
    // and trailing spaces were checked above.
    if (byte >= 0x80 || (byte >= 0x09 && byte <= 0x0D) || (c == ' ' && previous == ' ')) {
      return false;
    }
    previous = c;
  }
  return true;
}

std::string cleanCell(std::string_view value) {
  if (isCleanAscii(value)) return std::string(value);
  if (isAscii(value)) return cleanOf(std::string(value));
  return encodeUtf8(cleanWide(value));
}

std::string plainText(std::string_view value) {
  if (isAscii(value)) return plainOf(std::string(value));
  return encodeUtf8(plainWide(value));
}

std::string headerText(std::string_view cell) {
  auto isHeaderSeparator = [](char32_t c) {
    return c == U'/' || c == U'+' || c == U',' || isSpace(c);
  };
  // E.g. "Player_1 / Name" gives "player 1 name".
  if (isAscii(cell)) {
    // One pass: every run of white space, underscores, hyphens, slashes,
    // pluses and commas is one space; letters are lowered.
    // Written by index: the text never grows.
    std::string out(cell.size(), ' ');
    size_t length = 0;
    bool pending = false;
    for (char c : cell) {
      if (c == '_' || c == '-' || isHeaderSeparator(static_cast<unsigned char>(c))) {
        pending = true;
        continue;
      }
      if (pending && length > 0) out[length++] = ' ';
      pending = false;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      out[length++] = c == '`' ? '\'' : c;
    }
    out.resize(length);
    return out;
  }
  // plainWide turns hyphen and underscore runs into spaces first; the collapse then folds them
  // with the other separators.
  std::u32string lowered = plainWide(cell);
  for (char32_t& c : lowered) c = toLower(c);
  return encodeUtf8(collapse(lowered, isHeaderSeparator));
}

std::string stripDashSuffix(std::string_view text) { return encodeUtf8(strippedWide(text)); }

std::string normalizeImportLabel(std::string_view label) {
  std::u32string text;
  for (char32_t c : strippedWide(label)) {
    // Apostrophes are removed, not replaced, so "Men's" and "Mens" give the same token.
    if (isApostrophe(c) || c == U'\'') continue;
    text.push_back(toLower(c));
  }
  std::vector<std::string> tokens;
  for (size_t at = 0; at < text.size();) {
    if (isLetter(text[at])) {
      size_t end = at;
      while (end < text.size() && isLetter(text[end])) ++end;
      tokens.push_back(encodeUtf8(std::u32string_view(text).substr(at, end - at)));
      at = end;
    } else if (isDigit(text[at])) {
      const size_t length = numberLength(text, at);
      tokens.push_back(
          withoutZeroDecimals(encodeUtf8(std::u32string_view(text).substr(at, length))));
      at += length;
    } else {
      ++at;
    }
  }
  // A label with both "b" and "i" tokens is taken as beginner/intermediate: both are removed
  // before abbreviations are expanded and the full words are added after, so the table cannot
  // rewrite them.
  const bool beginnerIntermediate = std::find(tokens.begin(), tokens.end(), "b") != tokens.end() &&
                                    std::find(tokens.begin(), tokens.end(), "i") != tokens.end();
  if (beginnerIntermediate) {
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(),
                                [](const std::string& t) { return t == "b" || t == "i"; }),
                 tokens.end());
  }
  for (auto& token : tokens) {
    for (const auto& abbreviation : words::kLabelAbbreviations) {
      if (token == abbreviation.token) {
        token = std::string(abbreviation.becomes);
        break;
      }
    }
  }
  if (beginnerIntermediate) {
    tokens.push_back("beginner");
    tokens.push_back("intermediate");
  }
  // Sorting makes word order irrelevant and puts number tokens before letter tokens; e.g. "Mixed
  // 4.0 – Sat" gives tokens mixed and 4 and, if no abbreviation changes them, "4 mixed".
  std::sort(tokens.begin(), tokens.end());
  std::string form;
  for (const auto& token : tokens) {
    if (!form.empty()) form.push_back(' ');
    form += token;
  }
  return form;
}

std::string teamKey(std::string_view name) {
  std::u32string lowered = plainWide(name);
  for (char32_t& c : lowered) c = toLower(c);
  // Every run of characters other than letters and digits becomes one space, e.g. "Ann Lee /
  // Bo-Park" gives "ann lee bo park".
  return encodeUtf8(collapse(lowered, [](char32_t c) { return !isLetter(c) && !isDigit(c); }));
}

std::string canonicalDivisionName(std::string_view label) {
  const std::u32string name = strippedWide(label);
  const std::string form = normalizeImportLabel(label);
  if (form == "beginner") return "Beginner";
  if (form == "beginner intermediate") return "Beginner/Intermediate";
  // The number is the first one in the stripped label, kept as written; only the Mixed form adds
  // ".0" to a whole number.
  std::string number;
  for (size_t at = 0; at < name.size(); ++at) {
    if (isDigit(name[at])) {
      number = encodeUtf8(name.substr(at, numberLength(name, at)));
      break;
    }
  }
  if (!number.empty()) {
    if (endsWith(form, " men")) return "Men's " + number;
    if (endsWith(form, " women")) return "Women's " + number;
    if (endsWith(form, " mixed")) {
      // When the form ends in " mixed", a label numbered 4 gives "Mixed 4.0" and one numbered 3.5
      // gives "Mixed 3.5".
      return "Mixed " + number + (number.find('.') == std::string::npos ? ".0" : "");
    }
  }
  // Labels matching no rule come back without their dash suffix.
  return encodeUtf8(name);
}

}  // namespace courtlark::import
