#include "model/tournament_text.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/json_text.hpp"
#include "model/record_members.hpp"
#include "model/validate.hpp"

namespace courtlark {

namespace {

// --- Writing ----------------------------------------------------------------

template <IsRecord Record>
void write(TextBuffer& out, const Record& record);

template <typename Record>
void writeList(TextBuffer& out, const std::vector<Record>& records) {
  writeJsonArray(out, records, [](TextBuffer& o, const Record& r) { write(o, r); });
}

template <typename Value>
void writeMap(TextBuffer& out, const OrderedMap<Value>& map) {
  out += '{';
  JsonTextWriter writer(out);
  bool first = true;
  for (const auto& [key, value] : map) {
    writer.key(key, first);
    first = false;
    if constexpr (std::is_same_v<Value, double>) {
      writer.number(value);
    } else {
      write(out, value);
    }
  }
  out += '}';
}

template <typename T>
void writeMember(TextBuffer& out, JsonObjectWriter& w, const char* key, const T& field) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
    w.text(key, field);
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::optional<int>>) {
    w.integer(key, field);
  } else if constexpr (std::is_same_v<T, double>) {
    w.number(key, field);
  } else if constexpr (std::is_same_v<T, std::optional<bool>>) {
    w.boolean(key, field);
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    w.texts(key, field);
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    w.integers(key, field);
  } else if constexpr (kIsOptional<T>) {
    if (field) writeMember(out, w, key, *field);
  } else if constexpr (IsRecord<T>) {
    w.member(key);
    write(out, field);
  } else if constexpr (ListOfRecordsType<T>::value) {
    w.member(key);
    writeList(out, field);
  } else {
    w.member(key);
    writeMap(out, field);
  }
}

template <IsRecord Record>
void write(TextBuffer& out, const Record& record) {
  JsonObjectWriter w(out);
  members(record,
          [&](const char* key, const auto& field, auto...) { writeMember(out, w, key, field); });
  w.end(record.unknown);
}

// --- Reading ----------------------------------------------------------------

template <IsRecord Record>
bool read(JsonScanner& s, Record& record);

bool readValue(JsonScanner& s, std::string& out) { return s.string(out); }

bool readValue(JsonScanner& s, double& out) { return s.number(out); }

bool readValue(JsonScanner& s, int& out) {
  double value = 0;
  if (!s.number(value)) return false;
  if (std::floor(value) != value || value < INT_MIN || value > INT_MAX) return s.fail();
  out = static_cast<int>(value);
  return true;
}

bool readValue(JsonScanner& s, bool& out) { return s.boolean(out); }

// Declared first: the containers below read their elements by overload.
template <typename Value>
bool readValue(JsonScanner& s, std::optional<Value>& out);
template <typename Element>
bool readValue(JsonScanner& s, std::vector<Element>& out);
template <typename Value>
bool readValue(JsonScanner& s, OrderedMap<Value>& out);
template <IsRecord Record>
bool readValue(JsonScanner& s, Record& record);

template <typename Value>
bool readValue(JsonScanner& s, std::optional<Value>& out) {
  return readValue(s, out.emplace());
}

template <typename Element>
bool readValue(JsonScanner& s, std::vector<Element>& out) {
  if (!s.take('[')) return false;
  out.clear();
  if (s.next(']')) return s.take(']');
  do {
    if (!readValue(s, out.emplace_back())) return false;
  } while (s.next(',') && s.take(','));
  return s.take(']');
}

template <typename Value>
bool readValue(JsonScanner& s, OrderedMap<Value>& out) {
  if (!s.take('{')) return false;
  if (s.next('}')) return s.take('}');
  std::string key;
  do {
    if (!s.string(key) || !s.take(':')) return false;
    if (out.contains(key)) return s.fail();  // a repeated key: left to the general reader
    Value value{};
    if (!readValue(s, value)) return false;
    out.set(key, std::move(value));
  } while (s.next(',') && s.take(','));
  return s.take('}');
}

