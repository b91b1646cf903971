// Divisions and teams change one record at a time here. Names are trimmed
// as the desk's fields trim them; an empty name is refused so that a record
// without a name is never stored.
#include "engine/roster.hpp"

#include <climits>
#include <unordered_set>

#include "common/failure.hpp"
#include "engine/pool_schedule_texts.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/division_defaults.hpp"
#include "model/ids.hpp"

namespace courtlark {

namespace texts = pool_texts;

namespace {

// White space at either end of a typed name: ASCII white space, no-break
// space (U+00A0), ideographic space (U+3000) and the byte order mark.
size_t spaceAt(const std::string& text, size_t at) {
  // An entry's byte length is the width spaceAt returns, so callers step over the whole sequence
  // at once.
  static const char* const kWideSpaces[] = {"\xC2\xA0", "\xE3\x80\x80", "\xEF\xBB\xBF"};
  const char c = text[at];
  // One-byte spaces: space, and tab through carriage return in ASCII.
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  for (const char* space : kWideSpaces) {
    // compare clips the piece at the text's end, so a sequence cut short there does not match and
    // counts as no space.
    if (text.compare(at, std::char_traits<char>::length(space), space) == 0) {
      return std::char_traits<char>::length(space);
    }
  }
  return 0;
}

// From the end, the start of a sequence is unknown, so each width up to three is tried and kept
// only when a space starting there is exactly that wide; `length <= end` keeps end - length from
// wrapping.
size_t spaceEndingAt(const std::string& text, size_t end) {
  for (size_t length = 1; length <= 3 && length <= end; ++length) {
    if (spaceAt(text, end - length) == length) return length;
  }
  return 0;
}

// Front first, then back, the back never passing the front: "  Ana\t" becomes "Ana" and an
// all-space text becomes empty.
std::string trimmed(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end) {
    const size_t width = spaceAt(text, begin);
    if (width == 0) break;
    begin += width;
  }
  while (end > begin) {
    const size_t width = spaceEndingAt(text, end);
    if (width == 0) break;
    end -= width;
  }
  return text.substr(begin, end - begin);
}

// An empty or all-space name fails with the caller's message; otherwise the trimmed text is what
// gets stored.
std::string requiredName(const std::string& name, const char* missing) {
  std::string out = trimmed(name);
  if (out.empty()) throw Failure(missing);
  return out;
}

// A pointer into the vector; it holds only until the vector grows or shrinks.
template <typename Record>
Record* findMutable(std::vector<Record>& records, const std::string& id) {
  for (auto& record : records) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

// Drops every matching record in one pass, keeping the rest in their stored order.
template <typename Record, typename Predicate>
void removeWhere(std::vector<Record>& records, Predicate remove) {
  records.erase(std::remove_if(records.begin(), records.end(), remove), records.end());
}

// Only a whole number that fits an int is accepted, so the cast is defined: 2.5 fails as not
// whole, and 3000000000 fails the range check with the same message.
int settingInteger(const std::string& label, const Json& value) {
  if (!isWholeNumber(value)) throw Failure(label + texts::kSettingWholeAfter);
  const double number = value.get<double>();
  if (number < INT_MIN || number > INT_MAX) throw Failure(label + texts::kSettingWholeAfter);
  return static_cast<int>(number);
}

// Fractions and negatives pass here; game and rest minutes outside the allowed range are refused
// only when the schedule is built.
double settingNumber(const std::string& label, const Json& value) {
  if (!value.is_number()) throw Failure(label + texts::kSettingNumberAfter);
  return value.get<double>();
}

}  // namespace

// The name is checked before the division is built, and its id is read before the division is
// moved into the copy.
AddedDivision addDivision(const Tournament& tournament, const std::string& name,
                          const std::string& today) {
  Division division = newDivision(requiredName(name, texts::kDivisionNeedsName), tournament.id,
                                  defaultDivisionStartTime(tournament.date, today));
  AddedDivision added{tournament, division.id};
  added.tournament.divisions.push_back(std::move(division));
  return added;
}

Tournament renameDivision(const Tournament& tournament, const std::string& divisionId,
                          const std::string& name) {
  // Checked first, so an empty name fails even for an unknown division.
  const std::string newName = requiredName(name, texts::kDivisionNeedsName);
  Tournament next = tournament;
  Division* division = findMutable(next.divisions, divisionId);
  if (!division) throw Failure(texts::kNoSuchDivision);
  division->name = newName;
  return next;
}

Tournament deleteDivision(const Tournament& tournament, const std::string& divisionId) {
  // An unknown division returns the input unchanged, which applyRosterChange reads as no change.
  if (!findDivision(tournament, divisionId)) return tournament;
  // Team and pool ids are gathered from the input first, since the membership filter needs both
  // after the teams and pools are gone from the copy.
  std::unordered_set<std::string> teamIds;
  for (const auto& team : tournament.teams) {
    if (team.divisionId == divisionId) teamIds.insert(team.id);
  }
  std::unordered_set<std::string> poolIds;
  for (const auto& pool : tournament.pools) {
    if (pool.divisionId == divisionId) poolIds.insert(pool.id);
  }
  Tournament next = tournament;
  removeWhere(next.divisions, [&](const Division& d) { return d.id == divisionId; });
  removeWhere(next.teams, [&](const Team& t) { return t.divisionId == divisionId; });
  removeWhere(next.pools, [&](const Pool& p) { return p.divisionId == divisionId; });
  // A membership goes when either its pool or its team was the division's, which also drops a link
  // to another division's pool.
  removeWhere(next.poolMemberships, [&](const PoolMembership& m) {
    return poolIds.count(m.poolId) || teamIds.count(m.teamId);
  });
  // Only pool matches leave the match list; other matches of the division stay.
  removeWhere(next.matches,
              [&](const Match& m) { return isPoolMatch(m) && m.divisionId == divisionId; });
  removeWhere(next.playoffMatches,
              [&](const PlayoffMatch& m) { return m.divisionId == divisionId; });
  return next;
}

Tournament updateDivisionSetting(const Tournament& tournament, const std::string& divisionId,
                                 const std::string& member, const Json& value) {
  Tournament next = tournament;
  // An unknown division fails before the member name is looked at.
  Division* division = findMutable(next.divisions, divisionId);
  if (!division) throw Failure(texts::kNoSuchDivision);
  // The counts are at least 1 whatever is typed: a division always has a
  // pool, a round and a playoff place to generate.
  if (member == "startTime") {
    if (!value.is_string()) throw Failure(std::string("Start time") + texts::kSettingTextAfter);
    division->startTime = value.get<std::string>();
  } else if (member == "gameMinutes") {
    division->gameMinutes = settingNumber("Game minutes", value);
  } else if (member == "minimumRestMinutes") {
    division->minimumRestMinutes = settingNumber("Minimum rest minutes", value);
  } else if (member == "poolCount") {
    // Typing 0 or -2 pools stores 1; typing 4 stores 4.
    division->poolCount = std::max(1, settingInteger("Number of pools", value));
  } else if (member == "poolRoundCount") {
    division->poolRoundCount = std::max(1, settingInteger("Pool-play rounds", value));
  } else if (member == "playoffTeamCount") {
    division->playoffTeamCount = std::max(1, settingInteger("Playoff teams", value));
  } else if (member == "playoffSeedingMethod") {
    if (!value.is_string() || (value != texts::kCrossPool && value != texts::kOverall)) {
      throw Failure(texts::kUnknownSeedingMethod);
    }
    division->playoffSeedingMethod = value.get<std::string>();
  } else {
    throw Failure(texts::kUnknownSettingBefore + member + ".");
  }
  return next;
}

AddedTeam addTeam(const Tournament& tournament, const std::string& divisionId,
                  const std::string& name) {
  Team team;
  team.id = makeId("team");
  // An empty name fails before an unknown division id does.
  team.name = requiredName(name, texts::kTeamNeedsName);
  if (!findDivision(tournament, divisionId)) throw Failure(texts::kNoSuchDivision);
  team.divisionId = divisionId;
  AddedTeam added{tournament, team.id};
  added.tournament.teams.push_back(std::move(team));
  return added;
}

Tournament renameTeam(const Tournament& tournament, const std::string& teamId,
                      const std::string& name) {
  const std::string newName = requiredName(name, texts::kTeamNeedsName);
  Tournament next = tournament;
  Team* team = findMutable(next.teams, teamId);
  if (!team) throw Failure(texts::kNoSuchTeam);
  team->name = newName;
  return next;
}

Tournament removeTeam(const Tournament& tournament, const std::string& teamId) {
  if (!findTeam(tournament, teamId)) return tournament;
  Tournament next = tournament;
  removeWhere(next.teams, [&](const Team& t) { return t.id == teamId; });
  removeWhere(next.poolMemberships, [&](const PoolMembership& m) { return m.teamId == teamId; });
  // Pool matches go when the team is on either side; playoff matches go likewise, whatever their
  // division.
  removeWhere(next.matches, [&](const Match& m) {
    return isPoolMatch(m) && (m.teamAId == teamId || m.teamBId == teamId);
  });
  removeWhere(next.playoffMatches,
              [&](const PlayoffMatch& m) { return m.teamAId == teamId || m.teamBId == teamId; });
  return next;
}

Tournament moveTeamToDivision(const Tournament& tournament, const std::string& teamId,
                              const std::string& divisionId, bool clear) {
  const Team* team = findTeam(tournament, teamId);
  // Each of these cases returns the input, the same test the plan uses to decide there is nothing
  // to do.
  if (!team || team->divisionId == divisionId || !findDivision(tournament, divisionId)) {
    return tournament;
  }
  const std::string fromId = team->divisionId;
  Tournament next = tournament;
  findMutable(next.teams, teamId)->divisionId = divisionId;
  // The team's own memberships always go, with or without `clear`, as a pool of its old division
  // can no longer hold it.
  removeWhere(next.poolMemberships, [&](const PoolMembership& m) { return m.teamId == teamId; });
  if (!clear) return next;

  auto inEither = [&](const std::string& id) { return id == fromId || id == divisionId; };
  // Pool ids come from the input, so other teams' memberships in those pools can be found after
  // the pools leave `next`.
  std::unordered_set<std::string> poolIds;
  for (const auto& pool : tournament.pools) {
    if (inEither(pool.divisionId)) poolIds.insert(pool.id);
  }
  removeWhere(next.pools, [&](const Pool& p) { return inEither(p.divisionId); });
  removeWhere(next.poolMemberships,
              [&](const PoolMembership& m) { return poolIds.count(m.poolId) != 0; });
  removeWhere(next.matches,
              [&](const Match& m) { return isPoolMatch(m) && inEither(m.divisionId); });
  removeWhere(next.playoffMatches, [&](const PlayoffMatch& m) { return inEither(m.divisionId); });
  // Every tie-break draw is dropped, not only those of the two divisions.
  next.standingsDraws.clear();
  return next;
}

Tournament moveTeamToPool(const Tournament& tournament, const std::string& teamId,
                          const std::string& poolId) {
  const Team* team = findTeam(tournament, teamId);
  const Pool* pool = findPool(tournament, poolId);
  if (!team || !pool || pool->divisionId != team->divisionId) {
    throw Failure(texts::kMoveWithinDivision);
  }
  // `alreadyThere` reflects the last membership seen, which with a single membership is the only
  // one.
  size_t memberships = 0;
  bool alreadyThere = false;
  for (const auto& membership : tournament.poolMemberships) {
    if (membership.teamId != teamId) continue;
    ++memberships;
    alreadyThere = membership.poolId == poolId;
  }
  // Unchanged only when the team is in this pool and no other; a team in no pool, in another pool
  // or listed twice ends with one membership.
  if (memberships == 1 && alreadyThere) return tournament;

  Tournament next = tournament;
  removeWhere(next.poolMemberships, [&](const PoolMembership& m) { return m.teamId == teamId; });
  PoolMembership membership;
  membership.poolId = poolId;
  membership.teamId = teamId;
  next.poolMemberships.push_back(std::move(membership));
  return next;
}

}  // namespace courtlark
