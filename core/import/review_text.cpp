/*
 * Writes an ImportReview as compact JSON text without building a Json tree. Each record's members
 * list is walked, and a writer is picked for every field by its type at compile time. Nested
 * records and vectors of records recurse through write, so the key order follows the visit order
 * in review_members.hpp.
 */
#include "import/review_text.hpp"

#include <type_traits>

#include "common/json_text.hpp"
#include "import/review_members.hpp"

namespace courtlark::import {

namespace {

// Declared ahead because writeMember and write call each other for nested records.
template <IsRecord Record>
void write(TextBuffer& out, const Record& record);

template <typename T>
void writeMember(TextBuffer& out, JsonObjectWriter& w, const char* key, const T& field) {
  // Order matters: the string and bool checks come before the integral one, since bool is integral
  // and would otherwise be written as a number.
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
    w.text(key, field);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.boolean(key, field);
  } else if constexpr (std::is_integral_v<T> || kIsOptional<T>) {
    w.integer(key, field);  // the review's optional members besides texts are numbers
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    w.texts(key, field);
  } else if constexpr (std::is_same_v<T, std::vector<int>>) {
    w.integers(key, field);
  } else if constexpr (IsRecord<T>) {
    w.member(key);
    write(out, field);
  } else {
    // Whatever is left is a vector of records, each written as an object inside a JSON array.
    w.member(key);
    writeJsonArray(out, field, [](TextBuffer& o, const auto& r) { write(o, r); });
  }
}

template <IsRecord Record>
void write(TextBuffer& out, const Record& record) {
  JsonObjectWriter w(out);
  members(record,
          [&](const char* key, const auto& field, auto...) { writeMember(out, w, key, field); });
  w.end();
}

}  // namespace

std::string reviewJsonText(const ImportReview& review) {
  // Sized at 4096 plus 400 per row, so a review of 1000 rows starts at 404,096.
  TextBuffer out(4096 + 400 * review.rows.size());
  write(out, review);
  return out.take();
}

}  // namespace courtlark::import
