/*
 * Converts tournament records to and from JSON by walking each record's member list.
 * recordFromJson builds a RecordReader over one object, and for each member readMember picks a
 * reading by the member's C++ type, recursing into nested records, lists and maps; writeMember
 * mirrors this for output. The reader logs every key it asks for, and any member never asked for
 * is kept in the record's unknown object. recordToJson appends those unknown members after the
 * known ones, so they survive a round trip. Any type mismatch throws a Failure naming the
 * innermost record being read.
 */
#include "model/record_json.hpp"

#include <limits>
#include <type_traits>

#include "common/failure.hpp"
#include "model/messages.hpp"
#include "model/record_members.hpp"

namespace courtlark {

namespace {

// Reads the members of one record object, remembering which it has read so
// that the rest can be kept as unknown members.
class RecordReader {
 public:
  // Failing here, before any member is read, lets every method below assume value_ is an object.
  RecordReader(const Json& value, const char* what) : value_(value), what_(what) {
    if (!value.is_object()) fail();
  }

  std::string text(const char* key) {
    const Json& member = required(key);
    if (!member.is_string()) fail();
    return member.get<std::string>();
  }

  // Only absence gives none; a member that is present with any non-string value fails.
  std::optional<std::string> optionalText(const char* key) {
    const Json* member = optional(key);
    if (!member) return std::nullopt;
    if (!member->is_string()) fail();
    return member->get<std::string>();
  }

  int integer(const char* key) { return toInteger(required(key)); }

  std::optional<int> optionalInteger(const char* key) {
    const Json* member = optional(key);
    if (!member) return std::nullopt;
    return toInteger(*member);
  }

  // Any JSON number is accepted here, whole or fractional.
  double number(const char* key) {
    const Json& member = required(key);
    if (!member.is_number()) fail();
    return member.get<double>();
  }

  std::optional<bool> optionalBoolean(const char* key) {
    const Json* member = optional(key);
    if (!member) return std::nullopt;
    if (!member->is_boolean()) fail();
    return member->get<bool>();
  }

  // One non-string element fails the whole list; no element is skipped.
  std::vector<std::string> texts(const char* key) {
    const Json& member = required(key);
    if (!member.is_array()) fail();
    std::vector<std::string> out;
    for (const auto& element : member) {
      if (!element.is_string()) fail();
      out.push_back(element.get<std::string>());
    }
    return out;
  }

  std::vector<int> integers(const char* key) {
    const Json& member = required(key);
    if (!member.is_array()) fail();
    std::vector<int> out;
    for (const auto& element : member) out.push_back(toInteger(element));
    return out;
  }

  const Json& object(const char* key) {
    const Json& member = required(key);
    if (!member.is_object()) fail();
    return member;
  }

  const Json& array(const char* key) {
    const Json& member = required(key);
    if (!member.is_array()) fail();
    return member;
  }

  // Returns null only when the key is absent.
  const Json* optionalObject(const char* key) {
    const Json* member = optional(key);
    if (member && !member->is_object()) fail();
    return member;
  }

  // Keys come out in value_'s own iteration order. This must run after every member has been asked
  // for, or members still to be read would be counted as unknown.
  Json unknown() const {
    Json out = Json::object();
    for (const auto& [key, member] : value_.items()) {
      if (!wasRead(key)) out[key] = member;
    }
    return out;
  }

  // With what_ "playoff match", the sentence is kDamagedRecordPrefix followed by "playoff match.".
  [[noreturn]] void fail() const {
    throw Failure(std::string(messages::kDamagedRecordPrefix) + what_ + ".");
  }

 private:
  const Json& required(const char* key) {
    const Json* member = optional(key);
    if (!member) fail();
    return *member;
  }

  // The key is logged before the lookup, so a member that was asked for but is missing still
  // counts as read. A key asked for twice is logged twice, which wasRead tolerates.
  const Json* optional(const char* key) {
    read_.push_back(key);
    const auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
  }

  // Bounds are checked before the cast. 3000000000 exceeds the int maximum of 2147483647 and fails
  // instead of wrapping.
  int toInteger(const Json& member) const {
    if (!isWholeNumber(member)) fail();
    const double d = member.get<double>();
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) fail();
    return static_cast<int>(d);
  }

  const Json& value_;
  const char* what_;
  bool wasRead(const std::string& key) const {
    for (const char* name : read_) {
      if (key == name) return true;
    }
    return false;
  }

