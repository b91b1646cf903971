/*
 * Reads JSON text into Json values and writes it back as text. parseJsonText first runs
 * JsonScanner over the whole text at level 1 and keeps its value only if the scan succeeds and
 * reaches the end. Otherwise parseJsonTextGenerally checks nesting with a bracket count and then
 * lets nlohmann/json parse without exceptions. dumpCompact and dumpPretty write through writeJson
 * into a TextBuffer and move the text out. displayValue renders a value the way String() does, for
 * quoting in messages.
 */
#include "common/json.hpp"

#include "common/javascript_number.hpp"
#include "common/json_scanner.hpp"
#include "common/json_text.hpp"

#include <cmath>
#include <cstdlib>

namespace courtlark {

namespace {

// Deepest nesting of arrays and objects in the text, strings skipped.
int maxNesting(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped byte, so the quote in a\" does not end the string and a bracket after
        // it is not counted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Depth is not clamped. Unbalanced text still goes on to the parser, which decides whether
      // it is valid.
      --depth;
    }
  }
  return deepest;
}

// String(value): NaN and the infinities by name, as no document holds them.
std::string displayNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return std::string(NumberText(value).view());
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text) {
  // The fast reader takes the common forms, and gives for them what the
  // general reader gives; everything else is read the general way.
  JsonScanner scanner(text);
  Json value;
  // A value followed by anything but white space, such as "1 2", is not taken from the scanner but
  // read again the general way.
  if (scanner.value(value, 1) && scanner.atEnd()) return value;
  return parseJsonTextGenerally(text);
}

std::optional<Json> parseJsonTextGenerally(std::string_view text) {
  // Runs before parsing, so deeply nested text never reaches the recursive parser. For example
  // "[[1]]" counts 2, and 129 nested openings are refused.
  if (maxNesting(text) > kMaxJsonDepth) return std::nullopt;
  // With exceptions off, invalid text yields a discarded value instead of a throw.
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string dumpCompact(const Json& value) {
  TextBuffer out;
  writeJson(out, value);
  return out.take();
}

std::string dumpPretty(const Json& value) {
  TextBuffer out;
  writeJson(out, value, kPrettyJsonIndent);
  return out.take();
}

std::string displayValue(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get_ref<const std::string&>();
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
      return std::to_string(value.get<int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(value.get<uint64_t>());
    case Json::value_t::number_float:
      return displayNumber(value.get<double>());
    case Json::value_t::array: {
      std::string out;
      for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ",";
        // Nulls are left empty, as Array.prototype.join writes them: [1,null,2] gives "1,,2".
        if (!value[i].is_null()) out += displayValue(value[i]);
      }
      return out;
    }
    case Json::value_t::object:
      return "[object Object]";
    default:
      return "undefined";
  }
}

bool isWholeNumber(const Json& value) {
  if (value.is_number_integer()) return true;
  if (!value.is_number_float()) return false;
  const double d = value.get<double>();
  // Infinity equals its own floor, so without the finite check it would count as whole.
  return std::isfinite(d) && std::floor(d) == d;
}

}  // namespace courtlark
