/*
 * Keeps operation names in two maps: plain handlers take the argument object, and tournament
 * handlers also get a Tournament read from its "tournament" argument. invoke takes raw argument
 * text. For a tournament operation it first tries readTournamentArguments, and it falls back to
 * parsing the whole text and calling answerParsed. Every path ends in answer or failure, so the
 * caller always gets a compact JSON string shaped {"ok":true,"value":…} or {"ok":false,"error":…}.
 * invokeParsed is that same string read back as Json.
 */
#include "api/registry.hpp"

#include <new>
#include <set>

#include "common/detailed_failure.hpp"
#include "api/arguments.hpp"
#include "api/messages.hpp"
#include "api/tournament_arguments.hpp"
#include "common/failure.hpp"
#include "model/record_json.hpp"

namespace courtlark {

namespace {

std::string failure(const std::string& sentence) {
  Json answer = Json::object();
  answer["ok"] = false;
  answer["error"] = sentence;
  return dumpCompact(answer);
}

// Runs an operation and writes its answer; every failure becomes an answer.
template <typename Run>
std::string answer(Run run) {
  try {
    // The value text is spliced in as it is, so run().json must already be valid JSON text.
    return "{\"ok\":true,\"value\":" + run().json + "}";
  } catch (const DetailedFailure& error) {
    Json answer = Json::object();
    answer["ok"] = false;
    answer["error"] = error.what();
    // The detail members are copied next to ok and error; a detail named ok or error would
    // overwrite those two.
    for (const auto& [key, value] : error.details().items()) answer[key] = value;
    return dumpCompact(answer);
  } catch (const Failure& error) {
    return failure(error.what());
  } catch (const std::bad_alloc&) {
    return failure(api::kOutOfMemory);
  } catch (const std::exception&) {
    return failure(api::kInternalError);
  }
}

}  // namespace

void Registry::add(const std::string& name, Operation operation) {
  // A plain Json handler is wrapped so that it is stored as text-returning, like the handlers that
  // addText stores as given.
  operations_[name] = [operation = std::move(operation)](const Json& arguments) {
    return valueText(operation(arguments));
  };
}

void Registry::addText(const std::string& name, TextOperation operation) {
  operations_[name] = std::move(operation);
}

void Registry::addOnTournament(const std::string& name, TournamentOperation operation) {
  onTournament_[name] = std::move(operation);
}

std::vector<std::string> Registry::names() const {
  // The set merges both maps and sorts them, so a name held in both is listed once.
  std::set<std::string> sorted;
  for (const auto& [name, operation] : operations_) sorted.insert(name);
  for (const auto& [name, operation] : onTournament_) sorted.insert(name);
  return {sorted.begin(), sorted.end()};
}

std::string Registry::answerParsed(const std::string& name, const Json& arguments) const {
  const auto plain = operations_.find(name);
  const auto onTournament = onTournament_.find(name);
  // An unknown name is reported before the arguments are checked, even when the arguments are not
  // an object.
  if (plain == operations_.end() && onTournament == onTournament_.end()) {
    return failure(api::kUnknownOperationPrefix + name + ".");
  }
  if (!arguments.is_object()) return failure(api::kArgumentsNotObject);
  // When a name is in both maps, answerParsed uses the plain handler.
  if (plain != operations_.end()) {
    return answer([&] { return plain->second(arguments); });
  }
  return answer([&] {
    // Reading the tournament happens inside answer, so a tournament that fails to read becomes a
    // failure answer instead of escaping.
    return onTournament->second(tournamentFromJson(arguments::any(arguments, "tournament")),
                                arguments);
  });
}

Json Registry::invokeParsed(const std::string& name, const Json& arguments) const {
  return *parseJsonText(answerParsed(name, arguments));
}

std::string Registry::invoke(const std::string& name, std::string_view argumentsText) const {
  try {
    if (const auto it = onTournament_.find(name); it != onTournament_.end()) {
      // When the tournament arguments cannot be read this way, control falls through to the
      // general parse below.
      if (auto read = readTournamentArguments(argumentsText)) {
        return answer([&] { return it->second(read->tournament, read->others); });
      }
    }
    const auto arguments = parseJsonText(argumentsText);
    if (!arguments) return failure(api::kArgumentsNotJson);
    return answerParsed(name, *arguments);
  } catch (...) {
    return failure(api::kInternalError);
  }
}

}  // namespace courtlark
