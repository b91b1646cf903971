#include "import/csv_parser.hpp"

#include <array>
#include <limits>

#include "common/detailed_failure.hpp"
#include "import/messages.hpp"
#include "import/unicode_text.hpp"
#include "import/workbook_limits.hpp"

namespace courtlark::import {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::array<char32_t, 4> kDelimiters = {U',', U'\t', U';', U'|'};

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(3);
  return text;
}

[[noreturn]] void parseError(const char* message, int64_t line) {
  throw DetailedFailure(message, Json{{"line", line}});
}

// How much of a text the parser keeps; past either bound it only counts.
struct CsvBounds {
  size_t rows;
  size_t cells;
};

// The rows of a text, or none when the text went past the bounds; the
// counts cover the whole text either way.
struct CsvScan {
  std::vector<CsvRow> rows;
  size_t rowCount = 0;
  size_t cellCount = 0;
  bool pastBounds = false;
};

// Reads UTF-8 text one code point at a time. Every character the parser
// acts on is ASCII, so fields are built from the source bytes; a byte that
// is not valid UTF-8 becomes U+FFFD as everywhere else in the import.
//
// Once the rows or cells pass the bounds, the parser drops what it kept and
// reads on without building fields: a syntax error further down still wins,
// and the counts still give every limit sentence the whole text deserves.
class Parser {
 public:
  Parser(char32_t delimiter, CsvBounds bounds) : delimiter_(delimiter), bounds_(bounds) {}

  CsvScan run(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
      // A run of bytes that changes nothing but the field is copied at once.
      if (const size_t run = plainRun(text, i); run > i) {
        if (keeping_) field_.append(text.substr(i, run - i));
        i = run;
        continue;
      }
      size_t length = 1;
      const char32_t c = next(text, i, length);
      const bool crlf = c == U'\r' && i + 1 < text.size() && text[i + 1] == '\n';
      const bool lineBreak = c == U'\r' || c == U'\n';
      if (inQuotes_) {
        if (c == U'"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            append(U'"', text, i, length);
            ++length;
          } else {
            inQuotes_ = false;
            afterQuote_ = true;
          }
        } else if (lineBreak) {
          append(crlf ? U'\n' : c, text, i, length);
          if (crlf) ++length;
          ++line_;
        } else {
          append(c, text, i, length);
        }
        i += length;
        continue;
      }
      if (afterQuote_) {
        // The delimiter is tested first: a tab-separated paste with quoted
        // fields must split at its tabs.
        if (c == delimiter_) {
          endField();
          afterQuote_ = false;
        } else if (lineBreak) {
          if (crlf) ++length;
          endRow();
        } else if (c == U' ' || c == U'\t') {
          // spaces after the closing quote are dropped
        } else {
          parseError(kAfterQuotedField, line_);
        }
        i += length;
        continue;
      }
      if (c == U'"') {
        if (fieldHasValue_) parseError(kQuoteNotAtStart, line_);
        inQuotes_ = true;
        hasContent_ = true;
      } else if (c == delimiter_) {
        endField();
        hasContent_ = true;
      } else if (lineBreak) {
        if (crlf) ++length;
        endRow();
      } else {
        append(c, text, i, length);
        if (!isSpace(c)) {
          hasContent_ = true;
          fieldHasValue_ = true;
        }
      }
      i += length;
    }
    if (inQuotes_) parseError(kUnterminatedQuote, rowLine_);
    finishRow();
    CsvScan scan;
    scan.rows = std::move(rows_);
    scan.rowCount = rowCount_;
    scan.cellCount = cellCount_;
    scan.pastBounds = !keeping_;
    return scan;
  }

 private:
  // Where the bytes from `at` stop being ASCII field text in the current
  // state: quotes, line breaks and bytes of multi-byte characters always end
  // a run; outside quotes the delimiter does too, and a run that holds more
  // than white space gives the row content and the field a value.
  size_t plainRun(std::string_view text, size_t at) {
    if (afterQuote_) return at;
    size_t end = at;
    bool value = false;
    while (end < text.size()) {
      const auto byte = static_cast<unsigned char>(text[end]);
      if (byte >= 0x80 || byte == '"' || byte == '\r' || byte == '\n') break;
      if (!inQuotes_) {
        if (byte == delimiter_) break;
        if (!isSpace(byte)) value = true;
      }
      ++end;
    }
    if (value) {
      hasContent_ = true;
      fieldHasValue_ = true;
    }
    return end;
  }

  static char32_t next(std::string_view text, size_t at, size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return lead;
    // Decode just this sequence; an invalid one is one replaced byte.
    const std::u32string decoded = decodeUtf8(text.substr(at, 4));
    length = decoded[0] == 0xFFFD ? 1 : encodeUtf8(decoded.substr(0, 1)).size();
    if (decoded[0] == 0xFFFD && text.substr(at, 3) == "\xEF\xBF\xBD") length = 3;
    return decoded[0];
  }

  void append(char32_t c, std::string_view text, size_t at, size_t length) {
    if (!keeping_) return;
    if (c < 0x80) {
      field_.push_back(static_cast<char>(c));
    } else if (c == 0xFFFD && length == 1) {
      appendUtf8(field_, c);
    } else {
      field_.append(text.substr(at, length));
    }
  }

  void endField() {
    ++rowFields_;
    if (keeping_ && cellCount_ + rowFields_ > bounds_.cells) stopKeeping();
    if (keeping_) fields_.push_back(trimText(field_));
    field_.clear();
    fieldHasValue_ = false;
  }

  void finishRow() {
    if (hasContent_) {
      endField();
      ++rowCount_;
      cellCount_ += rowFields_;
      if (keeping_ && rowCount_ > bounds_.rows) stopKeeping();
      if (keeping_) rows_.push_back(CsvRow{std::move(fields_), rowLine_});
    }
    rowFields_ = 0;
    fields_.clear();
    field_.clear();
    hasContent_ = false;
    afterQuote_ = false;
    fieldHasValue_ = false;
  }

  // Gives back the memory of everything kept so far.
  void stopKeeping() {
    keeping_ = false;
    std::vector<CsvRow>().swap(rows_);
    std::vector<std::string>().swap(fields_);
    std::string().swap(field_);
  }

  void endRow() {
    finishRow();
    ++line_;
    rowLine_ = line_;
  }

  char32_t delimiter_;
  CsvBounds bounds_;
  bool keeping_ = true;
  size_t rowCount_ = 0;
  size_t cellCount_ = 0;  // in the rows emitted so far
  size_t rowFields_ = 0;  // fields ended in the current row
  std::vector<CsvRow> rows_;
  std::vector<std::string> fields_;
  std::string field_;
  bool inQuotes_ = false;
  bool afterQuote_ = false;
  bool hasContent_ = false;
  bool fieldHasValue_ = false;  // the field holds more than white space
  int64_t line_ = 1;
  int64_t rowLine_ = 1;
};

