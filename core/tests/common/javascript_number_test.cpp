// Numbers and documents written as JavaScript writes them, checked against
// Node itself: the same doubles and documents go through JSON.stringify, and
// the bytes must agree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/javascript_number.hpp"
#include "common/json.hpp"
#include "common/json_text.hpp"

namespace courtlark {
namespace {

// Every double as text that reads back to exactly that double, in C++ and
// in JavaScript alike.
std::string exactText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string runCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  char buffer[4096];
  size_t read = 0;
  while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
  pclose(pipe);
  return output;
}

bool nodeIsPresent() { return runCommand("node -e 'process.stdout.write(\"yes\")' 2>/dev/null") == "yes"; }

// Hands `input` to a Node script as a file; gives what the script writes.
// Each test runs in a process of its own, and CTest runs two at once: the
// files are kept apart by the process id.
std::string runNode(const std::string& script, const std::string& input) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("courtlark-number-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto scriptPath = folder / "script.js";
  const auto inputPath = folder / "input.json";
  std::ofstream(scriptPath) << script;
  std::ofstream(inputPath, std::ios::binary) << input;
  return runCommand("node '" + scriptPath.string() + "' '" + inputPath.string() + "'");
}

// Each number, given as exact text, as JSON.stringify writes it.
std::vector<std::string> javascriptTexts(const std::vector<double>& values) {
  Json texts = Json::array();
  for (double value : values) texts.push_back(exactText(value));
  const std::string output = runNode(
      "const texts = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));\n"
      "process.stdout.write(JSON.stringify(texts.map((t) => JSON.stringify(Number(t)))));\n",
      texts.dump());
  const auto parsed = parseJsonText(output);
  if (!parsed || !parsed->is_array()) return {};
  return parsed->get<std::vector<std::string>>();
}

// The awkward doubles: whole ones held as doubles, signed zeros, sums that
// do not land on a short decimal, the extremes, both sides of the switches
// to exponent form at 1e21 and 1e-7, halves, and powers of two, whose lower
// neighbour is nearer than the upper one.
std::vector<double> awkwardDoubles() {
  std::vector<double> values = {
      13.0, -13.0, 0.0, -0.0, 1.0, 0.5, -0.5, 2.5, 0.1, 0.1 + 0.2, 1.0 / 3.0, -2.0 / 3.0,
      5e-324, -5e-324, 2.2250738585072014e-308, 2.2250738585072009e-308,
      1.7976931348623157e308, -1.7976931348623157e308, 1e21, 1e21 - 65536.0 * 2, 9.999999999999999e20,
      1e-7, 1.5e-7, 9.999999999999999e-8, 1e-6, 0.000001234, 123456789012345680000.0,
      -123456789012345680000.0, 1e16, 1e17, 9007199254740992.0, 9007199254740993.0,
      9007199254740991.0, 4503599627370497.0, 123456789012.5, 1.25e-5, 100.0, 1e100,
      1.2345678901234567e-300, 0.30000000000000004, 13.5, 0.125, 8.5, 2.675, 1.005,
      5e-7, 5e-8, 4.35, 0.07, 1e22, 1e23, 1.7e308, std::ldexp(1.0, 100), std::ldexp(1.0, -100),
      std::ldexp(1.0, 1023), std::ldexp(1.0, -1022), std::ldexp(1.0, -1074), std::ldexp(1.0, 60),
      std::ldexp(1.0, 70), std::ldexp(1.0, -60),
  };
  // Every power of two in range, and a fixed sweep of bit patterns.
  for (int e = -1074; e <= 1023; e += 7) values.push_back(std::ldexp(1.0, e));
  std::mt19937_64 bits(20251214);
  for (int i = 0; i < 3000; ++i) {
    const uint64_t pattern = bits();
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isfinite(value)) values.push_back(value);
    values.push_back(static_cast<double>(static_cast<int64_t>(pattern % 100000)) / 64.0);
  }
  return values;
}

class WrittenAsJavaScript : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!nodeIsPresent()) GTEST_SKIP() << "node is not installed";
  }
};

