// The build's _headers and _redirects as the service applies them: what
// each answer carries for a given pair of files, good or careless; that the
// files themselves are never served; and that no _headers can weaken the
// live API's own headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "service_harness.hpp"

namespace courtlark::live::testing {
namespace {

namespace fs = std::filesystem;

// The rules the web build ships.
constexpr const char* kBuildHeaders =
    "/sw.js\n"
    "  Cache-Control: no-cache, must-revalidate\n"
    "\n"
    "/api/live/*\n"
    "  Cache-Control: no-store, no-transform\n"
    "  Referrer-Policy: no-referrer\n"
    "  X-Robots-Tag: noindex, nofollow\n";
constexpr const char* kBuildRedirects = "/downloads /downloads/ 301\n";

void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A small web build, with the rule files given (none when empty).
fs::path makeWebBuild(const fs::path& root, const std::string& headers,
                      const std::string& redirects) {
  const fs::path web = root / "web";
  writeFile(web / "index.html", "<!doctype html><title>Courtlark</title>\n");
  writeFile(web / "sw.js", "self.addEventListener('fetch', () => {});\n");
  writeFile(web / "assets" / "main.js", "export {};\n");
  writeFile(web / "downloads" / "index.html", "<!doctype html><title>Downloads</title>\n");
  writeFile(web / "new" / "index.html", "<!doctype html><title>New</title>\n");
  if (!headers.empty()) writeFile(web / "_headers", headers);
  if (!redirects.empty()) writeFile(web / "_redirects", redirects);
  return web;
}

// One request and what its answer must show: a status, and a header's value
// (nothing: the header is absent).
struct Expect {
  const char* method;
  const char* path;
  unsigned status;
  const char* header;
  std::optional<std::string> value;
};

struct RuleCase {
  const char* name;
  std::string headers;
  std::string redirects;
  std::vector<Expect> expects;
  const char* warning = nullptr;  // a sentence the service must print at startup
};

// One rule for each of `count` pages, /page-0.html and on.
std::string pageRules(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "/page-" + std::to_string(i) + ".html\n  X-Rule: " + std::to_string(i) + "\n";
  }
  return text;
}

TEST(HostingRules, AnswersCarryWhatTheBuildsRuleFilesSay) {
  const std::vector<RuleCase> cases = {
      {"the build's own files",
       kBuildHeaders,
       kBuildRedirects,
       {{"GET", "/sw.js", 200, "cache-control", "no-cache, must-revalidate"},
        {"GET", "/sw%2Ejs", 200, "cache-control", "no-cache, must-revalidate"},
        {"GET", "/", 200, "cache-control", std::nullopt},
        {"GET", "/downloads", 301, "location", "/downloads/"},
        {"HEAD", "/downloads", 301, "location", "/downloads/"},
        {"GET", "/downloads?from=menu", 301, "location", "/downloads/"},
        {"GET", "/downloads/", 200, "location", std::nullopt},
        {"POST", "/downloads", 405, "location", std::nullopt},
        {"GET", "/_headers", 404, "content-type", "text/plain; charset=utf-8"},
        {"GET", "/_redirects", 404, "content-type", "text/plain; charset=utf-8"},
        {"GET", "/%5Fheaders", 404, "content-type", "text/plain; charset=utf-8"}}},
      {"no rule files: nothing but the service's own",
       "",
       "",
       {{"GET", "/sw.js", 200, "cache-control", std::nullopt},
        {"GET", "/sw.js", 200, "x-content-type-options", "nosniff"},
        {"GET", "/downloads", 404, "location", std::nullopt},
        {"GET", "/api/live/shares/none/snapshot", 404, "cache-control", "no-store, no-transform"}}},
      {"splats match below their folder, every match adds, names repeat joined",
       "/assets/*\n"
       "  Cache-Control: public, max-age=31536000, immutable\n"
       "/*\n"
       "  X-Served-By: courtlark\n"
       "# comments and blank lines are not rules\n"
       "\n"
       "/assets/*\n"
       "\tx-served-by: assets\n",
       "",
       {{"GET", "/assets/main.js", 200, "cache-control", "public, max-age=31536000, immutable"},
        {"GET", "/assets/main.js", 200, "x-served-by", "courtlark, assets"},
        {"GET", "/assets/missing.js", 404, "cache-control", "public, max-age=31536000, immutable"},
        {"GET", "/assets", 404, "cache-control", std::nullopt},
        {"GET", "/index.html", 200, "x-served-by", "courtlark"},
        {"GET", "/index.html", 200, "cache-control", std::nullopt}}},
      {"lines that are not rules are skipped and never leak onto another path",
       "  X-Before-Any-Path: yes\n"
       "/sw.js\n"
       "  Cache-Control: no-cache\n"
       "  Bad Name: yes\n"
       "  X-Control: a\x01z\n"
       "  Content-Length: 0\n"
       "  Vary: Cookie\n"
       "  X-No-Colon\n"
       "  X-Empty:\n"
       "/assets/*.js\n"
       "  X-Leaked: yes\n"
       "Cache-Control: unindented\n"
       "  X-Leaked: yes\n"
       "/index.html\n"
       "  X-Page: yes\r\n",
       "",
       {{"GET", "/sw.js", 200, "cache-control", "no-cache"},
        {"GET", "/sw.js", 200, "content-length", "42"},
        {"GET", "/sw.js", 200, "x-leaked", std::nullopt},
        {"GET", "/sw.js", 200, "x-before-any-path", std::nullopt},
        {"GET", "/sw.js", 200, "vary", "Accept-Encoding"},
        {"GET", "/sw.js", 200, "x-empty", std::nullopt},
        {"GET", "/assets/main.js", 200, "x-leaked", std::nullopt},
        {"GET", "/index.html", 200, "x-page", "yes"}},
       "11 lines of"},
      {"a _headers over the size limit is refused whole",
       std::string(kBuildHeaders) + "# " + std::string(64 * 1024, 'x') + "\n",
       kBuildRedirects,
       {{"GET", "/sw.js", 200, "cache-control", std::nullopt},
        {"GET", "/downloads", 301, "location", "/downloads/"}},
       "is larger than 65536 bytes; its rules are not used."},
      {"a _headers with more rules than the limit is refused whole",
       std::string(kBuildHeaders) + pageRules(1000),
       "",
       {{"GET", "/sw.js", 200, "cache-control", std::nullopt},
        {"GET", "/page-0.html", 404, "x-rule", std::nullopt}},
       "has more than 1000 rules; its rules are not used."},
      {"exactly as many rules as the limit are kept",
       pageRules(1000),
       "",
       {{"GET", "/page-0.html", 404, "x-rule", "0"},
        {"GET", "/page-999.html", 404, "x-rule", "999"}}},
      {"redirects: statuses, the default, and lines that are not redirects",
       "/*\n  X-Site: yes\n",
       "/found /new/ 302\n"
       "/moved /new/\n"
       "/temporary /new/ 307\n"
       "/permanent\t/new/\t308\n"
       "/first /new/ 302\n"
       "/first /downloads/ 301\n"
       "/offsite //evil.example/ 301\n"
       "/backslash /\\evil.example/ 301\n"
       "/absolute https://evil.example/ 301\n"
       "/rewrite /new/ 200\n"
       "/splat/* /new/ 301\n"
       "/api/live/shares /new/ 301\n"
       "/extra /new/ 301 force\n"
       "/lonely\n"
       "/loop /loop 301\n",
       {{"GET", "/found", 302, "location", "/new/"},
        {"GET", "/moved", 301, "location", "/new/"},
        {"GET", "/temporary", 307, "location", "/new/"},
        {"GET", "/permanent", 308, "location", "/new/"},
        {"GET", "/first", 302, "location", "/new/"},
        {"GET", "/found", 302, "x-site", "yes"},
        {"GET", "/offsite", 404, "location", std::nullopt},
        {"GET", "/backslash", 404, "location", std::nullopt},
        {"GET", "/absolute", 404, "location", std::nullopt},
        {"GET", "/rewrite", 404, "location", std::nullopt},
        {"GET", "/splat/x", 404, "location", std::nullopt},
        {"POST", "/api/live/shares", 400, "location", std::nullopt},
        {"GET", "/extra", 404, "location", std::nullopt},
        {"GET", "/loop", 404, "location", std::nullopt}},
       "9 lines of"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path web = makeWebBuild(folder.path(), c.headers, c.redirects);
    RunningService service(folder.path() / "data", {"--web", web.string()});
    if (c.warning)
      EXPECT_NE(service.startupOutput().find(c.warning), std::string::npos)
          << service.startupOutput();
    if (!c.warning)
      EXPECT_EQ(service.startupOutput().find("rule"), std::string::npos) << service.startupOutput();
    for (const Expect& e : c.expects) {
      SCOPED_TRACE(std::string(e.method) + " " + e.path + " " + e.header);
      const auto answer =
          request(service.port(), e.method, e.path, {{"Content-Type", "application/json"}},
                  std::string(e.method) == "POST" ? std::optional<std::string>("x") : std::nullopt);
      EXPECT_EQ(answer.status, e.status) << answer.body;
      const auto found = answer.headers.find(e.header);
      const std::optional<std::string> value =
          found == answer.headers.end() ? std::nullopt : std::optional(found->second);
      EXPECT_EQ(value, e.value);
    }
  }
}

TEST(HostingRules, NoHeadersFileWeakensTheLiveApi) {
  TempFolder folder;
  const std::string hostile =
      "/api/live/*\n"
      "  Cache-Control: public, max-age=86400\n"
      "  Referrer-Policy: unsafe-url\n"
      "  X-Robots-Tag: all\n"
      "  X-Content-Type-Options: none\n"
      "  Content-Type: text/html\n"
      "  Access-Control-Allow-Origin: *\n"
      "  X-Api-Note: kept\n"
      "/*\n"
      "  Access-Control-Allow-Credentials: true\n"
      "  Cache-Control: public\n";
  const fs::path web = makeWebBuild(folder.path(), hostile, "");
  RunningService service(folder.path() / "data", {"--web", web.string()});
  const uint16_t port = service.port();
  Json snapshot = Json::object();
  snapshot["schemaVersion"] = 1;
  const CreatedShare share = createShare(port, snapshot);
  ASSERT_EQ(share.answer.status, 201u) << share.answer.body;
  const std::vector<std::pair<const char*, HttpAnswer>> answers = {
      {"create", share.answer},
      {"read", fetchSnapshot(port, share.shareId, share.viewerCapability)},
      {"wrong capability", fetchSnapshot(port, share.shareId, "not-the-capability")},
      {"unknown request", request(port, "GET", "/api/live/nothing")},
      {"refused origin", request(port, "GET", "/api/live/shares/" + share.shareId + "/snapshot",
                                 {{"Origin", "https://evil.example"}})},
  };
  for (const auto& [name, answer] : answers) {
    SCOPED_TRACE(name);
    auto header = [&answer = answer](const char* field) {
      const auto found = answer.headers.find(field);
      return found == answer.headers.end() ? std::string("(absent)") : found->second;
    };
    EXPECT_EQ(header("cache-control"), "no-store, no-transform");
    EXPECT_EQ(header("referrer-policy"), "no-referrer");
    EXPECT_EQ(header("x-robots-tag"), "noindex, nofollow");
    EXPECT_EQ(header("x-content-type-options"), "nosniff");
    EXPECT_EQ(header("content-type"), "application/json");
    EXPECT_EQ(header("access-control-allow-origin"), "(absent)");
    EXPECT_EQ(header("access-control-allow-credentials"), "(absent)");
    // What the API does not set itself, the build may still add.
    EXPECT_EQ(header("x-api-note"), "kept");
  }
  // The same file still governs the pages.
  EXPECT_EQ(request(port, "GET", "/").headers["cache-control"], "public");
}

}  // namespace
}  // namespace courtlark::live::testing
