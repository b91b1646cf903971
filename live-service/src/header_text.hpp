// The small text steps of reading HTTP header values and the host's rule
// files: optional whitespace around a value, and names compared without
// regard to ASCII case.
#pragma once

#include <string>
#include <string_view>

namespace courtlark::live {

// A space or a tab: the whitespace header values and rule lines may have.
bool isSpaceOrTab(char c);

// Without the spaces and tabs at either end.
std::string_view trimSpaces(std::string_view text);

// ASCII letters lowered; every other byte as it is.
std::string lowerCase(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

}  // namespace courtlark::live
