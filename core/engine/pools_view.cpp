/*
 * Builds the pools view and runs pool generation for the action the view offers. poolsView asks
 * planPools for the action that names the button, asks whether generating would discard matches,
 * and lists one section per operation division in start order. runPoolGeneration reads the plan's
 * action before generatePools changes the tournament, so the notice describes the state that was
 * there before dealing.
 */
#include "engine/pools_view.hpp"

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/plans.hpp"
#include "engine/pools.hpp"
#include "engine/pools_view_texts.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/division_order.hpp"

namespace courtlark {

namespace texts = pools_view_texts;

namespace {

// Always the plural word: a count of 1 reads "1 teams".
std::string teamsLabel(size_t count) { return std::to_string(count) + texts::kTeamsWord; }

// The operation divisions in the tournament's stored order.
std::vector<const Division*> operationDivisions(const Tournament& t,
                                                const std::vector<std::string>& divisionIds) {
  // Ids are looked up in a set, so duplicate or unknown ids add nothing.
  const std::set<std::string> wanted(divisionIds.begin(), divisionIds.end());
  std::vector<const Division*> out;
  for (const auto& division : t.divisions) {
    if (wanted.count(division.id)) out.push_back(&division);
  }
  return out;
}

// The divisions in the order every list shows them (by start time).
std::vector<const Division*> inStartOrder(const std::vector<const Division*>& divisions) {
  // Each entry carries its position, so the sorted entries map back to the division pointers.
  Json entries = Json::array();
  for (size_t i = 0; i < divisions.size(); ++i) {
    entries.push_back({{"startTime", divisions[i]->startTime}, {"index", i}});
  }
  std::vector<const Division*> out;
  for (const auto& entry : divisionsInStartOrder(entries)) {
    out.push_back(divisions[entry["index"].get<size_t>()]);
  }
  return out;
}

DivisionPools divisionPools(const Tournament& t, const Division& division) {
  // The team count covers every team of the division, including any without a pool, while each
  // card counts only its members.
  DivisionPools out{division.id, division.name, teamsLabel(teamsOfDivision(t, division.id).size()),
                    {}, {}};
  for (const auto& pool : poolsInOrder(t, division.id)) {
    // The count label stays empty until the members are known.
    PoolCard card{pool.id, pool.name, "", {}};
    for (const auto& team : poolTeams(pool.id, t.poolMemberships, t.teams)) {
      card.members.push_back(
          {team.id, team.name, texts::kMoveBefore + team.name + texts::kMoveAfter});
    }
    card.countLabel = teamsLabel(card.members.size());
    out.options.push_back({pool.id, pool.name});
    out.pools.push_back(std::move(card));
  }
  return out;
}

const texts::GenerateLabel& labelsFor(const std::string& action) {
  for (const auto& labels : texts::kGenerateLabels) {
    if (action == labels.action) return labels;
  }
  // An action with no entry, such as "none", falls back to the first entry, the "generate" labels.
  return texts::kGenerateLabels[0];
}

std::optional<std::string> generationQuestion(const Tournament& t,
                                              const std::vector<const Division*>& divisions,
                                              bool allDivisions) {
  std::set<std::string> ids;
  for (const Division* division : divisions) ids.insert(division->id);
  const bool discards = std::any_of(t.matches.begin(), t.matches.end(),
                                    [&](const Match& match) { return ids.count(match.divisionId); });
  if (!discards) return std::nullopt;
  return allDivisions ? texts::kQuestionAllDivisions : texts::kQuestionOneDivision;
}

}  // namespace

PoolsView poolsView(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                    bool allDivisions) {
  PoolsView view;
  const auto pick = [&](const texts::GenerateLabel& labels) {
    return std::string(allDivisions ? labels.allDivisions : labels.oneDivision);
  };
  view.generateLabel =
      texts::kGenerateArrow + pick(labelsFor(planPools(tournament, divisionIds).action));
  // The ready button always uses the "generate" wording, whatever the plan says.
  view.readyLabel = pick(texts::kGenerateLabels[0]);
  const auto divisions = operationDivisions(tournament, divisionIds);
  view.question = generationQuestion(tournament, divisions, allDivisions);
  // With no divisions the labels and question are still set, but no sections are built.
  if (tournament.divisions.empty()) {
    view.panel = texts::kPanelNoDivisions;
    return view;
  }
  for (const Division* division : inStartOrder(divisions)) {
    DivisionPools pools = divisionPools(tournament, *division);
    // In all-divisions mode a division without pools is left out; a selected division is kept even
    // when empty.
    if (!pools.pools.empty() || !allDivisions) view.sections.push_back(std::move(pools));
  }
  const bool anyPool = std::any_of(view.sections.begin(), view.sections.end(),
                                   [](const DivisionPools& d) { return !d.pools.empty(); });
  // When no section has a pool, all are dropped and the panel shows the ready state instead.
  if (!anyPool) view.sections.clear();
  view.panel = anyPool ? texts::kPanelPools : texts::kPanelReady;
  return view;
}

PoolGeneration runPoolGeneration(const Tournament& tournament,
                                 const std::vector<std::string>& divisionIds, bool allDivisions,
                                 const RandomSource& random) {
  // Read before dealing: afterwards the plan would describe the new pools.
  const std::string action = planPools(tournament, divisionIds).action;
  GeneratedPools generated = generatePools(tournament, divisionIds, random);
  // Any other action, "generate" or "none", gives the generated notice.
  std::string notice = action == "regenerate"  ? texts::kPoolsRegenerated
                       : action == "randomize" ? texts::kPoolsRandomized
                                               : texts::kPoolsGenerated;
  if (allDivisions) {
    // Three dealt divisions give "Pools generated. (3 divisions.)".
    notice += texts::kDivisionCountBefore + std::to_string(generated.generatedCount) +
              texts::kDivisionCountAfter;
  }
  return {std::move(generated.tournament), std::move(notice)};
}

}  // namespace courtlark