CsvScan scanCsvRows(std::string_view text, char32_t delimiter, CsvBounds bounds) {
  return Parser(delimiter, bounds).run(withoutByteOrderMark(text));
}

[[noreturn]] void limitError(const std::vector<std::string>& sentences) {
  std::string joined;
  for (const auto& sentence : sentences) {
    if (!joined.empty()) joined += ' ';
    joined += sentence;
  }
  throw DetailedFailure(joined, Json{{"errors", sentences}});
}

}  // namespace

std::vector<CsvRow> parseCsvRows(std::string_view text, char32_t delimiter) {
  // Rows are a sheet's concern; the parser alone is bound by the cells.
  CsvScan scan =
      scanCsvRows(text, delimiter, {std::numeric_limits<size_t>::max(), kMaxCells});
  if (scan.pastBounds) limitError({tooManyCellsSentence()});
  return std::move(scan.rows);
}

char32_t detectDelimiter(std::string_view text) {
  text = withoutByteOrderMark(text);
  const size_t lineEnd = text.find('\n');
  std::string_view first = text.substr(0, lineEnd);
  if (lineEnd != std::string_view::npos && !first.empty() && first.back() == '\r') {
    first.remove_suffix(1);
  }
  std::array<size_t, kDelimiters.size()> counts{};
  bool quoted = false;
  std::array<size_t, kDelimiters.size()> pending{};
  for (size_t i = 0; i < first.size(); ++i) {
    const char c = first[i];
    if (c == '"') {
      if (quoted) pending.fill(0);  // a closed stretch does not count
      quoted = !quoted;
      continue;
    }
    for (size_t k = 0; k < kDelimiters.size(); ++k) {
      if (static_cast<char32_t>(static_cast<unsigned char>(c)) == kDelimiters[k]) {
        ++(quoted ? pending[k] : counts[k]);
      }
    }
  }
  // A quote never closed is not a stretch: what followed it counts.
  if (quoted) {
    for (size_t k = 0; k < kDelimiters.size(); ++k) counts[k] += pending[k];
  }
  size_t best = 0;
  for (size_t k = 1; k < kDelimiters.size(); ++k) {
    if (counts[k] > counts[best]) best = k;
  }
  return kDelimiters[best];
}

BoundedWorkbook readCsvWorkbook(std::string_view text, const std::string& name) {
  CsvScan scan = scanCsvRows(text, detectDelimiter(text), {kMaxRowsPerSheet, kMaxCells});
  BoundedWorkbook read;
  read.workbook.sourceName = name;
  if (scan.pastBounds) {
    LimitTally tally;
    tally.addSheet(name, scan.rowCount, scan.cellCount);
    read.limitErrors = tally.errors();
    read.complete = false;
    return read;
  }
  std::vector<CsvRow>& rows = scan.rows;
  ImportSheet sheet;
  sheet.name = name;
  std::vector<int64_t> numbers;
  sheet.rows.reserve(rows.size());
  numbers.reserve(rows.size());
  for (auto& row : rows) {
    sheet.rows.push_back(std::move(row.fields));
    numbers.push_back(row.line);
  }
  sheet.rowNumbers = std::move(numbers);
  read.workbook.sheets.push_back(std::move(sheet));
  return read;
}

ImportWorkbook parseCsvWorkbook(std::string_view text, const std::string& name) {
  BoundedWorkbook read = readCsvWorkbook(text, name);
  if (!read.limitErrors.empty()) limitError(read.limitErrors);
  return std::move(read.workbook);
}

}  // namespace courtlark::import