TEST_F(WrittenAsJavaScript, EveryNumberWriterAgreesWithJsonStringify) {
  const std::vector<double> values = awkwardDoubles();
  const std::vector<std::string> expected = javascriptTexts(values);
  ASSERT_EQ(expected.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const double value = values[i];
    EXPECT_EQ(NumberText(value).view(), expected[i]) << exactText(value);
    EXPECT_EQ(dumpCompact(Json(value)), expected[i]) << exactText(value);
    TextBuffer out;
    JsonTextWriter(out).number(value);
    EXPECT_EQ(out.view(), expected[i]) << exactText(value);
  }
}

// A document with every kind of value, strings needing escapes among them:
// its compact and indented texts must be those JSON.stringify gives.
// (Integers beyond 2^53 are left out: they are kept exactly as read, where
// JavaScript would round them; see WrittenBack.)
TEST_F(WrittenAsJavaScript, DocumentsAreWrittenAsJsonStringifyWritesThem) {
  const std::vector<Json> documents = {
      Json::parse(R"({"gameMinutes":13.0,"minimumRestMinutes":0.5,"scores":[11,9,-0.0],
                      "empty":{},"none":[],"nested":[[],[{}],{"a":[1.0e21,1e-7]}],
                      "flags":[true,false,null],"small":-42})"),
      Json::parse(R"({"quote \"q\"":"tab\there\nline\u0001\u001f\\ \u007f é 李 🏓",
                      "slash":"a/b","":""})"),
      Json::array(),
      Json::object(),
      Json(2.5),
      Json("plain"),
  };
  Json texts = Json::array();
  for (const Json& document : documents) texts.push_back(dumpCompact(document));
  const std::string output = runNode(
      "const texts = JSON.parse(require('fs').readFileSync(process.argv[2], 'utf8'));\n"
      "const values = texts.map((t) => JSON.parse(t));\n"
      "process.stdout.write(JSON.stringify(values.map((v) =>\n"
      "  [JSON.stringify(v), JSON.stringify(v, null, 2)])));\n",
      dumpCompact(texts));
  const auto written = parseJsonText(output);
  ASSERT_TRUE(written && written->size() == documents.size()) << output;
  for (size_t i = 0; i < documents.size(); ++i) {
    EXPECT_EQ(dumpCompact(documents[i]), (*written)[i][0].get<std::string>());
    EXPECT_EQ(dumpPretty(documents[i]), (*written)[i][1].get<std::string>());
  }
}

// A document read and written back changes only where JavaScript writes a
// number more shortly; integers stay exactly as read, even beyond 2^53.
TEST(WrittenBack, OnlyTheNumberFormChanges) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"a":13.0,"b":13})", R"({"a":13,"b":13})"},
      {R"([1E2,1.50,-0.0,0.0])", R"([100,1.5,0,0])"},
      {R"([1e21,1.5e300,2e-7,0.0000001])", R"([1e+21,1.5e+300,2e-7,1e-7])"},
      {R"([9007199254740993,12345678901234567890,-9223372036854775808])",
       R"([9007199254740993,12345678901234567890,-9223372036854775808])"},
      {R"({"z":1,"a":{"y":[2.25,"x"]}})", R"({"z":1,"a":{"y":[2.25,"x"]}})"},
  };
  for (const auto& [text, written] : cases) {
    const auto value = parseJsonText(text);
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(dumpCompact(*value), written) << text;
    EXPECT_EQ(dumpCompact(*parseJsonText(dumpCompact(*value))), written) << text;
  }
}

// JSON has no form for them: written as null, as JSON.stringify does, and
// never as a bare word another reader would refuse.
TEST(WrittenBack, NonFiniteNumbersBecomeNull) {
  for (double value : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(dumpCompact(Json::array({value})), "[null]");
    TextBuffer out;
    JsonTextWriter(out).number(value);
    EXPECT_EQ(out.view(), "null");
  }
}

}  // namespace
}  // namespace courtlark
