// Every operation of the core reports a failure by throwing a Failure that
// carries one complete English sentence, shown to the director as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace courtlark {

class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& sentence) : std::runtime_error(sentence) {}
};

}  // namespace courtlark
