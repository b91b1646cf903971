/*
 * Builds the playoffs page and runs its two actions. playoffsView puts the chosen divisions in
 * start-time order and gathers pool-play progress and each division's bracket matches. It then
 * gives each division either bracket columns of cards or a panel saying what must happen first.
 * Cards show score fields while a result is being typed, or when a scheduled match has both teams.
 * runPlayoffResult checks and stores a typed result, asking first when it would clear later
 * results. runCreateBracket creates a division's bracket and turns failures into an error
 * sentence.
 */
#include "engine/playoffs_view.hpp"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "common/failure.hpp"
#include "engine/bracket.hpp"
#include "engine/playoff_results.hpp"
#include "engine/playoffs_view_texts.hpp"
#include "engine/pool_results.hpp"
#include "engine/results_playoff_texts.hpp"
#include "engine/tournament_lookup.hpp"
#include "model/display_labels.hpp"
#include "model/division_order.hpp"

namespace courtlark {

namespace texts = playoffs_view_texts;
namespace engine = engine_texts;

namespace {

// The operation divisions in the order every list shows them (by start time).
std::vector<const Division*> divisionsInScope(const Tournament& t,
                                              const std::vector<std::string>& divisionIds) {
  // The set drops repeated ids, and ids that match no division are ignored.
  const std::set<std::string> wanted(divisionIds.begin(), divisionIds.end());
  std::vector<const Division*> stored;
  for (const auto& division : t.divisions) {
    if (wanted.count(division.id)) stored.push_back(&division);
  }
  Json entries = Json::array();
  for (size_t i = 0; i < stored.size(); ++i) {
    // Each entry carries its position in stored, so the sorted entries map back to their
    // divisions.
    entries.push_back({{"startTime", stored[i]->startTime}, {"index", i}});
  }
  std::vector<const Division*> out;
  for (const auto& entry : divisionsInStartOrder(entries)) {
    out.push_back(stored[entry["index"].get<size_t>()]);
  }
  return out;
}

// A name's parts at every " / ", trimmed, blank parts dropped.
std::vector<std::string> nameParts(const std::string& name) {
  std::vector<std::string> parts;
  const std::string separator = texts::kNameSeparator;
  size_t start = 0;
  while (true) {
    // Example: A / B /  / C gives A, B and C. A name without the separator gives one trimmed part,
    // and a blank name gives none.
    const size_t at = name.find(separator, start);
    std::string part = labels::trimBlanks(std::string_view(name).substr(
        start, at == std::string::npos ? std::string::npos : at - start));
    if (!part.empty()) parts.push_back(std::move(part));
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  return parts;
}

// What the pool play of one division has reached.
struct PoolProgress {
  bool hasPool = false;
  size_t matches = 0;
  size_t completed = 0;
  bool anyStarted = false;  // some pool match has a start time
};

PlayoffPanel panelFor(const PoolProgress& progress) {
  const PlayoffPanelButton create{texts::kGenerateBracket, texts::kActionCreate};
  // The checks run in this order. First, all pool matches completed offers creation. Next come no
  // pool, then no pool matches or none with a start time. Otherwise play is under way and the text
  // counts completed matches, for example 6 of 10.
  if (progress.matches > 0 && progress.completed == progress.matches) {
    return {texts::kPanelIcon, texts::kCompletedHeading, texts::kCompletedText, {create}};
  }
  if (!progress.hasPool) {
    return {texts::kPanelIcon,
            texts::kNoPoolHeading,
            texts::kNoPoolText,
            {{texts::kSetUpPools, texts::kActionDivisionWork}}};
  }
  if (progress.matches == 0 || !progress.anyStarted) {
    return {texts::kPanelIcon,
            texts::kNoScheduleHeading,
            texts::kNoScheduleText,
            {{texts::kGoToSchedule, texts::kActionDivisionWork}}};
  }
  return {texts::kPanelIcon,
          texts::kActiveHeading,
          std::to_string(progress.completed) + texts::kActiveOf + std::to_string(progress.matches) +
              texts::kActiveAfter,
          {{texts::kEnterResults, texts::kActionDivisionWork}, create}};
}

class CardMaker {
 public:
  // The team index is built once per view. The entries are held by reference, so they must outlive
  // the maker.
  CardMaker(const Tournament& t, const PlayoffEntries& entries)
      : teams_(t.teams), entries_(entries) {}

  PlayoffCard card(const PlayoffMatch& match) const {
    PlayoffCard card;
    card.matchId = match.id;
    if (match.stage == engine::kStageThirdPlace) card.label = texts::kBronze;
    card.completed = match.status == engine::kCompleted;
    const auto entry = entries_.find(match.id);
    const bool hasEntry = entry != entries_.end();
    // A completed match without a typed entry gets no fields; it shows its scores with an edit
    // action instead.
    const bool fields =
        hasEntry || (match.status == engine::kScheduled && match.teamAId && match.teamBId);
    card.slotA = slot(match, match.teamAId, match.placeholderA, match.scoreA);
    card.slotB = slot(match, match.teamBId, match.placeholderB, match.scoreB);
    // Fields prefer the typed entry over the stored score, and the plain scores are cleared so
    // each slot shows only its field.
    if (fields) {
      card.slotA.field =
          ScoreField{displayName(match.teamAId, match.placeholderA) + texts::kScoreFieldAfter,
                     hasEntry ? entry->second.a : scoreText(match.scoreA)};
      card.slotB.field =
          ScoreField{displayName(match.teamBId, match.placeholderB) + texts::kScoreFieldAfter,
                     hasEntry ? entry->second.b : scoreText(match.scoreB)};
      card.slotA.score.reset();
      card.slotB.score.reset();
      card.action = PlayoffCardAction{card.completed ? texts::kUpdateResult : texts::kSaveResult,
                                      texts::kKindSave, std::nullopt};
    } else if (card.completed && match.scoreA && match.scoreB) {
      // The edit action carries the stored scores as the starting entry.
      card.action =
          PlayoffCardAction{texts::kUpdateResult, texts::kKindEdit,
                            PlayoffEntry{scoreText(match.scoreA), scoreText(match.scoreB)}};
    }
    // Only a bye that is still scheduled says the team advances.
    if (match.isBye == true && match.status == engine::kScheduled)
      card.byeText = texts::kByeAdvances;
    return card;
  }

 private:
  static std::string scoreText(const std::optional<int>& score) {
    return score ? std::to_string(*score) : std::string();
  }

  std::string displayName(const std::optional<std::string>& teamId,
                          const std::string& placeholder) const {
    // A team id gives the published name. Without one, the placeholder is shown, or the
    // missing-team text when the placeholder is empty.
    if (teamId) return labels::publishedTeamName(teams_.find(*teamId));
    return placeholder.empty() ? std::string(labels::kMissingTeam) : placeholder;
  }

  PlayoffSlot slot(const PlayoffMatch& match, const std::optional<std::string>& teamId,
                   const std::string& placeholder, const std::optional<int>& score) const {
    PlayoffSlot slot;
    const std::string name = displayName(teamId, placeholder);
    // Only real team names are split into lines; a placeholder stays one line. A name that splits
    // into nothing falls back to the missing-team text.
    slot.lines = teamId ? nameParts(name) : std::vector<std::string>{name};
    if (slot.lines.empty()) slot.lines.push_back(labels::kMissingTeam);
    slot.score = score;
    // Compares the optional ids, so a slot without a team is never marked the winner.
    slot.winner = teamId && match.winnerId == teamId;
    return slot;
  }

  TeamIndex teams_;
  const PlayoffEntries& entries_;
};

std::vector<BracketColumn> bracketColumns(const std::vector<const PlayoffMatch*>& matches,
                                          const CardMaker& cards) {
  const auto column = [&](const char* title, std::vector<const PlayoffMatch*> inColumn,
                          bool centred) {
    // The stable sort keeps the input order of matches at the same bracket position.
    std::stable_sort(inColumn.begin(), inColumn.end(),
                     [](const PlayoffMatch* a, const PlayoffMatch* b) {
                       return a->bracketPosition < b->bracketPosition;
                     });
    BracketColumn out{title, centred, {}};
    for (const PlayoffMatch* match : inColumn) out.cards.push_back(cards.card(*match));
    return out;
  };
  const auto ofStages = [&](std::initializer_list<const char*> stages) {
    std::vector<const PlayoffMatch*> out;
    for (const PlayoffMatch* match : matches) {
      for (const char* stage : stages) {
        if (match->stage == stage) out.push_back(match);
      }
    }
    return out;
  };

  // When every match is a final in the first match's round, the bracket has just two teams and
  // gets one centred finals column.
  const bool twoTeams = std::all_of(matches.begin(), matches.end(), [&](const PlayoffMatch* m) {
    return m->stage == engine::kStageFinals && m->roundNumber == matches.front()->roundNumber;
  });
  if (twoTeams) return {column(texts::kColumnFinals, matches, true)};

  std::vector<BracketColumn> columns;
  const auto add = [&](BracketColumn built) {
    if (!built.cards.empty()) columns.push_back(std::move(built));
  };
  // Opening-round matches share the round-of-16 column, and any column with no cards is left out.
  add(column(texts::kColumnRoundOf16,
             ofStages({engine::kStageRoundOf16, engine::kStageOpeningRound}), false));
  add(column(texts::kColumnQuarterfinals, ofStages({engine::kStageQuarterfinals}), false));
  add(column(texts::kColumnSemifinals, ofStages({engine::kStageSemifinals}), false));
  BracketColumn finals = column(texts::kColumnFinals, ofStages({engine::kStageFinals}), false);
  BracketColumn third = column(texts::kColumnFinals, ofStages({engine::kStageThirdPlace}), false);
  // The third-place cards follow the final's cards inside the same finals column.
  for (auto& card : third.cards) finals.cards.push_back(std::move(card));
  add(std::move(finals));
  return columns;
}

PlayoffSettings settingsOf(const Division& division) {
  return {texts::kTeamsLabel,
          division.playoffTeamCount,
          texts::kSeedingLabel,
          seedingMethodOf(division),
          {{engine::kSeedingCrossPool, texts::kCrossPoolLabel},
           {engine::kSeedingOverall, texts::kOverallLabel}}};
}

bool hasBothScores(const PlayoffMatch& match) { return match.scoreA && match.scoreB; }

// How a match is named in a sentence: its stage, numbered when the division
// has several matches of that stage; a third-place match is the bronze match
// of the bracket.
class MatchNames {
 public:
  // Counts matches per division and stage, so a name is numbered only when its stage repeats. For
  // example, two semifinals at positions 0 and 1 are named by their stage plus 1 and 2.
  explicit MatchNames(const std::vector<PlayoffMatch>& matches) {
    for (const auto& match : matches) ++perStage_[key(match)];
  }

  std::string name(const PlayoffMatch& match) const {
    if (match.stage == engine::kStageThirdPlace) return texts::kBronze;
    // at() expects the match to come from the list these names were counted from.
    return perStage_.at(key(match)) > 1
               ? match.stage + " " + std::to_string(match.bracketPosition + 1)
               : match.stage;
  }

 private:
  static std::pair<std::string, std::string> key(const PlayoffMatch& match) {
    return {match.divisionId, match.stage};
  }

  std::map<std::pair<std::string, std::string>, size_t> perStage_;
};

// Three names give the many-matches lead, the first name, the list join, the second, the last
// join, the third, then the closing text. One name uses the single-match lead.
std::string clearingQuestion(const std::vector<std::string>& names) {
  std::string text = names.size() == 1 ? texts::kClearsOne : texts::kClearsMany;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? texts::kListLastJoin : texts::kListJoin;
    text += names[i];
  }
  return text + texts::kClearsEnd;
}

// A failure with an empty sentence shows the given fallback instead.
std::string sentenceOr(const Failure& failure, const char* fallback) {
  const std::string sentence = failure.what();
  return sentence.empty() ? std::string(fallback) : sentence;
}

}  // namespace

PlayoffsView playoffsView(const Tournament& t, const std::vector<std::string>& divisionIds,
                          bool allDivisions, const PlayoffEntries& entries) {
  PlayoffsView view;
  const std::vector<const Division*> divisions = divisionsInScope(t, divisionIds);
  std::unordered_map<std::string, PoolProgress> progress;
  // Progress counts pool matches only, per division, across the whole tournament.
  for (const auto& pool : t.pools) progress[pool.divisionId].hasPool = true;
  for (const auto& match : t.matches) {
    if (!isPoolMatch(match)) continue;
    PoolProgress& of = progress[match.divisionId];
    ++of.matches;
    if (match.status == engine::kCompleted) ++of.completed;
    if (match.scheduledStartTime) of.anyStarted = true;
  }
  std::unordered_map<std::string, std::vector<const PlayoffMatch*>> brackets;
  for (const auto& match : t.playoffMatches) brackets[match.divisionId].push_back(&match);

  const bool noDivisions = t.divisions.empty();
  // The heading is the selected division's name, shown only when one division is viewed and it has
  // pools. With no divisions at all, the header shows the export action.
  const bool selectedHasPools =
      !allDivisions && !divisions.empty() && progress[divisions.front()->id].hasPool;
  view.showHeader = noDivisions || selectedHasPools;
  if (selectedHasPools) view.heading = divisions.front()->name;
  if (noDivisions) {
    view.pageAction = PageAction{texts::kExportIcon, texts::kExportLabel};
    view.empty =
        EmptyPanel{texts::kNoDivisionIcon, texts::kNoDivisionHeading, texts::kNoDivisionText,
                   PanelButton{texts::kGoToDivisions, texts::kTargetDivisions}};
    return view;
  }

  const CardMaker cards(t, entries);
  for (const Division* division : divisions) {
    PlayoffSection section;
    section.divisionId = division->id;
    if (allDivisions) section.name = division->name;
    section.settings = settingsOf(*division);
    const auto bracket = brackets.find(division->id);
    if (bracket != brackets.end()) {
      section.regenerateLabel = texts::kRegenerate;
      section.columns = bracketColumns(bracket->second, cards);
    } else {
      section.panel = panelFor(progress[division->id]);
    }
    view.sections.push_back(std::move(section));
    // In single-division mode only the first division in start order gets a section.
    if (!allDivisions) break;
  }
  return view;
}

std::string playoffEntryText(const std::string& text) {
  std::string digits;
  // Keeps ASCII digits only, so 1a2 gives 12 and -5 gives 5.
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  return digits;
}

PlayoffActionRun runPlayoffResult(const Tournament& t, const std::string& matchId,
                                  const std::string& a, const std::string& b, bool confirmed) {
  PlayoffActionRun run;
  // An empty field returns a run with no tournament, error or question.
  if (a.empty() || b.empty()) return run;
  // The pool rule reads a typed score; a pair it refuses is refused here too.
  if (!scoreEntryError(a, b).empty()) {
    run.error = engine::kPlayoffScoresInvalid;
    return run;
  }
  // The text is parsed as a floating number and truncated to a whole score.
  const auto scoreA = static_cast<int64_t>(std::strtod(a.c_str(), nullptr));
  const auto scoreB = static_cast<int64_t>(std::strtod(b.c_str(), nullptr));
  std::vector<PlayoffMatch> after;
  try {
    // The recorded list goes through advanceByes before the comparison, so the comparison sees the
    // list that would be stored.
    after = advanceByes(recordPlayoffResult(t.playoffMatches, matchId, scoreA, scoreB));
  } catch (const Failure& failure) {
    run.error = sentenceOr(failure, texts::kCouldNotSaveResult);
    return run;
  }

  // The engine clears a later result that no longer stands between the teams
  // that met; the director agrees to that first. Matches keep their places.
  const MatchNames names(t.playoffMatches);
  std::vector<std::string> cleared;
  // Matches are paired by index, and the saved match itself is skipped. A match counts as cleared
  // when it had both scores before and lacks them after.
  for (size_t i = 0; i < t.playoffMatches.size() && i < after.size(); ++i) {
    const PlayoffMatch& before = t.playoffMatches[i];
    if (before.id != matchId && hasBothScores(before) && !hasBothScores(after[i])) {
      cleared.push_back(names.name(before));
    }
  }
  // Nothing is stored until the director confirms, and the question names every cleared match.
  if (!cleared.empty() && !confirmed) {
    run.question = clearingQuestion(cleared);
    return run;
  }
  Tournament out = t;
  out.playoffMatches = std::move(after);
  run.tournament = std::move(out);
  run.notice = texts::kResultSaved;
  return run;
}

PlayoffActionRun runCreateBracket(const Tournament& t, const std::string& divisionId,
                                  const RandomSource& random) {
  PlayoffActionRun run;
  try {
    // An unknown id becomes a failure here, since createBracket would return the tournament
    // unchanged and this run would report success. An empty id reaches createBracket, which
    // refuses it.
    if (!divisionId.empty() && !findDivision(t, divisionId)) {
      throw Failure(engine::kCouldNotCreateBracket);
    }
    // Only the tournament with the bracket is kept; the separate standings copy is dropped.
    run.tournament = createBracket(t, divisionId, random).tournament;
    run.notice = texts::kBracketCreated;
  } catch (const Failure& failure) {
    run.error = sentenceOr(failure, engine::kCouldNotCreateBracket);
  }
  return run;
}

}  // namespace courtlark
