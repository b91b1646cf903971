// The spectator's name search: the query and the team names are trimmed
// and lower-cased as the page's own string functions would, and a name
// passes when it holds the query anywhere.
//
// Team names come from whoever published the snapshot, so the search works
// in time linear in the names' length whatever they hold: the query is
// matched by Knuth-Morris-Pratt rather than by trying each position afresh.
// The import folds its text forms by its own rules (import/unicode_text);
// this folding follows JavaScript's toLowerCase over the alphabets a team
// name is likely to use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace courtlark {

// Without JavaScript's white space (ASCII, no-break and the Unicode spaces,
// line and paragraph separators, the byte-order mark) at either end.
std::string trimViewerText(std::string_view text);

// Lower case for Latin, Greek, Cyrillic, Armenian, Georgian and the
// full-width Latin letters; everything else as it is. Invalid UTF-8 bytes
// read as U+FFFD.
std::string lowerViewerText(std::string_view text);

class NameSearch {
 public:
  // The query as typed; it is trimmed and lower-cased here.
  explicit NameSearch(std::string_view query);

  // The trimmed query (not lower-cased), as the status line quotes it.
  const std::string& trimmedQuery() const { return trimmed_; }
  bool empty() const { return folded_.empty(); }

  // Whether the lower-cased name holds the query; every name does when the
  // query is empty.
  bool matches(std::string_view name) const;

 private:
  std::string trimmed_;
  std::string folded_;
  std::vector<size_t> fallback_;  // the longest proper border of each prefix of folded_
};

}  // namespace courtlark
