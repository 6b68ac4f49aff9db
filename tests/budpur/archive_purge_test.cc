// The archive purge on archives written byte by byte: which records each selection marks, the
// compression that drops them, the counts on the screen and in the header, and a purge stopped
// after each of its writes and run again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/budpur/budpur_program.h"
#include "core/console/handover_values.h"
#include "core/console/program_harness.h"
#include "tests/support/faulty_file_io.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr size_t kLength = 77;

// An archived transaction; key dates are seven-digit date keys (1260105 = 01/05/26).
struct Archived {
  int client = 0;
  int timekeeper = 1;
  long transKey = 0;
  long statementKey = 0;
  int tcode = 1;
  int category = 1;
  bool marked = false;
  char tag = ' ';  // a byte of the record that the purge never reads (offset 40)
};

std::string right(const std::string& text, size_t width) {
  return std::string(width - text.size(), ' ') + text;
}

// Number text: a leading blank for numbers of 0 or more.
std::string num(long n, size_t width) {
  const std::string t = " " + std::to_string(n);
  return right(t.size() > width ? t.substr(1) : t, width);
}

std::string recordBytes(const Archived& a) {
  std::string r(kLength, ' ');
  r.replace(0, 12, num(a.client, 12));
  if (a.marked) r.replace(0, 2, "-1");
  r.replace(12, 4, num(a.timekeeper, 4));
  r.replace(16, 7, num(a.transKey, 7));
  r.replace(23, 7, num(a.statementKey, 7));
  r.replace(34, 4, num(a.tcode, 4));
  r.replace(69, 4, num(a.category, 4));
  r[40] = a.tag;
  return r;
}

std::string archiveBytes(const std::vector<Archived>& records, long count) {
  std::string file = right(std::to_string(count), 8) + std::string(kLength - 8, ' ');
  for (const Archived& a : records) file += recordBytes(a);
  return file;
}

// Keys for the questions, in the notation of the key scripts.
struct Answers {
  std::string archive = "F";
  std::string transDates = "N{ENTER}N{ENTER}";
  std::string statementDates = "N{ENTER}N{ENTER}";
  std::string clients = "{ENTER}{ENTER}";
  std::string tcodes = "{ENTER}{ENTER}";
  std::string feeRanges = "{ENTER}{ENTER}{ENTER}{ENTER}";  // timekeepers, categories
  std::string keys() const {
    return archive + "{ENTER}" + transDates + statementDates + clients + tcodes +
           (archive == "F" ? feeRanges : "") + "Y{ENTER}OK{ENTER}OK{ENTER}";
  }
};

class ArchivePurgeTest : public testsupport::TempDirTest {
 protected:
  // Five fee records of clients 1001 to 1005 and an earlier mark; three cost records.
  void SetUp() override {
    TempDirTest::SetUp();
    writeArchives();
  }

  void writeArchives() {
    fees_ = {{1001, 1, 1260105, 1260131, 1, 1, false, 'A'},
             {1002, 2, 1251215, 1251231, 2, 2, false, 'B'},
             {1003, 3, 991231, 1000131, 3, 3, false, 'C'},
             {1004, 2, 1260110, 1260131, 2, 1, true, 'D'},
             {1005, 1, 1260228, 1260331, 1, 2, false, 'E'}};
    costs_ = {{2001, 0, 1260105, 1260131, 1, 0, false, 'a'},
              {2002, 0, 1260201, 1260228, 2, 0, false, 'b'},
              {2003, 0, 1260301, 1260331, 3, 0, false, 'c'}};
    createFile("qkfarch.dta", archiveBytes(fees_, static_cast<long>(fees_.size())));
    createFile("qkcarch.dta", archiveBytes(costs_, static_cast<long>(costs_.size())));
  }

  console::HandoverValues values() const {
    console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
    v.setProgramOption(2);
    v.setText(5, "031526");
    v.setText(25, "3");  // timekeepers
    v.setText(26, "3");  // transaction codes
    v.setText(27, "3");  // categories
    return v;
  }

  console::HarnessResult run(const std::string& keys) const {
    return console::runInHarness(budpur::runBudpur, values(), keys);
  }

  // The tags of the records an archive holds, in order, and its header count.
  std::string tags(const std::string& name) const {
    const std::string file = contents(name);
    std::string out;
    for (size_t at = kLength; at + kLength <= file.size(); at += kLength) out += file[at + 40];
    return out;
  }
  std::string header(const std::string& name) const { return contents(name).substr(0, 8); }
  bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

