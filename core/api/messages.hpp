// The door's own sentences, for calls that never reach an operation.
#pragma once

namespace courtlark::api {

inline constexpr const char* kUnknownOperationPrefix = "Unknown operation: ";
inline constexpr const char* kArgumentsNotJson = "The arguments are not valid JSON.";
inline constexpr const char* kArgumentsNotObject = "The arguments must be a JSON object.";
inline constexpr const char* kOutOfMemory = "There is not enough memory for this operation.";
inline constexpr const char* kInternalError = "The operation failed unexpectedly.";

// Argument checks: "The argument {name} must be {kind}."
inline constexpr const char* kArgumentPrefix = "The argument ";
inline constexpr const char* kMustBe = " must be ";
inline constexpr const char* kIsMissing = " is missing.";

}  // namespace courtlark::api
