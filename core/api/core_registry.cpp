/*
 * Builds the single registry of door operations on the first call, after asking the allocator to
 * keep freed memory. Each register function adds its group, and every later call returns the same
 * registry, because C++ runs a function-local static initializer only once.
 */
#include "api/door_memory.hpp"
#include "api/operation_groups.hpp"
#include "api/registry.hpp"

namespace courtlark {

const Registry& coreRegistry() {
  static const Registry registry = [] {
    keepFreedMemoryForTheNextCall();
    Registry r;
    registerModelOperations(r);
    registerPoolScheduleOperations(r);
    registerResultsPlayoffOperations(r);
    registerImportOperations(r);
    registerPrintOperations(r);
    registerLiveOperations(r);
    registerLiveViewerOperations(r);
    registerDeskOperations(r);
    registerDeskViewOperations(r);
    registerResultsViewOperations(r);
    registerStandingsViewOperations(r);
    registerPlayoffsViewOperations(r);
    return r;
  }();
  return registry;
}

}  // namespace courtlark