  std::vector<Archived> fees_, costs_;
};

TEST_F(ArchivePurgeTest, EachSelectionNarrowsTheMarkedSet) {
  struct Case {
    const char* label;
    Answers answers;
    std::string feesLeft;
  };
  auto with = [](auto change) {
    Answers a;
    change(a);
    return a;
  };
  // D is marked already and goes whatever the selection.
  const std::vector<Case> cases = {
      {"full ranges", Answers{}, ""},
      {"transactions to 12/31/25, 1999 before 2025",
       with([](Answers& a) { a.transDates = "N{ENTER}Y{ENTER}123125{ENTER}"; }), "AE"},
      {"transactions from 01/05/26 on the date itself",
       with([](Answers& a) { a.transDates = "Y{ENTER}010526{ENTER}N{ENTER}"; }), "BC"},
      {"statements 01/01/00 to 12/31/25",
       with([](Answers& a) { a.statementDates = "Y{ENTER}010100{ENTER}Y{ENTER}123125{ENTER}"; }),
       "AE"},
      {"clients 1002 to 1003", with([](Answers& a) { a.clients = "1002{ENTER}1003{ENTER}"; }),
       "AE"},
      {"transaction code 2 only", with([](Answers& a) { a.tcodes = "2{ENTER}2{ENTER}"; }), "ACE"},
      {"timekeeper 3 only",
       with([](Answers& a) { a.feeRanges = "3{ENTER}3{ENTER}{ENTER}{ENTER}"; }), "ABE"},
      {"categories 1 to 2",
       with([](Answers& a) { a.feeRanges = "{ENTER}{ENTER}1{ENTER}2{ENTER}"; }), "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    writeArchives();
    const console::HarnessResult r = run(c.answers.keys());
    EXPECT_TRUE(r.ended);
    EXPECT_FALSE(r.keysRanOut);
    EXPECT_EQ(tags("qkfarch.dta"), c.feesLeft);
    EXPECT_EQ(header("qkfarch.dta"), right(std::to_string(c.feesLeft.size()), 8));
    EXPECT_EQ(tags("qkcarch.dta"), "abc");
    EXPECT_FALSE(exists("qkfarch.new"));
    EXPECT_FALSE(exists("qkcarch.new"));
  }
}

TEST_F(ArchivePurgeTest, KeptRecordsAreCopiedByteForByte) {
  Answers a;
  a.clients = "1002{ENTER}1004{ENTER}";
  run(a.keys());
  EXPECT_EQ(contents("qkfarch.dta"), archiveBytes({fees_[0], fees_[4]}, 2));
}

TEST_F(ArchivePurgeTest, CostArchiveIgnoresTimekeeperAndCategory) {
  Answers a;
  a.archive = "C";
  a.tcodes = "2{ENTER}3{ENTER}";
  std::string keys = a.keys();
  keys.resize(keys.size() - std::string("OK{ENTER}").size());  // stay on the last screen
  const console::HarnessResult r = run(keys);
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_EQ(tags("qkcarch.dta"), "a");
  EXPECT_EQ(tags("qkfarch.dta"), "ABCE");  // the earlier mark is compressed out
  // The compression screen: both rows with total, active and deleted.
  // Counts right-justified in seven places ending one column before TOTAL, ACTIVE, DELETED end.
  auto countsRow = [](std::string name, std::string total, std::string active,
                      std::string deleted) {
    std::string row = name + std::string(80 - name.size(), ' ');
    row.replace(22 - total.size(), total.size(), total);
    row.replace(40 - active.size(), active.size(), active);
    row.replace(59 - deleted.size(), deleted.size(), deleted);
    return row;
  };
  EXPECT_EQ(r.row(7), countsRow("FEE", "5", "4", "1"));
  EXPECT_EQ(r.row(8), countsRow("COST", "3", "1", "2"));
  EXPECT_EQ(r.row(5).substr(0, 61),
            "FILE              TOTAL            ACTIVE            DELETED ");
  EXPECT_EQ(r.row(18).substr(0, 43), "TASK COMPLETE - ENTER 'OK' TO CONTINUE...  ");
}

TEST_F(ArchivePurgeTest, CostSelectionLeavesRowsTwelveAndThirteenBlank) {
  Answers a;
  a.archive = "C";
  // Stop at "OK? (Y/N):" to see the selection screen.
  const console::HarnessResult r =
      run(a.archive + "{ENTER}" + a.transDates + a.statementDates + a.clients + a.tcodes);
  EXPECT_TRUE(r.keysRanOut);
  EXPECT_EQ(r.row(12), std::string(80, ' '));
  EXPECT_EQ(r.row(13), std::string(80, ' '));
  EXPECT_EQ(r.row(16).substr(0, 10), "OK? (Y/N):");
  EXPECT_EQ(r.row(10).substr(0, 26), "BEGINNING TRANS CODE:   1 ");
}

TEST_F(ArchivePurgeTest, AnEmptyArchiveKeepsACountOfZero) {
  createFile("qkcarch.dta", archiveBytes({}, 0));
  Answers a;
  a.archive = "C";
  run(a.keys());
  EXPECT_EQ(contents("qkcarch.dta"), archiveBytes({}, 0));
}

// An archive file of no bytes at all (not even its count) has nothing to remove and nothing
// past a count.
TEST_F(ArchivePurgeTest, AnArchiveOfNoBytesHasNothingToRemove) {
  createFile("qkcarch.dta", "");
  std::string keys = Answers{}.keys();
  const console::HarnessResult r = run(keys.substr(0, keys.find("Y{ENTER}OK{ENTER}")));
  EXPECT_TRUE(r.keysRanOut);
  const std::string row14 = "RECORDS TO BE REMOVED - FEE ARCHIVE: 5   COST ARCHIVE: 0";
  EXPECT_EQ(r.row(14), row14 + std::string(80 - row14.size(), ' '));
  EXPECT_EQ(r.row(15), std::string(80, ' '));
  const console::HarnessResult done = run(keys);
  EXPECT_FALSE(done.keysRanOut);
  EXPECT_EQ(done.end.errorNumber, 0);
  EXPECT_EQ(contents("qkcarch.dta"), archiveBytes({}, 0));
  EXPECT_FALSE(exists("qkreject"));
}

TEST_F(ArchivePurgeTest, AnEndingDateBeforeTheBeginningIsAskedAgain) {
  Answers a;
  a.transDates = "Y{ENTER}020126{ENTER}Y{ENTER}013126{ENTER}022826{ENTER}";
  const console::HarnessResult r = run(a.keys());
  EXPECT_FALSE(r.keysRanOut);
  EXPECT_EQ(tags("qkfarch.dta"), "ABC");  // E (02/28/26) went; D was marked before
}

TEST_F(ArchivePurgeTest, EscapeAtTheFirstQuestionTouchesNothing) {
  const std::string before = contents("qkfarch.dta");
  const console::HarnessResult r = run("{ESC}");
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.end.kind, console::ProgramEnd::Kind::kMenu);
  EXPECT_EQ(contents("qkfarch.dta"), before);
}

