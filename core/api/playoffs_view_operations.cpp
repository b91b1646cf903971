// The door's operations for the playoffs view: its whole content for the
// divisions in scope with the unsaved typed scores, the rule a typed score
// follows, and its two actions with what they ask and say.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "common/failure.hpp"
#include "engine/playoffs_view.hpp"
#include "engine/playoffs_view_texts.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

// `entries`: by playoff match id, the two typed texts {a, b}; absent is none.
PlayoffEntries entriesArgument(const Json& args) {
  PlayoffEntries entries;
  if (!args.contains("entries")) return entries;
  // An entry counts only if it is an object whose a and b are both strings. For example,
  // {"m1":{"a":"21","b":""}} passes, but {"m1":{"a":21,"b":"19"}} does not, because 21 is a
  // number.
  const auto isText = [](const Json& entry, const char* side) {
    return entry.is_object() && entry.contains(side) && entry[side].is_string();
  };
  for (const auto& item : arg::object(args, "entries").items()) {
    const Json& entry = item.value();
    // A single malformed entry fails the whole call with kEntriesMalformed instead of being
    // skipped, so the view is never built from a partial set of typed scores.
    if (!isText(entry, "a") || !isText(entry, "b")) {
      throw Failure(playoffs_view_texts::kEntriesMalformed);
    }
    entries.emplace(item.key(),
                    PlayoffEntry{entry["a"].get<std::string>(), entry["b"].get<std::string>()});
  }
  return entries;
}

// The optional members text and button are written only when set, so the page sees them absent
// rather than null.
Json toJson(const EmptyPanel& panel) {
  Json out = {{"icon", panel.icon}, {"heading", panel.heading}};
  if (panel.text) out["text"] = *panel.text;
  if (panel.button) {
    out["button"] = {{"label", panel.button->label}, {"target", panel.button->target}};
  }
  return out;
}

Json toJson(const PlayoffSettings& settings) {
  Json options = Json::array();
  for (const auto& option : settings.seedingOptions) {
    options.push_back({{"value", option.value}, {"label", option.label}});
  }
  // Settings become two groups, teams and seeding, each with its label and value; seeding also
  // carries its options in their given order.
  return {{"teams", {{"label", settings.teamsLabel}, {"value", settings.teams}}},
          {"seeding",
           {{"label", settings.seedingLabel},
            {"value", settings.seeding},
            {"options", std::move(options)}}}};
}

Json toJson(const PlayoffPanel& panel) {
  Json buttons = Json::array();
  for (const auto& button : panel.buttons) {
    buttons.push_back({{"label", button.label}, {"action", button.action}});
  }
  return {{"icon", panel.icon},
          {"heading", panel.heading},
          {"text", panel.text},
          {"buttons", std::move(buttons)}};
}

Json toJson(const PlayoffSlot& slot) {
  // Lines and winner are always present; field and score appear only when the slot has them.
  Json out = {{"lines", slot.lines}, {"winner", slot.winner}};
  if (slot.field) out["field"] = {{"label", slot.field->label}, {"text", slot.field->text}};
  if (slot.score) out["score"] = *slot.score;
  return out;
}

Json toJson(const PlayoffCard& card) {
  // The slots array always holds exactly two entries, A first and then B.
  Json out = {{"matchId", card.matchId},
              {"completed", card.completed},
              {"slots", Json::array({toJson(card.slotA), toJson(card.slotB)})}};
  if (card.label) out["label"] = *card.label;
  if (card.action) {
    Json action = {{"label", card.action->label}, {"kind", card.action->kind}};
    // The action's entry carries the typed texts back to the page only when the card's action
    // holds one.
    if (card.action->entry) {
      action["entry"] = {{"a", card.action->entry->a}, {"b", card.action->entry->b}};
    }
    out["action"] = std::move(action);
  }
  if (card.byeText) out["byeText"] = *card.byeText;
  return out;
}

Json toJson(const PlayoffsView& view) {
  Json sections = Json::array();
  for (const auto& section : view.sections) {
    Json out = {{"divisionId", section.divisionId}, {"settings", toJson(section.settings)}};
    if (section.name) out["name"] = *section.name;
    if (section.regenerateLabel) out["regenerateLabel"] = *section.regenerateLabel;
    if (section.panel) out["panel"] = toJson(*section.panel);
    // A section with no columns gets no columns member at all, not an empty array. Likewise,
    // centred is written only when it is true.
    if (!section.columns.empty()) {
      Json columns = Json::array();
      for (const auto& column : section.columns) {
        Json cards = Json::array();
        for (const auto& card : column.cards) cards.push_back(toJson(card));
        Json built = {{"title", column.title}};
        if (column.centred) built["centred"] = true;
        built["cards"] = std::move(cards);
        columns.push_back(std::move(built));
      }
      out["columns"] = std::move(columns);
    }
    sections.push_back(std::move(out));
  }
  // showHeader and sections are always present; heading, pageAction and empty appear only when the
  // view sets them.
  Json out = {{"showHeader", view.showHeader}, {"sections", std::move(sections)}};
  if (view.heading) out["heading"] = *view.heading;
  if (view.pageAction) {
    out["pageAction"] = {{"icon", view.pageAction->icon}, {"label", view.pageAction->label}};
  }
  if (view.empty) out["empty"] = toJson(*view.empty);
  return out;
}

// Each of the four members is added only when the run sets it, so an answer may hold just a
// question, just an error, or a tournament with a notice. The tournament goes in as value text and
// is not rebuilt as a Json tree here.
ValueText toText(const PlayoffActionRun& run) {
  ObjectText out;
  if (run.tournament) out.add("tournament", valueText(*run.tournament));
  if (run.notice) out.add("notice", valueText(Json(*run.notice)));
  if (run.error) out.add("error", valueText(Json(*run.error)));
  if (run.question) out.add("question", valueText(Json(*run.question)));
  return out.done();
}

}  // namespace

void registerPlayoffsViewOperations(Registry& r) {
  r.addOnTournament("playoffsView", [](const Tournament& t, const Json& a) {
    return valueText(toJson(playoffsView(t, arg::texts(a, "divisionIds"),
                                         arg::boolean(a, "allDivisions"), entriesArgument(a))));
  });
  r.add("playoffEntryText",
        [](const Json& a) { return Json(playoffEntryText(arg::text(a, "text"))); });
  r.addOnTournament("runPlayoffResult", [](const Tournament& t, const Json& a) {
    // confirmed is false when the argument is left out, and it is read as a boolean only when
    // present.
    const bool confirmed = a.contains("confirmed") && arg::boolean(a, "confirmed");
    return toText(runPlayoffResult(t, arg::text(a, "matchId"), arg::text(a, "a"), arg::text(a, "b"),
                                   confirmed));
  });
  r.addOnTournament("runCreateBracket", [](const Tournament& t, const Json& a) {
    // The random source comes from the arguments, so equal arguments let the caller repeat a
    // bracket draw.
    return toText(runCreateBracket(t, arg::text(a, "divisionId"), arg::randomSource(a)));
  });
}

}  // namespace courtlark
