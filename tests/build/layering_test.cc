// The layers of the suite: the record layer and the receivable balance include nothing of the
// console, the console nothing of the reports; a program includes the layers and the one shared
// program folder it is built on (the entry driver, the report walk, the journal), never another
// program; a tool includes the layers and the tools' common files, never a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders (below the source root, "core/records", "apps/entry") whose headers the files of
// folder include, the folder itself left out.
std::set<std::string> includedFolders(const std::string& folder) {
  std::set<std::string> found;
  for (const auto& entry :
       fs::recursive_directory_iterator(std::string(SOURCE_DIR) + "/" + folder)) {
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("#include \"")) continue;
      const std::string path = line.substr(10);
      const size_t first = path.find('/');
      const size_t second = path.find('/', first + 1);
      if (first == std::string::npos || second == std::string::npos) continue;
      const std::string included = path.substr(0, second);
      if (included != folder && !included.starts_with("tests/")) found.insert(included);
    }
  }
  return found;
}

// The folders of area ("apps", "tools") that have source files.
std::vector<std::string> foldersOf(const std::string& area) {
  std::vector<std::string> folders;
  for (const auto& entry : fs::directory_iterator(std::string(SOURCE_DIR) + "/" + area)) {
    if (entry.is_directory()) folders.push_back(area + "/" + entry.path().filename().string());
  }
  return folders;
}

const std::set<std::string> kLayers = {"core/records", "core/receivable", "core/console",
                                       "core/report"};

// What each folder may include besides the layers every program and tool may use.
const std::map<std::string, std::set<std::string>>& allowedEdges() {
  static const std::map<std::string, std::set<std::string>> edges = {
      {"core/records", {}},
      {"core/receivable", {"core/records"}},
      {"core/console", {"core/records"}},
      {"core/report", {"core/records", "core/console"}},
      {"apps/fee", {"apps/entry"}},
      {"apps/exp", {"apps/entry", "apps/journal"}},
      {"apps/journal", {"apps/entry"}},
      {"apps/wipd", {"apps/report"}},
      {"apps/budpur", {"apps/report"}},
  };
  return edges;
}

std::set<std::string> allowedFor(const std::string& folder) {
  const auto edges = allowedEdges().find(folder);
  std::set<std::string> allowed =
      edges == allowedEdges().end() ? std::set<std::string>{} : edges->second;
  if (!folder.starts_with("core/")) allowed.insert(kLayers.begin(), kLayers.end());
  if (folder.starts_with("tools/")) allowed.insert("tools/common");
  return allowed;
}

TEST(Layering, EachFolderIncludesOnlyWhatItIsBuiltOn) {
  std::vector<std::string> folders(kLayers.begin(), kLayers.end());
  for (const char* area : {"apps", "tools"}) {
    for (const std::string& f : foldersOf(area)) folders.push_back(f);
  }
  ASSERT_GT(folders.size(), 15u);
  for (const std::string& folder : folders) {
    const std::set<std::string> allowed = allowedFor(folder);
    for (const std::string& included : includedFolders(folder)) {
      EXPECT_TRUE(allowed.contains(included)) << folder << " includes " << included;
    }
  }
}

// The test folders (below tests/) whose files a file of test folder folder names: an include of
// "tests/X/..." or a path into tests/X in its CMakeLists.txt.
std::set<std::string> testFoldersNamed(const std::string& folder) {
  std::set<std::string> found;
  for (const auto& entry :
       fs::recursive_directory_iterator(std::string(SOURCE_DIR) + "/" + folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const bool cmake = name == "CMakeLists.txt";
    if (!cmake && !name.ends_with(".h") && !name.ends_with(".cc")) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!cmake && !line.starts_with("#include \"")) continue;
      for (size_t at = line.find("tests/"); at != std::string::npos;
           at = line.find("tests/", at + 1)) {
        const size_t end = line.find('/', at + 6);
        if (end != std::string::npos) found.insert(line.substr(at, end - at));
      }
    }
  }
  found.erase(folder);
  return found;
}

// What more than one test folder uses lives in tests/support; a test folder never reaches into
// another one, and tests/support into none.
TEST(Layering, ATestFolderUsesOnlyItsOwnFilesAndTheSupport) {
  const std::vector<std::string> folders = foldersOf("tests");
  ASSERT_GT(folders.size(), 20u);
  for (const std::string& folder : folders) {
    for (const std::string& named : testFoldersNamed(folder)) {
      EXPECT_TRUE(named == "tests/support" && folder != "tests/support")
          << folder << " uses " << named;
    }
  }
}

}  // namespace
