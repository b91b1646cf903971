// The door's operations for the live viewer page: reading the viewer link,
// what each connection state shows, the reconnect waits, the spectator's
// filters, the page's whole content and the presses that open and close its
// sections. The page keeps the state; these rules are all it asks.
//
// The snapshot is read forgivingly (viewer_snapshot.hpp): it comes from the
// service as a publisher sent it. The page's own records (filters, sections)
// are read with the door's usual sentences.
#include "api/arguments.hpp"
#include "api/messages.hpp"
#include "api/operation_groups.hpp"
#include "common/failure.hpp"
#include "live/viewer_filters.hpp"
#include "live/viewer_link.hpp"
#include "live/viewer_model.hpp"
#include "live/viewer_sections.hpp"
#include "live/viewer_snapshot.hpp"
#include "live/viewer_state.hpp"
#include "live/viewer_texts.hpp"

namespace courtlark {

namespace {

namespace arg = arguments;
namespace texts = viewer_texts;

LiveViewerState stateArgument(const Json& a) {
  const std::string name = arg::text(a, "state");
  const auto state = liveViewerStateNamed(name);
  if (!state) throw Failure(texts::kUnknownStatePrefix + name + ".");
  return *state;
}

ViewerSnapshot snapshotArgument(const Json& a) {
  return readViewerSnapshot(arg::object(a, "snapshot"));
}

// {divisionId, status, query}; a member left out keeps its first value.
LiveViewerFilters filtersArgument(const Json& a) {
  const Json& given = arg::object(a, "filters");
  LiveViewerFilters filters;
  if (auto divisionId = arg::optionalText(given, "divisionId")) filters.divisionId = *divisionId;
  if (auto status = arg::optionalText(given, "status")) filters.status = *status;
  if (auto query = arg::optionalText(given, "query")) filters.query = *query;
  return filters;
}

Json toJson(const LiveViewerFilters& filters) {
  Json out = Json::object();
  out["divisionId"] = filters.divisionId;
  out["status"] = filters.status;
  out["query"] = filters.query;
  return out;
}

// An object of flags by key; a value that is not true or false is no choice.
std::map<std::string, bool> flags(const Json& object) {
  std::map<std::string, bool> out;
  if (!object.is_object()) return out;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it->is_boolean()) out.emplace(it.key(), it->get<bool>());
  }
  return out;
}

std::optional<bool> optionalFlag(const Json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

// {divisionId: {poolSectionsExpanded: {poolKey: bool}, playoffsExpanded?,
// standingsExpanded?}}; absent when the spectator has pressed nothing.
LiveSectionRecords sectionsArgument(const Json& a) {
  LiveSectionRecords out;
  if (!a.contains("sections")) return out;
  const Json& records = arg::object(a, "sections");
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (!it->is_object()) continue;
    LiveSectionChoices choices;
    if (const auto pools = it->find("poolSectionsExpanded"); pools != it->end()) {
      choices.poolSectionsExpanded = flags(*pools);
    }
    choices.playoffsExpanded = optionalFlag(*it, "playoffsExpanded");
    choices.standingsExpanded = optionalFlag(*it, "standingsExpanded");
    out.emplace(it.key(), std::move(choices));
  }
  return out;
}

Json toJson(const LiveSectionRecords& records) {
  Json out = Json::object();
  for (const auto& [divisionId, choices] : records) {
    Json record = Json::object();
    Json pools = Json::object();
    for (const auto& [key, expanded] : choices.poolSectionsExpanded) pools[key] = expanded;
    record["poolSectionsExpanded"] = std::move(pools);
    if (choices.playoffsExpanded) record["playoffsExpanded"] = *choices.playoffsExpanded;
    if (choices.standingsExpanded) record["standingsExpanded"] = *choices.standingsExpanded;
    out[divisionId] = std::move(record);
  }
  return out;
}