TEST_F(ArchivePurgeTest, ACountAboveTheFileIsDamageAndNothingIsWritten) {
  createFile("qkfarch.dta", archiveBytes(fees_, 9));
  const std::string before = contents("qkfarch.dta");
  const console::HarnessResult r = run(Answers{}.keys());
  EXPECT_EQ(r.end.errorNumber, 63);
  EXPECT_EQ(contents("qkfarch.dta"), before);
}

TEST_F(ArchivePurgeTest, TheProgressCountsEntriesUpToTheTotal) {
  std::string keys = Answers{}.keys();
  keys.resize(keys.size() - std::string("OK{ENTER}OK{ENTER}").size());  // stay after the marking
  const console::HarnessResult r = run(keys);
  EXPECT_TRUE(r.keysRanOut);
  // "TOTAL RECORDS:" at column 6, "PROCESSING RECORD #:" at 43, the numbers after them.
  EXPECT_EQ(r.row(16).substr(6, 60), "TOTAL RECORDS: 5" + std::string(21, ' ') +
                                         "PROCESSING RECORD #: 5" + std::string(1, ' '));
}

// Before "OK? (Y/N):": the records each archive will lose, the earlier mark (D) included.
TEST_F(ArchivePurgeTest, TheRemovalsOfEachArchiveAreShownBeforeTheQuestion) {
  struct Case {
    const char* label;
    Answers answers;
    std::string row14;
  };
  Answers code2;
  code2.tcodes = "2{ENTER}2{ENTER}";
  Answers costs;
  costs.archive = "C";
  costs.tcodes = "2{ENTER}3{ENTER}";
  const std::vector<Case> cases = {
      {"every fee", Answers{}, "RECORDS TO BE REMOVED - FEE ARCHIVE: 5   COST ARCHIVE: 0"},
      {"fees of code 2", code2, "RECORDS TO BE REMOVED - FEE ARCHIVE: 2   COST ARCHIVE: 0"},
      {"costs of codes 2 and 3", costs, "RECORDS TO BE REMOVED - FEE ARCHIVE: 1   COST ARCHIVE: 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string keys = c.answers.keys();
    keys.resize(keys.find("Y{ENTER}OK{ENTER}"));
    const console::HarnessResult r = run(keys);
    EXPECT_TRUE(r.keysRanOut);
    EXPECT_EQ(r.row(14), c.row14 + std::string(80 - c.row14.size(), ' '));
    EXPECT_EQ(r.row(15), std::string(80, ' '));
    EXPECT_EQ(r.row(16).substr(0, 10), "OK? (Y/N):");
  }
}

// The cost archive counts 1 of its 3 records: the two past the count go to the reject folder,
// with a word on the screen before the question and after the compression.
TEST_F(ArchivePurgeTest, RecordsPastTheCountGoToTheRejectFolder) {
  createFile("qkcarch.dta", archiveBytes(costs_, 1));
  Answers a;
  a.archive = "C";
  a.tcodes = "3{ENTER}3{ENTER}";
  std::string keys = a.keys();
  const console::HarnessResult before = run(keys.substr(0, keys.find("Y{ENTER}OK{ENTER}")));
  EXPECT_EQ(before.row(15).substr(0, 55),
            "PAST THE COUNT, TO THE REJECT FOLDER - FEE: 0   COST: 2");
  EXPECT_EQ(contents("qkcarch.dta"), archiveBytes(costs_, 1));

  keys.resize(keys.size() - std::string("OK{ENTER}").size());  // stay on the last screen
  const console::HarnessResult r = run(keys);
  EXPECT_EQ(tags("qkcarch.dta"), "a");
  EXPECT_EQ(header("qkcarch.dta"), right("1", 8));
  ASSERT_TRUE(exists("qkreject"));
  const auto folder = std::filesystem::directory_iterator(path("qkreject"))->path();
  std::ifstream copies(folder / "qkcarch.dta", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copies), {}),
            archiveBytes({costs_[1], costs_[2]}, 2));
  std::ifstream list(folder / "rejected.txt");
  EXPECT_EQ(
      std::string(std::istreambuf_iterator<char>(list), {}),
      "qkcarch.dta record 3: past the count of 1\nqkcarch.dta record 4: past the count of 1\n");
  const std::string said =
      " 2 COST RECORD(S) PAST THE COUNT COPIED TO qkreject/" + folder.filename().string();
  EXPECT_EQ(r.row(11), said + std::string(80 - said.size(), ' '));
  EXPECT_EQ(r.row(10), std::string(80, ' '));
}

