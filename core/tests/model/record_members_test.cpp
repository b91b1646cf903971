// Each record's list of members is one the readers and writers can walk: no
// name twice (the fast reader would take the second for a repeat) and no
// more members than they keep track of.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/record_members.hpp"

namespace courtlark {
namespace {

template <IsRecord Record>
void expectWalkable() {
  std::set<std::string> names;
  size_t count = 0;
  members(blankRecord<Record>(), [&](const char* name, const auto&, auto...) {
    EXPECT_TRUE(names.insert(name).second)
        << RecordInfo<Record>::name << " names " << name << " twice";
    ++count;
  });
  EXPECT_LE(count, kMostRecordMembers) << RecordInfo<Record>::name;
}

template <IsRecord... Records>
void expectEachWalkable(RecordList<Records...>) {
  (expectWalkable<Records>(), ...);
}

TEST(RecordMembers, EachRecordNamesEachMemberOnceWithinTheLimit) {
  expectEachWalkable(TournamentRecords{});
}

}  // namespace
}  // namespace courtlark
