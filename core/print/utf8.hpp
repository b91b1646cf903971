// UTF-8 text as code points and back. Malformed bytes never stop a document:
// each one reads as U+FFFD, which no font draws, so it prints as "?".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace courtlark::print {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codePoints);
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace courtlark::print
