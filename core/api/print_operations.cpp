#include "api/arguments.hpp"
#include "api/operation_groups.hpp"

namespace courtlark {

void registerPrintOperations(Registry& r) {
  (void)r;
}

}  // namespace courtlark
