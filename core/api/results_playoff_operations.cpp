#include "api/arguments.hpp"
#include "api/operation_groups.hpp"

namespace courtlark {

void registerResultsPlayoffOperations(Registry& r) {
  (void)r;
}

}  // namespace courtlark
