#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "common/json_scanner.hpp"
#include "common/utf8.hpp"

namespace courtlark {
namespace {

// The text as nlohmann reads it: what parseJsonText gave before it had a
// fast path, and what that path must still give.
std::optional<Json> nlohmannRead(const std::string& text) {
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// The same value down to the type of every number and the sign of zeros.
bool identical(const Json& a, const Json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
      if (i.key() != j.key() || !identical(*i, *j)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    for (size_t k = 0; k < a.size(); ++k) {
      if (!identical(a[k], b[k])) return false;
    }
    return true;
  }
  if (a.is_number_float()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  return a == b;
}

// parseJsonText gives nlohmann's value, whichever path it took.
void expectParsedAsNlohmannDoes(const std::string& text) {
  const std::optional<Json> expected = nlohmannRead(text);
  const std::optional<Json> parsed = parseJsonText(text);
  ASSERT_EQ(parsed.has_value(), expected.has_value()) << text.substr(0, 80);
  if (parsed) EXPECT_TRUE(identical(*parsed, *expected)) << text.substr(0, 80);
}

std::string nestedArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string nestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"a\":";
  text += "0";
  return text + std::string(depth, '}');
}

// Reading recurses once a container, so hostile nesting must stop it at the
// limit parseJsonText keeps, and before the stack runs out.
TEST(JsonScannerValue, NestsExactlyAsDeepAsParseJsonText) {
  for (const auto& nested : {nestedArrays, nestedObjects}) {
    for (const int depth : {1, kMaxJsonDepth, kMaxJsonDepth + 1, 100000}) {
      const std::string text = nested(depth);
      JsonScanner scanner(text);
      Json value;
      const bool read = scanner.value(value, 1) && scanner.atEnd();
      EXPECT_EQ(read, depth <= kMaxJsonDepth) << depth;
      EXPECT_EQ(parseJsonText(text).has_value(), depth <= kMaxJsonDepth) << depth;
      if (read) EXPECT_TRUE(identical(value, *nlohmannRead(text))) << depth;
    }
  }
}

TEST(JsonScannerValue, ReadsTheCommonFormsAsNlohmannDoesAndStopsAfterThem) {
  struct Case {
    std::string text;
    bool read;  // whether the scanner takes it rather than leaving it to nlohmann
  };
  const std::vector<Case> cases = {
      {"[1,-1,0,-0,1.0,-0.0,2.5e3,1E-2,true,false,null,\"\"]", true},
      {"{ \"b\" : [ ] , \"a\" : { } , \"\\u00e9\\/\" : \"]}\\\"\" }", true},
      {"[123456789012345678,-123456789012345678]", true},
      {"\"\\ud83c\\udfd3 \\u0000 \\b\\f\\n\\r\\t\"", true},
      // nlohmann takes these; the scanner leaves them to it.
      {"1234567890123456789", false},
      {"-9223372036854775809", false},
      {"{\"a\":1,\"a\":2}", false},
      {"\xEF\xBB\xBF[1]", false},
      // Not JSON.
      {"1e400", false},
      {"[1,]", false},
      {"{\"a\"}", false},
      {"{\"a\":1,}", false},
      {"{1:2}", false},
      {"[01]", false},
      {"-", false},
      {".5", false},
      {"1.", false},
      {"1e", false},
      {"+1", false},
      {"tru", false},
      {"nul", false},
      {"\"\x01\"", false},
      {"\"\\ud800\"", false},
      {"\"\\udc00\"", false},
      {"[1,\f2]", false},
      {"\v1", false},
      {"\"\\udc00\\ud800\"", false},
      {"\"\\x\"", false},
      {"\"\xc3\"", false},
      {"\"\xed\xa0\x80\"", false},
      {"[", false},
      {"", false},
  };
  for (const auto& c : cases) {
    expectParsedAsNlohmannDoes(c.text);
    // The value followed by more text: the scanner must stop right after it.
    const std::string text = c.text + " ,7";
    JsonScanner scanner(text);
    Json value;
    EXPECT_EQ(scanner.value(value, 1), c.read) << c.text;
    if (!c.read) continue;
    ASSERT_TRUE(nlohmannRead(c.text)) << c.text;
    EXPECT_TRUE(identical(value, *nlohmannRead(c.text))) << c.text;
    double seven = 0;
    EXPECT_TRUE(scanner.take(',') && scanner.number(seven) && scanner.atEnd()) << c.text;
    EXPECT_EQ(seven, 7);
  }
}

class Lcg {
 public:
  explicit Lcg(uint64_t seed) : state_(seed) {}
  size_t below(size_t bound) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<size_t>((state_ >> 33) % bound);
  }
  char digit() { return static_cast<char>('0' + below(10)); }

 private:
  uint64_t state_;
};

// A JSON number token: a sign, a whole part, perhaps a fraction (sometimes
// with a long run of leading zeros) and perhaps an exponent.
std::string numberToken(Lcg& random) {
  std::string token = random.below(3) == 0 ? "-" : "";
  if (random.below(4) == 0) {
    token += '0';
  } else {
    token += static_cast<char>('1' + random.below(9));
    for (size_t n = random.below(20); n > 0; --n) token += random.digit();
  }
  if (random.below(3) != 0) {
    token += '.';
    if (random.below(3) == 0) token.append(random.below(30), '0');
    for (size_t n = 1 + random.below(20); n > 0; --n) token += random.digit();
  }
  if (random.below(2) == 0) {
    token += random.below(2) == 0 ? 'e' : 'E';
    const size_t sign = random.below(3);
    if (sign > 0) token += sign == 1 ? '+' : '-';
    token += std::to_string(random.below(random.below(4) == 0 ? 400 : 30));
  }
  return token;
}

// A number the scanner reads is the double nlohmann (strtod) reads, bit for
// bit, whether it took the exact shortcut or strtod; and parseJsonText gives
// nlohmann's value with its number type.
void expectNumberAsNlohmannReadsIt(const std::string& token) {
  SCOPED_TRACE(token.size() < 80 ? token : token.substr(0, 40) + "…" + token.substr(token.size() - 20));
  expectParsedAsNlohmannDoes(token);
  const std::optional<Json> expected = nlohmannRead(token);
  JsonScanner scanner(token);
  double read = 0;
  if (!scanner.number(read) || !scanner.atEnd()) return;
  ASSERT_TRUE(expected);
  const double value = expected->get<double>();
  EXPECT_EQ(std::memcmp(&read, &value, sizeof read), 0) << read << " for " << value;
}

TEST(JsonScannerNumber, ReadsEveryNumberAsNlohmannDoes) {
  const std::vector<std::string> edges = {
      "0", "-0", "0.0", "-0.0", "0e5", "-0E-5", "1", "13", "13.0", "13.5", "0.1", "1e-7", "1e21",
      "1e22", "1e23", "2e22", "1.5e-22", "1e-23", "9007199254740993", "9007199254740993.0",
      "123456789012345678", "-123456789012345678", "123456789012345.6", "123456789012345e-22",
      "123456789012345e22", "123456789012345e23", "1234567890123456e22", "0.000000000000000000001",
      "0.0000000000000000000000001", "1.7976931348623157e308", "1.7976931348623159e308",
      "4.9e-324", "2.4703282292062327e-324", "2.4703282292062328e-324", "1e-400", "1e400",
      "1e0000000000000000000001", "0e99999999", "100000000000000000000000.5",
      "0.1000000000000000055511151231257827021181583404541015625",
      // A fraction long enough that only a correctly kept exponent places the value: the
      // true value is 10^1800005, which overflows.
      "0." + std::string(199999, '0') + "1e2000005",
      "0." + std::string(199999, '0') + "1e199999",
  };
  for (const std::string& token : edges) expectNumberAsNlohmannReadsIt(token);

  Lcg random(0x5C4E);
  int read = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string token = numberToken(random);
    expectNumberAsNlohmannReadsIt(token);
    JsonScanner scanner(token);
    double ignored = 0;
    if (scanner.number(ignored)) ++read;
  }
  EXPECT_GT(read, 10000);  // most tokens are the scanner's own to read
}

// Strings are scanned eight bytes at a time: a byte that ends or breaks the
// plain run must be seen at every offset within a word.
TEST(JsonScannerString, SeesEveryByteThatEndsAPlainRun) {
  const std::vector<std::string> breaks = {"\\\"", "\\\\", "\\n", "\\u00e9", "\xc3\xa9", "\x7f",
                                           std::string(1, '\0'), "\x1f", "\x80", "\xff"};
  for (size_t before = 0; before < 18; ++before) {
    const std::string run(before, 'x');
    for (const std::string& bytes : breaks) {
      const std::string token = "\"" + run + bytes + "yyyyyyyyy\"";
      const std::optional<Json> expected = nlohmannRead(token);
      JsonScanner scanner(token);
      std::string read;
      ASSERT_EQ(scanner.string(read), expected.has_value()) << testing::PrintToString(token);
      if (expected) {
        EXPECT_EQ(read, expected->get<std::string>()) << testing::PrintToString(token);
        EXPECT_TRUE(scanner.atEnd()) << testing::PrintToString(token);
      }
    }
    // The closing quote itself, followed by more text.
    const std::string text = "\"" + run + "\",\"tail\"";
    JsonScanner scanner(text);
    std::string read;
    EXPECT_TRUE(scanner.string(read) && scanner.take(',')) << before;
    EXPECT_EQ(read, run);
  }
}

// takeKey takes only the plain spelling of exactly that name followed by a
// colon; anything else is left whole for string() to read.
TEST(JsonScannerTakeKey, TakesOnlyThePlainKeyAndOtherwiseLeavesTheText) {
  struct Case {
    std::string text;
    std::string name;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"\"id\":1", "id", true},
      {" \n\"id\" :\t1", "id", true},
      {"\"\":1", "", true},
      {"\"idx\":1", "id", false},       // a longer name
      {"\"i\":1", "id", false},         // a shorter one
      {"\"ie\":1", "id", false},        // the same length
      {"\"\\u0069d\":1", "id", false},  // the same name, escaped
      {"\"id\",1", "id", false},        // no colon
      {"\"id\"", "id", false},          // the text ends
      {"\"id", "id", false},
      {"id:1", "id", false},
  };
  for (const Case& c : cases) {
    JsonScanner scanner(c.text);
    const size_t start = scanner.position();
    EXPECT_EQ(scanner.takeKey(c.name), c.taken) << c.text;
    EXPECT_FALSE(scanner.failed()) << c.text;
    if (c.taken) {
      double value = 0;
      EXPECT_TRUE(scanner.number(value) && scanner.atEnd()) << c.text;
    } else {
      EXPECT_EQ(scanner.position(), start) << c.text;
    }
  }
}

