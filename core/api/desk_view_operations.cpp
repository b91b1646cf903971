// The door's operations for what the desk's views show: each answers the
// view's whole content for the divisions in scope (labels, rows, empty
// panels), what its action asks first and what it says after. The page
// renders the answers.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "api/view_json.hpp"
#include "engine/pending_changes.hpp"
#include "engine/pools_view.hpp"
#include "engine/schedule_view.hpp"
#include "engine/score_sheets_view.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

// Nests divisions, then their pools, then each pool's members, with every label already formed by
// poolsView; each division also lists its options as poolId and name pairs.
Json toJson(const PoolsView& view) {
  Json sections = Json::array();
  for (const auto& division : view.sections) {
    Json pools = Json::array();
    for (const auto& pool : division.pools) {
      Json members = Json::array();
      for (const auto& member : pool.members) {
        members.push_back(
            {{"teamId", member.teamId}, {"name", member.name}, {"moveLabel", member.moveLabel}});
      }
      pools.push_back({{"poolId", pool.poolId},
                       {"name", pool.name},
                       {"countLabel", pool.countLabel},
                       {"members", std::move(members)}});
    }
    Json options = Json::array();
    for (const auto& option : division.options) {
      options.push_back({{"poolId", option.poolId}, {"name", option.name}});
    }
    sections.push_back({{"divisionId", division.divisionId},
                        {"name", division.name},
                        {"teamCountLabel", division.teamCountLabel},
                        {"pools", std::move(pools)},
                        {"options", std::move(options)}});
  }
  // question is added only when poolsView set one, so the page asks it only when the key is
  // present.
  Json out = {{"panel", view.panel},
              {"generateLabel", view.generateLabel},
              {"readyLabel", view.readyLabel},
              {"sections", std::move(sections)}};
  if (view.question) out["question"] = *view.question;
  return out;
}

// Every optional part (a row's date, the heading, scheduleButton, pageAction, empty and question)
// is written only when set, so a missing key means the view has none.
Json toJson(const ScheduleView& view) {
  Json rows = Json::array();
  for (const auto& row : view.rows) {
    Json out = {{"matchId", row.matchId}, {"time", row.time},       {"court", row.court},
                {"division", row.division}, {"label", row.label},   {"teams", row.teams},
                {"status", row.status},     {"completed", row.completed}};
    if (row.date) out["date"] = *row.date;
    rows.push_back(std::move(out));
  }
  Json out = {{"showHeader", view.showHeader},
              {"showToolbar", view.showToolbar},
              {"showDisplayFilter", view.showDisplayFilter},
              {"showPrint", view.showPrint},
              {"rows", std::move(rows)}};
  if (view.heading) out["heading"] = *view.heading;
  // The button is flattened to its label and whether it is primary.
  if (view.scheduleButton) {
    out["scheduleButton"] = {{"label", view.scheduleButton->label},
                             {"primary", view.scheduleButton->primary}};
  }
  if (view.pageAction) out["pageAction"] = *view.pageAction;
  if (view.empty) out["empty"] = emptyPanelJson(*view.empty);
  if (view.question) out["question"] = *view.question;
  return out;
}

// Round options become value and label pairs and cards keep their six texts; heading, pageAction
// and empty are written only when present.
Json toJson(const ScoreSheetsView& view) {
  Json options = Json::array();
  for (const auto& option : view.roundOptions) {
    options.push_back({{"value", option.value}, {"label", option.label}});
  }
  Json cards = Json::array();
  for (const auto& card : view.cards) {
    cards.push_back({{"matchId", card.matchId}, {"court", card.court}, {"time", card.time},
                     {"teamA", card.teamA},     {"teamB", card.teamB}, {"meta", card.meta}});
  }
  Json out = {{"showHeader", view.showHeader},
              {"showRoundFilter", view.showRoundFilter},
              {"roundOptions", std::move(options)},
              {"round", view.round},
              {"printLabel", view.printLabel},
              {"cards", std::move(cards)},
              {"printMatchIds", view.printMatchIds}};
  if (view.heading) out["heading"] = *view.heading;
  if (view.pageAction) out["pageAction"] = *view.pageAction;
  if (view.empty) out["empty"] = emptyPanelJson(*view.empty);
  return out;
}

// The pending rows are wrapped under a rows key; an empty list gives an object holding an empty
// array.
Json toJson(const std::vector<PendingRow>& pending) {
  Json rows = Json::array();
  for (const auto& row : pending) {
    rows.push_back({{"key", row.key}, {"line", row.line}, {"detail", row.detail}});
  }
  return {{"rows", std::move(rows)}};
}

void registerPoolsViewOperations(Registry& r) {
  r.addOnTournament("poolsView", [](const Tournament& t, const Json& a) {
    // divisionIds and allDivisions are both required: texts fails on any non-string id, and
    // boolean fails on anything but true or false.
    return valueText(
        toJson(poolsView(t, arg::texts(a, "divisionIds"), arg::boolean(a, "allDivisions"))));
  });
  r.addOnTournament("runPoolGeneration", [](const Tournament& t, const Json& a) {
    // The random argument, when given, supplies the numbers the generation draws; when it is
    // absent, the default generator is used.
    PoolGeneration generated = runPoolGeneration(t, arg::texts(a, "divisionIds"),
                                                 arg::boolean(a, "allDivisions"),
                                                 arg::randomSource(a));
    // Answers the new tournament together with the notice to show after generating.
    return ObjectText()
        .add("tournament", valueText(generated.tournament))
        .add("notice", valueText(Json(generated.notice)))
        .done();
  });
}

void registerScheduleViewOperations(Registry& r) {
  r.addOnTournament("scheduleView", [](const Tournament& t, const Json& a) {
    // show is a required text passed through to scheduleView with the scope.
    return valueText(toJson(scheduleView(t, arg::texts(a, "divisionIds"),
                                         arg::boolean(a, "allDivisions"), arg::text(a, "show"))));
  });
  r.addOnTournament("runScheduleGeneration", [](const Tournament& t, const Json& a) {
    const ScheduleRun run = runScheduleGeneration(t, arg::texts(a, "divisionIds"),
                                                  arg::boolean(a, "allDivisions"),
                                                  arg::randomSource(a));
    // Each of built, tournament, error and notice is written only when the run set it, so the page
    // learns the outcome from which keys came back.
    ObjectText out;
    if (run.built) out.add("built", valueText(*run.built));
    if (run.tournament) out.add("tournament", valueText(*run.tournament));
    if (run.error) out.add("error", valueText(Json(*run.error)));
    if (run.notice) out.add("notice", valueText(Json(*run.notice)));
    return out.done();
  });
}

void registerScoreSheetsViewOperations(Registry& r) {
  r.addOnTournament("scoreSheetsView", [](const Tournament& t, const Json& a) {
    // round is a required text here, unlike the optional arguments of other operations.
    return valueText(toJson(scoreSheetsView(t, arg::texts(a, "divisionIds"),
                                            arg::boolean(a, "allDivisions"),
                                            arg::text(a, "round"))));
  });
}

void registerOverviewOperations(Registry& r) {
  // Ignores its arguments and answers the pending rows of the tournament as it stands.
  r.addOnTournament("pendingChanges", [](const Tournament& t, const Json&) {
    return valueText(toJson(pendingChanges(t)));
  });
}

}  // namespace

// Each group registers its own operation names on the same registry.
void registerDeskViewOperations(Registry& r) {
  registerPoolsViewOperations(r);
  registerScheduleViewOperations(r);
  registerScoreSheetsViewOperations(r);
  registerOverviewOperations(r);
}

}  // namespace courtlark
