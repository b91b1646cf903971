// A failure that carries members beside its sentence, such as the line of a
// parse error or the status of a service answer.
#pragma once

#include "common/failure.hpp"
#include "common/json.hpp"

namespace courtlark {

class DetailedFailure : public Failure {
 public:
  DetailedFailure(const std::string& sentence, Json details)
      : Failure(sentence), details_(std::move(details)) {}
  const Json& details() const { return details_; }

 private:
  Json details_;
};

}  // namespace courtlark
