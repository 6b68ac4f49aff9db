// A hand-over file lying in a data directory is warned about when it names another one (a copy
// of an office started with the hand-over file copied along), and not when it names its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/console/handover_location.h"
#include "tests/support/temp_dir.h"

namespace console {
namespace {

class HandoverLocation : public testsupport::TempDirTest {
 protected:
  std::string warningFor(const std::string& handoverDir, const std::string& dataPath) {
    HandoverValues values = HandoverValues::standaloneDefaults(dataPath);
    return handoverElsewhereWarning(handoverDir + "handover.txt", values);
  }
};

TEST_F(HandoverLocation, OnlyAFileInADataDirectoryNamingAnotherIsWarnedAbout) {
  for (const char* dir : {"live", "copy", "Copy", "menu"})
    std::filesystem::create_directory(path(dir));
  createFile("live/qkclient.dta", "");
  createFile("copy/qkclient.dta", "");
  createFile("Copy/QKCLIENT.DTA", "");  // copied from DOS
  std::filesystem::create_directory_symlink(path("copy"), path("link"));
  struct Case {
    std::string handoverDir, dataPath;
    bool warned;
  };
  const std::vector<Case> cases = {
      {path("live/"), path("live/"), false}, {path("live/"), path("live"), false},
      {path("link/"), path("copy/"), false},  // the same directory by another name
      {path("copy/"), path("live/"), true},  {path("Copy/"), path("live/"), true},
      {path("menu/"), path("live/"), false},  // the menu's own folder holds no office
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handoverDir + " naming " + c.dataPath);
    const std::string warning = warningFor(c.handoverDir, c.dataPath);
    EXPECT_EQ(!warning.empty(), c.warned) << warning;
    if (c.warned) {
      EXPECT_NE(warning.find("names the data directory " + c.dataPath), std::string::npos);
      EXPECT_NE(warning.find("--data " + c.handoverDir), std::string::npos) << warning;
    }
  }
}

}  // namespace
}  // namespace console
