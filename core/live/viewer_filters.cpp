/*
 * Fits the spectator's filters to a snapshot, tests each match against the status and name
 * filters, and orders the matches a list shows. A MatchFilter is built once from the filters and
 * then asked about each match. orderViewerMatches sorts the pointers that passed. It first works
 * out each match's start instant and court digits into an OrderKey, then stable-sorts those keys
 * and writes the pointers back.
 */
#include "live/viewer_filters.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/time.hpp"
#include "live/viewer_texts.hpp"

namespace courtlark {

namespace texts = viewer_texts;

LiveViewerFilters cleanLiveViewerFilters(LiveViewerFilters filters,
                                         const ViewerSnapshot& snapshot) {
  // A division id is kept only while the snapshot still has a division with that id; the query is
  // never touched.
  if (filters.divisionId != texts::kAllDivisions &&
      !findViewerDivision(snapshot, filters.divisionId)) {
    filters.divisionId = texts::kAllDivisions;
  }
  if (filters.status != texts::kFilterScheduled && filters.status != texts::kFilterCompleted) {
    filters.status = texts::kAllDivisions;
  }
  return filters;
}

MatchFilter::MatchFilter(const LiveViewerFilters& filters)
    : completedOnly_(filters.status == texts::kFilterCompleted),
      unfinishedOnly_(filters.status == texts::kFilterScheduled),
      search_(filters.query) {}

bool MatchFilter::passes(const ViewerMatch& match) const {
  // Any status other than the complete one counts as unfinished. With neither flag set, as for
  // status "all", every match gets past the next two tests.
  const bool complete = match.status == texts::kMatchComplete;
  if (completedOnly_ && !complete) return false;
  if (unfinishedOnly_ && complete) return false;
  // An empty search lets every match through; otherwise a match passes when either team's name
  // matches.
  if (search_.empty()) return true;
  return search_.matches(match.teamAName) || search_.matches(match.teamBName);
}

namespace {

// What a match is ordered by, worked out once per match.
struct OrderKey {
  const ViewerMatch* match = nullptr;
  std::optional<int64_t> startsAt;
  std::string_view courtDigits;  // without leading zeros; empty for none
  bool hasCourtNumber = false;
};

// Nothing when the match has no start time or neither parse accepts it, and such a match then
// sorts after every timed one.
std::optional<int64_t> startInstant(const ViewerMatch& match) {
  if (!match.scheduledStartTime) return std::nullopt;
  if (auto instant = parseInstant(*match.scheduledStartTime)) return instant;
  return parseLocalDateTime(*match.scheduledStartTime);
}

OrderKey orderKey(const ViewerMatch* match) {
  OrderKey key;
  key.match = match;
  key.startsAt = startInstant(*match);
  // Only the first run of digits counts: for "Court 12B-3" the digits are "12". Leading zeros are
  // dropped, so "07" and "7" compare equal. An all-zero run such as "00" leaves empty digits but
  // still counts as a court number, sorting before "1".
  if (!match->court) return key;
  const std::string_view court = *match->court;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto first = std::find_if(court.begin(), court.end(), isDigit);
  if (first == court.end()) return key;
  const auto last = std::find_if_not(first, court.end(), isDigit);
  const auto significant = std::find_if(first, last, [](char c) { return c != '0'; });
  key.hasCourtNumber = true;
  // The digits view into the match's own court text, so a key is only usable while the match it
  // points to is.
  key.courtDigits = court.substr(static_cast<size_t>(significant - court.begin()),
                                 static_cast<size_t>(last - significant));
  return key;
}

// Court numbers compared exactly, however many digits they have.
bool courtBefore(const OrderKey& a, const OrderKey& b) {
  // A match with a court number comes before one without.
  if (a.hasCourtNumber != b.hasCourtNumber) return a.hasCourtNumber;
  // Fewer significant digits means a smaller number, so "9" sorts before "10"; equal lengths
  // compare digit by digit.
  if (a.courtDigits.size() != b.courtDigits.size()) {
    return a.courtDigits.size() < b.courtDigits.size();
  }
  return a.courtDigits < b.courtDigits;
}

bool before(const OrderKey& a, const OrderKey& b) {
  // Two matches without a start are equivalent, so their court is never consulted and the stable
  // sort keeps their given order; a timed match comes before an untimed one.
  if (!a.startsAt || !b.startsAt) return a.startsAt && !b.startsAt;
  if (*a.startsAt != *b.startsAt) return *a.startsAt < *b.startsAt;
  return courtBefore(a, b);
}

}  // namespace

void orderViewerMatches(std::vector<const ViewerMatch*>& matches) {
  std::vector<OrderKey> keys;
  keys.reserve(matches.size());
  for (const ViewerMatch* match : matches) keys.push_back(orderKey(match));
  // Stable, so matches equal on start and court stay in their input order.
  std::stable_sort(keys.begin(), keys.end(), before);
  // The sorted pointers are written back in place; the vector keeps its size.
  for (size_t i = 0; i < keys.size(); ++i) matches[i] = keys[i].match;
}

}  // namespace courtlark
