// Counts the open HTTP connections, in all and per client address, so that
// one crowd of clients (or one client opening thousands) cannot take every
// descriptor and all memory. A connection holds a ticket while it is open;
// dropping the ticket frees its place. Safe to use from every thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace courtlark::live {

class ConnectionLimits : public std::enable_shared_from_this<ConnectionLimits> {
 public:
  ConnectionLimits(int maxConnections, int perAddress);

  enum class Verdict { admitted, addressFull, serviceFull };

  // A place taken by one connection; freed when destroyed.
  class Ticket {
   public:
    Ticket() = default;
    Ticket(Ticket&& other) noexcept;
    Ticket& operator=(Ticket&& other) noexcept;
    ~Ticket();
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

   private:
    friend class ConnectionLimits;
    void release();
    std::shared_ptr<ConnectionLimits> limits_;
    std::string address_;
    bool countsForAddress_ = false;
  };

  // A connection over the address's limit still takes a place in all, so
  // that the refusal it is sent is bounded too; one over the limit in all
  // gets no ticket.
  struct Admission {
    Verdict verdict;
    Ticket ticket;
  };
  Admission admit(const std::string& address);

  int openConnections() const;

 private:
  void release(const std::string& address, bool countsForAddress);

  const int maxConnections_;
  const int perAddress_;
  mutable std::mutex mutex_;
  int open_ = 0;
  std::map<std::string, int> byAddress_;
};

}  // namespace courtlark::live
