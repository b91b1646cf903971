// Writing JSON text: every Json value the core writes (dumpCompact,
// dumpPretty), and, straight from plain values without building a Json tree
// first, the records that cross the door often and are large (the
// tournament). Both give the bytes JSON.stringify gives for the same values.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

#include "common/json.hpp"

namespace courtlark {

// A growing run of bytes whose appends are inlined: std::string's are calls
// into the library for every character, which is most of the writing time
// in WebAssembly. The bytes live in a std::string that is always as long as
// the room reserved, so that take() hands the text over without copying it:
// a tournament's text is over a megabyte, and copying it again on its way
// out of the door cost more than writing it.
class TextBuffer {
 public:
  explicit TextBuffer(size_t capacity = 256) { reserve(capacity); }
  // data_ points into room_, which a copy would not carry along.
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  TextBuffer& operator+=(char c) {
    if (size_ == room_.size()) reserve(size_ + 1);
    data_[size_++] = c;
    return *this;
  }
  TextBuffer& operator+=(std::string_view text) {
    if (size_ + text.size() > room_.size()) reserve(size_ + text.size());
    if (!text.empty()) std::memcpy(data_ + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
  }

  size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }
  std::string str() const { return std::string(view()); }
  // The text written, moved out; the string keeps the spare room, so that a
  // caller wrapping it (the door's answer) can often do so in place. The
  // buffer is empty afterwards.
  std::string take();

  // Room for at least `capacity` bytes; grows by doubling.
  void reserve(size_t capacity);

 private:
  std::string room_;  // its size is the room reserved; bytes past size_ are not yet written
  char* data_ = nullptr;
  size_t size_ = 0;
};

class JsonTextWriter {
 public:
  explicit JsonTextWriter(TextBuffer& out) : out_(out) {}

  // A string as dumpCompact writes it: escapes, and invalid UTF-8 replaced.
  void string(std::string_view text);
  void integer(int64_t value);
  void unsignedInteger(uint64_t value);
  // A double as JavaScript writes it (javascript_number.hpp); NaN and the
  // infinities, which JSON cannot hold, as null.
  void number(double value);
  void boolean(bool value) { out_ += value ? "true" : "false"; }
  void value(const Json& value);

  // `"key":` after a comma unless it is the first member of its object.
  void key(std::string_view name, bool first);

 private:
  TextBuffer& out_;
};

// Indent for writeJson: none, every value on one line.
inline constexpr int kCompactJson = -1;
// Indent of dumpPretty, as JSON.stringify(value, null, 2) writes.
inline constexpr int kPrettyJsonIndent = 2;

// The value as text, compact or with each member and element on its own
// line indented by `indent` spaces a level.
void writeJson(TextBuffer& out, const Json& value, int indent = kCompactJson);

// An array of values, each written by write(out, value).
template <typename Values, typename Write>
void writeJsonArray(TextBuffer& out, const Values& values, Write write) {
  out += '[';
  bool first = true;
  for (const auto& value : values) {
    if (!first) out += ',';
    first = false;
    write(out, value);
  }
  out += ']';
}

// Writes one object: members in the order given, then, for a record that
// keeps the members it does not know, those that do not repeat one written.
class JsonObjectWriter {
 public:
  explicit JsonObjectWriter(TextBuffer& out) : out_(out), writer_(out) { out_ += '{'; }

  // The member's key; its value is written next, through the writer given.
  JsonTextWriter& member(const char* name) {
    writer_.key(name, count_ == 0);
    if (count_ < written_.size()) written_[count_] = name;
    ++count_;
    return writer_;
  }
  void text(const char* name, const std::string& value) { member(name).string(value); }
  void text(const char* name, const std::optional<std::string>& value) {
    if (value) text(name, *value);
  }
  void integer(const char* name, int64_t value) { member(name).integer(value); }
  template <typename Integer>
  void integer(const char* name, const std::optional<Integer>& value) {
    if (value) integer(name, static_cast<int64_t>(*value));
  }
  void number(const char* name, double value) { member(name).number(value); }
  void boolean(const char* name, bool value) { member(name).boolean(value); }
  void boolean(const char* name, const std::optional<bool>& value) {
    if (value) boolean(name, *value);
  }
  void texts(const char* name, const std::vector<std::string>& values);
  void integers(const char* name, const std::vector<int>& values);

  void end() { out_ += '}'; }
  void end(const Json& unknown);

 private:
  bool wasWritten(const std::string& key) const;

  TextBuffer& out_;
  JsonTextWriter writer_;
  // The names written so far; no record has more members than this.
  std::array<const char*, 24> written_{};
  size_t count_ = 0;
};

}  // namespace courtlark
