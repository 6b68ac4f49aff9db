// Helpers of the code-table and side-file tests: a scratch data directory, and records built byte
// by byte (texts and number texts here, MBF numbers by tests/support, apart from the record layer),
// so that a fault shared by the readers and the writers of the system cannot hide.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "tests/support/office_bytes.h"

namespace tables_test {

// The bytes of a record built as a string.
inline std::span<const uint8_t> bytesOf(const std::string& rec) {
  return {reinterpret_cast<const uint8_t*>(rec.data()), rec.size()};
}

// A blank record of length n.
inline std::string blank(size_t n) {
  return std::string(n, ' ');
}

// Puts bytes into rec at offset. REQUIRES: they fit.
inline void put(std::string& rec, size_t offset, const std::string& bytes) {
  rec.replace(offset, bytes.size(), bytes);
}

// The text right-justified in width characters (blanks on the left).
inline std::string rjust(const std::string& text, size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

// The MBF encodings of a whole number (negative: its negative), from tests/support.
inline std::string mbf8(uint64_t n, bool negative = false) {
  const double v = static_cast<double>(n);
  return officebytes::mbf8(negative ? -v : v);
}
inline std::string mbf4(uint64_t n) {
  return officebytes::mbf4(static_cast<double>(n));
}

// A scratch directory removed at the end of the test.
class TableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("tables_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Writes the records one after the other as the file name.
  void writeFile(const std::string& name, const std::vector<std::string>& records) const {
    std::ofstream out(path(name), std::ios::binary);
    for (const std::string& r : records)
      out.write(r.data(), static_cast<std::streamsize>(r.size()));
  }
  std::string readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::filesystem::path dir_;
};

}  // namespace tables_test
