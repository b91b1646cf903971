// Each part of the core adds its operations to the registry through one of
// these; core_registry.cpp calls them all.
#pragma once

#include "api/registry.hpp"

namespace courtlark {

void registerModelOperations(Registry& registry);          // model_operations.cpp
void registerPoolScheduleOperations(Registry& registry);   // pool_schedule_operations.cpp
void registerResultsPlayoffOperations(Registry& registry); // results_playoff_operations.cpp
void registerImportOperations(Registry& registry);         // import_operations.cpp
void registerPrintOperations(Registry& registry);          // print_operations.cpp
void registerLiveOperations(Registry& registry);           // live_operations.cpp
void registerLiveViewerOperations(Registry& registry);     // live_viewer_operations.cpp
void registerDeskOperations(Registry& registry);           // desk_operations.cpp
void registerDeskViewOperations(Registry& registry);       // desk_view_operations.cpp
void registerResultsViewOperations(Registry& registry);    // results_view_operations.cpp
void registerStandingsViewOperations(Registry& registry);  // standings_view_operations.cpp
void registerPlayoffsViewOperations(Registry& registry);   // playoffs_view_operations.cpp

}  // namespace courtlark
