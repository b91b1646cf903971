// A backup whose standings draws hold tens of thousands of keys, as a
// crafted file would: opened through the door with every draw in its place,
// and a repeated draw key read once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/registry.hpp"
#include "model/export_document.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

constexpr size_t kDraws = 50000;
constexpr int64_t kExportedAt = 1741176000000;  // 2025-03-05T12:00:00.000Z

std::string drawKey(size_t i) {
  return "pool-" + std::to_string(i % 7) + ":team-" + std::to_string(i) + ":team-" +
         std::to_string(kDraws - i);
}

// The backup's text with `extraDraws` written after the wide draws.
std::string backupText(const std::string& extraDraws) {
  Json tournament = toJson(testing::registeredTournament(2, 4));
  tournament["standingsDraws"] = Json::object({{"placeholder", 0}});
  std::string draws = "{";
  for (size_t i = 0; i < kDraws; ++i) {
    if (i > 0) draws += ',';
    draws += "\"" + drawKey(i) + "\":" + std::to_string(i) + ".5";
  }
  draws += extraDraws + "}";
  std::string text = serializeExportCompact(tournament, kExportedAt);
  const std::string placeholder = "{\"placeholder\":0}";
  text.replace(text.find(placeholder), placeholder.size(), draws);
  return text;
}

TEST(WideBackup, OpensWithEveryDrawInItsPlace) {
  // A repeated key keeps its first place and takes its last value.
  struct Case {
    std::string name;
    std::optional<size_t> repeated;
  };
  const std::vector<Case> cases = {
      {"distinct keys", std::nullopt},
      {"first key repeated", 0},
      {"late key repeated", kDraws - 2},
  };
  constexpr double kRepeatedValue = 0.25;
  for (const auto& c : cases) {
    Json expected = Json::object();
    for (size_t i = 0; i < kDraws; ++i) expected[drawKey(i)] = static_cast<double>(i) + 0.5;
    std::string extraDraws;
    if (c.repeated) {
      extraDraws = ",\"" + drawKey(*c.repeated) + "\":" + std::to_string(kRepeatedValue);
      expected[drawKey(*c.repeated)] = kRepeatedValue;
    }
    const std::string text = backupText(extraDraws);

    const std::string args = dumpCompact(Json{{"text", text}});
    const Json answer = Json::parse(coreRegistry().invoke("parseTournamentExport", args));
    ASSERT_EQ(answer.at("ok"), true) << c.name << ": " << answer.dump().substr(0, 200);
    const Json& draws = answer.at("value").at("standingsDraws");
    EXPECT_EQ(draws, expected) << c.name;  // members and their order
    for (const auto& [key, value] : expected.items()) {
      const auto found = draws.find(key);
      ASSERT_NE(found, draws.end()) << c.name << ": " << key;
      EXPECT_EQ(found->get<double>(), value.get<double>()) << c.name << ": " << key;
    }

    // The record keeps them too, and writes them back in the same order.
    const Tournament record = tournamentFromJson(answer.at("value"));
    ASSERT_EQ(record.standingsDraws.size(), kDraws) << c.name;
    EXPECT_EQ(toJson(record.standingsDraws), expected) << c.name;
  }
}

}  // namespace
}  // namespace courtlark
