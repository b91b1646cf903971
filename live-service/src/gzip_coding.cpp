#include "gzip_coding.hpp"

#include <zlib.h>

#include <algorithm>
#include <optional>

#include "header_text.hpp"

namespace courtlark::live {

namespace {

// zlib's window bits with 16 added: a gzip wrapper rather than a zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
// Pieces fed to zlib, so that a body larger than its 32-bit counts still
// goes through.
constexpr size_t kDeflateChunkBytes = 1u << 30;

constexpr std::string_view kCompressibleTypes[] = {
    "application/javascript",
    "application/json",
    "application/manifest+json",
    "application/xml",
    "application/wasm",
    "image/svg+xml",
    "font/ttf",
};

// The weight of a q-value ("0", "0.5", "1.000"), in thousandths; nothing
// when it does not parse.
std::optional<int> qWeight(std::string_view value) {
  if (value.empty() || (value[0] != '0' && value[0] != '1')) return std::nullopt;
  int weight = (value[0] - '0') * 1000;
  if (value.size() == 1) return weight;
  if (value[1] != '.' || value.size() > 5) return std::nullopt;
  int scale = 100;
  for (const char c : value.substr(2)) {
    if (c < '0' || c > '9') return std::nullopt;
    weight += (c - '0') * scale;
    scale /= 10;
  }
  if (weight > 1000) return std::nullopt;
  return weight;
}

// The weight of one "coding;param;q=…" item; 1000 when no q is given.
std::optional<int> itemWeight(std::string_view parameters) {
  int weight = 1000;
  while (!parameters.empty()) {
    const auto semicolon = parameters.find(';');
    const std::string_view parameter = trimSpaces(parameters.substr(0, semicolon));
    parameters =
        semicolon == std::string_view::npos ? std::string_view() : parameters.substr(semicolon + 1);
    const auto equals = parameter.find('=');
    if (equals == std::string_view::npos) continue;
    if (lowerCase(trimSpaces(parameter.substr(0, equals))) != "q") continue;
    const auto parsed = qWeight(trimSpaces(parameter.substr(equals + 1)));
    if (!parsed) return std::nullopt;
    weight = *parsed;
  }
  return weight;
}

}  // namespace

bool acceptsGzip(std::string_view acceptEncoding) {
  std::optional<int> gzipWeight;
  std::optional<int> anyWeight;
  while (!acceptEncoding.empty()) {
    const auto comma = acceptEncoding.find(',');
    const std::string_view item = acceptEncoding.substr(0, comma);
    acceptEncoding =
        comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
    const auto semicolon = item.find(';');
    const std::string coding = lowerCase(trimSpaces(item.substr(0, semicolon)));
    const std::string_view parameters =
        semicolon == std::string_view::npos ? std::string_view() : item.substr(semicolon + 1);
    if (coding != "gzip" && coding != "x-gzip" && coding != "*") continue;
    const int weight = itemWeight(parameters).value_or(0);
    auto& slot = coding == "*" ? anyWeight : gzipWeight;
    // A coding listed twice counts at its lowest weight.
    slot = slot ? std::min(*slot, weight) : weight;
  }
  if (gzipWeight) return *gzipWeight > 0;
  return anyWeight && *anyWeight > 0;
}

bool isCompressibleType(std::string_view contentType) {
  const std::string type = lowerCase(trimSpaces(contentType.substr(0, contentType.find(';'))));
  if (type.rfind("text/", 0) == 0) return true;
  return std::find(std::begin(kCompressibleTypes), std::end(kCompressibleTypes), type) !=
         std::end(kCompressibleTypes);
}

std::shared_ptr<const std::string> gzipCopy(std::string_view body) {
  if (body.size() < kMinGzipBodyBytes) return nullptr;
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    return nullptr;
  }
  auto out = std::make_shared<std::string>();
  // Anything at least as long as the body is of no use, so the output never
  // needs more room than that.
  out->resize(body.size());
  size_t consumed = 0;
  int status = Z_OK;
  stream.next_out = reinterpret_cast<Bytef*>(out->data());
  stream.avail_out = static_cast<uInt>(std::min(out->size(), kDeflateChunkBytes));
  while (status == Z_OK) {
    if (stream.avail_in == 0 && consumed < body.size()) {
      const size_t piece = std::min(body.size() - consumed, kDeflateChunkBytes);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data() + consumed));
      stream.avail_in = static_cast<uInt>(piece);
      consumed += piece;
    }
    if (stream.avail_out == 0) {
      const size_t written = stream.total_out;
      if (written >= out->size()) break;  // no smaller than the body
      stream.avail_out = static_cast<uInt>(std::min(out->size() - written, kDeflateChunkBytes));
    }
    status = deflate(&stream, consumed == body.size() ? Z_FINISH : Z_NO_FLUSH);
  }
  const size_t written = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END || written >= body.size()) return nullptr;
  out->resize(written);
  out->shrink_to_fit();
  return out;
}

}  // namespace courtlark::live
