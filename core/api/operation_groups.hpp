// Each part of the core adds its operations to the registry here; the list
// of groups lives in core_registry.cpp.
#pragma once

#include "api/registry.hpp"

namespace courtlark {

void registerModelOperations(Registry& registry);

}  // namespace courtlark
