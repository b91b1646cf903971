/*
 * Fixed hosting rules. A nosniff header goes on every path, plus no-caching, no-referrer and
 * no-index headers under the live API path. The page policy's connect-src is widened to the public
 * origin and its WebSocket twin. Content-Types are looked up by the lowered file extension in a
 * fixed table, with octet-stream for anything else.
 */
#include "hosting_rules.hpp"

#include "header_text.hpp"

namespace courtlark::live {

namespace {

struct TypeByExtension {
  std::string_view extension;
  std::string_view type;
};

// Matched by exact, lower-case extension including the dot.
constexpr TypeByExtension kContentTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
    {".woff", "font/woff"},
    {".woff2", "font/woff2"},
    {".ttf", "font/ttf"},
    {".txt", "text/plain; charset=utf-8"},
    {".xml", "application/xml"},
    {".pdf", "application/pdf"},
    {".csv", "text/csv; charset=utf-8"},
};

constexpr std::string_view kDefaultContentType = "application/octet-stream";
constexpr std::string_view kPageType = "text/html";

// Everything but `connect-src`, which names the live service's origin.
constexpr std::string_view kPagePolicy =
    "default-src 'self'; "
    "script-src 'self' 'wasm-unsafe-eval'; "
    "style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "worker-src 'self'; "
    "manifest-src 'self'; "
    "object-src 'none'; "
    "base-uri 'self'; "
    "form-action 'self'; "
    "frame-ancestors 'none'";

// The WebSocket origin of an HTTP origin: ws:// for http://, wss:// for https://.
std::string webSocketOrigin(std::string_view origin) {
  if (origin.rfind("https://", 0) == 0) return "wss://" + std::string(origin.substr(8));
  if (origin.rfind("http://", 0) == 0) return "ws://" + std::string(origin.substr(7));
  return {};
}

}  // namespace

bool isLiveApiPath(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  return path == kLiveApiPath ||
         (path.size() > kLiveApiPath.size() &&
          path.substr(0, kLiveApiPath.size()) == kLiveApiPath && path[kLiveApiPath.size()] == '/');
}

HeaderList hostingHeaders(std::string_view path) {
  HeaderList headers = {{"X-Content-Type-Options", "nosniff"}};
  if (isLiveApiPath(path)) {
    headers.emplace_back("Cache-Control", "no-store, no-transform");
    headers.emplace_back("Referrer-Policy", "no-referrer");
    headers.emplace_back("X-Robots-Tag", "noindex, nofollow");
  }
  return headers;
}

HeaderList pageHeaders(std::string_view publicOrigin) {
  std::string policy(kPagePolicy);
  policy += "; connect-src 'self'";
  const std::string socketOrigin = webSocketOrigin(publicOrigin);
  if (!socketOrigin.empty()) {
    policy += ' ';
    policy += publicOrigin;
    policy += ' ';
    policy += socketOrigin;
  }
  return {{"Content-Security-Policy", std::move(policy)}, {"X-Frame-Options", "DENY"}};
}

bool isPageType(std::string_view contentType) {
  // A prefix test, so "text/html; charset=utf-8" counts as a page.
  return contentType.substr(0, kPageType.size()) == kPageType;
}

std::string contentTypeFor(std::string_view path) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  // A dot before the last slash lies in a folder name, as in "/v1.2/readme", which has no
  // extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::string(kDefaultContentType);
  }
  // Lowered so ".PNG" finds ".png".
  const std::string extension = lowerCase(path.substr(dot));
  for (const auto& entry : kContentTypes) {
    if (entry.extension == extension) return std::string(entry.type);
  }
  return std::string(kDefaultContentType);
}

}  // namespace courtlark::live
