/*
 * Reads the web build's header and redirect rule files, each capped in size and rule count, and
 * parses them line by line. In the header file, an unindented path line opens a block and indented
 * "Name: value" lines fill it; a redirect line holds a source path, a target and an optional
 * status. Lines that do not parse are skipped and counted, a file over the rule limit yields no
 * rules at all, and each problem goes to the warnings stream. HostingRuleFiles then answers the
 * merged headers and the redirect for a request path.
 */
#include "hosting_rules_file.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "header_text.hpp"

namespace courtlark::live {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSplatSuffix = "/*";
constexpr std::string_view kWarningPrefix = "courtlark-live: ";

// Headers that belong to the service: the framing of the answer on the
// connection, and the validator, coding and variance it picks per request.
constexpr std::string_view kServiceOwnedHeaders[] = {
    "connection", "content-encoding",  "content-length",   "etag",
    "keep-alive", "location",          "proxy-connection", "te",
    "trailer",    "transfer-encoding", "upgrade",          "vary",
};

// The only statuses a redirect line may name; a line without a status gets 301.
constexpr unsigned kRedirectStatuses[] = {301, 302, 307, 308};
constexpr unsigned kDefaultRedirectStatus = 301;

// RFC 9110 token characters.
bool isTokenChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool isToken(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return isTokenChar(c); });
}

// Visible ASCII, spaces and tabs: nothing that could end the header line.
bool isPrintableValue(std::string_view text) {
  // Tab or 0x20 to 0x7e, which excludes CR, LF, DEL and every non-ASCII byte. The empty string
  // passes, so callers test emptiness themselves.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c == '\t' || (c >= 0x20 && c < 0x7f); });
}

// A path of a rule: starts with "/", visible ASCII without spaces, and no
// "?" or "#" (a request's path never holds them).
bool isRulePath(std::string_view text) {
  return !text.empty() && text.front() == '/' &&
         std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '?' && c != '#'; });
}

// An exact path, or one "/*" at its end.
bool isHeaderPattern(std::string_view pattern) {
  if (!isRulePath(pattern)) return false;
  const auto star = pattern.find('*');
  if (star == std::string_view::npos) return true;
  return star == pattern.size() - 1 && pattern.size() >= kSplatSuffix.size() &&
         pattern.substr(pattern.size() - kSplatSuffix.size()) == kSplatSuffix;
}

bool patternMatches(std::string_view pattern, std::string_view path) {
  if (pattern.size() >= kSplatSuffix.size() &&
      pattern.substr(pattern.size() - kSplatSuffix.size()) == kSplatSuffix) {
    const std::string_view folder = pattern.substr(0, pattern.size() - 1);  // keeps the "/"
    return path.substr(0, folder.size()) == folder;
  }
  return path == pattern;
}

// Calls `line(text, number)` for each line, without its line ending.
template <class OnLine>
void forEachLine(std::string_view text, OnLine line) {
  size_t number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view current = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Files saved with CRLF endings lose the carriage return too.
    if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
    line(current, ++number);
  }
}

bool isIgnoredLine(std::string_view line) {
  const std::string_view content = trimSpaces(line);
  return content.empty() || content.front() == '#';
}

template <class Rule>
void skipLine(ParsedRuleFile<Rule>& parsed, size_t number) {
  // Only the first skipped line's number is kept, for the warning.
  if (parsed.skippedLines++ == 0) parsed.firstSkippedLine = number;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isSpaceOrTab(line[at])) ++at;
    const size_t start = at;
    while (at < line.size() && !isSpaceOrTab(line[at])) ++at;
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

std::optional<unsigned> redirectStatus(std::string_view text) {
  for (const unsigned status : kRedirectStatuses) {
    // Compared as exact text, so "0301" or "+301" does not count.
    if (text == std::to_string(status)) return status;
  }
  return std::nullopt;
}

// The rule file's text, or the sentence that says why it is not used.
struct RuleFileText {
  std::optional<std::string> text;
  std::string problem;
};