// Stopped after every write in turn and then run again with the same answers: each archive is
// whole (its count matches its records), no record the selection did not take is lost, and no
// work file stays behind.
TEST_F(ArchivePurgeTest, AStopAtAnyWriteLosesNothing) {
  Answers a;
  a.tcodes = "2{ENTER}2{ENTER}";  // takes B; D is marked already
  records::FaultyFileIo io;
  records::setFileIo(&io);
  run(a.keys());
  const uint64_t total = io.writes();
  records::setFileIo(nullptr);
  ASSERT_GE(total, 4u);
  for (uint64_t stop = 1; stop <= total; ++stop) {
    SCOPED_TRACE("stopped after write " + std::to_string(stop));
    writeArchives();
    io.reset();
    records::setFileIo(&io);
    io.stopAfterWrite(stop);
    run(a.keys());
    records::setFileIo(nullptr);
    for (const char* name : {"qkfarch.dta", "qkcarch.dta"}) {
      const std::string file = contents(name);
      ASSERT_EQ(file.size() % kLength, 0u) << name;
      EXPECT_EQ(std::stol(header(name)), static_cast<long>(file.size() / kLength - 1)) << name;
    }
    const std::string fees = tags("qkfarch.dta");
    for (char kept : std::string("ACE")) EXPECT_NE(fees.find(kept), std::string::npos) << kept;
    EXPECT_EQ(tags("qkcarch.dta"), "abc");
    run(a.keys());
    EXPECT_EQ(tags("qkfarch.dta"), "ACE");
    EXPECT_EQ(tags("qkcarch.dta"), "abc");
    EXPECT_FALSE(exists("qkfarch.new"));
    EXPECT_FALSE(exists("qkcarch.new"));
  }
}

}  // namespace
