#include <gtest/gtest.h>

#include "api/registry.hpp"
#include "model/record_json.hpp"
#include "testing/sample_tournaments.hpp"

namespace courtlark {
namespace {

Json call(const std::string& op, const Json& args) {
  return coreRegistry().invokeParsed(op, args);
}

TEST(LiveDoor, ReadLiveResponseCases) {
  const struct {
    int status;
    const char* body;
    const char* error;  // empty: accepted
  } cases[] = {
      {404, R"({"error":"This live share does not exist."})", "This live share does not exist."},
      {503, R"({"message":"down"})", "The live sharing service is unavailable."},
      {500, R"({"error":42})", "The live sharing service is unavailable."},
      {502, R"(["error"])", "The live sharing service is unavailable."},
      {200, "<html>busy</html>", "The live sharing service returned an invalid response."},
      {404, "Not found", "The live sharing service returned an invalid response."},
      {200, "", "The live sharing service returned an invalid response."},
      {201, R"({"shareId":"abc"})", ""},
      {204, "{}", ""},
  };
  for (const auto& c : cases) {
    const Json answer = call("readLiveResponse", {{"status", c.status}, {"body", c.body}});
    if (c.error[0] == '\0') {
      EXPECT_EQ(answer.at("ok"), true) << c.body;
      EXPECT_EQ(answer.at("value"), Json::parse(c.body));
    } else {
      EXPECT_EQ(answer.at("ok"), false) << c.body;
      EXPECT_EQ(answer.at("error"), c.error) << c.body;
      EXPECT_EQ(answer.at("status"), c.status) << c.body;
    }
  }
}

TEST(LiveDoor, PermanentRefusals) {
  const struct {
    int status;
    bool permanent;
  } cases[] = {{400, true},  {403, true},  {404, true},  {409, true},  {410, true},
               {499, true},  {408, false}, {425, false}, {429, false}, {500, false},
               {503, false}, {200, false}, {0, false},   {399, false}, {600, false}};
  for (const auto& c : cases) {
    const Json answer = call("isPermanentLiveError", {{"status", c.status}});
    EXPECT_EQ(answer.at("value"), c.permanent) << c.status;
  }
}

TEST(LiveDoor, SnapshotThroughTheDoor) {
  Tournament t = testing::registeredTournament(1, 2);
  const Json args = {{"tournament", toJson(t)}};
  const Json built = call("buildLiveSnapshot", args);
  ASSERT_EQ(built.at("ok"), true) << built.dump();
  const Json text = call("serializeLiveSnapshot", args);
  ASSERT_EQ(text.at("ok"), true);
  EXPECT_EQ(text.at("value").get<std::string>(), dumpCompact(built.at("value")));
  EXPECT_EQ(built.at("value").at("divisions").at(0).at("teams").size(), 2u);

  EXPECT_EQ(built.at("value").at("publishedAt"), t.updatedAt);
  const Json stamped = call("serializeLiveSnapshot", {{"tournament", toJson(t)},
                                                      {"publishedAt", "2025-06-01T10:00:00.000Z"}});
  ASSERT_EQ(stamped.at("ok"), true) << stamped.dump();
  EXPECT_NE(stamped.at("value").get<std::string>().find(
                R"("publishedAt":"2025-06-01T10:00:00.000Z"})"),
            std::string::npos);

  const Json damaged = call("buildLiveSnapshot", {{"tournament", {{"id", 3}}}});
  EXPECT_EQ(damaged.at("ok"), false);
  EXPECT_FALSE(damaged.at("error").get<std::string>().empty());
}

}  // namespace
}  // namespace courtlark
