// SHA-256, for the capability hashes kept in the share store and for the
// content hashes of snapshots. Small and dependency-free so that the service
// needs nothing beyond Boost and SQLite.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace courtlark::live {

using Sha256Digest = std::array<uint8_t, 32>;

Sha256Digest sha256(std::string_view bytes);

// The digest as 64 lowercase hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

std::string toHex(const uint8_t* bytes, size_t size);

}  // namespace courtlark::live
