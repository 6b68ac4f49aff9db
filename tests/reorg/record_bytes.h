// Records of the suite's files built byte by byte for the reorganization tests, from the record
// layouts alone (the encoders of tests/support, not the record layer's), so that the
// expected files of a test are written by hand and a fault shared by the program's readers and
// writers cannot hide.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/office_bytes.h"

namespace reorgtest {

inline std::string mbf8(uint64_t v) {
  return officebytes::mbf8(static_cast<double>(v));
}

inline std::string mbf4(uint64_t v) {
  return officebytes::mbf4(static_cast<double>(v));
}

using officebytes::blanks;
using officebytes::join;
using officebytes::put;

// text left-justified in width, blank-padded (cut when longer).
inline std::string text(std::string_view t, size_t width) {
  return officebytes::leftText(t, width);
}

// A whole number right-justified in width with its sign blank ("    3").
inline std::string count(uint64_t v, size_t width) {
  return officebytes::rightNumber(static_cast<long long>(v), width);
}

// A count header: the count right-justified in 8 characters, then blanks.
inline std::string header(uint64_t n, size_t length) {
  std::string rec = blanks(length);
  put(rec, 0, count(n, 8));
  return rec;
}

// Compares a file's bytes with the expected records, naming the first record that differs.
inline void expectRecords(const std::string& name, const std::string& actual,
                          const std::vector<std::string>& expected, size_t length) {
  SCOPED_TRACE(name);
  const std::string want = join(expected);
  EXPECT_EQ(actual.size(), want.size()) << name << ": length";
  for (size_t r = 0; r * length < std::min(actual.size(), want.size()); ++r) {
    const std::string a = actual.substr(r * length, length);
    const std::string w = want.substr(r * length, length);
    if (a == w) continue;
    size_t at = 0;
    while (at < a.size() && a[at] == w[at]) ++at;
    ADD_FAILURE() << name << ": record " << r + 1 << " differs from offset " << at;
    return;
  }
}

}  // namespace reorgtest
