// Share ids and capabilities. Both come from the operating system's
// cryptographic source: a share id is 128 random bits as 32 hexadecimal
// digits, a capability 256 random bits as 43 URL-safe base64 characters, so
// that neither can be guessed from another share's values. Capabilities are
// kept only as their SHA-256 hashes and compared in constant time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace courtlark::live {

inline constexpr size_t kShareIdBytes = 16;     // 32 hexadecimal digits
inline constexpr size_t kCapabilityBytes = 32;  // 43 base64url characters

// Nothing when the cryptographic source does not answer.
std::optional<std::string> newShareId();
std::optional<std::string> newCapability();

// URL-safe base64 without padding.
std::string base64Url(const uint8_t* bytes, size_t size);

// True for 32 lowercase hexadecimal digits, the only form this service
// hands out.
bool isShareIdForm(std::string_view text);

// The stored form of a capability.
std::string capabilityHash(std::string_view capability);

// Compares two texts of equal length without stopping at the first
// difference, so that timing tells nothing about a stored hash.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace courtlark::live
