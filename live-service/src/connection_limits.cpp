/*
 * Counts open connections in all and per address under one mutex. admit takes a place and hands
 * back a Ticket; destroying or move-assigning over that ticket calls the private release with the
 * address and whether the address count was raised. Each Ticket holds a shared_ptr to the limits,
 * so the counters outlive every ticket, and admit needs the object to be owned by a shared_ptr for
 * shared_from_this to work.
 */
#include "connection_limits.hpp"

namespace courtlark::live {

ConnectionLimits::ConnectionLimits(int maxConnections, int perAddress)
    : maxConnections_(maxConnections), perAddress_(perAddress) {}

ConnectionLimits::Admission ConnectionLimits::admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  // Refused in all: the default Ticket has no limits_, so destroying it releases nothing.
  if (open_ >= maxConnections_) return {Verdict::serviceFull, Ticket()};
  ++open_;
  Ticket ticket;
  ticket.limits_ = shared_from_this();
  ticket.address_ = address;
  int& fromAddress = byAddress_[address];
  // With perAddress 2 and two already open from this address, a third gets addressFull but keeps
  // its place in open_; its ticket later lowers only open_, because countsForAddress_ stays false.
  if (fromAddress >= perAddress_) return {Verdict::addressFull, std::move(ticket)};
  ++fromAddress;
  ticket.countsForAddress_ = true;
  return {Verdict::admitted, std::move(ticket)};
}

int ConnectionLimits::openConnections() const {
  std::lock_guard lock(mutex_);
  return open_;
}

void ConnectionLimits::release(const std::string& address, bool countsForAddress) {
  std::lock_guard lock(mutex_);
  --open_;
  const auto entry = byAddress_.find(address);
  if (entry == byAddress_.end()) return;
  if (countsForAddress) --entry->second;
  // Addresses without connections are forgotten, so the map stays as small
  // as the set of connected clients.
  if (entry->second <= 0) byAddress_.erase(entry);
}

ConnectionLimits::Ticket::Ticket(Ticket&& other) noexcept
    : limits_(std::move(other.limits_)),
      address_(std::move(other.address_)),
      countsForAddress_(other.countsForAddress_) {
  other.limits_.reset();
}

ConnectionLimits::Ticket& ConnectionLimits::Ticket::operator=(Ticket&& other) noexcept {
  if (this != &other) {
    release();
    limits_ = std::move(other.limits_);
    address_ = std::move(other.address_);
    countsForAddress_ = other.countsForAddress_;
    other.limits_.reset();
  }
  return *this;
}

ConnectionLimits::Ticket::~Ticket() { release(); }

void ConnectionLimits::Ticket::release() {
  if (!limits_) return;
  limits_->release(address_, countsForAddress_);
  limits_.reset();
}

}  // namespace courtlark::live
