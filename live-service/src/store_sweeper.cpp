/*
 * Sweeps with the current time and logs a refusal; start re-arms after each sweep, and the
 * captured shared_ptr keeps the sweeper alive until a wait fails.
 */
#include "store_sweeper.hpp"

#include <iostream>

#include "common/time.hpp"
#include "live_texts.hpp"

namespace courtlark::live {

void sweepEndedShares(ShareService& shares) {
  if (!shares.sweep(nowMillis())) std::cerr << "courtlark-live: " << texts::kSweepFailed << "\n";
}

void StoreSweeper::start() {
  timer_.expires_after(interval_);
  timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
    if (error) return;
    sweepEndedShares(*self->shares_);
    self->start();
  });
}

}  // namespace courtlark::live
