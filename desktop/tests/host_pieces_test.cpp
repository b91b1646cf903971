/*
 * Tests the host's pure pieces without a window. Web file lookup, inflation and content types are
 * checked against a small gzip table built in memory. The other tests cover the page's content
 * security policy and navigation rule, command-line reading, free download names, and the named
 * context thread with its stack size.
 */
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "command_line.hpp"
#include "content_security_policy.hpp"
#include "download_name.hpp"
#include "host_texts.hpp"
#include "named_thread.hpp"
#include "navigation_policy.hpp"
#include "web_files.hpp"

namespace courtlark::desktop {
namespace {

// Compresses in one call into a buffer 64 bytes larger than the input, then trims the buffer to
// the bytes written.
std::string gzip(const std::string& bytes) {
  GZlibCompressor* compressor = g_zlib_compressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP, 9);
  std::string out(bytes.size() + 64, '\0');
  gsize read = 0;
  gsize written = 0;
  g_converter_convert(G_CONVERTER(compressor), bytes.data(), bytes.size(), out.data(), out.size(),
                      G_CONVERTER_INPUT_AT_END, &read, &written, nullptr);
  g_object_unref(compressor);
  out.resize(written);
  return out;
}

// A small table built the way the build tool builds it: sorted paths, one
// gzip member each, one blob.
class SmallWebBuild {
 public:
  // Entries point into the strings of files_, so that list must stay unchanged for the table's
  // life. Each offset is the blob's length before the member is appended: the first file starts at
  // 0, and the second starts at the first file's compressed size. Paths must be passed in already
  // sorted.
  SmallWebBuild(std::vector<std::pair<std::string, std::string>> files) : files_(std::move(files)) {
    for (const auto& [path, content] : files_) {
      const std::string packed = gzip(content);
      entries_.push_back({path.c_str(), blob_.size(), packed.size(), content.size()});
      blob_ += packed;
    }
  }
  WebFileTable table() const {
    return {entries_.data(), entries_.size(), reinterpret_cast<const unsigned char*>(blob_.data())};
  }

 private:
  std::vector<std::pair<std::string, std::string>> files_;
  std::vector<EmbeddedFile> entries_;
  std::string blob_;
};

TEST(WebFiles, RequestPathsFindTheirFileAndNeverLeaveTheFolder) {
  const SmallWebBuild build({{"assets/a b.js", "console.log(1);"},
                             {"assets/index-abc.js", "export {};"},
                             {"index.html", "<!doctype html><div id=\"app\"></div>"}});
  const WebFileTable table = build.table();
  // Repeated slashes still reach the index file, and "%20" unescapes to a space. "/assets/" looks
  // for "assets/index.html", which is absent. "..", written plainly or escaped as "%2e%2e", finds
  // nothing, and so do an escaped slash and an escaped NUL.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/", "index.html"},
      {"", "index.html"},
      {"/index.html", "index.html"},
      {"//index.html", "index.html"},
      {"/assets/index-abc.js", "assets/index-abc.js"},
      {"/assets/a%20b.js", "assets/a b.js"},
      {"/assets/", ""},
      {"/missing.js", ""},
      {"/assets/../index.html", ""},
      {"/assets/%2e%2e/index.html", ""},
      {"/assets%2findex-abc.js", ""},
      {"/index.html%00.js", ""},
  };
  for (const auto& [request, expected] : cases) {
    const EmbeddedFile* file = findWebFile(table, request);
    // A missing file compares as the empty path.
    EXPECT_EQ(file ? file->path : "", expected) << request;
  }
}

TEST(WebFiles, InflatedContentIsTheOriginal) {
  std::string large;
  // Five thousand lines make a file far larger than its gzip member, so inflation must produce
  // much more output than it takes in.
  for (int i = 0; i < 5000; ++i) large += "line " + std::to_string(i) + "\n";
  const SmallWebBuild build({{"big.txt", large}, {"empty.css", ""}});
  const WebFileTable table = build.table();
  EXPECT_EQ(inflateWebFile(table, table.files[0]), large);
  EXPECT_EQ(inflateWebFile(table, table.files[1]), "");

  // A table whose recorded size is wrong is caught, not trusted.
  EmbeddedFile wrong = table.files[0];
  // With the recorded size one short, the buffer is exactly the true size. Inflation finishes but
  // writes one byte more than recorded, so the result is refused.
  wrong.size -= 1;
  EXPECT_EQ(inflateWebFile(table, wrong), std::nullopt);
}

TEST(WebFiles, ContentTypeByExtension) {
  // A name with no listed extension, such as "_headers", falls back to the generic binary type.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"index.html", "text/html; charset=utf-8"},
      {"assets/index-abc.js", "text/javascript; charset=utf-8"},
      {"assets/courtlark-core.wasm", "application/wasm"},
      {"assets/style.css", "text/css; charset=utf-8"},
      {"manifest.webmanifest", "application/manifest+json"},
      {"favicon.ico", "image/x-icon"},
      {"fonts/Inter-Regular.ttf", "font/ttf"},
      {"_headers", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(contentTypeFor(path), type) << path;
}

TEST(PagePolicies, ContentSecurityPolicyHasItsFiveDirectivesInOrder) {
  // The connect source pairs the live origin with its socket form, keeping host and port: https
  // gives wss, and http gives ws.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://live.example.org", "https://live.example.org wss://live.example.org"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080 ws://127.0.0.1:8080"},
  };
  for (const auto& [origin, connect] : cases) {
    EXPECT_EQ(contentSecurityPolicy(origin),
              "default-src 'self'; connect-src 'self' " + connect +
                  "; img-src 'self' data: blob:; style-src 'self' "
                  "'unsafe-inline'; script-src 'self' 'unsafe-eval' 'wasm-unsafe-eval'")
        << origin;
  }
}