  // The names asked for so far: string literals, a dozen or two per record.
  std::vector<const char*> read_;
};

// Keys already written win, so an unknown entry that shares a known member's name cannot overwrite
// the known value.
void appendUnknown(Json& out, const Json& unknown) {
  for (const auto& [key, member] : unknown.items()) {
    if (!out.contains(key)) out[key] = member;
  }
}

// A non-array fails with the caller's label. An element that fails throws with the label of the
// record it was being read as.
template <typename Record, typename Read>
std::vector<Record> readList(const Json& value, const char* what, Read read) {
  if (!value.is_array()) {
    throw Failure(std::string(messages::kDamagedRecordPrefix) + what + ".");
  }
  std::vector<Record> out;
  out.reserve(value.size());
  for (const auto& element : value) out.push_back(read(element));
  return out;
}

template <IsRecord Record>
Record recordFromJson(const Json& value);
template <IsRecord Record>
Json recordToJson(const Record& record);

template <IsRecord Record>
std::vector<Record> recordsFromJson(const Json& value) {
  // A non-array divisions member, for example, reports an invalid "division" rather than an
  // invalid "tournament".
  return readList<Record>(value, RecordInfo<Record>::label, recordFromJson<Record>);
}

// Does not check that the value is an object; callers pass a value already checked by object() or
// optionalObject().
template <IsRecord Record>
OrderedMap<Record> recordMapFromJson(const Json& object) {
  OrderedMap<Record> out;
  for (const auto& [key, entry] : object.items()) out.set(key, recordFromJson<Record>(entry));
  return out;
}

// One member read by its type; the reader fails with the record's sentence.
template <typename T>
void readMember(RecordReader& r, const char* key, T& field, WhenAbsent absent) {
  // The key is never logged, so a stored value for it lands in unknown. On writing, appendUnknown
  // adds that value back only when the field wrote nothing under the same key.
  if (absent == WhenAbsent::Skipped) return;
  if constexpr (std::is_same_v<T, std::string>) {
    // Under ReadsEmpty an absent text becomes "", but a present non-string still fails.
    field = absent == WhenAbsent::ReadsEmpty ? r.optionalText(key).value_or("") : r.text(key);
  } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
    field = r.optionalText(key);
  } else if constexpr (std::is_same_v<T, int>) {
    field = r.integer(key);
  } else if constexpr (std::is_same_v<T, std::optional<int>>) {
    field = r.optionalInteger(key);
  } else if constexpr (std::is_same_v<T, double>) {
    field = r.number(key);
  } else if constexpr (std::is_same_v<T, std::optional<bool>>) {
    field = r.optionalBoolean(key);
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    field = r.texts(key);
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    field = r.integers(key);
  } else if constexpr (std::is_same_v<T, OrderedMap<double>>) {
    // The member must be an object under this record's label. drawsFromJson then reports a bad
    // value as a damaged "standings draw".
    field = drawsFromJson(r.object(key));
  } else if constexpr (IsRecord<T>) {
    field = recordFromJson<T>(r.object(key));
  } else if constexpr (ListOfRecordsType<T>::value) {
    field = recordsFromJson<typename ListOfRecordsType<T>::Record>(r.array(key));
  } else if constexpr (MapOfRecordsType<T>::value) {
    field = recordMapFromJson<typename MapOfRecordsType<T>::Record>(r.object(key));
  } else if constexpr (kIsOptional<T>) {
    // An optional record, or map of records.
    using Value = typename T::value_type;
    // An absent key leaves the optional empty. A present value must be an object, so a null value
    // fails.
    if (const Json* member = r.optionalObject(key)) {
      if constexpr (IsRecord<Value>) {
        field = recordFromJson<Value>(*member);
      } else {
        field = recordMapFromJson<typename MapOfRecordsType<Value>::Record>(*member);
      }
    }
  } else {
    // The condition depends on T, so it only fires when a member type reaches this branch.
    static_assert(sizeof(T) == 0, "a member type the reader does not know");
  }
}

template <typename T>
void writeMember(Json& out, const char* key, const T& field) {
  // An empty optional writes no key at all, not a null.
  if constexpr (kIsOptional<T>) {
    if (field) writeMember(out, key, *field);
  } else if constexpr (std::is_same_v<T, OrderedMap<double>>) {
    out[key] = toJson(field);
  } else if constexpr (IsRecord<T>) {
    out[key] = recordToJson(field);
  } else if constexpr (ListOfRecordsType<T>::value) {
    Json array = Json::array();
    for (const auto& record : field) array.push_back(recordToJson(record));
    out[key] = std::move(array);
  } else if constexpr (MapOfRecordsType<T>::value) {
    Json object = Json::object();
    for (const auto& [entryKey, record] : field) object[entryKey] = recordToJson(record);
    out[key] = std::move(object);
  } else {
    // Texts, numbers and lists of them go through Json's own conversions.
    out[key] = field;
  }
}

