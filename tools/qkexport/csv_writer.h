// CSV as spreadsheets and ledgers import it: fields parted by commas, a field quoted when it
// holds a comma, a quote, a CR or an LF (its quotes doubled), every row ended by CR LF. Texts
// from the data files are code page 437 and are written as UTF-8; amounts are whole cents (or
// hundredths) written as plain decimals with a point and two places; dates are ISO.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qkexport {

class CsvWriter {
 public:
  // out: where the rows go; written through a buffer of the writer's own.
  explicit CsvWriter(std::FILE* out) : out_(out) {}
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  // The header row of column names (plain ASCII).
  void header(const std::vector<std::string_view>& names);
  // A field of UTF-8 (or ASCII) text, as it stands.
  CsvWriter& text(std::string_view utf8);
  // A text from a data file: code page 437, trailing blanks cut.
  CsvWriter& stored(std::string_view codes);
  // Whole hundredths (cents, hundredths of an hour) as "-12.34"; rounded half away from 0.
  CsvWriter& hundredths(double value);
  // A stored MMDDYY date as YYYY-MM-DD; anything that is no date is written as stored.
  CsvWriter& date(std::string_view mmddyy);
  void endRow();

  // Writes what is buffered; false when a write failed (errno tells why).
  bool flush();
  uint64_t rows() const { return rows_; }

 private:
  void field(std::string_view utf8);

  std::FILE* out_;
  std::string buffer_;
  bool rowStarted_ = false;
  bool failed_ = false;
  uint64_t rows_ = 0;  // rows after the header
};

// The plain decimal text of whole hundredths: 123456 -> "1234.56", -5 -> "-0.05".
std::string hundredthsText(double value);
// YYYY-MM-DD of an MMDDYY date (years 00 to 69 in the 2000s); empty for no valid date.
std::string isoDate(std::string_view mmddyy);

}  // namespace qkexport
