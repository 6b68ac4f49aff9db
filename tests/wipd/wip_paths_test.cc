// The report over an office as qkseed leaves it, read through read-only maps of its files (the
// local disk's way) and through the record layer's calls (the way of every other file system),
// with several sets of answers: the bytes of the reports must be the same (the reading ahead
// along the clients' chains works on the maps alone).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "apps/wipd/wip_program.h"
#include "core/console/program_harness.h"
#include "core/records/record_file.h"
#include "tests/support/forwarding_file_io.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wip_office.h"

namespace wiptest {
namespace {

class WipPathsTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    const std::string command = std::string(BUILD_BIN_DIR) + "/qkseed --quiet --out " + dir_ +
                                " --clients 400 --fees 9000 --costs 2400 --ledger 1600 --seed 11";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void TearDown() override {
    records::setFileIo(nullptr);
    TempDirTest::TearDown();
  }

  std::string report(const Answers& answers) {
    const console::HarnessResult r = console::runInHarness(
        wipd::runWipReport, console::HandoverValues::standaloneDefaults(dir_), keysFor(answers));
    EXPECT_FALSE(r.keysRanOut) << "left: " << r.keysLeft;
    std::ifstream in(records::resolveFileName(path("report01.txt")), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(WipPathsTest, MappedFilesGiveTheBytesOfReadsByCall) {
  Answers byName;
  byName.clientOrder = 'A';
  Answers working;
  working.kind = 'W';
  Answers costsOnly;
  costsOnly.feesCosts = 'C';
  costsOnly.prevBalance = 'Y';
  Answers ungrouped;
  ungrouped.kind = 'S';
  ungrouped.grouped = 'N';
  for (const Answers& answers : {Answers{}, byName, working, costsOnly, ungrouped}) {
    SCOPED_TRACE(keysFor(answers));
    const std::string mapped = report(answers);
    records::ForwardingFileIo calls;
    records::setFileIo(&calls);
    const std::string read = report(answers);
    records::setFileIo(nullptr);
    ASSERT_GT(mapped.size(), 100000u);
    EXPECT_TRUE(mapped == read) << "the reports differ";
  }
}

}  // namespace
}  // namespace wiptest
