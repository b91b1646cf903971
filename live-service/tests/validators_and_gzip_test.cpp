// What a repeated or compressed download costs: static files carry an
// entity tag from their bytes and answer 304 when a client already has
// them (the service worker's update check on every navigation), and text,
// scripts, the WebAssembly module and the share snapshot go out gzip-coded
// to clients that accept it, byte for byte the same once decoded.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "service_harness.hpp"
#include "sha256.hpp"

namespace courtlark::live::testing {
namespace {

namespace fs = std::filesystem;

// In the _headers file, a path line is followed by indented header lines. This gives /sw.js the
// Cache-Control that every answer, 304 included, must carry.
constexpr const char* kSwHeaders = "/sw.js\n  Cache-Control: no-cache, must-revalidate\n";

// The decoded bytes of a gzip body, or nothing when it is not valid gzip.
std::optional<std::string> gunzip(const std::string& body) {
  // Window bits of 15 + 16 ask zlib for the full window and a gzip wrapper, so only gzip-framed
  // bodies decode.
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  std::string out;
  char chunk[16384];
  int status = Z_OK;
  // Inflates in 16 KiB pieces, appending what each call produced, until zlib returns anything but
  // Z_OK.
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - stream.avail_out);
  }
  inflateEnd(&stream);
  // Only a complete stream with no bytes left over counts. A truncated body ends with an error
  // code, and trailing data leaves avail_in above zero; both give nothing.
  if (status != Z_STREAM_END || stream.avail_in != 0) return std::nullopt;
  return out;
}

std::string repeatedLines(const std::string& line, int count) {
  // Numbered lines, as ("a", 2) gives "a0\na1\n": repetitive enough to compress well, yet no two
  // lines are equal.
  std::string text;
  for (int i = 0; i < count; ++i) text += line + std::to_string(i) + "\n";
  return text;
}

// A header's value, or "(absent)".
std::string headerOf(const HttpAnswer& answer, const std::string& name) {
  // The tests look headers up by lowercase name.
  const auto found = answer.headers.find(name);
  return found == answer.headers.end() ? "(absent)" : found->second;
}

// The tag is the quoted SHA-256 hex of the file's bytes, so the test can predict it without asking
// the service.
std::string tagOf(const std::string& bytes) { return "\"" + sha256Hex(bytes) + "\""; }

void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the service reads the file.
  std::ofstream(file, std::ios::binary) << bytes;
}

class StaticDownloads : public ::testing::Test {
 protected:
  void SetUp() override {
    web_ = folder_.path() / "web";
    // The files span the cases: repetitive scripts, markup and manifest; a WebAssembly module and
    // a font of mostly repeated bytes; a stylesheet under 1 KiB; and image and woff2 types that
    // are never compressed.
    files_ = {
        {"/sw.js", repeatedLines("const embedded = 'index.html';// ", 400)},
        {"/index.html",
         "<!doctype html><title>Courtlark</title>\n" + repeatedLines("<!-- --> ", 200)},
        {"/assets/main.js", repeatedLines("export const round = ", 400)},
        {"/assets/style.css", "body { margin: 0; }\n"},
        {"/assets/core.wasm", std::string("\0asm\1\0\0\0", 8) + std::string(4096, '\0')},
        {"/assets/mascot.png", std::string("\x89PNG", 4) + std::string(4096, 'p')},
        {"/assets/font.woff2", "wOF2" + std::string(4096, 'f')},
        {"/fonts/court.ttf", std::string(4096, 't')},
        {"/manifest.webmanifest", "{\"name\":\"Courtlark\"," + std::string(2048, ' ') + "}"},
        {"/sitemap.xml", "<urlset>" + repeatedLines("<url/>", 200) + "</urlset>"},
    };
    // substr(1) drops the leading slash. Joining an absolute path would replace web_ instead of
    // extending it.
    for (const auto& [path, bytes] : files_) writeFile(web_ / path.substr(1), bytes);
    writeFile(web_ / "_headers", kSwHeaders);
    // The service starts only after every file and _headers exist, which is why it is held in an
    // optional and built here.
    service_.emplace(folder_.path() / "data", std::vector<std::string>{"--web", web_.string()});
  }