template <IsRecord Record>
Record recordFromJson(const Json& value) {
  RecordReader r(value, RecordInfo<Record>::label);
  Record record;
  // The default argument supplies Fails when members() passes only a key and a field.
  members(record, [&](const char* key, auto& field, WhenAbsent absent = WhenAbsent::Fails) {
    readMember(r, key, field, absent);
  });
  record.unknown = r.unknown();
  return record;
}

template <IsRecord Record>
Json recordToJson(const Record& record) {
  Json out = Json::object();
  // The trailing pack swallows the WhenAbsent argument, which has no effect on writing.
  members(record,
          [&](const char* key, const auto& field, auto...) { writeMember(out, key, field); });
  appendUnknown(out, record.unknown);
  return out;
}

}  // namespace

std::string seedingMethodOf(const Division& division) {
  // A division without a seeding method is treated as "cross-pool".
  return division.playoffSeedingMethod.value_or("cross-pool");
}

Tournament tournamentFromJson(const Json& value) { return recordFromJson<Tournament>(value); }
Json toJson(const Tournament& t) { return recordToJson(t); }
Division divisionFromJson(const Json& value) { return recordFromJson<Division>(value); }
Json toJson(const Division& d) { return recordToJson(d); }
Team teamFromJson(const Json& value) { return recordFromJson<Team>(value); }
Json toJson(const Team& t) { return recordToJson(t); }
Pool poolFromJson(const Json& value) { return recordFromJson<Pool>(value); }
Json toJson(const Pool& p) { return recordToJson(p); }
PoolMembership membershipFromJson(const Json& value) {
  return recordFromJson<PoolMembership>(value);
}
Json toJson(const PoolMembership& m) { return recordToJson(m); }
Match matchFromJson(const Json& value) { return recordFromJson<Match>(value); }
Json toJson(const Match& m) { return recordToJson(m); }
PlayoffMatch playoffMatchFromJson(const Json& value) { return recordFromJson<PlayoffMatch>(value); }
Json toJson(const PlayoffMatch& m) { return recordToJson(m); }
GenerationState generationFromJson(const Json& value) {
  return recordFromJson<GenerationState>(value);
}
Json toJson(const GenerationState& g) { return recordToJson(g); }
PoolsBaseline poolsBaselineFromJson(const Json& value) {
  return recordFromJson<PoolsBaseline>(value);
}
Json toJson(const PoolsBaseline& b) { return recordToJson(b); }
SchedulePoolBaseline schedulePoolFromJson(const Json& value) {
  return recordFromJson<SchedulePoolBaseline>(value);
}
Json toJson(const SchedulePoolBaseline& b) { return recordToJson(b); }
ScheduleDivisionBaseline scheduleDivisionFromJson(const Json& value) {
  return recordFromJson<ScheduleDivisionBaseline>(value);
}
Json toJson(const ScheduleDivisionBaseline& b) { return recordToJson(b); }
ScheduleBaseline scheduleBaselineFromJson(const Json& value) {
  return recordFromJson<ScheduleBaseline>(value);
}
Json toJson(const ScheduleBaseline& b) { return recordToJson(b); }
PlayoffBaseline playoffBaselineFromJson(const Json& value) {
  return recordFromJson<PlayoffBaseline>(value);
}
Json toJson(const PlayoffBaseline& b) { return recordToJson(b); }

std::vector<Division> divisionsFromJson(const Json& value) {
  return recordsFromJson<Division>(value);
}
std::vector<Team> teamsFromJson(const Json& value) { return recordsFromJson<Team>(value); }
std::vector<Pool> poolsFromJson(const Json& value) { return recordsFromJson<Pool>(value); }
std::vector<PoolMembership> membershipsFromJson(const Json& value) {
  return recordsFromJson<PoolMembership>(value);
}
std::vector<Match> matchesFromJson(const Json& value) { return recordsFromJson<Match>(value); }
std::vector<PlayoffMatch> playoffMatchesFromJson(const Json& value) {
  return recordsFromJson<PlayoffMatch>(value);
}

// Every value must be a number. set keeps the keys in the object's iteration order.
OrderedMap<double> drawsFromJson(const Json& value) {
  const auto fail = [] {
    throw Failure(std::string(messages::kDamagedRecordPrefix) + "standings draw.");
  };
  if (!value.is_object()) fail();
  OrderedMap<double> draws;
  for (const auto& [key, number] : value.items()) {
    if (!number.is_number()) fail();
    draws.set(key, number.get<double>());
  }
  return draws;
}

// Entries come out in the map's insertion order, so the draws read in are written back in the same
// key order.
Json toJson(const OrderedMap<double>& draws) {
  Json out = Json::object();
  for (const auto& [key, number] : draws) out[key] = number;
  return out;
}

}  // namespace courtlark
