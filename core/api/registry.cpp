#include "api/registry.hpp"

#include <new>

#include "api/api_error.hpp"
#include "api/messages.hpp"
#include "common/failure.hpp"

namespace courtlark {

namespace {

Json failure(const std::string& sentence) {
  Json answer = Json::object();
  answer["ok"] = false;
  answer["error"] = sentence;
  return answer;
}

}  // namespace

void Registry::add(const std::string& name, Operation operation) {
  operations_[name] = std::move(operation);
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [name, operation] : operations_) out.push_back(name);
  return out;
}

Json Registry::invokeParsed(const std::string& name, const Json& arguments) const {
  const auto it = operations_.find(name);
  if (it == operations_.end()) return failure(api::kUnknownOperationPrefix + name + ".");
  if (!arguments.is_object()) return failure(api::kArgumentsNotObject);
  try {
    Json answer = Json::object();
    answer["ok"] = true;
    answer["value"] = it->second(arguments);
    return answer;
  } catch (const ApiError& error) {
    Json answer = failure(error.what());
    for (const auto& [key, value] : error.details().items()) answer[key] = value;
    return answer;
  } catch (const Failure& error) {
    return failure(error.what());
  } catch (const std::bad_alloc&) {
    return failure(api::kOutOfMemory);
  } catch (const std::exception&) {
    return failure(api::kInternalError);
  }
}

std::string Registry::invoke(const std::string& name, std::string_view argumentsText) const {
  try {
    const auto arguments = parseJsonText(argumentsText);
    if (!arguments) return dumpCompact(failure(api::kArgumentsNotJson));
    return dumpCompact(invokeParsed(name, *arguments));
  } catch (...) {
    return dumpCompact(failure(api::kInternalError));
  }
}

}  // namespace courtlark
