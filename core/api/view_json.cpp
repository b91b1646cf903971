/*
 * Builds the Json forms that several views share: an empty panel, a results card, and a
 * tournament's workflow status, which joins workflowChecklist, showsPendingChanges and nextSteps.
 */
#include "api/view_json.hpp"

#include "engine/workflow.hpp"

namespace courtlark {

Json emptyPanelJson(const EmptyPanel& panel) {
  Json out = {{"icon", panel.icon}, {"heading", panel.heading}};
  // Optional members are left out rather than written as null.
  if (panel.text) out["text"] = *panel.text;
  if (panel.button) {
    out["button"] = {{"label", panel.button->label}, {"target", panel.button->target}};
  }
  return out;
}

Json resultCardJson(const ResultCard& card) {
  Json out = {{"matchId", card.matchId}, {"court", card.court},   {"time", card.time},
              {"teamA", card.teamA},     {"teamB", card.teamB},   {"labelA", card.labelA},
              {"labelB", card.labelB},   {"textA", card.textA},   {"textB", card.textB}};
  // `message` is added only when present; `meta` and `completed` follow it.
  if (card.message) out["message"] = *card.message;
  out["meta"] = card.meta;
  out["completed"] = card.completed;
  return out;
}

Json workflowStatusJson(const Tournament& tournament) {
  Json checklist = Json::array();
  for (const auto& step : workflowChecklist(tournament)) {
    checklist.push_back(
        {{"label", step.label}, {"view", step.view}, {"done", step.done}, {"mark", step.mark}});
  }
  Json steps = Json::object();
  for (const auto& [view, next] : nextSteps(tournament)) {
    // Each nextSteps pair becomes a member keyed by its view; a repeated view keeps the last pair.
    steps[view] = {{"label", next.label}, {"target", next.target}};
  }
  return {{"checklist", std::move(checklist)},
          {"pendingChanges", showsPendingChanges(tournament)},
          {"nextSteps", std::move(steps)}};
}

}  // namespace courtlark
