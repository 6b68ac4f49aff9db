// Finding the next program: the running binary's directory, then PATH in order, a name matched
// whatever its case, executable regular files only, and each directory listed once per finder.
#include "core/console/program_chain.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

class ProgramFinderTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    if (HasFatalFailure()) return;
    const char* searched = std::getenv("PATH");
    savedPath_ = searched ? searched : "";
    std::filesystem::create_directories(path("a"));
    std::filesystem::create_directories(path("b"));
    ::setenv("PATH", (path("a") + "::" + path("b") + ":" + path("a")).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    TempDirTest::TearDown();
  }
  void program(const std::string& name, mode_t mode = 0755) {
    createFile(name, "#!/bin/sh\n");
    ::chmod(path(name).c_str(), mode);
  }
  std::string savedPath_;
};

TEST_F(ProgramFinderTest, FindsByNameWhateverItsCaseInPathOrder) {
  program("a/QxTool");
  program("b/qxtool");
  program("a/QXPLAIN", 0644);
  program("b/qxplain");
  std::filesystem::create_directories(path("a/QXDIR"));
  program("b/QXDIR");
  console::ProgramFinder finder;
  struct Case {
    const char* name;
    std::string found;
  } cases[] = {
      {"qxtool", path("a/QxTool")},  // the first directory wins, even with another case
      {"QXTOOL", path("a/QxTool")},
      {"QXPLAIN", path("b/qxplain")},  // not executable in a
      {"qxdir", path("b/QXDIR")},      // a directory is no program
      {"QXNONE", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(finder.find(c.name), c.found);
    EXPECT_EQ(console::findProgram(c.name), c.found);
  }
}

TEST_F(ProgramFinderTest, ListsEachDirectoryOnce) {
  std::filesystem::create_directory_symlink(path("b"), path("c"));
  ::setenv("PATH", (path("b") + ":" + path("c")).c_str(), 1);
  program("b/QxOld");
  console::ProgramFinder finder;
  EXPECT_EQ(finder.find("qxold"), path("b/QxOld"));  // lists b, and c not yet
  program("b/QxLate");
  // b was listed once, and c, the same directory by another name, is not listed again: a name
  // of another case is not seen by this finder, the exact name is, and a new finder lists the
  // directories afresh.
  EXPECT_EQ(finder.find("qxlate"), "");
  EXPECT_EQ(finder.find("QxLate"), path("b/QxLate"));
  EXPECT_EQ(console::ProgramFinder().find("qxlate"), path("b/QxLate"));
}

}  // namespace