DivisionsExpanded divisionsExpandedArgument(const Json& a) {
  if (!a.contains("divisionsExpanded")) return {};
  return flags(arg::object(a, "divisionsExpanded"));
}

Json toJson(const DivisionsExpanded& expanded) {
  Json out = Json::object();
  for (const auto& [divisionId, flag] : expanded) out[divisionId] = flag;
  return out;
}

bool narrowArgument(const Json& a) { return a.contains("narrow") && arg::boolean(a, "narrow"); }

// {kind: "division" | "standings" | "playoffs" | "pool", poolKey?}.
LiveSectionTarget targetArgument(const Json& a) {
  const Json& given = arg::object(a, "target");
  const std::string kind = arg::text(given, "kind");
  LiveSectionTarget target;
  if (kind == texts::kSectionDivision) {
    target.kind = LiveSectionKind::Division;
  } else if (kind == texts::kSectionStandings) {
    target.kind = LiveSectionKind::Standings;
  } else if (kind == texts::kSectionPlayoffs) {
    target.kind = LiveSectionKind::Playoffs;
  } else if (kind == texts::kSectionPool) {
    target.kind = LiveSectionKind::Pool;
    target.poolKey = arg::text(given, "poolKey");
  } else {
    throw Failure(texts::kUnknownSectionPrefix + kind + ".");
  }
  return target;
}

}  // namespace

void registerLiveViewerOperations(Registry& r) {
  r.add("parseViewerLink", [](const Json& a) {
    const ViewerLink link = parseViewerLink(arg::text(a, "search"), arg::text(a, "hash"));
    return Json{{"shareId", link.shareId}, {"capability", link.capability}, {"valid", link.valid}};
  });
  r.add("liveViewerStatePresentation", [](const Json& a) {
    const LiveViewerStatePresentation shown = liveViewerStatePresentation(stateArgument(a));
    return Json{{"statusText", shown.statusText},
                {"controlLabel", shown.controlLabel},
                {"controlDisabled", shown.controlDisabled},
                {"controlBusy", shown.controlBusy},
                {"tone", shown.tone}};
  });
  r.add("liveReconnectDelay", [](const Json& a) {
    const int64_t attempts = arg::integer(a, "attempts");
    if (attempts < 0) {
      throw Failure(std::string(api::kArgumentPrefix) + "attempts" + api::kMustBe +
                    "a whole number of at least 0.");
    }
    return Json(liveReconnectDelay(attempts));
  });
  r.add("liveRefreshControlVisibility", [](const Json& a) {
    return Json(refreshControlVisibilityName(liveRefreshControlVisibility(stateArgument(a))));
  });
  r.add("cleanLiveViewerFilters", [](const Json& a) {
    const LiveViewerFilters filters = filtersArgument(a);
    return toJson(cleanLiveViewerFilters(filters, snapshotArgument(a)));
  });
  r.addText("liveViewModel", [](const Json& a) {
    const ViewerSnapshot snapshot = snapshotArgument(a);
    const LiveViewerFilters filters = cleanLiveViewerFilters(filtersArgument(a), snapshot);
    Json view = liveViewModel(snapshot, filters, sectionsArgument(a), divisionsExpandedArgument(a),
                              narrowArgument(a));
    // The filters the model was built with, so a page learns of a filter the
    // new snapshot cleaned without asking about the whole snapshot twice.
    view["filters"] = toJson(filters);
    return valueText(view);
  });
  r.add("toggleLiveSection", [](const Json& a) {
    const ViewerSnapshot snapshot = snapshotArgument(a);
    LiveExpansion expansion{sectionsArgument(a), divisionsExpandedArgument(a)};
    const LiveExpansion after = toggleLiveSection(snapshot, std::move(expansion), narrowArgument(a),
                                                  arg::text(a, "divisionId"), targetArgument(a));
    return Json{{"sections", toJson(after.sections)},
                {"divisionsExpanded", toJson(after.divisionsExpanded)}};
  });
}

}  // namespace courtlark
