// One libFuzzer target: FUZZ_CASE names its case in kFuzzCases.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tests/fuzz/fuzz_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto& c : fuzzcases::kFuzzCases) {
    if (c.name == std::string_view(FUZZ_CASE)) c.run(std::span<const uint8_t>(data, size));
  }
  return 0;
}
