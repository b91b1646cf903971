/*
 * Checks the top level of a tournament Json value in a fixed order and throws a Failure carrying
 * the message of the first check that fails. isFilledText is the shared test for text holding
 * something besides white space. The order runs id, name, date, location, courtCount, createdAt,
 * updatedAt, the six record arrays, standingsDraws and generation.pools, so a value missing
 * several members reports the earliest.
 */
#include "model/validate.hpp"

#include "common/failure.hpp"
#include "model/messages.hpp"

namespace courtlark {

namespace {

// The member named `key`, or nullptr when absent; it is only called on values already known to be
// objects.
const Json* memberOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The six ASCII white space bytes; the Unicode spaces are matched below as UTF-8 sequences.
bool isWhiteSpace(unsigned char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Whether the text holds anything but white space, counting the Unicode
// spaces that JavaScript's trim removes (no-break space, BOM, the U+2000
// block, line and paragraph separators, ideographic space).
bool hasNonSpace(const std::string& text) {
  size_t i = 0;
  // Skips one space at a time and returns true at the first byte that starts none of them, so
  // empty or all-space text gives false; a no-break space followed by "x" skips two bytes, then
  // returns true.
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (isWhiteSpace(c)) {
      ++i;
      continue;
    }
    auto startsWith = [&](std::string_view bytes) {
      return text.compare(i, bytes.size(), bytes) == 0;
    };
    if (startsWith("\xC2\xA0") ) { i += 2; continue; }   // U+00A0
    if (startsWith("\xEF\xBB\xBF")) { i += 3; continue; }  // U+FEFF
    if (startsWith("\xE1\x9A\x80")) { i += 3; continue; }  // U+1680
    if (startsWith("\xE3\x80\x80")) { i += 3; continue; }  // U+3000
    // The third byte must exist before it is read; a two-byte E2 80 at the end falls through and
    // counts as non-space.
    if (startsWith("\xE2\x80") && i + 2 < text.size()) {
      const auto third = static_cast<unsigned char>(text[i + 2]);
      // U+2000..U+200A, U+2028, U+2029, U+202F
      if ((third >= 0x80 && third <= 0x8A) || third == 0xA8 || third == 0xA9 ||
          third == 0xAF) {
        i += 3;
        continue;
      }
    }
    if (startsWith("\xE2\x81\x9F")) { i += 3; continue; }  // U+205F
    return true;
  }
  return false;
}

// Throwing stops validateTournament at the first check that fails.
void require(bool holds, const char* sentence) {
  if (!holds) throw Failure(sentence);
}

bool isArrayMember(const Json& object, const char* key) {
  const Json* member = memberOf(object, key);
  return member && member->is_array();
}

}  // namespace

bool isFilledText(const Json& value) {
  // A value that is not a string is never filled, so a numeric id fails.
  return value.is_string() && isFilledText(value.get_ref<const std::string&>());
}

bool isFilledText(const std::string& text) { return hasNonSpace(text); }

const Json& validateTournament(const Json& value) {
  namespace m = messages;
  require(value.is_object(), m::kNotATournament);
  auto filled = [&](const char* key) {
    const Json* member = memberOf(value, key);
    return member && isFilledText(*member);
  };
  require(filled("id"), m::kMissingId);
  require(filled("name"), m::kMissingName);
  require(filled("date"), m::kMissingDate);
  const Json* location = memberOf(value, "location");
  // Unlike name and date, location may be empty or blank, but it must be a string.
  require(location && location->is_string(), m::kInvalidLocation);
  const Json* courts = memberOf(value, "courtCount");
  // courtCount must pass isWholeNumber and be at least 1; a count of 0 fails on the bound.
  require(courts && isWholeNumber(*courts) && courts->get<double>() >= 1,
          m::kInvalidCourtCount);
  require(filled("createdAt"), m::kMissingCreatedAt);
  require(filled("updatedAt"), m::kMissingUpdatedAt);
  require(isArrayMember(value, "divisions"), m::kInvalidDivisions);
  require(isArrayMember(value, "teams"), m::kInvalidTeams);
  require(isArrayMember(value, "pools"), m::kInvalidPools);
  require(isArrayMember(value, "poolMemberships"), m::kInvalidMemberships);
  require(isArrayMember(value, "matches"), m::kInvalidMatches);
  require(isArrayMember(value, "playoffMatches"), m::kInvalidPlayoffMatches);
  const Json* draws = memberOf(value, "standingsDraws");
  require(draws && draws->is_object(), m::kInvalidDraws);
  const Json* generation = memberOf(value, "generation");
  // A missing or non-object generation leaves generationPools null and gives the same message as a
  // bad pools member.
  const Json* generationPools =
      generation && generation->is_object() ? memberOf(*generation, "pools") : nullptr;
  require(generationPools && generationPools->is_object(), m::kInvalidGeneration);
  // Returns the argument itself, so a caller can validate inline.
  return value;
}

}  // namespace courtlark
