// The WebAssembly door: the module's invoke(op, argumentsJson) -> answerJson
// (defined in door.js) hands both texts over as UTF-8 bytes to this function.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "api/registry.hpp"

namespace {

// The last answer, kept until the next call so that door.js can read it.
std::string lastAnswer;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* courtlark_invoke(const char* operation,
                                                             size_t operationLength,
                                                             const char* arguments,
                                                             size_t argumentsLength,
                                                             size_t* answerLength) {
  // The assignment moves the new answer in and frees the last one.
  lastAnswer = courtlark::coreRegistry().invoke(std::string(operation, operationLength),
                                                std::string_view(arguments, argumentsLength));
  *answerLength = lastAnswer.size();
  return lastAnswer.data();
}
