// Objects small and wide (past the size where their keys are indexed): read
// by both readers exactly as nlohmann's ordered reading reads them, and
// still found by key after every kind of edit.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/indexed_object.hpp"
#include "common/json.hpp"

namespace courtlark {
namespace {

// Well past the size where an object starts keeping an index.
constexpr size_t kWide = kLinearSearchMembers * 8;
constexpr size_t kSmall = 5;

// Distinct keys in no sorted order, so that kept order differs from sorted.
std::string keyOf(size_t i) {
  std::string key = "k";
  return key.append(std::to_string((i * 7919) % 1000003));
}

// {"k0":0,"k7919":1,…} with `members` members, then the extra text.
std::string objectText(size_t members, const std::string& extra = "") {
  std::string text = "{";
  for (size_t i = 0; i < members; ++i) {
    if (i > 0) text += ',';
    text.append("\"").append(keyOf(i)).append("\":").append(std::to_string(i));
  }
  return text.append(extra).append("}");
}

Json objectOf(size_t members) {
  Json object = Json::object();
  for (size_t i = 0; i < members; ++i) object[keyOf(i)] = i;
  return object;
}

std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, member] : object.items()) keys.push_back(key);
  return keys;
}

// Every member of `expected` is found in `object` by key with its value,
// and `object` has no others, in the same order.
void expectSameMembers(const Json& object, const Json& expected, const std::string& what) {
  ASSERT_TRUE(object.is_object()) << what;
  EXPECT_EQ(keysOf(object), keysOf(expected)) << what;
  for (const auto& [key, member] : expected.items()) {
    const auto found = object.find(key);
    ASSERT_NE(found, object.end()) << what << ": " << key;
    EXPECT_EQ(*found, member) << what << ": " << key;
    EXPECT_EQ(found.key(), key) << what;
  }
}

TEST(WideObjects, BothReadersReadAsOrderedNlohmannDoes) {
  struct Case {
    std::string name;
    std::string text;
  };
  const std::string late = keyOf(kWide - 3);
  const std::string crossing = keyOf(kLinearSearchMembers);  // the member that starts the index
  const std::vector<Case> cases = {
      {"small", objectText(kSmall)},
      {"small, first key repeated", objectText(kSmall, ",\"k0\":\"again\"")},
      {"small, key repeated twice", objectText(kSmall, ",\"k0\":1.5,\"k0\":[2]")},
      {"at the index size", objectText(kLinearSearchMembers)},
      {"just past the index size, its last key repeated",
       objectText(kLinearSearchMembers + 1, ",\"" + crossing + "\":null")},
      {"wide", objectText(kWide)},
      {"wide, first key repeated", objectText(kWide, ",\"k0\":\"again\"")},
      {"wide, late key repeated", objectText(kWide, ",\"" + late + "\":{\"x\":1}")},
      {"wide, repeated key then a new one", objectText(kWide, ",\"k0\":7,\"fresh\":8")},
      {"wide object nested, key repeated",
       std::string("{\"outer\":")
           .append(objectText(kWide, ",\"" + late + "\":true"))
           .append(",\"after\":1}")},
      {"wide array of wide objects", "[" + objectText(kWide) + "," + objectText(kWide) + "]"},
  };
  const std::vector<std::pair<std::string, std::function<std::optional<Json>(std::string_view)>>>
      readers = {{"parseJsonText", parseJsonText}, {"parseJsonTextGenerally", parseJsonTextGenerally}};
  for (const auto& c : cases) {
    const nlohmann::ordered_json reference = nlohmann::ordered_json::parse(c.text);
    const Json expected = Json::parse(reference.dump());
    for (const auto& [readerName, read] : readers) {
      const std::string what = c.name + " by " + readerName;
      const std::optional<Json> value = read(c.text);
      ASSERT_TRUE(value.has_value()) << what;
      EXPECT_EQ(value->dump(), reference.dump()) << what;
      if (value->is_object()) expectSameMembers(*value, expected, what);
      if (value->contains("outer")) expectSameMembers(value->at("outer"), expected.at("outer"), what);
      if (value->is_array()) expectSameMembers(value->at(1), expected.at(1), what);
    }
  }
}

