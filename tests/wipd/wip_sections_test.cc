// The detail sections and the recap on their own: fees in date order with each timekeeper's
// totals, statement-format subtotals, a client of more fees than one sort run holds, a report
// without headings, the billing history and codes, progress and billed work, and an aging label
// of four periods.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/office_bytes.h"
#include "tests/wipd/wip_report_fixture.h"

namespace wiptest {
namespace {

using WipSectionTest = WipReportTest;

// Answers that take Acme alone, by a range that begins and ends at its number. The other fields
// keep their defaults, and a caller changes its own copy before handing it to report().
Answers acmeOnly() {
  return {.firstClient = "1001", .lastClient = "1001"};
}

// The default order groups the fees by timekeeper; here timekeeper 2's fee of 02/02 comes between
// timekeeper 1's of 01/15 and 02/10. As the groups are broken up, the subtotals can't stand inside
// the list and follow the section's totals instead.
TEST_F(WipSectionTest, FeesInDateOrderAreFollowedByEachTimekeepersTotals) {
  const Lines fees = acmeFees();
  // The lines come from the grouped section: 0-1 and 2-4 are timekeeper 1's two fees with their
  // descriptions, 10-11 timekeeper 2's. The subtotal lines between them are left out.
  Lines expected = {fees[0], fees[1], fees[10], fees[11], fees[2], fees[3], fees[4]};
  // The section's figures are the sums of the timekeepers' own: 1.50 + 2.00 hours and 200.00 +
  // 200.00. Timekeeper 2 has neither a write up nor a non-billable fee, so those two lines are
  // missing from his block rather than printed as zero.
  append(
      expected,
      {kFeeRule, Line().at(1, "TOTAL BILLABLE FEES").right(58, "3.50").right(69, "400.00"),
       Line().at(20, "TOTAL FEE WRITE UP").right(79, "12.50"),
       Line().at(1, "TOTAL NON-BILLABLE FEES").right(58, "0.50").right(69, "62.50"), "",
       Line().at(1, "BILLABLE TOTAL: 001 ALLEN, MARGARET").right(58, "1.50").right(69, "200.00"),
       Line().at(20, "TOTAL FEE WRITE UP").right(79, "12.50"),
       Line().at(1, "NON-BILLABLE TOTAL: 001 ALLEN, MARGARET").right(58, "0.50").right(69, "62.50"),
       "", Line().at(1, "BILLABLE TOTAL: 002 BAKER, THOMAS").right(58, "2.00").right(69, "200.00"),
       ""});
  // The credit of 03/01 keeps its own section even in date order, and its -50.00 is not part of
  // the 400.00 above.
  append(expected, Lines(fees.end() - 6, fees.end()));
  Answers answers = acmeOnly();
  answers.feeOrder = '2';
  expectSection(report(answers), expected);
}

TEST_F(WipSectionTest, StatementFormatCodesSubtotalFeesByCodeAndExpensesByCode) {
  clients_[0].feeFormat = 'T';
  clients_[0].costFormat = 'S';
  // Amounts are in cents, so 2000 prints as 20.00. The new expense goes in directly after the
  // first, so the two expenses stay next to each other and this one is listed with reference
  // 00002.
  clients_[0].costs.insert(clients_[0].costs.begin() + 1,
                           {.date = "012526", .tcode = " 12", .amount = 2000, .base = 2000});
  // The program reads the office from its files, so a change to clients_ has to be written out
  // before the report is run.
  writeOffice();
  Lines fees = acmeFees();
  // Both of timekeeper 1's fees have code 1 and timekeeper 2's has code 2. The subtotals therefore
  // fall on the same lines with the same figures, and just their labels change from the timekeeper
  // to the code.
  fees[6] = Line().at(1, "BILLABLE TOTAL: TCODE 1").right(58, "1.50").right(69, "200.00");
  fees[8] = Line().at(1, "NON-BILLABLE TOTAL: TCODE 1").right(58, "0.50").right(69, "62.50");
  fees[13] = Line().at(1, "BILLABLE TOTAL: TCODE 2").right(58, "2.00").right(69, "200.00");
  Lines expected = fees;
  // Each expense code closes with its own rule and a subtotal named by the code's description,
  // even when it holds a single expense. The section total is 15.00 + 20.00 = 35.00.
  append(expected, {Line().at(1, "01/20/26").at(35, " 11").at(40, "00001").right(69, "15.00"),
                    Line().at(3, "PHOTOCOPIES"), Line().at(62, "--------"),
                    Line().at(3, "PHOTOCOPIES").right(69, "15.00"),
                    Line().at(1, "01/25/26").at(35, " 12").at(40, "00002").right(69, "20.00"),
                    Line().at(3, "FILING FEES"), Line().at(62, "--------"),
                    Line().at(3, "FILING FEES").right(69, "20.00"), Line().at(62, "--------"),
                    Line().at(1, "TOTAL EXPENSES").right(69, "35.00"), ""});
  Answers answers = acmeOnly();
  answers.subtotal = 'Y';
  expectSection(report(answers), expected);
}

TEST_F(WipSectionTest, MoreFeesThanOneSortRunArePrintedInKeyOrder) {
  // 181 fees stored latest first: two runs of the sort file, merged back into date order.
  Client& bright = clients_[1];
  bright.fees.clear();
  // Counting down stores the latest date first, so the order of the file is the reverse of the
  // order expected in the report and an unsorted listing would fail.
  for (int i = 180; i >= 0; --i) {
    char date[8];
    // Months of 28 days keep every date valid and rising with i: 0 gives 01/01/26, and 180 gives
    // month 1 + 6 and day 1 + 12, which is 07/13/26.
    std::snprintf(date, sizeof date, "%02d%02d26", 1 + i / 28, 1 + i % 28);
    // Hours and money are in hundredths: 0.01 hour at a rate of 100.00 makes 1.00. The 181 fees
    // therefore add up to 1.81 hours and 181.00.
    bright.fees.push_back({.timekeeper = "002",
                           .date = date,
                           .tcode = "  2",
                           .hours = 1,
                           .amount = 100,
                           .rate = 10000,
                           .lines = {"DAY " + std::to_string(i)}});
  }
  writeOffice();
  Lines expected;
  for (int i = 0; i <= 180; ++i) {
    char date[16], reference[8];
    std::snprintf(date, sizeof date, "%02d/%02d/26", 1 + i / 28, 1 + i % 28);
    // References follow the stored order, so they fall as the dates rise: day 180 was stored first
    // and has 00001, day 0 was stored last and has 00181.
    std::snprintf(reference, sizeof reference, "%05d", 181 - i);
    expected.push_back(Line()
                           .at(1, date)
                           .at(10, "  2 TB")
                           .at(18, "  1")
                           .at(35, "  2")
                           .at(40, reference)
                           .right(51, "100.00")
                           .right(58, "0.01")
                           .right(69, "1.00"));
    expected.push_back(Line().at(3, "DAY " + std::to_string(i)));
  }
  Lines got = report({.firstClient = "1002", .lastClient = "1002", .newPage = 'N'});
  // Drop the page headings of the later pages, which stand between the lines.
  Lines detail;
  // A fee line starts with its date, which puts a slash at index 2. The page heading has a letter
  // there and the aging label a digit, so neither is kept; the length test protects the index on
  // short lines.
  for (const std::string& line : got) {
    if (line.size() > 2 && (line[2] == '/' || line.rfind("  DAY ", 0) == 0)) {
      detail.push_back(line);
    }
  }
  // Comparing the whole list catches a fee lost or doubled where the runs are merged, as well as
  // one out of order.
  EXPECT_EQ(detail, expected);
  // The timekeeper's total and the section's total carry the same figures. They are built once at
  // their columns, and the text from column 40 on is then set behind each label.
  const std::string total = Line().right(58, "1.81").right(69, "181.00");
  expectSection(got,
                {"  DAY 180", kFeeRule,
                 Line().at(1, "BILLABLE TOTAL: 002 BAKER, THOMAS").at(40, total.substr(39)), ""});
  expectSection(got, {Line().at(1, "TOTAL BILLABLE FEES").at(40, total.substr(39))});
  // An empty listing would let the loop below pass without checking anything.
  EXPECT_FALSE(names().empty());
  for (const std::string& name : names()) EXPECT_NE(name, "qksort01.dta");
}

TEST_F(WipSectionTest, WithoutHeadingsTheReportIsOneListOfLines) {
  // No page heading, column heads, subtotals or section totals, and no form feed.
  const Lines heading = brightHeading();
  // The first six lines describe the client; the column heads after them are not printed in this
  // mode.
  Lines expected(heading.begin(), heading.begin() + 6);
  append(expected, brightFee());
  append(expected, brightRecap());
  expectReport(report({.headings = 'N', .firstClient = "1002", .lastClient = "1002"}), expected,
               false);
}

TEST_F(WipSectionTest, WithoutHeadingsCreditsFollowTheFeesWithoutTotals) {
  // No section has totals without headings: the expenses and advances follow one another.
  const Lines fees = acmeFees();
  const Lines costs = acmeCosts();
  // Just the detail lines are picked out of the full sections: the indexes passed over are rules,
  // totals and empty lines. "FEE CREDITS" is still printed, as the one line that separates the
  // credits from the fees.
  expectSection(report({.headings = 'N', .firstClient = "1001", .lastClient = "1001"}),
                {fees[0], fees[1], fees[2], fees[3], fees[4], fees[10], fees[11], "FEE CREDITS",
                 fees[21], fees[22], costs[0], costs[1], costs[5], costs[6], costs[11]});
}

TEST_F(WipSectionTest, BillingHistoryAndBillingCodes) {
  clients_[0].costFormat = 'S';
  // A write-off of 25.00 against fees. It shows in the WRT OFF row under FEES, while the aging
  // still has the 200.00 it has without the write-off.
  clients_[0].ledger.push_back(writeOff("113026", "F ", 2500));
  writeOffice();
  Answers answers = acmeOnly();
  answers.billingCodes = 'Y';
  answers.history = 'Y';
  // The single "S" stands under EF and comes from the cost format set above.
  const std::string codes = "N  N  N  N  N   N  0  N  0  1  0  N  N  N  N  N  N  N  N  N  S  N **";
  // The last statement, of 11/01/26, is 60 days old on 12/31/26, the last day of the second
  // period. Its 500.00 less the payment of 300.00 leaves the 200.00 there.
  expectSection(
      report(answers),
      {Line()
           .at(1, "0/31/61/91/121/151:")
           .right(30, "0.00")
           .right(40, "200.00")
           .right(50, "0.00")
           .right(60, "0.00")
           .right(70, "0.00")
           .right(80, "0.00"),
       "",
       Line()
           .at(1, "TOT BILLED")
           .at(16, "HOURS")
           .at(28, "FEES")
           .at(35, "EXPENSES")
           .at(46, "ADVANCES")
           .at(57, "FIN CHRG")
           .at(68, "PAYMENTS"),
       Line()
           .at(1, "BILLABLE:")
           .right(20, "0.00")
           .right(31, "500.00")
           .right(42, "0.00")
           .right(53, "0.00")
           .right(64, "0.00")
           .right(75, "100.00"),
       Line()
           .at(1, "WRT OFF:")
           .right(31, "25.00")
           .right(42, "0.00")
           .right(53, "0.00")
           .right(64, "0.00"),
       Line()
           .at(1, "NON-BILL:")
           .right(20, "0.00")
           .right(31, "0.00")
           .right(42, "0.00")
           .right(53, "0.00")
           .at(55, "LAST STMT DATE:")
           .at(71, "11/01/26"),
       "", Line().at(5, "PB CS AR PD FC  PI FT IF ET AM AT FD CM NB TI BT FF SF FP FR EF AF"),
       Line().at(5, codes), "", "", kFormFeed});
}

TEST_F(WipSectionTest, ProgressFeesAndBilledWork) {
  // Billed work: 300.00 of fees on a "P" statement, 100.00 of them still open, so 200.00 paid.
  Client& eagle = clients_[4];
  // Type '6' makes this a progress fee. Its 100.00 is listed among the fees but left out of the
  // billable total, which stays at 80.00, and appears in the recap under PROGRESS WIP.
  eagle.fees.push_back(
      {.timekeeper = "004", .date = "022526", .tcode = "  6", .type = '6', .amount = 10000});
  eagle.ledger = {statement("100126", 3, 10000, 30000, 'P')};
  writeOffice();
  Lines got = report({.firstClient = "1005", .lastClient = "1005"});
  expectSection(
      got, {Line()
                .at(1, "02/25/26")
                .at(10, "  4 PD")
                .at(18, "  1")
                .at(35, "  6")
                .at(40, "00002")
                .right(51, "0.00")
                .right(58, "0.00")
                .right(69, "100.00")
                .at(72, "PROGRESS"),
            Line().at(3, "PROGRESS BILLING"), kFeeRule,
            Line().at(1, "BILLABLE TOTAL: 004 DAVIS, PAUL").right(58, "1.00").right(69, "80.00")});
  // The statement is 91 days old: the fourth period.
  expectSection(got, {Line()
                          .at(1, "FEES:")
                          .right(20, "80.00")
                          .at(22, "EXPS:")
                          .right(40, "0.00")
                          .at(42, "ADVS:")
                          .right(60, "0.00")
                          .at(62, "TOT WIP:")
                          .right(80, "80.00"),
                      Line()
                          .at(1, "PREV BAL:")
                          .right(20, "100.00")
                          .at(22, "PYMT/CR:")
                          .right(40, "0.00")
                          .at(42, "BAL DUE:")
                          .right(60, "100.00")
                          .at(62, "TOTAL:")
                          .right(80, "180.00"),
                      Line()
                          .at(1, "0/31/61/91/121/151:")
                          .right(30, "0.00")
                          .right(40, "0.00")
                          .right(50, "0.00")
                          .right(60, "100.00")
                          .right(70, "0.00")
                          .right(80, "0.00"),
                      Line()
                          .at(1, "PROGRESS WIP:")
                          .right(23, "100.00")
                          .at(25, "BILLED WIP:")
                          .right(45, "300.00")
                          .at(47, "BILLED WIP PAID:")
                          .right(73, "200.00")});
}

// Carter has no work in the standard office and would be skipped; these two fees are what brings
// the client into the report.
TEST_F(WipSectionTest, ANegativeProgressFeeIsNoCredit) {
  // A progress fee of 500.00 and one of -200.00: both stay with the fees and make the progress
  // fees 300.00; no "FEE CREDITS" heads a section whose totals could not hold them.
  clients_[2].fees = {{.date = "110126", .type = '6', .amount = 50000},
                      {.date = "120126", .type = '6', .amount = -20000}};
  writeOffice();
  const Lines got = report({.firstClient = "1003", .lastClient = "1003"});
  EXPECT_EQ(std::count(got.begin(), got.end(), "FEE CREDITS"), 0);
  for (const std::string& line : got) EXPECT_EQ(line.find("TOTAL FEE CREDITS"), std::string::npos);
  // 500.00 - 200.00: the negative fee lowers the progress figure instead of going to the credits.
  expectSection(got, {Line().at(1, "PROGRESS WIP:").right(23, "300.00")});
}

TEST_F(WipSectionTest, AHeldPaymentIsListedButInNoBalance) {
  // The balance applies payments of status "P" and "U" only: Acme's payment of 300.00 held is
  // listed and totalled apart, and the recap and the aging keep the 500.00 it does not apply.
  clients_[0].costs[2].hold = 'H';
  writeOffice();
  const Lines got = report(acmeOnly());
  expectSection(got, {Line().at(1, "TOTAL PAYMENTS").right(69, "0.00"),
                      Line().at(1, "TOTAL HELD PAYMENTS").right(69, "300.00"), ""});
  // With the payment held, PYMT/CR is the fee credit of -50.00 alone: 500.00 - 50.00 = 450.00, and
  // with 490.00 of work 940.00. The aging shows 500.00 and not 450.00, because a fee credit does
  // not reduce it.
  const Lines held =
      recap({"400.00", "15.00", "75.00", "490.00"}, {"500.00", "-50.00", "450.00", "940.00"},
            {"0.00", "500.00", "0.00", "0.00", "0.00", "0.00"});
  expectSection(got, Lines(held.begin() + 1, held.end()));
}

TEST_F(WipSectionTest, AgingLabelOfFourPeriodsPrintsFiveAmounts) {
  // Periods of 30, 60, 90 and 120 days and none after: ages beyond 120 days are the fifth.
  agingLimits_ = "0,30,60,90,120,0";
  // Dated 06/01/26, this statement is 213 days old on 12/31/26, so its 40.00 falls in the fifth
  // amount. Carter's earlier 250.00, 30 days old, stays in the first.
  clients_[2].ledger.push_back(statement("060126", 5, 4000, 4000));
  writeOffice();
  // Carter has a previous balance but no work, so the client is printed only with prevBalance 'Y'.
  // The label is four characters shorter than the one of six periods, and the amounts move left
  // with it: the first ends at column 26 instead of 30.
  expectSection(report({.firstClient = "1003", .lastClient = "1003", .prevBalance = 'Y'}),
                {Line()
                     .at(1, "0/31/61/91/121:")
                     .right(26, "250.00")
                     .right(36, "0.00")
                     .right(46, "0.00")
                     .right(56, "0.00")
                     .right(66, "40.00"),
                 "", "", kFormFeed});
}

TEST_F(WipSectionTest, WvAmountsWithTheirHeadingLabels) {
  // The wv product keeps 123.45 for Acme; its label is the first format name of qxheader.dta,
  // which is looked for in the current directory.
  std::string headings;
  // Each heading record is 60 characters of text and a two-character number. The report shows
  // "TRUST:", the first five letters of the text, in line with the 5 stored behind it.
  for (int r = 1; r <= 53; ++r) {
    headings += officebytes::leftText(r == 44 ? "TRUST ACCOUNT" : "", 60) + (r == 44 ? " 5" : " 0");
  }
  createFile("qxheader.dta", headings);
  // Two records of 256 bytes: the first holds a 1, the second pairs client number 1001 with record
  // 1 of the master file.
  createFile("wvmstr.key",
             officebytes::leftText(officebytes::rightNumber(1, 8), 256) +
                 officebytes::leftText(officebytes::mbf8(1001) + officebytes::mbf8(1), 256));
  // One master record, blank except for the client number at its start and the amount at offset
  // 162, held in cents: 12345 prints as 123.45.
  std::string master(231, ' ');
  officebytes::put(master, 0, officebytes::mbf8(1001));
  officebytes::put(master, 162, officebytes::mbf8(12345));
  createFile("wvmstr.dta", master);
  const std::filesystem::path before = std::filesystem::current_path();
  // The current directory belongs to the whole process, so it is changed just for the run and put
  // back before the lines are compared; otherwise later tests would start in this test's
  // directory.
  std::filesystem::current_path(dir_);
  wvInterface_ = "Y";
  const Lines got = report({.firstClient = "1001", .lastClient = "1001"});
  std::filesystem::current_path(before);
  // The amount gets a line of its own below the aging, whose figures stay as they are without the
  // wv files.
  expectSection(got, {Line()
                          .at(1, "0/31/61/91/121/151:")
                          .right(30, "0.00")
                          .right(40, "200.00")
                          .right(50, "0.00")
                          .right(60, "0.00")
                          .right(70, "0.00")
                          .right(80, "0.00"),
                      Line().at(1, "TRUST:").right(20, "123.45"), "", "", kFormFeed});
}

}  // namespace
}  // namespace wiptest
