#include "common/json_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/byte_scan.hpp"
#include "common/javascript_number.hpp"
#include "common/utf8.hpp"

namespace courtlark {

namespace {

// Writes an integer of any width in decimal.
template <typename Integer>
void writeInteger(TextBuffer& out, Integer value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out += std::string_view(buffer, static_cast<size_t>(end - buffer));
}

// A line break and the indent of `depth` levels, when writing indented.
void breakLine(TextBuffer& out, int indent, int depth) {
  if (indent < 0) return;
  static constexpr std::string_view kSpaces = "                                ";
  out += '\n';
  for (size_t left = static_cast<size_t>(indent * depth); left > 0;) {
    const size_t run = std::min(left, kSpaces.size());
    out += kSpaces.substr(0, run);
    left -= run;
  }
}

void writeNested(TextBuffer& out, const Json& value, int indent, int depth) {
  JsonTextWriter writer(out);
  switch (value.type()) {
    case Json::value_t::null:
      out += "null";
      return;
    case Json::value_t::boolean:
      writer.boolean(value.get<bool>());
      return;
    case Json::value_t::number_integer:
      writer.integer(value.get<int64_t>());
      return;
    case Json::value_t::number_unsigned:
      writer.unsignedInteger(value.get<uint64_t>());
      return;
    case Json::value_t::number_float:
      writer.number(value.get<double>());
      return;
    case Json::value_t::string:
      writer.string(value.get_ref<const std::string&>());
      return;
    case Json::value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const Json& element : value) {
        if (!first) out += ',';
        first = false;
        breakLine(out, indent, depth + 1);
        writeNested(out, element, indent, depth + 1);
      }
      breakLine(out, indent, depth);
      out += ']';
      return;
    }
    case Json::value_t::object: {
      if (value.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      for (auto member = value.begin(); member != value.end(); ++member) {
        if (!first) out += ',';
        first = false;
        breakLine(out, indent, depth + 1);
        writer.string(member.key());
        out += indent < 0 ? ":" : ": ";
        writeNested(out, member.value(), indent, depth + 1);
      }
      breakLine(out, indent, depth);
      out += '}';
      return;
    }
    default:
      // Binary values and discarded ones never reach a document.
      out += value.dump(indent, ' ', false, Json::error_handler_t::replace);
      return;
  }
}

}  // namespace

void writeJson(TextBuffer& out, const Json& value, int indent) { writeNested(out, value, indent, 0); }

// The room a buffer starts from however little it is asked for.
constexpr size_t kSmallestTextRoom = 256;

void TextBuffer::reserve(size_t capacity) {
  if (capacity <= room_.size()) return;
  // Appends double the room, so that a long text is moved only a few times;
  // a room asked for up front is taken as asked, since the new bytes are
  // cleared and a megabyte-long text would clear its doubling for nothing.
  const size_t grown = std::max({capacity, room_.size() * 2, kSmallestTextRoom});
  // Dropping the unwritten bytes first keeps the growth from copying them.
  room_.resize(size_);
  room_.resize(grown);
  data_ = room_.data();
}

std::string TextBuffer::take() {
  room_.resize(size_);
  std::string text = std::move(room_);
  room_.clear();
  data_ = room_.data();
  size_ = 0;
  return text;
}

void JsonTextWriter::string(std::string_view text) {
  const size_t plainEnd = plainJsonStringPrefix(text);
  if (plainEnd < text.size()) {
    const bool onlyWide = [&] {
      for (size_t i = plainEnd; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == '"' || byte == '\\') return false;
      }
      return true;
    }();
    if (!onlyWide || !isValidUtf8(text.substr(plainEnd))) {
      // Escapes and replacements are rare: nlohmann writes those, as
      // JSON.stringify does (lower-case \u00xx for control characters).
      out_ += Json(std::string(text)).dump(kCompactJson, ' ', false,
                                           Json::error_handler_t::replace);
      return;
    }
  }
  out_ += '"';
  out_ += text;
  out_ += '"';
}

void JsonTextWriter::integer(int64_t value) { writeInteger(out_, value); }

void JsonTextWriter::unsignedInteger(uint64_t value) { writeInteger(out_, value); }

void JsonTextWriter::number(double value) {
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  out_ += NumberText(value).view();
}

void JsonTextWriter::value(const Json& value) { writeJson(out_, value); }

void JsonTextWriter::key(std::string_view name, bool first) {
  if (!first) out_ += ',';
  string(name);
  out_ += ':';
}

void JsonObjectWriter::texts(const char* name, const std::vector<std::string>& values) {
  member(name);
  writeJsonArray(out_, values, [this](TextBuffer&, const std::string& value) { writer_.string(value); });
}

void JsonObjectWriter::integers(const char* name, const std::vector<int>& values) {
  member(name);
  writeJsonArray(out_, values, [this](TextBuffer&, int value) { writer_.integer(value); });
}

void JsonObjectWriter::end(const Json& unknown) {
  bool first = count_ == 0;
  for (const auto& [key, value] : unknown.items()) {
    if (wasWritten(key)) continue;
    writer_.key(key, first);
    writer_.value(value);
    first = false;
  }
  out_ += '}';
}

bool JsonObjectWriter::wasWritten(const std::string& key) const {
  for (size_t k = 0; k < count_ && k < written_.size(); ++k) {
    if (key == written_[k]) return true;
  }
  return false;
}

}  // namespace courtlark
