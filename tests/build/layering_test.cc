// The layers of billcore: the record layer and the receivable balance include nothing of the
// console, and the console nothing of the reports, so each can be built and tested below the
// ones that use it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The files below folder that include a header of the layer named by prefix.
std::vector<std::string> includersOf(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> found;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/" + folder)) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("#include \"" + prefix)) found.push_back(entry.path().string());
    }
  }
  return found;
}

TEST(Layering, EachLayerIncludesOnlyTheLayersBelowIt) {
  struct Case {
    const char* folder;
    const char* forbidden;
  };
  const Case cases[] = {{"core/records", "core/console/"},   {"core/records", "core/receivable/"},
                        {"core/records", "core/report/"},    {"core/receivable", "core/console/"},
                        {"core/receivable", "core/report/"}, {"core/console", "core/report/"},
                        {"core/console", "core/receivable/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " including " + c.forbidden);
    EXPECT_EQ(includersOf(c.folder, c.forbidden), std::vector<std::string>{});
  }
}

}  // namespace
