/*
 * Turns pool standings into playoff seeds, either by taking each rank across all pools in turn or
 * by ranking every row of every pool together with compareOverall. It also writes seeds to JSON.
 * compareOverall chains the higherFirst helpers, which return -1 for the larger value so the
 * better record sorts first. winPercentage feeds the first criterion.
 */
#include "engine/seeding.hpp"

#include <algorithm>
#include <cmath>

#include "engine/results_playoff_texts.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace texts = engine_texts;

namespace {

// A team with no counted matches scores 0, the same as a winless team.
double winPercentage(const StandingsRow& row) {
  return row.played == 0 ? 0.0 : static_cast<double>(row.wins) / static_cast<double>(row.played);
}

// -1 when the first value is better (higher), 1 when the second is.
int higherFirst(double a, double b) {
  // Values within kTolerance count as equal, so compareOverall falls through to its next
  // criterion.
  if (std::fabs(a - b) < texts::kTolerance) return 0;
  return a > b ? -1 : 1;
}

int higherFirst(int64_t a, int64_t b) {
  if (a == b) return 0;
  return a > b ? -1 : 1;
}

}  // namespace

int compareOverall(const StandingsRow& a, const StandingsRow& b) {
  if (int c = higherFirst(winPercentage(a), winPercentage(b))) return c;
  if (int c = higherFirst(a.wins, b.wins)) return c;
  // The arguments are swapped so that fewer losses ranks higher.
  if (int c = higherFirst(b.losses, a.losses)) return c;
  if (int c = higherFirst(a.differential, b.differential)) return c;
  return higherFirst(a.pointsFor, b.pointsFor);
}

std::vector<Seed> seedCrossPool(const std::vector<PoolStandings>& standings, int64_t count) {
  std::vector<Seed> seeds;
  size_t deepest = 0;
  // The largest pool bounds the rank loop. Smaller pools are skipped at ranks they do not have.
  for (const auto& pool : standings) deepest = std::max(deepest, pool.rows.size());
  for (size_t rank = 1; rank <= deepest; ++rank) {
    for (const auto& pool : standings) {
      // Checked before each pool, so seeding can stop partway through a rank. With count 3 and
      // pools A and B, the result is A's first, B's first, then A's second.
      if (static_cast<int64_t>(seeds.size()) >= count) return seeds;
      // Ranks are searched for rather than indexed, so rows need not be stored in rank order, and
      // a missing rank is skipped.
      const auto row = std::find_if(pool.rows.begin(), pool.rows.end(), [&](const auto& r) {
        return r.rank == static_cast<int64_t>(rank);
      });
      if (row == pool.rows.end()) continue;
      seeds.push_back({row->teamId, row->poolId,
                       pool.poolName + texts::kPoolRankSeparator + std::to_string(rank)});
    }
  }
  return seeds;
}

std::vector<Seed> seedOverall(const std::vector<PoolStandings>& standings, int64_t count) {
  struct Entry {
    const StandingsRow* row;
    size_t poolPosition;
  };
  std::vector<Entry> entries;
  for (size_t p = 0; p < standings.size(); ++p) {
    // Entries point into `standings`, which must stay unchanged until the seeds are built.
    for (const auto& row : standings[p].rows) entries.push_back({&row, p});
  }
  // compareOverall treats near-equal averages as equal, so it is used only to
  // decide, and the sort is stable over an order that already ranks pools.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (int c = compareOverall(*a.row, *b.row)) return c < 0;
    if (a.poolPosition != b.poolPosition) return a.poolPosition < b.poolPosition;
    return a.row->rank < b.row->rank;
  });
  std::vector<Seed> seeds;
  for (const auto& entry : entries) {
    // A count of zero or less yields no seeds.
    if (static_cast<int64_t>(seeds.size()) >= count) break;
    // The label number is the seed's 1-based place. seeds.size() is 0 before the first push, which
    // gives the first seed number 1.
    seeds.push_back({entry.row->teamId, entry.row->poolId,
                     texts::kOverallLabelPrefix + std::to_string(seeds.size() + 1)});
  }
  return seeds;
}

Json toJson(const Seed& seed) {
  Json out = Json::object();
  out["teamId"] = seed.teamId;
  out["poolId"] = seed.poolId;
  out["label"] = seed.label;
  return out;
}

Json toJson(const std::vector<Seed>& seeds) { return toJsonArray(seeds); }

}  // namespace courtlark
