/*
 * Shares one plain body across answers, and call_once compresses it for the first caller while
 * concurrent callers wait; only that first caller sees made set.
 */
#include "snapshot_answer.hpp"

#include "gzip_coding.hpp"

namespace courtlark::live {

SnapshotAnswer::SnapshotAnswer(std::string body)
    : plain_(std::make_shared<const std::string>(std::move(body))) {}

std::shared_ptr<const std::string> SnapshotAnswer::gzipped(bool& made) const {
  made = false;
  std::call_once(compressed_, [&] {
    gzip_ = gzipCopy(*plain_);
    made = true;
  });
  return gzip_;
}

}  // namespace courtlark::live
