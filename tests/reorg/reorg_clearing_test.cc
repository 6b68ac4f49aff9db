// The clearing of productivity totals (programOption 2) on a small office written byte by byte:
// the month and the year-end runs, the receipt allocation bases, the control records, and the
// warning when no reporting month is set.
#include <filesystem>

#include "apps/reorg/reorg_program.h"
#include "core/console/program_harness.h"
#include "core/records/record_file.h"
#include "tests/reorg/messy_office.h"

namespace reorgtest {
namespace {

// The number of a handover value, not a month: clear passes it to setText as the place where the
// fiscal year's first month goes.
constexpr int kFiscalYearFirstMonth = 20;

// A productivity record with every value set: months of nine values, all bytes 0x41.
std::string fullProductivity() {
  // No byte is zero, so a record the run has cleared to zero bytes cannot be mistaken for an
  // untouched one.
  return std::string(720, 'A');
}

// The receipt allocation with its month and year totals set and a carried balance of 1234.
std::string receiptWithTotals(uint64_t client, char status) {
  // The 1234 comes from receiptRecord, at offset 83, which the loop below leaves out. The month's
  // fields are 11, 19, 27 and 99, the year's 35, 43, 51 and 107.
  std::string r = receiptRecord(client, status);
  for (size_t off : {11, 19, 27, 35, 43, 51, 99, 107}) put(r, off, mbf8(555));
  return r;
}

// Two of the three values from 11 on become zero, but the one at 27 takes the carried balance,
// going from 555 to 1234 as the base for the new month.
std::string clearedMonth(std::string r) {
  put(r, 11, mbf8(0) + mbf8(0) + mbf8(1234));
  put(r, 99, mbf8(0));
  return r;
}

// The same pattern 24 bytes further on. It touches none of the bytes clearedMonth sets, so a
// year-end record is simply both applied in turn.
std::string clearedYear(std::string r) {
  put(r, 35, mbf8(0) + mbf8(0) + mbf8(1234));
  put(r, 107, mbf8(0));
  return r;
}

// A test calls writeOffice and then clear; main_, reports_ and receipts_ keep the bytes as they
// were before the run, and the expected files are built from them.
class Clearing : public testsupport::TempDirTest {
 protected:
  void TearDown() override {
    records::RecordFile::closeAll();
    TempDirTest::TearDown();
  }

  // An empty month is padded to five blanks, so KEEP5 stays at offset 5 in either case. Writing
  // everything anew also brings back the two work files that a year-end run deletes.
  void writeOffice(const std::string& reportingMonth) {
    main_ = blanks(70);
    put(main_, 0, text(reportingMonth, 5) + "KEEP5");
    put(main_, 24, "05/31/9912/31/98");
    put(main_, 58, "01/05/99");
    reports_ = blanks(70);
    put(reports_, 0, "06/01/99KEPT8   05/02/99KEPT24  04/03/99");
    createFile("qklog.dta", main_ + reports_ + blanks(70));
    receipts_ = {header(2, 123), receiptWithTotals(10, ' '), receiptWithTotals(20, 'D')};
    createFile("qkpymt.dta", join(receipts_));
    createFile("qkemplpr.dta", fullProductivity() + fullProductivity() + fullProductivity());
    createFile("qkcatpr.dta", fullProductivity() + fullProductivity());
    createFile("qktprod.dta", "WORK");
    createFile("qkcprod.dta", "WORK");
  }

  // The run date 07/02/99 is the one the control record must show afterwards. Values 25 and 27,
  // set to 2 and 1, agree with the two timekeepers and one category that the year-end run is
  // expected to clear, out of three and two on file.
  console::HarnessResult clear(int fiscalYearFirstMonth, const std::string& keys) {
    console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
    v.setText(5, "070299");
    v.setProgramOption(2);
    v.setText(kFiscalYearFirstMonth, std::to_string(fiscalYearFirstMonth));
    v.setText(24, "ATTORNEY");
    v.setText(25, "2");
    v.setText(27, "1");
    return console::runInHarness(reorg::runReorgProgram, v, keys);
  }

