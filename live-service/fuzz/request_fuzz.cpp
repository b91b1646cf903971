// Fuzzes the service's reading of a request with arbitrary bytes, fed to
// the parser in pieces the way the network delivers them: the framing and
// its refusals, then everything taken from a request that parsed (the
// target's path and route, the capability, the stream subprotocol, the
// Origin, and the static file a path resolves to). Nothing may crash, hang
// or leak; a refusal must be one of the framing statuses; and no path may
// reach a file outside the web folder.
#include <unistd.h>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http.hpp>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "hosting_rules.hpp"
#include "live_api.hpp"
#include "origin_policy.hpp"
#include "request_framing.hpp"
#include "router.hpp"
#include "static_files.hpp"

namespace {

using namespace courtlark::live;
namespace fs = std::filesystem;

constexpr std::uint64_t kFuzzBodyLimit = 64 * 1024;
constexpr std::string_view kOutsideText = "outside the web folder";

// A web folder with one page, next to a file that must stay out of reach.
const StaticFiles& webFolder() {
  static const StaticFiles files = [] {
    const fs::path root = fs::temp_directory_path() / ("courtlark-request-fuzz-" + std::to_string(getpid()));
    fs::create_directories(root / "web" / "assets");
    std::ofstream(root / "web" / "index.html") << "<!doctype html>";
    std::ofstream(root / "web" / "assets" / "main.js") << "export {};";
    std::ofstream(root / "outside.txt") << kOutsideText;
    std::error_code ignored;
    fs::create_symlink(root / "outside.txt", root / "web" / "link.txt", ignored);
    return StaticFiles(root / "web");
  }();
  return files;
}

std::string_view fieldOf(const Request& request, http::field field) {
  const auto value = request[field];
  return std::string_view(value.data(), value.size());
}

void inspect(const Request& request) {
  static const Settings settings;
  const auto target = request.target();
  const std::string_view targetText(target.data(), target.size());
  if (targetRefusal(targetText)) return;
  const std::string path = targetPath(targetText);
  hostingHeaders(path);
  if (isLiveApiPath(path)) {
    parseLiveRoute(path);
    bearerCapability(fieldOf(request, http::field::authorization));
    viewerSubprotocol(fieldOf(request, http::field::sec_websocket_protocol));
    isOwnOrigin(settings, fieldOf(request, http::field::origin));
    return;
  }
  if (const auto file = webFolder().find(path)) {
    if (*file->body == kOutsideText) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the size of the pieces.
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  RequestParser parser;
  limitRequest(parser, kFuzzBodyLimit);
  parser.eager(true);
  std::string pending;
  boost::beast::error_code error;
  std::size_t offset = 0;
  while (!parser.is_done()) {
    if (offset >= bytes.size()) {
      parser.put_eof(error);
      break;
    }
    pending.append(bytes.substr(offset, piece));
    offset += piece;
    const std::size_t used = parser.put(boost::asio::buffer(pending), error);
    pending.erase(0, used);
    if (error == http::error::need_more) {
      error = {};
      continue;
    }
    if (error) break;
  }
  if (error) {
    if (const auto refusal = framingRefusal(error, pending)) {
      if (refusal->status != 400 && refusal->status != 414 && refusal->status != 431) {
        __builtin_trap();
      }
      refusalAnswer(*refusal);
    }
    return 0;
  }
  if (parser.is_done()) inspect(parser.get());
  return 0;
}
