// What the playoffs view shows and what its two actions (build a division's
// bracket, save a playoff result) ask and say. The view works on the
// operation divisions: every division when all divisions are in scope, shown
// in start order, else the selected one.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/random_source.hpp"
#include "engine/schedule_view.hpp"  // EmptyPanel
#include "model/records.hpp"

namespace courtlark {

// The two texts typed into a playoff card and not saved yet.
struct PlayoffEntry {
  std::string a;
  std::string b;
};
using PlayoffEntries = std::unordered_map<std::string, PlayoffEntry>;  // by playoff match id

struct SettingOption {
  std::string value;
  std::string label;
};

struct PlayoffSettings {
  std::string teamsLabel;
  int teams = 0;
  std::string seedingLabel;
  std::string seeding;  // "cross-pool" or "overall"
  std::vector<SettingOption> seedingOptions;
};

struct PlayoffPanelButton {
  std::string label;
  std::string action;  // "create" or "divisionWork"
};

struct PlayoffPanel {
  std::string icon;
  std::string heading;
  std::string text;
  std::vector<PlayoffPanelButton> buttons;
};

struct ScoreField {
  std::string label;  // "{team name} score"
  std::string text;   // the unsaved entry's text, else the stored score
};

struct PlayoffSlot {
  std::vector<std::string> lines;  // the name's parts, or the placeholder
  std::optional<ScoreField> field;
  std::optional<int> score;  // the stored score, when there are no fields
  bool winner = false;
};

struct PlayoffCardAction {
  std::string label;  // "Save result" or "Update result"
  std::string kind;   // "save" runs the result action; "edit" brings the fields back
  std::optional<PlayoffEntry> entry;  // with "edit": the entry to start from
};

struct PlayoffCard {
  std::string matchId;
  std::optional<std::string> label;  // "Bronze" for a third-place match
  bool completed = false;
  PlayoffSlot slotA;
  PlayoffSlot slotB;
  std::optional<PlayoffCardAction> action;
  std::optional<std::string> byeText;
};

struct BracketColumn {
  std::string title;
  bool centred = false;
  std::vector<PlayoffCard> cards;
};

struct PlayoffSection {
  std::string divisionId;
  std::optional<std::string> name;  // in all-divisions mode
  PlayoffSettings settings;
  std::optional<std::string> regenerateLabel;  // with a bracket
  std::optional<PlayoffPanel> panel;           // without one
  std::vector<BracketColumn> columns;
};

struct PageAction {
  std::string icon;
  std::string label;
};

struct PlayoffsView {
  bool showHeader = false;
  std::optional<std::string> heading;
  std::optional<PageAction> pageAction;  // with no divisions at all
  std::optional<EmptyPanel> empty;       // with no divisions at all
  std::vector<PlayoffSection> sections;
};

PlayoffsView playoffsView(const Tournament& tournament, const std::vector<std::string>& divisionIds,
                          bool allDivisions, const PlayoffEntries& entries);

// What a typed playoff score keeps: its digits 0 to 9 only.
std::string playoffEntryText(const std::string& text);

struct PlayoffActionRun {
  std::optional<Tournament> tournament;  // the new open tournament
  std::optional<std::string> notice;
  std::optional<std::string> error;
  std::optional<std::string> question;  // asked first; nothing changed yet
};

// The result action on the two typed texts. Nothing happens while either is
// empty. A changed result that clears later results is only saved once
// confirmed; unconfirmed, the answer is the question.
PlayoffActionRun runPlayoffResult(const Tournament& tournament, const std::string& matchId,
                                  const std::string& a, const std::string& b, bool confirmed);

// Builds (or rebuilds) the division's bracket from its standings.
PlayoffActionRun runCreateBracket(const Tournament& tournament, const std::string& divisionId,
                                  const RandomSource& random);

}  // namespace courtlark
