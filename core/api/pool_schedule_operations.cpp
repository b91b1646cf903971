#include "api/arguments.hpp"
#include "api/operation_groups.hpp"

namespace courtlark {

void registerPoolScheduleOperations(Registry& r) {
  (void)r;
}

}  // namespace courtlark
