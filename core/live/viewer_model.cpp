/*
 * Builds the JSON the viewer page draws from the snapshot, the filters and the expansion records.
 * liveViewModel picks the divisions in scope. For each one, divisionView filters and orders its
 * matches, splits them into pool sections and a playoff section, and adds the standings. The
 * per-division counts are summed into the totals that the status line and the empty state report.
 * The helpers above turn single matches, standings rows and counts into the texts the page shows.
 */
#include "live/viewer_model.hpp"

#include <map>
#include <vector>

#include "common/javascript_number.hpp"
#include "engine/standings_view.hpp"
#include "live/viewer_texts.hpp"

namespace courtlark {

namespace texts = viewer_texts;

namespace {

// "1 match", "3 matches".
std::string countText(size_t count, const char* singular, const char* plural) {
  // Only a count of exactly one takes the singular word, so zero takes the plural.
  return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

std::string matchCount(size_t count) {
  return countText(count, texts::kMatchWord, texts::kMatchesWord);
}

// Any status other than complete or in progress, an empty one included, is labelled scheduled.
const char* statusLabel(const std::string& status) {
  if (status == texts::kMatchComplete) return texts::kCompletedLabel;
  if (status == texts::kMatchInProgress) return texts::kInProgressLabel;
  return texts::kScheduledLabel;
}

Json side(const std::string& name, const std::optional<double>& score) {
  Json out = Json::object();
  out["name"] = name;
  // A missing score shows the no-score text rather than zero.
  out["score"] = score ? std::string(NumberText(*score).view()) : std::string(texts::kNoScore);
  out["scoreLabel"] = name + texts::kScoreSuffix;
  return out;
}

Json matchCard(const ViewerMatch& match) {
  Json out = Json::object();
  out["id"] = match.id;
  out["kind"] = match.playoff ? texts::kPlayoffType : texts::kPoolKind;
  out["scheduledStartTime"] = match.scheduledStartTime ? Json(*match.scheduledStartTime) : Json();
  // A match without a court still gets a court text. A pool card carries a round and a playoff
  // card a stage, never both.
  out["court"] = match.court ? *match.court : std::string(texts::kCourtTbd);
  if (match.playoff) {
    out["stage"] = match.stage ? *match.stage : std::string(texts::kPlayoffsStage);
  } else {
    out["round"] = match.round ? *match.round : std::string(texts::kRoundTbd);
  }
  out["statusLabel"] = statusLabel(match.status);
  out["completed"] = match.status == texts::kMatchComplete;
  out["teamA"] = side(match.teamAName, match.scoreA);
  out["teamB"] = side(match.teamBName, match.scoreB);
  return out;
}

Json matchCards(const std::vector<const ViewerMatch*>& matches) {
  Json out = Json::array();
  for (const ViewerMatch* match : matches) out.push_back(matchCard(*match));
  return out;
}

Json standingsView(const ViewerDivision& division, bool expanded) {
  // Team id to name, so rows can show names. With a duplicate id the first team's name wins, since
  // emplace keeps an existing entry.
  std::map<std::string, const std::string*> names;
  for (const auto& team : division.teams) names.emplace(team.id, &team.name);
  Json pools = Json::array();
  for (const auto& pool : division.standings) {
    Json rows = Json::array();
    for (const auto& row : pool.rows) {
      const auto name = names.find(row.teamId);
      Json line = Json::object();
      line["rank"] = row.rank;
      // A row whose team id is not among the division's teams shows the unknown-team text.
      line["teamName"] = name == names.end() ? std::string(texts::kUnknownTeam) : *name->second;
      line["wins"] = row.wins;
      line["losses"] = row.losses;
      line["differential"] = differentialText(row.differential);
      rows.push_back(std::move(line));
    }
    Json card = Json::object();
    card["poolId"] = pool.poolId;
    card["poolName"] = pool.poolName;
    card["rows"] = std::move(rows);
    pools.push_back(std::move(card));
  }
  Json out = Json::object();
  out["expanded"] = expanded;
  out["toggleLabel"] = texts::kStandingsLabel;
  // Counts pools, one per standings entry.
  out["countLabel"] = countText(division.standings.size(), texts::kPoolWord, texts::kPoolsWord);
  out["pools"] = std::move(pools);
  return out;
}

// A list of match cards under a toggle, with the text shown when the
// filters leave none; added to `out` after what it already holds.
void addMatchSection(Json& out, bool expanded, const std::vector<const ViewerMatch*>& matches,
                     const char* emptyText) {
  out["expanded"] = expanded;
  out["countLabel"] = matchCount(matches.size());
  // Null when there are matches, so the page shows the empty text only for an empty list.
  out["emptyText"] = matches.empty() ? Json(emptyText) : Json();
  out["matches"] = matchCards(matches);
}

struct DivisionCounts {
  size_t total = 0;
  size_t visible = 0;
};

Json divisionView(const ViewerDivision& division, const MatchFilter& filter, bool queryTyped,
                  const LiveSectionState& sections, bool allDivisions, bool expanded,
                  DivisionCounts& counts) {
  std::vector<const ViewerMatch*> visible;
  bool hasPlayoffs = false;
  for (const auto& match : division.matches) {
    // Playoffs are noticed among all matches, not just those that pass. That way the playoff
    // section stays, with its empty text, when the filters hide every playoff match.
    hasPlayoffs = hasPlayoffs || match.playoff;
    if (filter.passes(match)) visible.push_back(&match);
  }
  // Ordered before splitting, so each section lists its matches in start and court order.
  orderViewerMatches(visible);
  // Handed back through counts for the totals liveViewModel sums.
  counts = {division.matches.size(), visible.size()};

  // The filtered pool matches into their sections, the playoff matches apart.
  const std::vector<PoolSectionKey> keys = poolSectionKeys(division);
  std::map<std::string, size_t> sectionOf;
  for (size_t i = 0; i < keys.size(); ++i) sectionOf.emplace(keys[i].key, i);
  std::vector<std::vector<const ViewerMatch*>> pooled(keys.size());
  std::vector<const ViewerMatch*> playoffs;
  for (const ViewerMatch* match : visible) {
    if (match->playoff) {
      playoffs.push_back(match);
    } else {
      // at never misses here: poolSectionKeys adds the key of every pool match in the division,
      // and each visible match is one of them.
      pooled[sectionOf.at(poolSectionKeyOf(*match))].push_back(match);
    }
  }

  // A miss is reported only when a name query was typed; the status filter alone never sets it.
  const bool filterMiss = queryTyped && visible.empty();
  Json out = Json::object();
  out["id"] = division.id;
  out["name"] = division.name;
  out["expanded"] = expanded;
  out["collapsible"] = allDivisions;
  out["toggleLabel"] = (expanded ? texts::kCollapsePrefix : texts::kExpandPrefix) + division.name;
  out["filterMiss"] = filterMiss;
  // Null without a query. With one, it shows the no-names text when nothing passes, else the
  // visible count.
  out["countLabel"] = !queryTyped  ? Json()
                      : filterMiss ? Json(texts::kNoMatchingNames)
                                   : Json(matchCount(visible.size()));
  out["teamCountLabel"] = countText(division.teams.size(), texts::kTeamWord, texts::kTeamsWord);
  // Null when the division published no standings.
  out["standings"] =
      division.standings.empty() ? Json() : standingsView(division, sections.standingsExpanded);
  Json poolSections = Json::array();
  for (size_t i = 0; i < keys.size(); ++i) {
    Json section = Json::object();
    section["key"] = keys[i].key;
    section["name"] = keys[i].name;
    // Every section is listed even when the filters leave it empty; its expansion defaults to
    // open.
    addMatchSection(section, sections.poolExpanded(keys[i].key), pooled[i], texts::kEmptyPool);
    poolSections.push_back(std::move(section));
  }
  out["poolSections"] = std::move(poolSections);
  Json playoffSection;  // null without playoff matches
  if (hasPlayoffs) {
    playoffSection = Json::object();
    addMatchSection(playoffSection, sections.playoffsExpanded, playoffs, texts::kEmptyPlayoffs);
  }
  out["playoffs"] = std::move(playoffSection);
  return out;
}

const char* statusFilterLabel(const std::string& status) {
  if (status == texts::kFilterScheduled) return texts::kScheduledLabel;
  if (status == texts::kFilterCompleted) return texts::kCompletedLabel;
  return texts::kAllMatchesLabel;
}

// "Showing 3 of 12 matches · All divisions · Completed · “ann”".
std::string filterStatusLine(size_t visible, size_t total, const std::string& scopeName,
                             const std::string& status, const std::string& query) {
  std::string line = texts::kShowingPrefix + std::to_string(visible) + texts::kShowingOf +
                     std::to_string(total) + texts::kShowingSuffix;
  line += texts::kJoin + scopeName + texts::kJoin + statusFilterLabel(status);
  if (!query.empty()) line += texts::kJoin + (texts::kOpenQuote + query) + texts::kCloseQuote;
  return line;
}

// What stands in place of the matches when the scope shows none.
Json emptyState(size_t visible, size_t total, const std::string& status, const std::string& query) {
  // Nothing published in scope outranks any filter message.
  if (total == 0) {
    return {{"heading", texts::kNothingPublishedHeading}, {"text", texts::kNothingPublishedText}};
  }
  // Null as soon as anything is visible.
  if (visible > 0) return Json();
  std::string kind = texts::kMatchesWord;
  // Only the two known statuses narrow the noun: status "completed" gives that word followed by
  // the plural match word.
  if (status == texts::kFilterScheduled || status == texts::kFilterCompleted) {
    kind = status + " " + texts::kMatchesWord;
  }
  std::string text = texts::kNoPrefix + kind;
  if (!query.empty()) text += texts::kQueryPrefix + query + texts::kCloseQuote;
  text += texts::kUsingFilters;
  // The heading blames the names when a query was typed, and the status filter otherwise.
  return {{"heading", query.empty() ? texts::kNoMatchingScores : texts::kNoMatchingNames},
          {"text", text}};
}

}  // namespace

Json liveViewModel(const ViewerSnapshot& snapshot, const LiveViewerFilters& filters,
                   const LiveSectionRecords& sections, const DivisionsExpanded& divisionsExpanded,
                   bool narrow) {
  const MatchFilter filter(filters);
  // The trimmed text held by the search; this is what the status line and empty state quote.
  const std::string& query = filter.search().trimmedQuery();
  // Null for "all" or for an id the snapshot lacks, and either way every division is in scope.
  const ViewerDivision* selected = filters.divisionId == texts::kAllDivisions
                                       ? nullptr
                                       : findViewerDivision(snapshot, filters.divisionId);
  const bool allDivisions = selected == nullptr;

  std::vector<const ViewerDivision*> scope;
  if (selected) {
    scope.push_back(selected);
  } else {
    for (const auto& division : snapshot.divisions) scope.push_back(&division);
  }

  Json divisions = Json::array();
  size_t total = 0;
  size_t visible = 0;
  for (const ViewerDivision* division : scope) {
    DivisionCounts counts;
    divisions.push_back(divisionView(
        *division, filter, !filters.query.empty(), liveSectionState(sections, division->id, narrow),
        allDivisions, liveDivisionExpanded(divisionsExpanded, division->id, allDivisions), counts));
    total += counts.total;
    visible += counts.visible;
  }

  // Judged on the whole snapshot: with no divisions at all the empty state is null and the page
  // goes by noDivisions instead.
  const bool noDivisions = snapshot.divisions.empty();
  Json out = Json::object();
  out["totalMatches"] = total;
  out["visibleMatches"] = visible;
  out["filterStatusLine"] = filterStatusLine(
      visible, total, selected ? selected->name : texts::kAllDivisionsLabel, filters.status, query);
  out["emptyState"] = noDivisions ? Json() : emptyState(visible, total, filters.status, query);
  out["noDivisions"] = noDivisions;
  out["divisions"] = std::move(divisions);
  return out;
}

}  // namespace courtlark
