// The door's operations for the results view: the view's whole content for
// the divisions in scope, the round filter and the director's unsaved typed
// scores. The page renders the answer.
#include "api/arguments.hpp"
#include "api/operation_groups.hpp"
#include "api/value_text.hpp"
#include "api/view_json.hpp"
#include "engine/results_view.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;

// `entries`: by pool match id, `{a, b}` with either text absent; the whole
// argument may be absent when nothing was typed.
TypedEntries entriesArgument(const Json& args) {
  TypedEntries out;
  if (!args.contains("entries")) return out;
  const Json& entries = arg::object(args, "entries");
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    const Json& entry = arg::object(entries, it.key().c_str());
    out.emplace(it.key(), TypedScores{arg::optionalText(entry, "a"), arg::optionalText(entry, "b")});
  }
  return out;
}

Json toJson(const ResultsView& view) {
  Json options = Json::array();
  for (const auto& option : view.roundOptions) {
    options.push_back({{"value", option.value}, {"label", option.label}});
  }
  Json cards = Json::array();
  for (const auto& card : view.cards) cards.push_back(resultCardJson(card));
  Json out = {{"showHeader", view.showHeader},
              {"showRoundFilter", view.showRoundFilter},
              {"roundOptions", std::move(options)},
              {"round", view.round},
              {"cards", std::move(cards)}};
  if (view.heading) out["heading"] = *view.heading;
  if (view.pageAction) out["pageAction"] = *view.pageAction;
  if (view.empty) out["empty"] = emptyPanelJson(*view.empty);
  return out;
}

}  // namespace

void registerResultsViewOperations(Registry& r) {
  r.addOnTournament("resultsView", [](const Tournament& t, const Json& a) {
    return valueText(toJson(resultsView(t, arg::texts(a, "divisionIds"),
                                        arg::boolean(a, "allDivisions"), arg::text(a, "round"),
                                        entriesArgument(a))));
  });
}

}  // namespace courtlark
