/*
 * Reads typed members out of an operation's JSON argument object and throws a Failure whose
 * sentence names the argument when one is missing or of the wrong type. Each required reader
 * starts from any, which fails on absence, and then checks the JSON type through mustBe. The
 * optional readers call find directly and, when the member is absent, return nothing, the clock or
 * the default generator. A member present as null still counts as present, so the optional readers
 * reject it as mistyped.
 */
#include "api/arguments.hpp"

#include <limits>

#include "api/messages.hpp"
#include "common/failure.hpp"
#include "common/time.hpp"
#include "model/division_defaults.hpp"
#include "model/messages.hpp"

namespace courtlark::arguments {

namespace {

// Joins the shared prefix, the argument's name, the must-be phrase, the expected kind and a full
// stop; it never returns, so callers need nothing after it.
[[noreturn]] void mustBe(const char* name, const char* kind) {
  throw Failure(std::string(api::kArgumentPrefix) + name + api::kMustBe + kind + ".");
}

// Null means absent; a non-null pointer refers into args and is valid only while args lives.
const Json* find(const Json& args, const char* name) {
  const auto it = args.find(name);
  return it == args.end() ? nullptr : &*it;
}

}  // namespace

const Json& any(const Json& args, const char* name) {
  const Json* value = find(args, name);
  if (!value) throw Failure(std::string(api::kArgumentPrefix) + name + api::kIsMissing);
  return *value;
}

std::string text(const Json& args, const char* name) {
  const Json& value = any(args, name);
  if (!value.is_string()) mustBe(name, "a string");
  return value.get<std::string>();
}

std::optional<std::string> optionalText(const Json& args, const char* name) {
  const Json* value = find(args, name);
  if (!value) return std::nullopt;
  if (!value->is_string()) mustBe(name, "a string");
  return value->get<std::string>();
}

int64_t integer(const Json& args, const char* name) {
  const Json& value = any(args, name);
  constexpr double kLimit = 9007199254740991.0;  // largest exact integer of a double
  // The whole-number test runs first, so get<double> is reached only when it passes; a whole value
  // past the limit is still refused because doubles beyond it skip integers.
  if (!isWholeNumber(value) || std::abs(value.get<double>()) > kLimit) {
    mustBe(name, "a whole number");
  }
  // A float such as 12.0 is cast to int64_t; an integer-typed value is read directly.
  return value.is_number_float() ? static_cast<int64_t>(value.get<double>())
                                 : value.get<int64_t>();
}

double number(const Json& args, const char* name) {
  const Json& value = any(args, name);
  if (!value.is_number()) mustBe(name, "a number");
  return value.get<double>();
}

bool boolean(const Json& args, const char* name) {
  const Json& value = any(args, name);
  if (!value.is_boolean()) mustBe(name, "true or false");
  return value.get<bool>();
}

const Json& object(const Json& args, const char* name) {
  const Json& value = any(args, name);
  if (!value.is_object()) mustBe(name, "an object");
  return value;
}

const Json& array(const Json& args, const char* name) {
  const Json& value = any(args, name);
  if (!value.is_array()) mustBe(name, "an array");
  return value;
}

std::vector<std::string> texts(const Json& args, const char* name) {
  const Json& value = array(args, name);
  std::vector<std::string> out;
  for (const auto& element : value) {
    // The first non-string element fails the whole argument; an empty array gives an empty vector.
    if (!element.is_string()) mustBe(name, "an array of strings");
    out.push_back(element.get<std::string>());
  }
  return out;
}

int64_t instantOrNow(const Json& args, const char* name) {
  const auto value = optionalText(args, name);
  if (!value) return nowMillis();
  const auto instant = parseInstant(*value);
  // A present but unparsable instant fails with a general message that does not name the argument.
  if (!instant) throw Failure(messages::kInvalidInstant);
  return *instant;
}

std::string todayOr(const Json& args, const char* name) {
  const auto value = optionalText(args, name);
  if (!value) return todayLocalDate(nowMillis());
  if (!isCalendarDate(*value)) mustBe(name, "a date written YYYY-MM-DD");
  return *value;
}

RandomSource randomSource(const Json& args) {
  const Json* value = find(args, "random");
  if (!value) return defaultRandomSource();
  if (!value->is_array()) mustBe("random", "an array of numbers from 0 up to 1");
  std::vector<double> numbers;
  for (const auto& element : *value) {
    if (!element.is_number()) mustBe("random", "an array of numbers from 0 up to 1");
    const double number = element.get<double>();
    // Written as a negated range, so any value that fails either bound is refused: 0 and 0.5 pass,
    // while 1 and -0.1 fail.
    if (!(number >= 0 && number < 1)) mustBe("random", "an array of numbers from 0 up to 1");
    numbers.push_back(number);
  }
  return sequenceRandomSource(std::move(numbers));
}

}  // namespace courtlark::arguments
