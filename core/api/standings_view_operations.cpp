// The door's operation for the standings view: its whole content for the
// divisions in scope and, when computing it drew a tie for the first time,
// the tournament carrying the new draws, which the page saves at once.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "engine/standings_view.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

Json toJson(const StandingsCard& card) {
  Json rows = Json::array();
  for (const auto& row : card.rows) {
    rows.push_back({{"teamId", row.teamId},
                    {"rank", row.rank},
                    {"teamName", row.teamName},
                    {"wins", row.wins},
                    {"losses", row.losses},
                    {"pointsFor", row.pointsFor},
                    {"pointsAgainst", row.pointsAgainst},
                    {"differential", row.differential},
                    {"trend", row.trend}});
  }
  return {{"poolId", card.poolId},
          {"eyebrow", card.eyebrow},
          {"poolName", card.poolName},
          {"playedLabel", card.playedLabel},
          {"rows", std::move(rows)}};
}

Json toJson(const EmptyPanel& panel) {
  Json out = {{"icon", panel.icon}, {"heading", panel.heading}};
  if (panel.text) out["text"] = *panel.text;
  if (panel.button) {
    out["button"] = {{"label", panel.button->label}, {"target", panel.button->target}};
  }
  return out;
}

// The view's members in the order the page reads them; the tournament, when
// present, is written straight from its record.
ObjectText viewText(const StandingsView& view) {
  Json sections = Json::array();
  for (const auto& section : view.sections) {
    Json cards = Json::array();
    for (const auto& card : section.cards) cards.push_back(toJson(card));
    Json out = {{"divisionId", section.divisionId}};
    if (section.name) out["name"] = *section.name;
    out["cards"] = std::move(cards);
    sections.push_back(std::move(out));
  }
  ObjectText out;
  out.add("showHeader", valueText(Json(view.showHeader)));
  if (view.heading) out.add("heading", valueText(Json(*view.heading)));
  if (view.pageAction) out.add("pageAction", valueText(Json(*view.pageAction)));
  out.add("columns", valueText(Json(view.columns)));
  out.add("sections", valueText(sections));
  if (view.empty) out.add("empty", valueText(toJson(*view.empty)));
  if (view.tournament) out.add("tournament", valueText(*view.tournament));
  return out;
}

}  // namespace

void registerStandingsViewOperations(Registry& r) {
  r.addOnTournament("standingsView", [](const Tournament& t, const Json& a) {
    const StandingsView view = standingsView(t, arg::texts(a, "divisionIds"),
                                             arg::boolean(a, "allDivisions"), arg::randomSource(a));
    return viewText(view).done();
  });
}

}  // namespace courtlark
