// Names and version shown by every program of the product.
#pragma once

namespace courtlark {

inline constexpr const char* kProductName = "Courtlark";
inline constexpr const char* kProductVersion = "0.2.4";
inline constexpr const char* kDocumentFormat = "courtlark";
inline constexpr int kSchemaVersion = 1;

}  // namespace courtlark
