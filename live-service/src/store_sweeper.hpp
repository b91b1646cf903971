// Sweeps ended shares out of the store every --sweep-seconds, on the
// service's own threads, so that a service left running for weeks keeps
// only what its bounds allow. The first sweep runs at startup, before the
// service listens (see main).
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>

#include "share_service.hpp"

namespace courtlark::live {

class StoreSweeper : public std::enable_shared_from_this<StoreSweeper> {
 public:
  StoreSweeper(boost::asio::io_context& io, std::shared_ptr<ShareService> shares,
               std::chrono::seconds interval)
      : timer_(io), shares_(std::move(shares)), interval_(interval) {}

  void start();

 private:
  boost::asio::steady_timer timer_;
  std::shared_ptr<ShareService> shares_;
  std::chrono::seconds interval_;
};

// Sweeps once, and says on standard error when the store refused.
void sweepEndedShares(ShareService& shares);

}  // namespace courtlark::live