// Whether nlohmann writes the text without replacing anything.
bool writesUnchanged(const std::string& text) {
  try {
    Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

// One- and two-byte sequences in full, and three- and four-byte ones from
// every lead byte past U+07FF with the bytes at the edges of each range.
std::vector<std::string> byteSequences() {
  std::vector<std::string> out;
  for (int a = 0; a < 256; ++a) {
    out.push_back(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) out.push_back({static_cast<char>(a), static_cast<char>(b)});
  }
  const int edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
  for (int lead = 0xE0; lead <= 0xFF; ++lead) {
    for (const int b : edges) {
      for (const int c : edges) {
        const std::string three = {static_cast<char>(lead), static_cast<char>(b),
                                   static_cast<char>(c)};
        out.push_back(three);
        for (const int d : edges) out.push_back(three + static_cast<char>(d));
      }
    }
  }
  return out;
}

// The scanner and the text writer decide UTF-8 with isValidUtf8 and trust
// that nlohmann decides it the same way when it reads and when it writes.
TEST(IsValidUtf8, AgreesWithNlohmannsReaderAndWriter) {
  for (const std::string& bytes : byteSequences()) {
    const bool valid = isValidUtf8(bytes);
    ASSERT_EQ(valid, writesUnchanged(bytes)) << testing::PrintToString(bytes);
    bool plain = true;
    for (const char c : bytes) {
      if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') plain = false;
    }
    if (!plain) continue;
    // Padded so that the eight-byte scan of plain runs meets the bytes both
    // at the start of a word and straddling two.
    for (const std::string& pad : {std::string(), std::string(6, 'x')}) {
      const std::string token = "\"" + pad + bytes + pad + "\"";
      ASSERT_EQ(valid, nlohmannRead(token).has_value()) << testing::PrintToString(bytes);
      JsonScanner scanner(token);
      std::string read;
      ASSERT_EQ(valid, scanner.string(read)) << testing::PrintToString(bytes);
      if (valid) EXPECT_EQ(read, pad + bytes + pad);
    }
  }
}

}  // namespace
}  // namespace courtlark
