// Byte-level building and reading of the suite's records for the fee tests, written here from
// the record layouts alone (not through the record layer), the way another program of the suite
// leaves its files: MBF numbers, number text, blank-padded texts at their offsets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace feetest {

// An MbfDouble (8 bytes) and an MbfSingle (4 bytes) of a value.
std::string mbf8(double value);
std::string mbf4(double value);
// The value of the 8 or 4 bytes at offset of a record.
double readMbf8(std::string_view rec, size_t offset);
double readMbf4(std::string_view rec, size_t offset);
// Number text of a whole number right-justified in width ("   12"; a non-negative value keeps
// its blank sign place).
std::string rightNumber(long long value, size_t width);
// text left-justified in width, padded with blanks.
std::string leftText(std::string_view text, size_t width);
// Writes bytes into rec at offset (rec grows with blanks when too short).
void put(std::string& rec, size_t offset, std::string_view bytes);
// The bytes of record n (from 1) of a file's contents.
std::string recordOf(const std::string& contents, size_t length, uint64_t n);

}  // namespace feetest
