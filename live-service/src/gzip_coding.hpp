// The gzip content coding: whether a request accepts it, which content
// types are worth compressing, and the compression itself (zlib). Every
// compressed copy is made once and shared by all the answers that carry it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace courtlark::live {

// Bodies smaller than this are sent as they are: the gzip header and the
// extra round of decoding cost more than the bytes saved.
inline constexpr size_t kMinGzipBodyBytes = 1024;

// True when an Accept-Encoding header accepts gzip: "gzip" (or "x-gzip")
// listed with a q-value above zero, or "*" with one when gzip itself is not
// listed. "gzip;q=0" refuses it, and so does a q-value that does not parse.
bool acceptsGzip(std::string_view acceptEncoding);

// True for the content types that compress well: text, scripts, JSON, the
// manifest, SVG, XML, the WebAssembly module and TrueType fonts. Images and
// WOFF fonts are compressed already.
bool isCompressibleType(std::string_view contentType);

// The gzip copy of a body, or nothing when the body is under
// kMinGzipBodyBytes, when compressing would not make it smaller, or when
// zlib fails.
std::shared_ptr<const std::string> gzipCopy(std::string_view body);

}  // namespace courtlark::live
