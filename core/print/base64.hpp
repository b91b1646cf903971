// Base64 (RFC 4648, with padding): font files arrive from the page in it and
// finished documents leave through the door in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace courtlark::print {

std::string encodeBase64(std::string_view bytes);

// Nothing when the text is not base64. White space is ignored.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace courtlark::print
