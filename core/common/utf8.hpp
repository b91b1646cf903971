// UTF-8 text as code points and back. Text comes from files and people, so
// malformed bytes never stop anything: each one reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace courtlark {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view codePoints);
void appendUtf8(std::string& out, char32_t codePoint);

// Whether every byte belongs to a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view text);

}  // namespace courtlark