TEST(WideObjects, EditsKeepOrderAndLookups) {
  for (const size_t size : {kSmall, kWide}) {
    const std::string what = std::to_string(size) + " members";
    const std::string middle = keyOf(size / 2);

    Json erased = objectOf(size);
    EXPECT_EQ(erased.erase(middle), 1u) << what;
    EXPECT_EQ(erased.erase(middle), 0u) << what;
    Json expected = Json::object();
    for (size_t i = 0; i < size; ++i) {
      if (keyOf(i) != middle) expected[keyOf(i)] = i;
    }
    expectSameMembers(erased, expected, what + ", one erased");
    erased[middle] = "back";  // a key added again goes to the end
    expected[middle] = "back";
    expectSameMembers(erased, expected, what + ", erased key added again");

    Json replaced = objectOf(size);
    replaced[middle] = "new";  // a known key keeps its place
    Json replacedExpected = objectOf(size);
    replacedExpected.at(middle) = "new";
    expectSameMembers(replaced, replacedExpected, what + ", one replaced");
    EXPECT_FALSE(replaced.emplace(middle, "ignored").second) << what;
    EXPECT_EQ(replaced.at(middle), "new") << what;

    Json front = objectOf(size);
    front.erase(front.begin(), std::next(front.begin(), static_cast<std::ptrdiff_t>(size / 2)));
    Json frontExpected = Json::object();
    for (size_t i = size / 2; i < size; ++i) frontExpected[keyOf(i)] = i;
    expectSameMembers(front, frontExpected, what + ", first half erased");
    EXPECT_EQ(front.find(keyOf(0)), front.end()) << what;
  }
}

TEST(WideObjects, GrowingObjectFindsEveryMemberAfterEachAddition) {
  // Each addition may move the members to a larger block; the lookups must
  // follow them there.
  Json object = Json::object();
  for (size_t added = 0; added < kWide; ++added) {
    object[keyOf(added)] = added;
    for (size_t i = 0; i <= added; ++i) {
      const auto found = object.find(keyOf(i));
      ASSERT_NE(found, object.end()) << added << " added, looking for " << i;
      ASSERT_EQ(*found, i) << added << " added";
    }
    ASSERT_EQ(object.find("absent"), object.end()) << added << " added";
  }
}

TEST(WideObjects, CopiesAndMovesAreIndependentOfTheOriginal) {
  for (const size_t size : {kSmall, kWide}) {
    const std::string what = std::to_string(size) + " members";
    const Json expected = objectOf(size);
    Json original = objectOf(size);
    Json copy = original;
    Json assigned = Json::object();
    assigned = original;
    // Reuse the original's memory for other keys.
    original.clear();
    for (size_t i = 0; i < size; ++i) original["other-" + keyOf(i)] = -1;
    expectSameMembers(copy, expected, what + ", copied");
    expectSameMembers(assigned, expected, what + ", assigned");

    Json moved = std::move(copy);
    expectSameMembers(moved, expected, what + ", moved");
    moved["added"] = 1;
    EXPECT_EQ(moved.at("added"), 1) << what;
  }
}

TEST(WideObjects, ComparisonsFollowMembersAndOrder) {
  for (const size_t size : {kSmall, kWide}) {
    const std::string what = std::to_string(size) + " members";
    Json reversed = Json::object();
    for (size_t i = size; i-- > 0;) reversed[keyOf(i)] = i;
    Json changed = objectOf(size);
    changed[keyOf(size - 1)] = "changed";
    EXPECT_EQ(objectOf(size), objectOf(size)) << what;
    EXPECT_NE(objectOf(size), reversed) << what;  // as ordered reading compares: order counts
    EXPECT_NE(objectOf(size), changed) << what;
    EXPECT_NE(objectOf(size), objectOf(size - 1)) << what;
  }
}

}  // namespace
}  // namespace courtlark