  HttpAnswer get(const std::string& path, const std::map<std::string, std::string>& headers = {}) {
    return request(service_->port(), "GET", path, headers);
  }

  TempFolder folder_;
  fs::path web_;
  std::map<std::string, std::string> files_;
  // Declared after folder_, so it is destroyed first and the service stops before its folder is
  // removed.
  std::optional<RunningService> service_;
};

TEST_F(StaticDownloads, ARepeatedRequestForTheSameBytesIsNotModified) {
  const std::string& worker = files_.at("/sw.js");
  const std::string tag = tagOf(worker);
  const auto first = get("/sw.js");
  ASSERT_EQ(first.status, 200u);
  EXPECT_EQ(first.body, worker);
  EXPECT_EQ(headerOf(first, "etag"), tag);

  // The gzip copy's tag is the plain tag with "-gz" before the closing quote, so "\"ab\"" becomes
  // "\"ab-gz\"". A tag thus matches only the encoding it was given for.
  const std::string gzipTag = tag.substr(0, tag.size() - 1) + "-gz\"";
  struct Case {
    const char* name;
    std::string ifNoneMatch;
    const char* acceptEncoding;
    unsigned status;
    std::string etag;
  };
  // A match needs the quotes. A weak prefix still matches, * matches anything, and a list matches
  // if any entry does. The tag sent back follows the encoding the request would receive.
  const Case cases[] = {
      {"its own tag", tag, "", 304, tag},
      {"any tag", "*", "", 304, tag},
      {"its tag, weak", "W/" + tag, "", 304, tag},
      {"a list holding its tag", "\"older\", " + tag, "", 304, tag},
      {"another tag", "\"older\"", "", 200, tag},
      {"the tag without quotes", sha256Hex(worker), "", 200, tag},
      {"the gzip tag, plain wanted", gzipTag, "", 200, tag},
      {"the plain tag, gzip wanted", tag, "gzip", 200, gzipTag},
      {"the gzip tag, gzip wanted", gzipTag, "gzip", 304, gzipTag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> headers = {{"If-None-Match", c.ifNoneMatch}};
    if (*c.acceptEncoding) headers["Accept-Encoding"] = c.acceptEncoding;
    const auto answer = get("/sw.js", headers);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(headerOf(answer, "etag"), c.etag);
    EXPECT_EQ(headerOf(answer, "cache-control"), "no-cache, must-revalidate");
    // A 304 has no body but still names Vary, since which tag applies depends on Accept-Encoding.
    if (c.status == 304) {
      EXPECT_EQ(answer.body, "");
      EXPECT_EQ(headerOf(answer, "vary"), "Accept-Encoding");
    } else {
      EXPECT_FALSE(answer.body.empty());
    }
  }
  // HEAD is judged by the same tag as GET.
  const auto head = request(service_->port(), "HEAD", "/sw.js", {{"If-None-Match", tag}});
  EXPECT_EQ(head.status, 304u);

  // Files that are never compressed have tags too.
  const auto image =
      get("/assets/mascot.png", {{"If-None-Match", tagOf(files_.at("/assets/mascot.png"))}});
  EXPECT_EQ(image.status, 304u);

  // A new build's worker gets a new tag, and the old one no longer matches.
  const std::string newWorker = worker + "// build 2\n";
  // Rewritten while the service runs. The next answer carries the new bytes and a tag taken from
  // them.
  writeFile(web_ / "sw.js", newWorker);
  const auto changed = get("/sw.js", {{"If-None-Match", tag}});
  EXPECT_EQ(changed.status, 200u);
  EXPECT_EQ(changed.body, newWorker);
  EXPECT_EQ(headerOf(changed, "etag"), tagOf(newWorker));
}

TEST_F(StaticDownloads, CompressibleTypesGoOutGzipCodedAndDecodeToTheSameBytes) {
  struct Case {
    const char* path;
    bool gzip;
    bool varies;
  };
  // The stylesheet is skipped for its size but still varies by encoding. The png and woff2 answers
  // neither vary nor carry an encoding.
  const Case cases[] = {
      {"/sw.js", true, true},
      {"/index.html", true, true},
      {"/assets/main.js", true, true},
      {"/assets/core.wasm", true, true},
      {"/fonts/court.ttf", true, true},
      {"/manifest.webmanifest", true, true},
      {"/sitemap.xml", true, true},
      {"/assets/style.css", false, true},  // under 1 KiB: not worth it
      {"/assets/mascot.png", false, false},
      {"/assets/font.woff2", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string& bytes = files_.at(c.path);
    const auto answer = get(c.path, {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_EQ(answer.status, 200u);
    EXPECT_EQ(headerOf(answer, "vary"), c.varies ? "Accept-Encoding" : "(absent)");
    EXPECT_EQ(headerOf(answer, "content-encoding"), c.gzip ? "gzip" : "(absent)");
    // The length header must match the bytes actually sent, which is the compressed size when gzip
    // was used.
    EXPECT_EQ(headerOf(answer, "content-length"), std::to_string(answer.body.size()));
    if (c.gzip) {
      // Compression must pay: the coded body is smaller than the file.
      EXPECT_LT(answer.body.size(), bytes.size());
      EXPECT_EQ(gunzip(answer.body), bytes);
    } else {
      EXPECT_EQ(answer.body, bytes);
    }
    // HEAD tells the length of what GET sends, with and without gzip.
    const auto head = request(service_->port(), "HEAD", c.path, {{"Accept-Encoding", "gzip"}});
    // A HEAD with gzip reports the compressed length that GET sent; a plain HEAD reports the
    // file's own size and no encoding.
    EXPECT_EQ(headerOf(head, "content-length"), std::to_string(answer.body.size()));
    const auto plainHead = request(service_->port(), "HEAD", c.path);
    EXPECT_EQ(headerOf(plainHead, "content-length"), std::to_string(bytes.size()));
    EXPECT_EQ(plainHead.headers.count("content-encoding"), 0u);
  }
}

TEST_F(StaticDownloads, OnlyAnAcceptanceOfGzipGetsIt) {
  struct Case {
    const char* acceptEncoding;  // nullptr: no header
    bool gzip;
  };
  // Names match without regard to case, x-gzip counts as gzip, and * stands for it. A q of zero
  // with any number of zero decimals refuses gzip, and an explicit gzip;q=0 beats *. A q above 1,
  // or one that is not a number, gets a plain answer.
  const Case cases[] = {
      {"gzip", true},
      {"GZIP;q=0.5", true},
      {"br, x-gzip", true},
      {"*", true},
      {"deflate, gzip ; q=1.0", true},
      {nullptr, false},
      {"", false},
      {"identity", false},
      {"br, deflate", false},
      {"gzip;q=0", false},
      {"gzip;q=0.000", false},
      {"*;q=0", false},
      {"*, gzip;q=0", false},
      {"gzip;q=2", false},
      {"gzip;q=high", false},
  };
  const std::string& script = files_.at("/assets/main.js");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acceptEncoding ? c.acceptEncoding : "(none)");
    std::map<std::string, std::string> headers;
    if (c.acceptEncoding) headers["Accept-Encoding"] = c.acceptEncoding;
    const auto answer = get("/assets/main.js", headers);
    ASSERT_EQ(answer.status, 200u);
    EXPECT_EQ(answer.headers.count("content-encoding") == 1, c.gzip);
    // A gzip answer must decode to the script, and a plain one must be the script itself.
    EXPECT_EQ(c.gzip ? gunzip(answer.body) : answer.body, script);
    // Vary is named on every answer for this file, plain or not, since the choice depends on the
    // header.
    EXPECT_EQ(headerOf(answer, "vary"), "Accept-Encoding");
  }
}

// Many near-identical team entries make a body that compresses several times over.
Json snapshotWithTeams(int teams, const std::string& title) {
  Json snapshot = Json::object();
  snapshot["schemaVersion"] = 1;
  snapshot["tournament"] = Json::object({{"title", title}});
  Json list = Json::array();
  for (int i = 0; i < teams; ++i) {
    list.push_back(Json::object(
        {{"id", "team-" + std::to_string(i)}, {"name", "Dink Masters " + std::to_string(i)}}));
  }
  snapshot["teams"] = list;
  return snapshot;
}

TEST(SnapshotGzip, ViewersThatAcceptGzipGetThePublishedBodyCompressed) {
  TempFolder data;
  RunningService service(data.path());
  const uint16_t port = service.port();
  const CreatedShare share = createShare(port, snapshotWithTeams(200, "Spring Open"));
  ASSERT_EQ(share.answer.status, 201u) << share.answer.body;
  const std::string path = "/api/live/shares/" + share.shareId + "/snapshot";
  // Every read carries the viewer's bearer capability. headers is taken by value, so each call
  // starts from its own copy.
  auto read = [&](const char* acceptEncoding, const char* method = "GET",
                  std::map<std::string, std::string> headers = {}) {
    headers["Authorization"] = "Bearer " + share.viewerCapability;
    if (acceptEncoding) headers["Accept-Encoding"] = acceptEncoding;
    return request(port, method, path, headers);
  };

  const auto plain = read(nullptr);
  ASSERT_EQ(plain.status, 200u);
  EXPECT_EQ(plain.json().at("snapshot"), snapshotWithTeams(200, "Spring Open"));
  EXPECT_EQ(plain.headers.count("content-encoding"), 0u);
  EXPECT_EQ(headerOf(plain, "vary"), "Accept-Encoding");

  const auto packed = read("gzip");
  ASSERT_EQ(packed.status, 200u);
  EXPECT_EQ(headerOf(packed, "content-encoding"), "gzip");
  EXPECT_EQ(headerOf(packed, "vary"), "Accept-Encoding");
  EXPECT_EQ(headerOf(packed, "cache-control"), "no-store, no-transform");
  // The repeated team entries compress to under a quarter of the plain size.
  EXPECT_LT(packed.body.size(), plain.body.size() / 4);
  // The whole JSON answer is compressed, envelope included, not only the snapshot.
  EXPECT_EQ(gunzip(packed.body), plain.body);
  EXPECT_EQ(headerOf(read("gzip", "HEAD"), "content-length"), std::to_string(packed.body.size()));
  EXPECT_EQ(headerOf(read(nullptr, "HEAD"), "content-length"), std::to_string(plain.body.size()));
  // Refusing gzip with q=0 gets the plain body.
  EXPECT_EQ(read("gzip;q=0").headers.count("content-encoding"), 0u);
  // A page on the service's own origin: both reasons to vary are named.
  EXPECT_EQ(headerOf(read("gzip", "GET", {{"Origin", "http://127.0.0.1:8080"}}), "vary"),
            "Origin, Accept-Encoding");

  // A new publish is compressed anew, never the previous copy.
  const Json next = snapshotWithTeams(201, "Spring Open");
  ASSERT_EQ(publish(port, share, 2, sha256Hex(dumpCompact(next)), next).status, 200u);
  // The decoded body must hold the new snapshot with sequence 2.
  const auto republished = gunzip(read("gzip").body);
  ASSERT_TRUE(republished.has_value());
  const auto parsed = parseJsonText(*republished);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->at("snapshot"), next);
  EXPECT_EQ(parsed->at("serverSequence"), 2);

  // A small snapshot is sent as it is, still varying by encoding.
  Json tiny = Json::object();
  tiny["schemaVersion"] = 1;
  const CreatedShare small = createShare(port, tiny);
  const auto smallRead =
      request(port, "GET", "/api/live/shares/" + small.shareId + "/snapshot",
              {{"Authorization", "Bearer " + small.viewerCapability}, {"Accept-Encoding", "gzip"}});
  EXPECT_EQ(smallRead.status, 200u);
  EXPECT_EQ(smallRead.headers.count("content-encoding"), 0u);
  EXPECT_EQ(headerOf(smallRead, "vary"), "Accept-Encoding");
  EXPECT_EQ(smallRead.json().at("snapshot"), tiny);
}

}  // namespace
}  // namespace courtlark::live::testing
