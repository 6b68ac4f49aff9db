// Every input of the fuzz corpus in the tree (the seeds, and each input that once crashed a
// target, kept as its test) through its case, under the sanitizers of the test build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fuzz/fuzz_cases.h"

namespace {

TEST(FuzzCorpus, EveryInputRunsThrough) {
  for (const auto& c : fuzzcases::kFuzzCases) {
    const std::filesystem::path dir =
        std::filesystem::path(SOURCE_DIR) / "tests/fuzz/corpus" / std::string(c.name);
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
      EXPECT_NO_THROW(c.run(bytes));
      ++inputs;
    }
    EXPECT_GT(inputs, 0u) << c.name;
  }
}

}  // namespace
