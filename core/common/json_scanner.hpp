// A strict, fast reader of JSON text one token at a time, for parseJsonText
// and for readers that build records straight from text. It reads the common
// forms only: anything else, and anything that is not JSON, makes it stop
// with failed() set. The caller then reads the text the general way
// (nlohmann/json), which gives the same value or the right sentence; so this
// reader never has to explain.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace courtlark {

class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : text_(text) {}

  bool failed() const { return failed_; }
  // Stops the reading; every later call fails too.
  bool fail() {
    failed_ = true;
    return false;
  }

  // Skips white space and tells where the next token starts.
  size_t position();

  // Takes `c` when it is the next token.
  bool take(char c);
  // Whether `c` is the next token, without taking it.
  bool next(char c);
  // Whether only white space is left.
  bool atEnd();

  // Takes `"name":` when it comes next, written plainly as `name` is (no
  // escapes); otherwise takes nothing and answers false. A record's reader
  // expects its members in their order, and this spares decoding and
  // looking up each name.
  bool takeKey(std::string_view name);

  // A string token, its escapes decoded and its UTF-8 checked.
  bool string(std::string& out);
  // A number token, read to the double strtod gives. Whole numbers of up
  // to 18 digits are read as integers (so "-0" is 0); more digits fail, and
  // so do infinite values.
  bool number(double& out);
  bool boolean(bool& out);
  // Any value, as the general reader would give it: integers as integers,
  // an object's members in their order. `level` is the nesting level of the
  // value (1 for the whole text); containers deeper than kMaxJsonDepth fail,
  // as do repeated keys.
  bool value(Json& out, int level);

 private:
  bool literal(std::string_view word);
  bool hex4(unsigned& out);

  std::string_view text_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace courtlark
