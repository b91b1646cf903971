// The one JSON type of the core. Objects keep their insertion order because
// the order of members is part of every document we write (backups,
// snapshots), and members we do not know must come back where they were.
// Their members are stored by IndexedObject, so that finding or adding a
// key does not grow with the object's size (see indexed_object.hpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/indexed_object.hpp"

namespace courtlark {

using Json = nlohmann::basic_json<IndexedObject>;

// Deepest nesting any reader accepts. Real documents are a few levels deep;
// the limit keeps hostile input from exhausting the stack of the WebAssembly
// build in recursive code (dump, comparison).
inline constexpr int kMaxJsonDepth = 128;

// Parses text as JSON, or gives nothing when it is not valid JSON, nests
// deeper than kMaxJsonDepth, or holds invalid UTF-8. Common text is read by
// a fast scanner (JsonScanner); the rest by parseJsonTextGenerally.
std::optional<Json> parseJsonText(std::string_view text);

// The same reading by nlohmann/json alone: what parseJsonText falls back to,
// and what its fast path must always agree with.
std::optional<Json> parseJsonTextGenerally(std::string_view text);

// The text JSON.stringify gives for the same value (numbers as JavaScript
// writes them, javascript_number.hpp); invalid UTF-8 is replaced rather than
// thrown on. dumpPretty indents as JSON.stringify(value, null, 2).
std::string dumpCompact(const Json& value);
std::string dumpPretty(const Json& value);

// The value written as JavaScript's String() writes it, for messages that
// quote a value read from a document.
std::string displayValue(const Json& value);

// True for a JSON number with no fractional part.
bool isWholeNumber(const Json& value);

}  // namespace courtlark
