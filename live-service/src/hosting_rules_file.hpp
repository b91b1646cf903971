// The hosting rules a web build ships beside its files, read once at
// startup the way a static host reads them:
//
//   _headers     /sw.js
//                  Cache-Control: no-cache, must-revalidate
//                /assets/*
//                  Cache-Control: public, max-age=31536000, immutable
//
//   _redirects   /downloads /downloads/ 301
//
// In _headers a line that starts with "/" names a path, exactly or, ending
// in "/*", everything below a folder; the indented "Name: value" lines after
// it are the headers its answers carry. Every path that matches adds its
// headers, in the file's order; a header named twice has its values joined
// with ", ". In _redirects each line is "from to [status]": an exact path,
// the path it moves to on this site, and 301 (the default), 302, 307 or
// 308. Blank lines and lines starting with "#" are ignored; a line that is
// not a rule is skipped and the rest still count.
//
// The files are bounded so that reading them, and matching every request
// against them, stays cheap: a file over kMaxRuleFileBytes or with more than
// kMaxRulesPerFile rules is refused whole, with one sentence on the error
// output, and the service runs without its rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hosting_rules.hpp"

namespace courtlark::live {

inline constexpr std::uintmax_t kMaxRuleFileBytes = 64 * 1024;
// Header lines in _headers, redirect lines in _redirects.
inline constexpr size_t kMaxRulesPerFile = 1000;

inline constexpr std::string_view kHeadersFileName = "_headers";
inline constexpr std::string_view kRedirectsFileName = "_redirects";

struct HeaderRule {
  std::string pattern;  // "/sw.js", or "/assets/*" for everything below /assets/
  HeaderList headers;
};

struct RedirectRule {
  std::string from;
  std::string to;
  unsigned status = 301;
};

// What reading one file gave: its rules, and the lines that were not rules
// (counted, and the first one numbered from 1 for the warning).
template <class Rule>
struct ParsedRuleFile {
  std::vector<Rule> rules;
  size_t skippedLines = 0;
  size_t firstSkippedLine = 0;
  bool tooManyRules = false;  // then `rules` is empty
};

ParsedRuleFile<HeaderRule> parseHeaderRules(std::string_view text);
ParsedRuleFile<RedirectRule> parseRedirectRules(std::string_view text);

// True for a header name that the service itself decides: those that frame
// the answer on the connection, and the validators and coding it chooses.
// A rule naming one is not a rule.
bool isServiceOwnedHeader(std::string_view name);

class HostingRuleFiles {
 public:
  HostingRuleFiles() = default;
  HostingRuleFiles(std::vector<HeaderRule> headers, std::vector<RedirectRule> redirects);

  // The headers of every rule whose pattern matches the (decoded) path.
  HeaderList headersFor(std::string_view path) const;

  // The first redirect from exactly this path, or nothing.
  std::optional<RedirectRule> redirectFor(std::string_view path) const;

 private:
  std::vector<HeaderRule> headers_;
  std::vector<RedirectRule> redirects_;
};

// Reads _headers and _redirects from the web folder; a missing file means no
// rules. Each problem is one line on `warnings`.
HostingRuleFiles loadHostingRuleFiles(const std::filesystem::path& webDir, std::ostream& warnings);

// True for the name of a rule file; they are never served.
bool isHostingRuleFileName(std::string_view name);

}  // namespace courtlark::live
