// Record identifiers: a random version-4 UUID in lowercase text; where the
// system gives no secure random bytes, the prefix, the time in milliseconds
// and eight random base-36 characters. Readers only compare identifiers.
#pragma once

#include <string>

namespace courtlark {

std::string makeId(const std::string& prefix);

}  // namespace courtlark
