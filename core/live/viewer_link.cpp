#include "live/viewer_link.hpp"

#include <optional>

#include "live/viewer_texts.hpp"

namespace courtlark {

namespace {

namespace texts = viewer_texts;

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query name or value as a form reads it: "+" is a space, and a "%" not
// followed by two hexadecimal digits stays as it is.
std::string formDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// The first value of a query parameter; nothing when the query has none.
std::optional<std::string> queryValue(std::string_view search, std::string_view name) {
  if (!search.empty() && search.front() == '?') search.remove_prefix(1);
  while (!search.empty()) {
    const size_t end = search.find('&');
    const std::string_view pair = search.substr(0, end);
    search = end == std::string_view::npos ? std::string_view() : search.substr(end + 1);
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    if (formDecode(key) != name) continue;
    return equals == std::string_view::npos ? std::string() : formDecode(pair.substr(equals + 1));
  }
  return std::nullopt;
}

// The fragment percent-decoded as decodeURIComponent does it: nothing when
// an escape is cut short or the bytes it gives are not UTF-8. The bytes are
// only checked as far as the capability needs: any byte past ASCII makes the
// link invalid anyway.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

bool isShareId(std::string_view text) {
  if (text.size() < texts::kShareIdMinLength || text.size() > texts::kShareIdMaxLength) {
    return false;
  }
  for (char c : text) {
    if (hexValue(c) < 0) return false;
  }
  return true;
}

bool isCapabilityCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool isCapability(std::string_view text) {
  if (text.size() < texts::kCapabilityMinLength || text.size() > texts::kCapabilityMaxLength) {
    return false;
  }
  for (char c : text) {
    if (!isCapabilityCharacter(c)) return false;
  }
  return true;
}

}  // namespace

ViewerLink parseViewerLink(std::string_view search, std::string_view hash) {
  if (!hash.empty() && hash.front() == '#') hash.remove_prefix(1);
  const auto shareId = queryValue(search, texts::kLinkParameter);
  const auto capability = percentDecode(hash);
  if (!shareId || !capability || !isShareId(*shareId) || !isCapability(*capability)) return {};
  return {*shareId, *capability, true};
}

}  // namespace courtlark
