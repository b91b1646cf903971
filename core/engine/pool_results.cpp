/*
 * Checks typed score pairs and records pool match results. readNumber accepts only a strict
 * decimal form before calling strtod. acceptableScore then limits the value to a whole, finite
 * number from 0 to kMaxScore. scoreEntryError and typedScorePair share these checks, so a pair
 * that shows no message is exactly a pair that can be saved. recordPoolResult repeats the range
 * and tie checks on the integer scores, completes the match in a copy and rebuilds the division's
 * bracket.
 */
#include "engine/pool_results.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "common/failure.hpp"
#include "engine/playoff_results.hpp"
#include "engine/results_playoff_texts.hpp"

namespace courtlark {

namespace texts = engine_texts;

namespace {

// A fixed set of white space that does not depend on the locale.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A decimal number: optional sign, digits with an optional fraction, an
// optional exponent. Anything else (words, hexadecimal, "Infinity") is not a
// score.
std::optional<double> readNumber(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  const std::string body = text.substr(begin, end - begin);
  size_t i = 0;
  // A sign passes here; "-3" is read and then refused by acceptableScore's lower bound.
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
  size_t digits = 0;
  while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i, ++digits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so ".5" and "5." pass but "." alone
  // does not.
  if (digits == 0) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) {
      ++i, ++exponentDigits;
    }
    // "1e" is refused; "1e2" reads as 100.
    if (exponentDigits == 0) return std::nullopt;
  }
  // Trailing text such as "12abc" makes the whole entry unreadable.
  if (i != body.size()) return std::nullopt;
  return std::strtod(body.c_str(), nullptr);
}

bool acceptableScore(const std::optional<double>& value) {
  // The isfinite check refuses "1e999", which reads as infinity; the floor check refuses "2.5".
  return value && std::isfinite(*value) && std::floor(*value) == *value && *value >= 0 &&
         *value <= static_cast<double>(texts::kMaxScore);
}

}  // namespace

std::string scoreEntryError(const std::string& a, const std::string& b) {
  // A side that is still empty counts as unfinished typing, so no message is given.
  if (a.empty() || b.empty()) return "";
  const auto first = readNumber(a);
  const auto second = readNumber(b);
  if (!acceptableScore(first) || !acceptableScore(second)) return texts::kEnterWholeScores;
  // Equal values after reading, such as "21" and "21.0", give the tie message.
  if (*first == *second) return texts::kOneFinalWinner;
  return "";
}

std::optional<ScorePair> typedScorePair(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty() || !scoreEntryError(a, b).empty()) return std::nullopt;
  // Both read as whole numbers within kMaxScore, so the conversions are exact.
  return ScorePair{static_cast<int64_t>(*readNumber(a)), static_cast<int64_t>(*readNumber(b))};
}

Tournament recordPoolResult(const Tournament& tournament, const std::string& matchId,
                            int64_t scoreA, int64_t scoreB, const RandomSource& random) {
  // The integer scores may come from callers other than typedScorePair, so the range and the tie
  // are checked again here.
  if (scoreA < 0 || scoreB < 0 || scoreA > texts::kMaxScore || scoreB > texts::kMaxScore) {
    throw Failure(texts::kEnterWholeScores);
  }
  if (scoreA == scoreB) throw Failure(texts::kOneFinalWinner);

  size_t index = tournament.matches.size();
  for (size_t i = 0; i < tournament.matches.size(); ++i) {
    if (tournament.matches[i].id == matchId) {
      index = i;
      break;
    }
  }
  // An unknown match id is not a failure.
  if (index == tournament.matches.size()) return tournament;
  const Match& stored = tournament.matches[index];
  // Saving the same result again on a completed match changes nothing and does not rebuild the
  // bracket.
  if (stored.status == texts::kCompleted && stored.scoreA == scoreA && stored.scoreB == scoreB) {
    return tournament;
  }

  // One copy of the tournament, changed in place: the match list is the
  // largest part of the record.
  Tournament out = tournament;
  Match& match = out.matches[index];
  match.scoreA = static_cast<int>(scoreA);
  match.scoreB = static_cast<int>(scoreB);
  match.status = texts::kCompleted;
  // The rebuild runs after the match is updated, so it reads the new result from out.matches.
  rebuildUntouchedBracketIn(out, match.divisionId, out.matches, random);
  return out;
}

}  // namespace courtlark