RuleFileText readRuleFile(const fs::path& file) {
  std::error_code error;
  // An absent file returns neither text nor a problem, which means no rules and no warning.
  if (!fs::exists(file, error)) return {};
  const std::string where = file.string();
  const std::string tooLarge = where + " is larger than " + std::to_string(kMaxRuleFileBytes) +
                               " bytes; its rules are not used.";
  if (!fs::is_regular_file(file, error))
    return {std::nullopt, where + " is not a file; its rules are not used."};
  // When the size cannot be taken, error is set and the read below decides instead.
  if (fs::file_size(file, error) > kMaxRuleFileBytes && !error) return {std::nullopt, tooLarge};
  // One byte more than the limit tells a file that grew since its size was
  // taken from one that fits.
  std::ifstream stream(file, std::ios::binary);
  std::string text(kMaxRuleFileBytes + 1, '\0');
  stream.read(text.data(), static_cast<std::streamsize>(text.size()));
  const auto got = static_cast<size_t>(stream.gcount());
  if (got > kMaxRuleFileBytes) return {std::nullopt, tooLarge};
  // A read that stops short without reaching the end of the file counts as unreadable.
  if (!stream.eof() || stream.bad())
    return {std::nullopt, where + " cannot be read; its rules are not used."};
  text.resize(got);
  return {std::move(text), {}};
}

template <class Rule>
std::vector<Rule> rulesToUse(const fs::path& file, const ParsedRuleFile<Rule>& parsed,
                             std::ostream& warnings) {
  if (parsed.tooManyRules) {
    warnings << kWarningPrefix << file.string() << " has more than " << kMaxRulesPerFile
             << " rules; its rules are not used.\n";
    return {};
  }
  // One skipped line is reported by its number; several by their count and the first number.
  if (parsed.skippedLines == 1) {
    warnings << kWarningPrefix << "Line " << parsed.firstSkippedLine << " of " << file.string()
             << " is not a rule and was skipped.\n";
  } else if (parsed.skippedLines > 1) {
    warnings << kWarningPrefix << parsed.skippedLines << " lines of " << file.string()
             << " are not rules and were skipped, the first on line " << parsed.firstSkippedLine
             << ".\n";
  }
  return parsed.rules;
}

}  // namespace

bool isServiceOwnedHeader(std::string_view name) {
  return std::any_of(std::begin(kServiceOwnedHeaders), std::end(kServiceOwnedHeaders),
                     [name](std::string_view owned) { return equalsIgnoringCase(name, owned); });
}

ParsedRuleFile<HeaderRule> parseHeaderRules(std::string_view text) {
  ParsedRuleFile<HeaderRule> parsed;
  size_t ruleCount = 0;
  // The block that header lines belong to; none after a line that is not a
  // good path, so that its headers never land on the path before it.
  HeaderRule* block = nullptr;
  forEachLine(text, [&](std::string_view line, size_t number) {
    if (parsed.tooManyRules || isIgnoredLine(line)) return;
    // Ignored lines include empty ones, so front() always has a byte here. An unindented line is a
    // path; an indented one is a header.
    if (!isSpaceOrTab(line.front())) {
      const std::string_view pattern = trimSpaces(line);
      if (isHeaderPattern(pattern)) {
        parsed.rules.push_back(HeaderRule{std::string(pattern), {}});
        // block is reset at every push_back, so it only ever points at the last element, whose
        // address the next push_back may change.
        block = &parsed.rules.back();
      } else {
        block = nullptr;
        skipLine(parsed, number);
      }
      return;
    }
    const std::string_view entry = trimSpaces(line);
    const auto colon = entry.find(':');
    // A header line before any block, after a rejected path, or without a colon is skipped.
    if (!block || colon == std::string_view::npos) return skipLine(parsed, number);
    const std::string_view name = entry.substr(0, colon);
    const std::string_view value = trimSpaces(entry.substr(colon + 1));
    // Service-owned headers such as Content-Length or Vary are refused here, so a build can never
    // set them.
    if (!isToken(name) || value.empty() || !isPrintableValue(value) || isServiceOwnedHeader(name)) {
      return skipLine(parsed, number);
    }
    // ruleCount counts header lines, not paths. Once it passes the limit, the rest of the file is
    // ignored and all rules are dropped below.
    if (++ruleCount > kMaxRulesPerFile) {
      parsed.tooManyRules = true;
      return;
    }
    block->headers.emplace_back(std::string(name), std::string(value));
  });
  if (parsed.tooManyRules) {
    parsed.rules.clear();
    return parsed;
  }
  // A path without headers changes nothing; matching skips it.
  std::erase_if(parsed.rules, [](const HeaderRule& rule) { return rule.headers.empty(); });
  return parsed;
}

