#include "model/member_order.hpp"

#include <type_traits>

#include "model/record_members.hpp"

namespace courtlark {

namespace {

template <IsRecord Record>
Json ordered(const Json& value);

// A member's value with the members of any records inside it put in order.
template <typename Member>
Json orderedValue(const Json& value) {
  if constexpr (IsRecord<Member>) {
    return ordered<Member>(value);
  } else if constexpr (kIsOptional<Member>) {
    return orderedValue<typename Member::value_type>(value);
  } else if constexpr (ListOfRecordsType<Member>::value || MapOfRecordsType<Member>::value) {
    // A list or map of records: each element that is an object, whether
    // the container came as an array or an object.
    using Record =
        typename std::conditional_t<ListOfRecordsType<Member>::value, ListOfRecordsType<Member>,
                                    MapOfRecordsType<Member>>::Record;
    Json out = value;
    if (out.is_array()) {
      for (auto& element : out) element = ordered<Record>(element);
    } else if (out.is_object()) {
      for (auto& [key, element] : out.items()) element = ordered<Record>(element);
    }
    return out;
  } else {
    return value;
  }
}

template <IsRecord Record>
Json ordered(const Json& value) {
  if (!value.is_object()) return value;
  Json out = Json::object();
  members(blankRecord<Record>(), [&](const char* key, const auto& field, auto...) {
    const auto it = value.find(key);
    if (it != value.end()) out[key] = orderedValue<std::remove_cvref_t<decltype(field)>>(*it);
  });
  for (const auto& [key, member] : value.items()) {
    if (!out.contains(key)) out[key] = member;
  }
  return out;
}

}  // namespace

Json orderTournamentMembers(const Json& tournament) { return ordered<Tournament>(tournament); }

}  // namespace courtlark
