/*
 * Makes share ids and capabilities from the secure random source, encodes bytes as hex or as
 * unpadded URL-safe base64, checks the id form and compares hashes without an early exit; a failed
 * random fill yields nothing rather than fewer bytes.
 */
#include "share_tokens.hpp"

#include <cstdint>

#include "common/random_source.hpp"
#include "sha256.hpp"

namespace courtlark::live {

std::optional<std::string> newShareId() {
  uint8_t bytes[kShareIdBytes];
  if (!fillSecureRandom(bytes, sizeof bytes)) return std::nullopt;
  return toHex(bytes, sizeof bytes);
}

std::optional<std::string> newCapability() {
  uint8_t bytes[kCapabilityBytes];
  if (!fillSecureRandom(bytes, sizeof bytes)) return std::nullopt;
  return base64Url(bytes, sizeof bytes);
}

// Each full group of three bytes is packed into 24 bits and written as four 6-bit indices; for a
// 32-byte capability that is ten groups, 40 characters, plus 3 for the last two bytes, 43 in all.
std::string base64Url(const uint8_t* bytes, size_t size) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  out.reserve((size * 4 + 2) / 3);
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
    out += kAlphabet[group & 63];
  }
  // One leftover byte gives two characters and two give three, with no '=' padding.
  const size_t rest = size - i;
  if (rest == 1) {
    const uint32_t group = uint32_t(bytes[i]) << 16;
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
  } else if (rest == 2) {
    const uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
    out += kAlphabet[(group >> 18) & 63];
    out += kAlphabet[(group >> 12) & 63];
    out += kAlphabet[(group >> 6) & 63];
  }
  return out;
}

// Uppercase digits are refused, so one id has exactly one spelling.
bool isShareIdForm(std::string_view text) {
  if (text.size() != kShareIdBytes * 2) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string capabilityHash(std::string_view capability) { return sha256Hex(capability); }

bool constantTimeEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

}  // namespace courtlark::live
