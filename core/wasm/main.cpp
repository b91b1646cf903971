// The WebAssembly door: invoke(op, argumentsJson) -> answerJson.
#include <emscripten/bind.h>

#include <string>

#include "api/registry.hpp"

namespace {

std::string invoke(const std::string& operation, const std::string& argumentsJson) {
  return courtlark::coreRegistry().invoke(operation, argumentsJson);
}

}  // namespace

EMSCRIPTEN_BINDINGS(courtlark_core) { emscripten::function("invoke", &invoke); }
