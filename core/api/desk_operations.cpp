// The door's operations for the desk's own rules: the create form, the
// workflow checklist and next steps, the dates shown, the questions before
// roster changes, the settings fields' clamps, the limits the page shows
// and what the pools and schedule views show, ask and say. The page asks these and
// renders the answers.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "engine/division_setting_input.hpp"
#include "engine/pools_view.hpp"
#include "engine/roster_plan.hpp"
#include "engine/schedule_view.hpp"
#include "engine/workflow.hpp"
#include "import/messages.hpp"
#include "live/live_texts.hpp"
#include "model/record_json.hpp"
#include "model/tournament_date_text.hpp"
#include "model/tournament_form.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

Json toJson(const TournamentForm& form) {
  return {{"name", form.name},
          {"date", form.date},
          {"location", form.location},
          {"courts", form.courts}};
}

Json toJson(const ChecklistStep& step) {
  return {{"label", step.label}, {"view", step.view}, {"done", step.done}, {"mark", step.mark}};
}

Json toJson(const RosterPlan& plan) {
  Json out = {{"action", plan.action}, {"discards", plan.discards}};
  if (plan.question) out["question"] = *plan.question;
  if (plan.notice) out["notice"] = *plan.notice;
  return out;
}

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
  Json out = {{"panel", view.panel},
              {"generateLabel", view.generateLabel},
              {"readyLabel", view.readyLabel},
              {"sections", std::move(sections)}};
  if (view.question) out["question"] = *view.question;
  return out;
}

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
  if (view.scheduleButton) {
    out["scheduleButton"] = {{"label", view.scheduleButton->label},
                             {"primary", view.scheduleButton->primary}};
  }
  if (view.pageAction) out["pageAction"] = *view.pageAction;
  if (view.empty) {
    Json empty = {{"icon", view.empty->icon}, {"heading", view.empty->heading}};
    if (view.empty->text) empty["text"] = *view.empty->text;
    if (view.empty->button) {
      empty["button"] = {{"label", view.empty->button->label},
                         {"target", view.empty->button->target}};
    }
    out["empty"] = std::move(empty);
  }
  if (view.question) out["question"] = *view.question;
  return out;
}

RosterChange rosterChange(const Json& a) {
  return {arg::text(a, "change"), arg::optionalText(a, "teamId").value_or(""),
          arg::optionalText(a, "divisionId").value_or(""),
          arg::optionalText(a, "poolId").value_or("")};
}

Json limitsJson() {
  namespace limits = courtlark::import;
  return {{"importLimits",
           {{"fileBytes", limits::kMaxFileBytes},
            {"sheets", limits::kMaxSheets},
            {"rowsPerSheet", limits::kMaxRowsPerSheet},
            {"cells", limits::kMaxCells}}},
          {"liveSnapshotSchemaVersion", live_texts::kSnapshotSchemaVersion}};
}

void registerFormOperations(Registry& r) {
  r.add("tournamentFormDefaults", [](const Json& a) {
    return toJson(defaultTournamentForm(arg::instantOrNow(a, "now")));
  });
  r.addText("createTournament", [](const Json& a) {
    const TournamentForm form{arg::text(a, "name"), arg::text(a, "date"),
                              arg::text(a, "location"), arg::text(a, "courts")};
    const CreatedTournament created = createTournament(form, arg::instantOrNow(a, "now"));
    ObjectText out;
    if (created.tournament) out.add("tournament", valueText(*created.tournament));
    return out.add("errors", valueText(Json(created.errors))).done();
  });
  r.add("formatTournamentDate",
        [](const Json& a) { return Json(formatTournamentDate(arg::text(a, "date"))); });
  r.add("divisionSettingValue", [](const Json& a) {
    return divisionSettingValue(arg::text(a, "member"), arg::text(a, "text"));
  });
  r.add("deskLimits", [](const Json&) { return limitsJson(); });
}

void registerWorkflowOperations(Registry& r) {
  r.addOnTournament("workflowStatus", [](const Tournament& t, const Json&) {
    Json checklist = Json::array();
    for (const auto& step : workflowChecklist(t)) checklist.push_back(toJson(step));
    Json steps = Json::object();
    for (const auto& [view, next] : nextSteps(t)) {
      steps[view] = {{"label", next.label}, {"target", next.target}};
    }
    const Json status = {{"checklist", std::move(checklist)},
                         {"pendingChanges", showsPendingChanges(t)},
                         {"nextSteps", std::move(steps)}};
    return valueText(status);
  });
  r.addOnTournament("divisionWorkView", [](const Tournament& t, const Json& a) {
    return valueText(Json(divisionWorkView(t, arg::text(a, "divisionId"))));
  });
}

void registerPoolsViewOperations(Registry& r) {
  r.addOnTournament("poolsView", [](const Tournament& t, const Json& a) {
    return valueText(
        toJson(poolsView(t, arg::texts(a, "divisionIds"), arg::boolean(a, "allDivisions"))));
  });
  r.addOnTournament("runPoolGeneration", [](const Tournament& t, const Json& a) {
    PoolGeneration generated = runPoolGeneration(t, arg::texts(a, "divisionIds"),
                                                 arg::boolean(a, "allDivisions"),
                                                 arg::randomSource(a));
    return ObjectText()
        .add("tournament", valueText(generated.tournament))
        .add("notice", valueText(Json(generated.notice)))
        .done();
  });
}

void registerScheduleViewOperations(Registry& r) {
  r.addOnTournament("scheduleView", [](const Tournament& t, const Json& a) {
    return valueText(toJson(scheduleView(t, arg::texts(a, "divisionIds"),
                                         arg::boolean(a, "allDivisions"), arg::text(a, "show"))));
  });
  r.addOnTournament("runScheduleGeneration", [](const Tournament& t, const Json& a) {
    const ScheduleRun run = runScheduleGeneration(t, arg::texts(a, "divisionIds"),
                                                  arg::boolean(a, "allDivisions"),
                                                  arg::randomSource(a));
    ObjectText out;
    if (run.built) out.add("built", valueText(*run.built));
    if (run.tournament) out.add("tournament", valueText(*run.tournament));
    if (run.error) out.add("error", valueText(Json(*run.error)));
    if (run.notice) out.add("notice", valueText(Json(*run.notice)));
    return out.done();
  });
}

void registerRosterPlanOperations(Registry& r) {
  r.addOnTournament("planRosterChange", [](const Tournament& t, const Json& a) {
    return valueText(toJson(planRosterChange(t, rosterChange(a))));
  });
  r.addOnTournament("changeRoster", [](const Tournament& t, const Json& a) {
    const ChangedTournament outcome = applyRosterChange(t, rosterChange(a));
    return ObjectText()
        .add("tournament", valueText(outcome.tournament))
        .add("changed", valueText(Json(outcome.changed)))
        .done();
  });
}

}  // namespace

void registerDeskOperations(Registry& r) {
  registerFormOperations(r);
  registerWorkflowOperations(r);
  registerRosterPlanOperations(r);
  registerPoolsViewOperations(r);
  registerScheduleViewOperations(r);
}

}  // namespace courtlark
