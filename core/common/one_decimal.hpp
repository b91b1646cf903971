// A number written with exactly one decimal, rounded from the double's exact
// binary value (not from a shortest or printf text of it) with exact halves
// rounded away from zero: 2.25 gives 2.3, while 1.45, held as a little less
// than 1.45, gives 1.4. The work is done in integers on the double's
// mantissa and exponent, so the native and WebAssembly builds agree digit for
// digit whatever their C library rounds like.
#pragma once

#include <optional>
#include <string>

namespace courtlark {

// "2.3", "-2.3", "0.0"; a negative number that rounds to zero keeps its sign
// ("-0.0") and negative zero has none. Every whole digit is written, however
// large the number. No text for NaN or the infinities.
std::optional<std::string> oneDecimalText(double value);

}  // namespace courtlark
