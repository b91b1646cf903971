// What the pools view shows and what its generation action asks and says.
// The view works on the operation divisions: every division in stored order
// when all divisions are in scope, else the selected one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/random_source.hpp"
#include "model/records.hpp"

namespace courtlark {

struct PoolMemberRow {
  std::string teamId;
  std::string name;
  std::string moveLabel;  // the pool picker's accessible name
};

struct PoolCard {
  std::string poolId;
  std::string name;
  std::string countLabel;  // "{n} teams"
  std::vector<PoolMemberRow> members;  // in the tournament's team order
};

struct PoolOption {
  std::string poolId;
  std::string name;
};

struct DivisionPools {
  std::string divisionId;
  std::string name;
  std::string teamCountLabel;        // every team of the division
  std::vector<PoolCard> pools;       // by sort order
  std::vector<PoolOption> options;   // the pools a member may move to
};

struct PoolsView {
  std::string panel;          // "noDivisions", "ready" or "pools"
  std::string generateLabel;  // the toolbars' button, with its arrow
  std::string readyLabel;     // the empty panel's button, by mode only
  // Asked before generating when an operation division has pool matches
  // that generating would discard.
  std::optional<std::string> question;
  // Divisions in start order that have pools; with one division selected,
  // that division alone.
  std::vector<DivisionPools> sections;
};

PoolsView poolsView(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                    bool allDivisions);

struct PoolGeneration {
  Tournament tournament;
  std::string notice;
};

// Deals the pools and gives the notice for what the plan said before.
// Fails as pool generation fails.
PoolGeneration runPoolGeneration(const Tournament& tournament,
                                 const std::vector<std::string>& divisionIds, bool allDivisions,
                                 const RandomSource& random);

}  // namespace courtlark
