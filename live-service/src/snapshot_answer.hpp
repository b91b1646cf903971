// The body of a share's snapshot answer, made once per publish and written
// to every viewer from the same bytes. Its gzip copy is made by the first
// viewer that accepts gzip, while any others that arrive meanwhile wait for
// it, so a crowd opening the share after a publish compresses it once.
#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace courtlark::live {

class SnapshotAnswer {
 public:
  explicit SnapshotAnswer(std::string body);

  const std::shared_ptr<const std::string>& plain() const { return plain_; }

  // The gzip copy, or none when the body is sent plain (too small to gain,
  // or not smaller compressed). `made` is set for the one caller that
  // compressed it, which accounts for its bytes.
  std::shared_ptr<const std::string> gzipped(bool& made) const;

 private:
  std::shared_ptr<const std::string> plain_;
  mutable std::once_flag compressed_;
  mutable std::shared_ptr<const std::string> gzip_;
};

}  // namespace courtlark::live
