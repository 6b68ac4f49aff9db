// The archive purge on a real terminal: before "OK? (Y/N):" the records each archive will lose
// and those past a count, the marking's record number ending at the total, and the compression's
// word on the records that went to the reject folder.
#include <string>

#include "tests/e2e/tmux_fixture.h"

namespace e2e {
namespace {

constexpr size_t kLength = 77;

std::string rightText(const std::string& text, size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

// An archive of n records of client 1001 (timekeeper, code and category 1), counting `count`.
std::string archive(int n, int count) {
  std::string file = rightText(std::to_string(count), 8) + std::string(kLength - 8, ' ');
  for (int k = 0; k < n; ++k) {
    std::string r(kLength, ' ');
    r.replace(0, 12, rightText(" 1001", 12));
    r.replace(12, 4, rightText(" 1", 4));
    r.replace(16, 7, rightText("1260105", 7));
    r.replace(23, 7, rightText("1260131", 7));
    r.replace(34, 4, rightText(" 1", 4));
    r.replace(69, 4, rightText(" 1", 4));
    file += r;
  }
  return file;
}

TEST_F(Tmux, ThePurgeSaysWhatItWillRemoveAndCountsUpToTheTotal) {
  const std::string data = (dir_ / "office").string() + "/";
  ASSERT_EQ(std::system((std::string(BUILD_BIN_DIR) + "/qkseed --out " + data +
                         " --demo --quiet >/dev/null 2>&1")
                            .c_str()),
            0);
  std::ofstream(data + "qkfarch.dta", std::ios::binary) << archive(3, 3);
  std::ofstream(data + "qkcarch.dta", std::ios::binary) << archive(2, 1);
  start(std::string(BUILD_BIN_DIR) + "/QXBUDPUR --data " + data + " --option 2 --no-chain");
  ASSERT_TRUE(waitForScreen("FEE OR COST ARCHIVE FILE")) << screen();
  // The fee archive, no date bounds, every client, code, timekeeper and category.
  for (const char* key : {"F", "Enter", "N", "Enter", "N", "Enter", "N", "Enter", "N", "Enter",
                          "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"}) {
    send(key);
  }
  ASSERT_TRUE(waitForScreen("OK? (Y/N):")) << screen();
  EXPECT_TRUE(waitForScreen("RECORDS TO BE REMOVED - FEE ARCHIVE: 3   COST ARCHIVE: 0"))
      << screen();
  EXPECT_NE(screen().find("PAST THE COUNT, TO THE REJECT FOLDER - FEE: 0   COST: 1"),
            std::string::npos);
  send("Y");
  send("Enter");
  ASSERT_TRUE(waitForScreen("TASK COMPLETE")) << screen();
  EXPECT_NE(screen().find("TOTAL RECORDS: 3"), std::string::npos) << screen();
  EXPECT_NE(screen().find("PROCESSING RECORD #: 3"), std::string::npos) << screen();
  send("OK");
  send("Enter");
  ASSERT_TRUE(waitForScreen("1 COST RECORD(S) PAST THE COUNT COPIED TO qkreject/")) << screen();
  send("OK");
  send("Enter");
  EXPECT_EQ(waitForExit(), 0) << slurp(dir_ / "err");
  EXPECT_EQ(slurp(dir_ / "out"), "QXSUB\n");
}

}  // namespace
}  // namespace e2e
