#include "engine/division_setting_input.hpp"

#include <algorithm>
#include <cmath>

#include "common/failure.hpp"
#include "engine/pool_schedule_texts.hpp"
#include "model/typed_text.hpp"

namespace courtlark {

namespace texts = pool_texts;

namespace {

// The number fields: member, the label that names it in sentences, and the
// least value stored (none for the two minutes fields).
struct NumberField {
  const char* member;
  const char* label;
  bool atLeastOne;
};
constexpr NumberField kNumberFields[] = {
    {"gameMinutes", "Game minutes", false},
    {"minimumRestMinutes", "Minimum rest minutes", false},
    {"poolCount", "Number of pools", true},
    {"poolRoundCount", "Pool-play rounds", true},
    {"playoffTeamCount", "Playoff teams", true},
};
constexpr const char* kTextMembers[] = {"startTime", "playoffSeedingMethod"};
constexpr double kEmptiedField = 0;
constexpr double kLeastCount = 1;
// Whole numbers within this are written as integers, as the page writes them.
constexpr double kLargestExactWhole = 9007199254740991.0;

Json numberJson(double number) {
  if (std::floor(number) == number && std::fabs(number) <= kLargestExactWhole) {
    return Json(static_cast<int64_t>(number));
  }
  return Json(number);
}

}  // namespace

Json divisionSettingValue(const std::string& member, std::string_view typed) {
  for (const char* textMember : kTextMembers) {
    if (member == textMember) return Json(std::string(typed));
  }
  for (const auto& field : kNumberFields) {
    if (member != field.member) continue;
    const bool emptied = trimTyped(typed).empty();
    const std::optional<double> number = emptied ? kEmptiedField : typedNumber(typed);
    if (!number || !std::isfinite(*number)) {
      throw Failure(std::string(field.label) + texts::kSettingNumberAfter);
    }
    return numberJson(field.atLeastOne ? std::max(kLeastCount, *number) : *number);
  }
  throw Failure(texts::kUnknownSettingBefore + member + ".");
}

}  // namespace courtlark
