// Reading the members of an operation's argument object. A missing or
// mistyped argument fails with a sentence that names it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/json.hpp"
#include "common/random_source.hpp"

namespace courtlark::arguments {

const Json& any(const Json& args, const char* name);
std::string text(const Json& args, const char* name);
std::optional<std::string> optionalText(const Json& args, const char* name);
int64_t integer(const Json& args, const char* name);
double number(const Json& args, const char* name);
bool boolean(const Json& args, const char* name);
const Json& object(const Json& args, const char* name);
const Json& array(const Json& args, const char* name);
std::vector<std::string> texts(const Json& args, const char* name);

// An ISO 8601 instant argument (`now`, `exportedAt`, `publishedAt`), or the
// clock when it is absent.
int64_t instantOrNow(const Json& args, const char* name);

// A local date argument (`today`), or today's local date when absent.
std::string todayOr(const Json& args, const char* name);

// The `random` argument as a source: its numbers in order and again from the
// start; the default generator when it is absent.
RandomSource randomSource(const Json& args);

}  // namespace courtlark::arguments