template <IsRecord Record>
bool readValue(JsonScanner& s, Record& record) {
  return read(s, record);
}

// A record's member names in order, taken once from its members list.
template <IsRecord Record>
const std::vector<std::string_view>& memberNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    members(blankRecord<Record>(),
            [&](std::string_view name, const auto&, auto...) { out.push_back(name); });
    return out;
  }();
  return names;
}

// Whether two member names are equal. Names are short, so a plain loop is
// faster than the library's memcmp, which every member of every match paid.
bool sameName(std::string_view name, std::string_view key) {
  if (name.size() != key.size()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != key[i]) return false;
  }
  return true;
}

// The position of `key` among the names, or their count. Members mostly come
// in their own order, some left out, so the search starts at `expected`
// (just after the last one found) and then comes round to the start.
size_t memberIndex(const std::vector<std::string_view>& names, std::string_view key,
                   size_t expected) {
  const size_t count = names.size();
  for (size_t k = expected; k < count; ++k) {
    if (sameName(names[k], key)) return k;
  }
  for (size_t k = 0; k < expected && k < count; ++k) {
    if (sameName(names[k], key)) return k;
  }
  return count;
}

// Takes the next member's key and tells its position among the names, or
// their count when it is none of them (or the scanner failed). `key` is
// room for a name that is not the expected one.
size_t nextMemberIndex(JsonScanner& s, const std::vector<std::string_view>& names,
                       size_t expected, std::string& key) {
  if (expected < names.size() && s.takeKey(names[expected])) return expected;
  if (!s.string(key) || !s.take(':')) return names.size();
  return memberIndex(names, key, expected);
}

// The object at the scanner as a Record: every member one it knows, each at
// most once, and every member that is not optional present. A member it
// does not know fails, so that the general reader keeps it.
template <IsRecord Record>
bool read(JsonScanner& s, Record& record) {
  using Seen = uint64_t;  // one bit per member
  const std::vector<std::string_view>& names = memberNames<Record>();
  if (!s.take('{')) return false;
  Seen seen = 0;
  size_t expected = 0;
  std::string key;
  if (!s.next('}')) {
    do {
      const size_t k = nextMemberIndex(s, names, expected, key);
      if (k == names.size() || (seen & (Seen{1} << k))) return s.fail();  // unknown or repeated
      seen |= Seen{1} << k;
      expected = k + 1;
      bool ok = false;
      size_t index = 0;
      members(record, [&](std::string_view, auto& field, auto...) {
        if (index++ == k) ok = readValue(s, field);
      });
      if (!ok) return s.fail();
    } while (s.next(',') && s.take(','));
  }
  if (!s.take('}')) return false;
  bool complete = true;
  size_t index = 0;
  members(record, [&](std::string_view, auto& field, auto...) {
    const Seen bit = Seen{1} << index++;
    if (!kIsOptional<decltype(field)> && !(seen & bit)) complete = false;
  });
  return complete || s.fail();
}

// The checks of validateTournament that the member types do not already make.
bool passesTopLevelChecks(const Tournament& t) {
  for (const std::string* text : {&t.id, &t.name, &t.date, &t.createdAt, &t.updatedAt}) {
    if (!isFilledText(*text)) return false;
  }
  return t.courtCount >= 1;
}

}  // namespace

std::string tournamentJsonText(const Tournament& t) {
  // A tournament's text is mostly its matches; this is near the final size.
  TextBuffer out(512 + 400 * (t.matches.size() + t.playoffMatches.size()) + 200 * t.teams.size());
  write(out, t);
  return out.take();
}

std::optional<Tournament> readTournamentText(JsonScanner& scanner) {
  Tournament t;
  if (!read(scanner, t)) return std::nullopt;
  if (!passesTopLevelChecks(t)) {
    scanner.fail();
    return std::nullopt;
  }
  return t;
}

}  // namespace courtlark
