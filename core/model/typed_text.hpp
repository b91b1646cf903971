// Text as the page's form fields hand it over: names trimmed the way the
// page trims them, and number fields read the way the page reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace courtlark {

// The text without the white space at either end, counting every space that
// JavaScript's trim removes (no-break space, the U+2000 block, line and
// paragraph separators, ideographic space, the byte order mark...).
std::string trimTyped(std::string_view text);

// A number field's text as a number: a decimal number with an optional
// sign, fraction and exponent, or "Infinity", with white space around it.
// Absent when the text is empty or not such a number.
std::optional<double> typedNumber(std::string_view text);

}  // namespace courtlark
