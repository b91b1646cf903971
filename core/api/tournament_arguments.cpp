/*
 * Reads an argument object in one pass with JsonScanner. The `tournament` member goes to
 * readTournamentText and every other member becomes a Json value read by s.value. A missing or
 * repeated tournament, a repeated key or trailing text gives nullopt.
 */
#include "api/tournament_arguments.hpp"

#include "common/json_scanner.hpp"
#include "model/tournament_text.hpp"

namespace courtlark {

std::optional<TournamentArguments> readTournamentArguments(std::string_view text) {
  JsonScanner s(text);
  std::optional<Tournament> tournament;
  Json others = Json::object();
  std::string key;
  if (!s.take('{')) return std::nullopt;
  if (!s.next('}')) {
    do {
      if (!s.string(key) || !s.take(':')) return std::nullopt;
      if (key == "tournament") {
        if (tournament) return std::nullopt;  // repeated: the general reader decides
        tournament = readTournamentText(s);
        if (!tournament) return std::nullopt;
        continue;
      }
      if (others.contains(key)) return std::nullopt;
      Json value;
      if (!s.value(value, 2)) return std::nullopt;
      others.emplace(key, std::move(value));
    } while (s.next(',') && s.take(','));
  }
  // An empty object `{}` also fails here, because it has no tournament.
  if (!s.take('}') || !s.atEnd() || !tournament) return std::nullopt;
  return TournamentArguments{std::move(*tournament), std::move(others)};
}

}  // namespace courtlark
