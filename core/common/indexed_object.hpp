// The member storage of a JSON object: members in the order they were added,
// as every document we write needs, and found by key in logarithmic time.
//
// nlohmann's own ordered_map finds a key by walking all members, so reading
// an object of n members costs n² key comparisons: a crafted backup or share
// request of 100,000 members held the reader for most of a minute. This
// keeps the members in a vector (the order) and, once an object grows past
// kLinearSearchMembers, a sorted index of the keys beside it. The many small
// objects of a tournament stay a plain vector walked from the front.
//
// The index is a tree rather than a hash table so that no choice of keys by
// whoever wrote the text can make a lookup slower than log n comparisons.
//
// It is plugged into nlohmann::basic_json as its ObjectType, with the
// interface of nlohmann::ordered_map that basic_json calls. A repeated key
// behaves as there: emplace and insert keep the first value, operator[]
// gives the existing member (so the reader's last value wins, in the first
// one's place).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace courtlark {

// Objects up to this many members are searched from the front; past it they
// keep an index. Tournament records have a dozen or two members.
inline constexpr size_t kLinearSearchMembers = 32;

template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedObject {
  static_assert(std::is_same_v<Key, std::string>, "keys are indexed as string views");

 public:
  using key_type = Key;
  using mapped_type = T;
  // The key is not const, unlike std::map's, so that a growing vector moves
  // its members instead of copying each one deeply. Only this class changes
  // keys: basic_json gives them out as const.
  using value_type = std::pair<Key, T>;
  using allocator_type =
      typename std::allocator_traits<Allocator>::template rebind_alloc<value_type>;
  using Entries = std::vector<value_type, allocator_type>;
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;
  using size_type = typename Entries::size_type;
  using difference_type = typename Entries::difference_type;
  using reference = value_type&;
  using const_reference = const value_type&;
  // Lets basic_json look keys up by string_view and literals without a copy.
  using key_compare = std::equal_to<>;

  IndexedObject() = default;
  explicit IndexedObject(const Allocator& allocator) : entries_(allocator_type(allocator)) {}
  template <class It>
  IndexedObject(It first, It last, const Allocator& allocator = Allocator())
      : entries_(allocator_type(allocator)) {
    insert(first, last);
  }
  IndexedObject(std::initializer_list<value_type> members, const Allocator& allocator = Allocator())
      : IndexedObject(members.begin(), members.end(), allocator) {}

  // A copy's keys live in the copy: its index views them. A move keeps the
  // vector's storage, so the index's views stay valid.
  IndexedObject(const IndexedObject& other) : entries_(other.entries_) { copyIndex(other); }
  IndexedObject& operator=(const IndexedObject& other) {
    if (this != &other) {
      entries_ = other.entries_;
      copyIndex(other);
    }
    return *this;
  }
  IndexedObject(IndexedObject&&) noexcept = default;
  IndexedObject& operator=(IndexedObject&&) noexcept = default;

  iterator begin() noexcept { return entries_.begin(); }
  iterator end() noexcept { return entries_.end(); }
  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }
  const_iterator cbegin() const noexcept { return entries_.cbegin(); }
  const_iterator cend() const noexcept { return entries_.cend(); }

  size_type size() const noexcept { return entries_.size(); }
  size_type max_size() const noexcept { return entries_.max_size(); }
  bool empty() const noexcept { return entries_.empty(); }
  // The members in their order.
  const Entries& entries() const noexcept { return entries_; }

  void clear() noexcept {
    index_.clear();
    entries_.clear();
  }

  iterator find(std::string_view key) { return begin() + static_cast<difference_type>(position(key)); }
  const_iterator find(std::string_view key) const {
    return begin() + static_cast<difference_type>(position(key));
  }
  size_type count(std::string_view key) const { return position(key) == size() ? 0 : 1; }

  T& at(std::string_view key) {
    const iterator it = find(key);
    if (it == end()) throw std::out_of_range("key not found");
    return it->second;
  }
  const T& at(std::string_view key) const {
    const const_iterator it = find(key);
    if (it == end()) throw std::out_of_range("key not found");
    return it->second;
  }

  // Appends the member unless the key is present; either way gives the
  // member under the key and whether it was added. A value given for a key
  // already present is left untouched, even when passed as an rvalue.
  template <class KeyArg, class ValueArg>
  std::pair<iterator, bool> emplace(KeyArg&& key, ValueArg&& value) {
    const std::string_view view(key);
    const size_type found = position(view);
    if (found != size()) return {begin() + static_cast<difference_type>(found), false};
    append(std::forward<KeyArg>(key), std::forward<ValueArg>(value));
    return {std::prev(end()), true};
  }

  template <class KeyArg>
  T& operator[](KeyArg&& key) {
    return emplace(std::forward<KeyArg>(key), T{}).first->second;
  }
  template <class KeyArg>
  const T& operator[](KeyArg&& key) const {
    return at(std::forward<KeyArg>(key));
  }

  std::pair<iterator, bool> insert(value_type&& member) {
    return emplace(std::move(member.first), std::move(member.second));
  }
  std::pair<iterator, bool> insert(const value_type& member) {
    return emplace(member.first, member.second);
  }
  template <class It>
  void insert(It first, It last) {
    for (; first != last; ++first) emplace(first->first, first->second);
  }

  size_type erase(std::string_view key) {
    const iterator it = find(key);
    if (it == end()) return 0;
    erase(it);
    return 1;
  }
  iterator erase(const_iterator at) { return erase(at, std::next(at)); }
  iterator erase(const_iterator first, const_iterator last) {
    const iterator next = entries_.erase(first, last);
    const auto offset = next - begin();
    rebuildIndex();  // the members after the gap moved
    return begin() + offset;
  }

  // Members and their order, as nlohmann::ordered_map compares.
  friend bool operator==(const IndexedObject& a, const IndexedObject& b) {
    return a.entries_ == b.entries_;
  }
  friend bool operator<(const IndexedObject& a, const IndexedObject& b) {
    return a.entries_ < b.entries_;
  }

 private:
  // Where the key is, or size() when absent.
  size_type position(std::string_view key) const {
    if (!index_.empty()) {
      const auto it = index_.find(key);
      return it == index_.end() ? size() : it->second;
    }
    for (size_type i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) return i;
    }
    return size();
  }

  template <class KeyArg, class ValueArg>
  void append(KeyArg&& key, ValueArg&& value) {
    const value_type* storage = entries_.data();
    entries_.emplace_back(std::piecewise_construct,
                          std::forward_as_tuple(std::forward<KeyArg>(key)),
                          std::forward_as_tuple(std::forward<ValueArg>(value)));
    if (entries_.data() != storage || (index_.empty() && size() > kLinearSearchMembers)) {
      rebuildIndex();  // the vector moved its keys, or the object just grew past the limit
    } else if (!index_.empty()) {
      index_.emplace(entries_.back().first, size() - 1);
    }
  }

  // The other's index over this object's equal keys: the same positions in
  // the same order, so each goes in at the end with no comparison of keys.
  void copyIndex(const IndexedObject& other) {
    index_.clear();
    for (const auto& entry : other.index_) {
      index_.emplace_hint(index_.end(), std::string_view(entries_[entry.second].first), entry.second);
    }
  }

  void rebuildIndex() {
    index_.clear();
    if (size() <= kLinearSearchMembers) return;
    for (size_type i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
  }

  Entries entries_;
  // Views of the keys in entries_, to their positions; empty while the
  // object is small.
  std::map<std::string_view, size_type> index_;
};

}  // namespace courtlark
