#include "common/json.hpp"

#include "common/json_scanner.hpp"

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
      --depth;
    }
  }
  return deepest;
}

// Shortest round-trip digits of a finite double, as JavaScript prints them:
// plain decimals from 1e-7 up to 1e21, exponent form outside.
std::string javascriptNumber(double value) {
  if (value == 0) return "0";
  if (std::floor(value) == value && std::fabs(value) < 1e21) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  // nlohmann prints the shortest digits that read back; take them apart.
  std::string text = Json(value).dump();
  std::string sign;
  if (text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  int exponent = 0;
  if (const auto e = text.find_first_of("eE"); e != std::string::npos) {
    exponent = std::atoi(text.c_str() + e + 1);
    text.erase(e);
  }
  std::string digits;
  int pointAt = -1;
  for (char c : text) {
    if (c == '.') {
      pointAt = static_cast<int>(digits.size());
    } else {
      digits += c;
    }
  }
  if (pointAt < 0) pointAt = static_cast<int>(digits.size());
  // Strip leading zeros, moving the point with them.
  while (digits.size() > 1 && digits[0] == '0') {
    digits.erase(0, 1);
    --pointAt;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = pointAt + exponent;  // value = 0.digits × 10^n
  const int k = static_cast<int>(digits.size());
  std::string out;
  if (k <= n && n <= 21) {
    out = digits + std::string(n - k, '0');
  } else if (0 < n && n <= 21) {
    out = digits.substr(0, n) + "." + digits.substr(n);
  } else if (-6 < n && n <= 0) {
    out = "0." + std::string(-n, '0') + digits;
  } else {
    const int e = n - 1;
    out = digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    out += (e >= 0 ? "e+" : "e-") + std::to_string(std::abs(e));
  }
  return sign + out;
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text) {
  // The fast reader takes the common forms, and gives for them what the
  // general reader gives; everything else is read the general way.
  JsonScanner scanner(text);
  Json value;
  if (scanner.value(value, 1) && scanner.atEnd()) return value;
  return parseJsonTextGenerally(text);
}

std::optional<Json> parseJsonTextGenerally(std::string_view text) {
  if (maxNesting(text) > kMaxJsonDepth) return std::nullopt;
  Json value = Json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

std::string dumpCompact(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string dumpPretty(const Json& value) {
  return value.dump(2, ' ', false, Json::error_handler_t::replace);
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
      return javascriptNumber(value.get<double>());
    case Json::value_t::array: {
      std::string out;
      for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out += ",";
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
  return std::isfinite(d) && std::floor(d) == d;
}

}  // namespace courtlark