ParsedRuleFile<RedirectRule> parseRedirectRules(std::string_view text) {
  ParsedRuleFile<RedirectRule> parsed;
  forEachLine(text, [&](std::string_view line, size_t number) {
    if (parsed.tooManyRules || isIgnoredLine(line)) return;
    const auto fields = fieldsOf(line);
    // Fields are split on runs of spaces and tabs, as "from to" or "from to status"; one field or
    // four is not a rule.
    if (fields.size() < 2 || fields.size() > 3) return skipLine(parsed, number);
    const std::string_view from = fields[0];
    const std::string_view to = fields[1];
    // A third field that is not a listed status leaves status empty, which rejects the line below.
    const auto status = fields.size() == 3 ? redirectStatus(fields[2]) : kDefaultRedirectStatus;
    // `to` stays on this site: "//host" and "/\host" would leave it.
    const bool staysOnSite = to.size() < 2 || (to[1] != '/' && to[1] != '\\');
    // The source must be an exact rule path without a star and outside the live API. The target
    // must be a different on-site path of printable bytes with no backslash anywhere.
    if (!isRulePath(from) || from.find('*') != std::string_view::npos || isLiveApiPath(from) ||
        to.empty() || to.front() != '/' || !staysOnSite ||
        to.find('\\') != std::string_view::npos || !isPrintableValue(to) || to == from || !status) {
      return skipLine(parsed, number);
    }
    // The rule that would pass the limit empties the list and stops the parse, so the file adds no
    // redirects.
    if (parsed.rules.size() == kMaxRulesPerFile) {
      parsed.tooManyRules = true;
      parsed.rules.clear();
      return;
    }
    parsed.rules.push_back(RedirectRule{std::string(from), std::string(to), *status});
  });
  return parsed;
}

HostingRuleFiles::HostingRuleFiles(std::vector<HeaderRule> headers,
                                   std::vector<RedirectRule> redirects)
    : headers_(std::move(headers)), redirects_(std::move(redirects)) {}

HeaderList HostingRuleFiles::headersFor(std::string_view path) const {
  HeaderList out;
  for (const HeaderRule& rule : headers_) {
    if (!patternMatches(rule.pattern, path)) continue;
    for (const auto& [name, value] : rule.headers) {
      // Names are matched without regard to case.
      const auto same = std::find_if(out.begin(), out.end(), [&name = name](const auto& header) {
        return equalsIgnoringCase(header.first, name);
      });
      if (same == out.end()) {
        out.emplace_back(name, value);
      } else {
        same->second += ", ";
        same->second += value;
      }
    }
  }
  return out;
}

std::optional<RedirectRule> HostingRuleFiles::redirectFor(std::string_view path) const {
  for (const RedirectRule& rule : redirects_) {
    // The first exact match wins, so "/old/" does not match a rule for "/old".
    if (rule.from == path) return rule;
  }
  return std::nullopt;
}

HostingRuleFiles loadHostingRuleFiles(const fs::path& webDir, std::ostream& warnings) {
  std::vector<HeaderRule> headers;
  std::vector<RedirectRule> redirects;
  const fs::path headersFile = webDir / kHeadersFileName;
  const fs::path redirectsFile = webDir / kRedirectsFileName;
  // Each file is read and parsed on its own, so a problem in one leaves the other's rules in use.
  if (auto read = readRuleFile(headersFile); read.text) {
    headers = rulesToUse(headersFile, parseHeaderRules(*read.text), warnings);
  } else if (!read.problem.empty()) {
    warnings << kWarningPrefix << read.problem << "\n";
  }
  if (auto read = readRuleFile(redirectsFile); read.text) {
    redirects = rulesToUse(redirectsFile, parseRedirectRules(*read.text), warnings);
  } else if (!read.problem.empty()) {
    warnings << kWarningPrefix << read.problem << "\n";
  }
  return HostingRuleFiles(std::move(headers), std::move(redirects));
}

bool isHostingRuleFileName(std::string_view name) {
  return name == kHeadersFileName || name == kRedirectsFileName;
}

}  // namespace courtlark::live
