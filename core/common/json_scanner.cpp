/*
 * Reads JSON text by recursive descent, with a cursor at_ over a string_view and a sticky failed_
 * flag. position() skips white space before every token, so callers call take, next, takeKey and
 * value in the order the grammar expects. Any error sets failed_, and from then on every call
 * answers false. value dispatches on the first byte of a token. Strings copy unescaped runs in one
 * append, and numbers are built exactly from their digits when that is possible, otherwise by
 * strtod.
 */
#include "common/json_scanner.hpp"

#include <cmath>
#include <cstdlib>

#include "common/byte_scan.hpp"
#include "common/json.hpp"
#include "common/utf8.hpp"

namespace courtlark {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whole numbers of at most this many digits fit an int64 without overflow.
constexpr size_t kExactIntegerDigits = 18;

// Decimal digits and powers of ten that a double holds exactly.
constexpr size_t kExactDecimalDigits = 15;
// 1e22 is 2^22 times 5^22, and 5^22 is about 2.4e15, below 2^53, so 1e22 is held exactly while
// 1e23 is not.
constexpr int kExactPowerOfTen = 22;
// Exponents are read into an int up to this; longer ones go to strtod.
constexpr int kLargestReadExponent = 100000;
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

size_t JsonScanner::position() {
  while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
  return at_;
}

bool JsonScanner::take(char c) {
  // position() has already moved at_ past white space, so text_[at_] is the next token's first
  // byte.
  if (failed_ || position() >= text_.size() || text_[at_] != c) return fail();
  ++at_;
  return true;
}

bool JsonScanner::next(char c) {
  return !failed_ && position() < text_.size() && text_[at_] == c;
}

bool JsonScanner::takeKey(std::string_view name) {
  if (failed_) return false;
  const size_t start = position();
  // close is the index of the closing quote. Requiring it below the size keeps both index reads in
  // range.
  const size_t close = start + 1 + name.size();
  if (close >= text_.size() || text_[start] != '"' || text_[close] != '"') return false;
  // A loop rather than memcmp: names are short and the call costs more.
  for (size_t i = 0; i < name.size(); ++i) {
    if (text_[start + 1 + i] != name[i]) return false;
  }
  at_ = close + 1;
  if (next(':')) {
    ++at_;
    return true;
  }
  // Without a colon the cursor goes back to the start and failed_ stays clear, so the caller can
  // try another name.
  at_ = start;
  return false;
}

bool JsonScanner::atEnd() { return !failed_ && position() == text_.size(); }

bool JsonScanner::hex4(unsigned& out) {
  if (at_ + 4 > text_.size()) return fail();
  out = 0;
  for (int k = 0; k < 4; ++k) {
    const char c = text_[at_++];
    // Shifts before adding each digit: "00e9" gives 0xE9, that is 233.
    out <<= 4;
    if (isDigit(c)) {
      out |= static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      out |= static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      out |= static_cast<unsigned>(c - 'A' + 10);
    } else {
      return fail();
    }
  }
  return true;
}

bool JsonScanner::string(std::string& out) {
  if (!take('"')) return false;
  out.clear();
  bool wide = false;
  // Start of the raw bytes not yet copied. Each escape flushes this run and appends its decoded
  // form, so plain text is copied in whole runs.
  size_t runStart = at_;
  while (true) {
    at_ = plainJsonStringPrefix(text_, at_);
    if (at_ >= text_.size()) return fail();
    // Whatever byte the prefix scan stops at is handled here: a quote ends the string, control
    // bytes fail, and other bytes are stepped over.
    const auto c = static_cast<unsigned char>(text_[at_]);
    if (c == '"') break;
    if (c < 0x20) return fail();
    // Only raw bytes of 0x80 and above call for the UTF-8 check at the end.
    if (c >= 0x80) wide = true;
    if (c != '\\') {
      ++at_;
      continue;
    }
    out.append(text_.data() + runStart, at_ - runStart);
    ++at_;
    if (at_ >= text_.size()) return fail();
    const char escape = text_[at_++];
    switch (escape) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        unsigned unit = 0;
        if (!hex4(unit)) return false;
        char32_t codePoint = unit;
        // A low surrogate with no high one before it is refused.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return fail();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
          unsigned low = 0;
          if (at_ + 2 > text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u') return fail();
          at_ += 2;
          if (!hex4(low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return fail();
          codePoint = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, codePoint);
        break;
      }
      default:
        return fail();
    }
    runStart = at_;
  }
  out.append(text_.data() + runStart, at_ - runStart);
  ++at_;  // the closing quote
  // Checks the decoded text, so raw bytes and the runs between escapes are judged together.
  if (wide && !isValidUtf8(out)) return fail();
  return true;
}

bool JsonScanner::number(double& out) {
  if (failed_) return false;
  const size_t start = position();
  size_t i = start;
  const bool negative = i < text_.size() && text_[i] == '-';
  if (negative) ++i;
  const size_t digitsStart = i;
  // A leading zero ends the integer part, so "012" stops after the 0 and the 1 then fails as an
  // unexpected token.
  if (i < text_.size() && text_[i] == '0') {
    ++i;
  } else {
    while (i < text_.size() && isDigit(text_[i])) ++i;
  }
  const size_t integerEnd = i;
  // A lone "-", or a sign followed by no digit, is not a number.
  if (integerEnd == digitsStart) return fail();
  size_t fractionStart = i;
  size_t fractionEnd = i;
  if (i < text_.size() && text_[i] == '.') {
    fractionStart = ++i;
    while (i < text_.size() && isDigit(text_[i])) ++i;
    fractionEnd = i;
    // "1." has no fraction digits and fails.
    if (fractionEnd == fractionStart) return fail();
  }
  bool hasExponent = false;
  int exponent = 0;
  bool exponentClipped = false;
  if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
    hasExponent = true;
    ++i;
    bool exponentNegative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) exponentNegative = text_[i++] == '-';
    const size_t exponentStart = i;
    while (i < text_.size() && isDigit(text_[i])) {
      // Once the value reaches 100000, further digits only mark the exponent as clipped:
      // "1e1000000" clips its seventh digit.
      if (exponent < kLargestReadExponent) {
        exponent = exponent * 10 + (text_[i] - '0');
      } else {
        exponentClipped = true;  // strtod reads it whole
      }
      ++i;
    }
    if (i == exponentStart) return fail();
    if (exponentNegative) exponent = -exponent;
  }
  at_ = i;
  const bool whole = fractionEnd == fractionStart && !hasExponent;
  if (whole) {
    // Longer integers fail instead of overflowing, and the general reader reads them.
    if (integerEnd - digitsStart > kExactIntegerDigits) return fail();
    int64_t value = 0;
    for (size_t k = digitsStart; k < integerEnd; ++k) value = value * 10 + (text_[k] - '0');
    // An integer token is an integer in the general reader too, so "-0" is 0.
    out = static_cast<double>(negative ? -value : value);
    return true;
  }
  // Up to 15 significant digits and a power of ten up to 22 are both exact
  // doubles, so one multiplication or division rounds correctly and gives
  // what strtod gives, without its long-double arithmetic (slow in
  // WebAssembly). Other forms go to strtod.
  int64_t mantissa = 0;
  size_t significant = 0;
  bool leading = true;
  for (size_t k = digitsStart; k < fractionEnd; ++k) {
    // This index is the point only when there is a fraction; without one, fractionEnd equals
    // integerEnd and the loop ends before reaching it.
    if (k == integerEnd) continue;  // the point
    const int digit = text_[k] - '0';
    // Leading zeros are not significant: "0.00125" gives mantissa 125 with 3 significant digits.
    if (leading && digit == 0) continue;
    leading = false;
    mantissa = mantissa * 10 + digit;
    // Stops at the 16th digit, which sends the number to strtod and keeps the mantissa within
    // int64.
    if (++significant > kExactDecimalDigits) break;
  }
  // For example "0.00125" has scale 0 - 5 = -5, giving 125 / 1e5. "1.5e3" has scale 3 - 1 = 2,
  // giving 15 * 100 = 1500.
  const int scale = exponent - static_cast<int>(fractionEnd - fractionStart);
  if (!exponentClipped && significant <= kExactDecimalDigits && scale >= -kExactPowerOfTen &&
      scale <= kExactPowerOfTen) {
    double value = static_cast<double>(mantissa);
    value = scale < 0 ? value / kPowersOfTen[-scale] : value * kPowersOfTen[scale];
    out = negative ? -value : value;
    return true;
  }
  // Copied because strtod needs a terminated string and the view has none.
  const std::string token(text_.substr(start, i - start));
  out = std::strtod(token.c_str(), nullptr);
  // Overflow such as "1e400" fails. A value too small for a double still reads, as zero.
  if (!std::isfinite(out)) return fail();
  return true;
}