TEST(PagePolicies, TheWindowStaysOnTheAppsOwnPages) {
  // Only the app scheme's "courtlark" host, blobs made by it, and about:blank pass. File URIs, a
  // longer host, another scheme or host, and data and javascript URIs do not.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"app://courtlark/index.html", true},
      {"app://courtlark/index.html?live=1#key", true},
      {"app://courtlark", true},
      {"blob:app://courtlark/0f3c-11aa", true},
      {"about:blank", true},
      {"file:///home/director/teams.csv", false},
      {"file:///home/director/backup.tournament", false},
      {"https://example.org/", false},
      {"app://courtlark.example/index.html", false},
      {"app://other/index.html", false},
      {"blob:https://example.org/0f3c", false},
      {"data:text/html,<h1>hi</h1>", false},
      {"javascript:alert(1)", false},
  };
  for (const auto& [uri, allowed] : cases) EXPECT_EQ(isNavigationAllowed(uri), allowed) << uri;
}

TEST(CommandLineOptions, ReadsEachOptionAndRefusesTheRest) {
  const CommandLine none = readCommandLine({});
  EXPECT_FALSE(none.automation || none.showHelp || none.showVersion || none.dataDirectory);
  EXPECT_EQ(none.error, "");

  const CommandLine both = readCommandLine({"--automation", "--data-dir=/tmp/a b"});
  EXPECT_TRUE(both.automation);
  EXPECT_EQ(both.dataDirectory, "/tmp/a b");
  EXPECT_EQ(readCommandLine({"--data-dir", "/tmp/x"}).dataDirectory, "/tmp/x");
  EXPECT_TRUE(readCommandLine({"--version"}).showVersion);
  EXPECT_TRUE(readCommandLine({"--help"}).showHelp);

  // An option that needs a value is refused when it has none, and a bare argument is refused as an
  // unknown option.
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"--frobnicate"}, "Unknown option: --frobnicate"},
      {{"--data-dir"}, "Unknown option: --data-dir"},
      {{"--data-dir="}, "Unknown option: --data-dir="},
      {{"--automation", "index.html"}, "Unknown option: index.html"},
  };
  for (const auto& [arguments, error] : refused) {
    EXPECT_EQ(readCommandLine(arguments).error, error) << arguments[0];
  }
  // This is the same version that the automation session's application info reports.
  EXPECT_EQ(versionText(), "Courtlark 0.2.4");
}

}  // namespace
}  // namespace courtlark::desktop

namespace courtlark::desktop {
namespace {

TEST(Downloads, TakeTheFirstFreeNameAndNeverLeaveTheFolder) {
  // With "spring-open.tournament" and its "(2)" form taken, the next free name is the "(3)" form.
  // An empty or ".." suggestion falls back to "download"; that name is taken, so it gets "(2)".
  const std::vector<std::string> taken = {"/d/spring-open.tournament",
                                          "/d/spring-open (2).tournament", "/d/notes",
                                          "/d/download"};
  const auto exists = [&](const std::string& path) {
    return std::find(taken.begin(), taken.end(), path) != taken.end();
  };
  // Only the last part of a suggested name is kept, with backslash also counting as a separator,
  // so no name can reach outside /d.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"fall-classic.tournament", "/d/fall-classic.tournament"},
      {"spring-open.tournament", "/d/spring-open (3).tournament"},
      {"notes", "/d/notes (2)"},
      {".tournament", "/d/.tournament"},
      {"../../etc/passwd", "/d/passwd"},
      {"a\\b.pdf", "/d/b.pdf"},
      {"", "/d/download (2)"},
      {"..", "/d/download (2)"},
  };
  for (const auto& [suggested, path] : cases) {
    EXPECT_EQ(freeDownloadPath("/d", suggested, exists), path) << suggested;
  }
  // A folder given with a trailing slash does not get a doubled separator.
  EXPECT_EQ(freeDownloadPath("/d/", "x.pdf", exists), "/d/x.pdf");
}

}  // namespace
}  // namespace courtlark::desktop

namespace courtlark::desktop {
namespace {

TEST(ContextThread, RunsNamedWithAnEightMebibyteStack) {
  std::string name;
  std::size_t stack = 0;
  // The body reads the thread's own name and stack size from inside the thread.
  const ThreadRun run = runOnNamedThread(kContextThreadName, kContextThreadStackBytes, [&] {
    char buffer[32] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    name = buffer;
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
  });
  EXPECT_EQ(run, ThreadRun::Finished);
  EXPECT_EQ(name, "courtlark-ctx");
  EXPECT_EQ(stack, 8u * 1024u * 1024u);

  bool ran = false;
  // A stack of half the address range cannot be made, so the run reports NotCreated and the body
  // never runs.
  EXPECT_EQ(runOnNamedThread("too-big", SIZE_MAX / 2, [&] { ran = true; }), ThreadRun::NotCreated);
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace courtlark::desktop
