/*
 * Makes record ids: a version-4 UUID text from secure random bytes, or the prefix, the current
 * milliseconds and eight base-36 characters when those bytes are not available.
 */
#include "model/ids.hpp"

#include <cstdint>

#include "common/random_source.hpp"
#include "common/time.hpp"

namespace courtlark {

namespace {

constexpr int kFallbackRandomLength = 8;

std::string uuidText(uint8_t bytes[16]) {
  // These two lines set the version and variant bits, writing them into the caller's buffer.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0F];
  }
  return out;
}

}  // namespace

std::string makeId(const std::string& prefix) {
  uint8_t bytes[16];
  if (fillSecureRandom(bytes, sizeof bytes)) return uuidText(bytes);
  static constexpr char kBase36[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const RandomSource random = defaultRandomSource();
  std::string suffix;
  for (int i = 0; i < kFallbackRandomLength; ++i) {
    // Each character uses the integer part of random() * 36, reduced mod 36, as its index into the
    // table.
    suffix += kBase36[static_cast<int>(random() * 36) % 36];
  }
  // makeId("division") gives "division-" followed by the milliseconds, a hyphen and the eight
  // characters.
  return prefix + "-" + std::to_string(nowMillis()) + "-" + suffix;
}

}  // namespace courtlark
