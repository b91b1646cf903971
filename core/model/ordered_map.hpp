// A string-keyed map that remembers insertion order, for the maps of the
// record (baselines by division id, tie-break draws) so that a tournament
// written back keeps its keys where they were. Its members are kept as a
// JSON object's are (IndexedObject): a map read from a crafted file of many
// keys costs no more than its size allows, whatever keys it holds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/indexed_object.hpp"

namespace courtlark {

template <typename Value>
class OrderedMap {
  using Members = IndexedObject<std::string, Value>;

 public:
  using Entry = typename Members::value_type;

  bool contains(const std::string& key) const { return members_.count(key) != 0; }
  size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }

  const Value* find(const std::string& key) const {
    const auto it = members_.find(key);
    return it == members_.end() ? nullptr : &it->second;
  }
  Value* find(const std::string& key) {
    const auto it = members_.find(key);
    return it == members_.end() ? nullptr : &it->second;
  }

  // Replaces the value of a known key in place, or appends a new key.
  void set(const std::string& key, Value value) {
    const auto [it, added] = members_.emplace(key, std::move(value));
    if (!added) it->second = std::move(value);  // not moved from: the key was there
  }

  void erase(const std::string& key) { members_.erase(key); }
  void clear() { members_.clear(); }

  const std::vector<Entry>& entries() const { return members_.entries(); }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

  bool operator==(const OrderedMap& other) const { return members_ == other.members_; }

 private:
  Members members_;
};

}  // namespace courtlark
