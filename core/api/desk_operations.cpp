// The door's operations for the desk's own rules: the create form, the
// workflow checklist and next steps, the dates shown, the questions before
// roster changes, the settings fields' clamps and the limits the page shows.
// The page asks these and renders the answers.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "api/view_json.hpp"
#include "engine/division_setting_input.hpp"
#include "engine/roster_plan.hpp"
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

// The question and notice keys appear only when the plan has them, so the page tests for the key
// itself.
Json toJson(const RosterPlan& plan) {
  Json out = {{"action", plan.action}, {"discards", plan.discards}};
  if (plan.question) out["question"] = *plan.question;
  if (plan.notice) out["notice"] = *plan.notice;
  return out;
}

// Only change is required; an absent teamId, divisionId or poolId becomes an empty string, while a
// present non-string one, null included, fails.
RosterChange rosterChange(const Json& a) {
  return {arg::text(a, "change"), arg::optionalText(a, "teamId").value_or(""),
          arg::optionalText(a, "divisionId").value_or(""),
          arg::optionalText(a, "poolId").value_or("")};
}

// Collects the import limit constants and the live snapshot schema version so the page can show
// the values the core defines.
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
    // now defaults to the clock, so the suggested form depends on when it is asked unless the page
    // passes now.
    return toJson(defaultTournamentForm(arg::instantOrNow(a, "now")));
  });
  // Errors are always written and the tournament only when creation produced one, so a rejected
  // form answers just its errors.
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
  // Takes no arguments; the answer depends only on constants.
  r.add("deskLimits", [](const Json&) { return limitsJson(); });
}

void registerWorkflowOperations(Registry& r) {
  r.addOnTournament("workflowStatus",
                    [](const Tournament& t, const Json&) { return valueText(workflowStatusJson(t)); });
  r.addOnTournament("divisionWorkView", [](const Tournament& t, const Json& a) {
    return valueText(Json(divisionWorkView(t, arg::text(a, "divisionId"))));
  });
}

void registerRosterPlanOperations(Registry& r) {
  r.addOnTournament("planRosterChange", [](const Tournament& t, const Json& a) {
    // Planning only reports the action, the discards and any question or notice; it answers no
    // tournament, unlike changeRoster below.
    return valueText(toJson(planRosterChange(t, rosterChange(a))));
  });
  r.addOnTournament("changeRoster", [](const Tournament& t, const Json& a) {
    // Both operations build the change with the same rosterChange, so a plan and its application
    // read identical arguments.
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
}

}  // namespace courtlark