bool JsonScanner::literal(std::string_view word) {
  // substr is cut at the text's end, so a truncated literal such as "tru" compares unequal.
  if (failed_ || text_.substr(position(), word.size()) != word) return fail();
  at_ += word.size();
  return true;
}

bool JsonScanner::boolean(bool& out) {
  // A token that does not start with 't' is tried as "false" and fails unless it is exactly that.
  if (next('t')) {
    out = true;
    return literal("true");
  }
  out = false;
  return literal("false");
}

bool JsonScanner::value(Json& out, int level) {
  if (failed_ || position() >= text_.size()) return fail();
  switch (text_[at_]) {
    case '"': {
      std::string text;
      if (!string(text)) return false;
      // Moves the decoded string in without another copy.
      out = std::move(text);
      return true;
    }
    case 't':
      out = true;
      return literal("true");
    case 'f':
      out = false;
      return literal("false");
    case 'n':
      out = nullptr;
      return literal("null");
    case '[':
      if (level > kMaxJsonDepth) return fail();
      ++at_;
      out = Json::array();
      if (next(']')) return take(']');
      do {
        Json element;
        if (!value(element, level + 1)) return false;
        out.push_back(std::move(element));
      } while (next(',') && take(','));
      return take(']');
    case '{': {
      if (level > kMaxJsonDepth) return fail();
      ++at_;
      out = Json::object();
      if (next('}')) return take('}');
      std::string key;
      do {
        if (!string(key) || !take(':')) return false;
        // The key is added with a null placeholder that the member's value is then read straight
        // into.
        const auto [member, added] = out.emplace(key, nullptr);
        if (!added) return fail();  // repeated: left to the general reader
        if (!value(*member, level + 1)) return false;
      } while (next(',') && take(','));
      return take('}');
    }
    default: {
      const size_t start = position();
      double number = 0;
      if (!this->number(number)) return false;
      const std::string_view token = text_.substr(start, at_ - start);
      // A token with a point or an exponent stays a double even when whole, so "1.0" is not an
      // integer.
      if (token.find_first_of(".eE") != std::string_view::npos) {
        out = number;
        return true;
      }
      // An integer token: signed when negative, unsigned otherwise, exact.
      int64_t integer = 0;
      // number() has already refused more than 18 digits, so this rebuild cannot overflow.
      for (const char c : token) {
        if (c != '-') integer = integer * 10 + (c - '0');
      }
      if (token[0] == '-') {
        out = -integer;
      } else {
        // Non-negative integers become unsigned and negative ones signed, the same split
        // nlohmann/json makes; "-0" becomes signed 0.
        out = static_cast<uint64_t>(integer);
      }
      return true;
    }
  }
}

}  // namespace courtlark
