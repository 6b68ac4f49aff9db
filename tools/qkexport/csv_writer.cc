/*
 * Builds CSV rows in memory and writes them to a C stream. Each kind of value is turned into text
 * and handed to field, which adds the comma and any quotes; endRow closes the row and flushes once
 * the buffer reaches 64 KB. Rows below that size wait in the buffer for a later flush, and a
 * failed write is remembered, so the result of flush covers earlier rows as well.
 */
#include "tools/qkexport/csv_writer.h"

#include <cerrno>
#include <cmath>

#include "core/console/code_page.h"

namespace qkexport {
namespace {

constexpr size_t kFlushAt = 64 * 1024;

bool needsQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

bool digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view trimmedRight(std::string_view text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

std::string hundredthsText(double value) {
  const long long whole = std::llround(value);
  // Negating as unsigned also works for the smallest long long, whose positive value would
  // overflow.
  unsigned long long magnitude = whole < 0 ? 0ULL - static_cast<unsigned long long>(whole)
                                           : static_cast<unsigned long long>(whole);
  // Digits from the right: two places, the point, then at least one digit before it.
  char text[32];
  char* at = text + sizeof text;
  // At least three rounds run, so 5 gives 0.05; -1234 gives -12.34.
  for (int place = 0; place < 3 || magnitude > 0; ++place) {
    if (place == 2) *--at = '.';
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (whole < 0) *--at = '-';
  return std::string(at, text + sizeof text);
}

std::string isoDate(std::string_view mmddyy) {
  if (mmddyy.size() != 6 || !digits(mmddyy)) return {};
  const int month = (mmddyy[0] - '0') * 10 + (mmddyy[1] - '0');
  const int day = (mmddyy[2] - '0') * 10 + (mmddyy[3] - '0');
  const int yy = (mmddyy[4] - '0') * 10 + (mmddyy[5] - '0');
  if (month < 1 || month > 12 || day < 1 || day > 31) return {};
  char text[16];
  // Two-digit years from 70 belong to the 1900s and those below to the 2000s: 70 gives 1970, 69
  // gives 2069.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", yy < 70 ? 2000 + yy : 1900 + yy, month, day);
  return text;
}

void CsvWriter::header(const std::vector<std::string_view>& names) {
  for (std::string_view name : names) field(name);
  buffer_ += "\r\n";
  rowStarted_ = false;
}

CsvWriter& CsvWriter::text(std::string_view utf8) {
  field(utf8);
  return *this;
}

CsvWriter& CsvWriter::stored(std::string_view codes) {
  field(console::utf8Of(trimmedRight(codes)));
  return *this;
}

CsvWriter& CsvWriter::hundredths(double value) {
  field(hundredthsText(value));
  return *this;
}

CsvWriter& CsvWriter::date(std::string_view mmddyy) {
  const std::string iso = isoDate(mmddyy);
  return iso.empty() ? stored(mmddyy) : text(iso);
}

void CsvWriter::field(std::string_view utf8) {
  // The flag, not the buffer, marks the first cell of a row, since the buffer may still hold
  // earlier rows.
  if (rowStarted_) buffer_ += ',';
  rowStarted_ = true;
  if (!needsQuotes(utf8)) {
    buffer_ += utf8;
    return;
  }
  buffer_ += '"';
  for (char c : utf8) {
    if (c == '"') buffer_ += '"';
    buffer_ += c;
  }
  buffer_ += '"';
}

void CsvWriter::endRow() {
  buffer_ += "\r\n";
  rowStarted_ = false;
  ++rows_;
  if (buffer_.size() >= kFlushAt) flush();
}

bool CsvWriter::flush() {
  if (!failed_ && !buffer_.empty() &&
      std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
    failed_ = true;
  }
  // Cleared after a failure too, so that a stream that takes no more data does not make the buffer
  // grow without end.
  buffer_.clear();
  if (!failed_ && std::fflush(out_) != 0) failed_ = true;
  return !failed_;
}

}  // namespace qkexport
