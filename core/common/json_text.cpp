#include "common/json_text.hpp"

#include <charconv>

#include "common/byte_scan.hpp"
#include "common/utf8.hpp"

namespace courtlark {

void TextBuffer::reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  size_t grown = capacity_ == 0 ? 256 : capacity_;
  while (grown < capacity) grown *= 2;
  auto data = std::make_unique<char[]>(grown);
  if (size_ > 0) std::memcpy(data.get(), data_.get(), size_);
  data_ = std::move(data);
  capacity_ = grown;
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
      // Escapes and replacements are rare: nlohmann writes those.
      out_ += dumpCompact(Json(std::string(text)));
      return;
    }
  }
  out_ += '"';
  out_ += text;
  out_ += '"';
}

void JsonTextWriter::integer(int64_t value) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  out_ += std::string_view(buffer, static_cast<size_t>(end - buffer));
}

void JsonTextWriter::number(double value) { out_ += Json(value).dump(); }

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