  std::string main_, reports_;
  std::vector<std::string> receipts_;
};

TEST_F(Clearing, MonthAndYearEnd) {
  struct Case {
    std::string month;
    int fiscalFirst;
    std::string next;
    bool yearEnd;
  };
  // The year ends when the month after the reporting month is the fiscal year's first: 12/99 with
  // 1 and 06/99 with 7, but not 06/99 with 1. The first case also carries the year over from 99 to
  // 00.
  for (const Case& c : {Case{"12/99", 1, "01/00", true}, Case{"06/99", 7, "07/99", true},
                        Case{"06/99", 1, "07/99", false}}) {
    SCOPED_TRACE(c.month + " with the fiscal year from month " + std::to_string(c.fiscalFirst));
    writeOffice(c.month);
    // The keys end at the last prompt, so that the screen stays as the run left it.
    const auto result = clear(c.fiscalFirst, "Y{ENTER}");
    EXPECT_TRUE(result.keysRanOut);
    EXPECT_EQ(result.row(8).substr(0, 54),
              "TOTALS FOR REPORTING MONTH " + c.month + " WILL BE CLEARED.     ");
    EXPECT_EQ(result.row(10).find("YEAR-TO-DATE TOTALS WILL ALSO BE CLEARED") != std::string::npos,
              c.yearEnd);
    EXPECT_EQ(result.row(18).substr(0, 41), "TASK COMPLETE - ENTER 'OK' TO CONTINUE...");

    std::string main = main_;
    put(main, 0, c.next);
    // The date at 24 changes in both kinds of run, the one at 32 at year end alone; otherwise it
    // keeps 12/31/98.
    put(main, 24, "07/02/99");
    if (c.yearEnd) put(main, 32, "07/02/99");
    // The third control record was blank before the run and must come out as a copy of the second,
    // which itself stays as it was.
    expectRecords("qklog.dta", contents("qklog.dta"), {main, reports_, reports_}, 70);
    const auto cleared = [&](const std::string& r) {
      return c.yearEnd ? clearedYear(clearedMonth(r)) : clearedMonth(r);
    };
    // A deleted record is cleared like the others.
    expectRecords("qkpymt.dta", contents("qkpymt.dta"),
                  {receipts_[0], cleared(receipts_[1]), cleared(receipts_[2])}, 123);
    const std::string zero(720, '\0');
    if (c.yearEnd) {
      // Timekeepers 1 and 2 of three, category 1 of two.
      EXPECT_EQ(contents("qkemplpr.dta"), zero + zero + fullProductivity());
      EXPECT_EQ(contents("qkcatpr.dta"), zero + fullProductivity());
      EXPECT_FALSE(std::filesystem::exists(path("qktprod.dta")));
      EXPECT_FALSE(std::filesystem::exists(path("qkcprod.dta")));
    } else {
      EXPECT_EQ(contents("qkemplpr.dta"),
                join({fullProductivity(), fullProductivity(), fullProductivity()}));
      EXPECT_TRUE(std::filesystem::exists(path("qktprod.dta")));
    }
  }
}

// The first run gets no keys and so stops at the warning, whose screen is checked below. The
// second answers it, in small letters, and ends. The files are compared after both.
TEST_F(Clearing, WithoutAReportingMonthItWarnsAndChangesNothing) {
  writeOffice("");
  const auto result = clear(1, "");
  EXPECT_TRUE(result.keysRanOut);
  EXPECT_TRUE(clear(1, "ok{ENTER}").ended);
  EXPECT_EQ(result.row(4).substr(0, 48), "WARNING:  The UPDATE STATEMENTS  program must be");
  EXPECT_EQ(result.row(5).substr(0, 49), "          run before productivity can be cleared.");
  EXPECT_EQ(result.row(7).substr(0, 40), "Enter 'OK' to return to the Main Menu...");
  EXPECT_EQ(contents("qklog.dta"), main_ + reports_ + blanks(70));
  EXPECT_EQ(contents("qkpymt.dta"), join(receipts_));
}

// June with a fiscal year from July would be a year end, so the N has to hold back the yearly
// clearing as well as the monthly one.
TEST_F(Clearing, AnNChangesNothing) {
  writeOffice("06/99");
  const auto result = clear(7, "N{ENTER}");
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(contents("qklog.dta"), main_ + reports_ + blanks(70));
  EXPECT_EQ(contents("qkpymt.dta"), join(receipts_));
  EXPECT_EQ(contents("qkcatpr.dta"), fullProductivity() + fullProductivity());
}

}  // namespace
}  // namespace reorgtest
