// Recording the result of a pool match.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/random_source.hpp"
#include "model/records.hpp"

namespace courtlark {

// The message for two typed scores, or empty text when the pair is
// acceptable or one side is still empty. A text is read as a decimal number
// (surrounding white space allowed, as the page's number fields give it).
std::string scoreEntryError(const std::string& a, const std::string& b);

struct ScorePair {
  int64_t a = 0;
  int64_t b = 0;
};

// The two scores of a typed pair ready to save: both texts filled and
// scoreEntryError silent. Absent otherwise.
std::optional<ScorePair> typedScorePair(const std::string& a, const std::string& b);

// The tournament with the match completed with these scores, and the
// division's bracket rebuilt while it has no playoff score yet. An unknown
// match, or the same result entered again, gives the tournament unchanged.
// Fails with the typed-score sentence for a pair that could not be typed.
Tournament recordPoolResult(const Tournament& tournament, const std::string& matchId,
                            int64_t scoreA, int64_t scoreB, const RandomSource& random);

}  // namespace courtlark
