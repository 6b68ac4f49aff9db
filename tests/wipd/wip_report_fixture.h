// The office of the report tests (four clients of timekeepers 1 to 4 and a deleted one) and
// the parts of the reports expected on it, written out by hand column by column.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/support/wip_office.h"

namespace wiptest {

using Lines = std::vector<std::string>;

// Columns count from 1: at() starts a text at its column and right() ends it there, so "PAGE: 1"
// ends in column 80. The page number is fixed, which suits a first page alone; continued() builds
// the title of later pages itself.
inline const std::string kTitleLine = Line()
                                          .at(1, "DATE: 12/31/26")
                                          .at(21, "ORVELLAN DETAIL WORK-IN-PROCESS REPORT")
                                          .right(80, "PAGE: 1");
// Thirteen characters from column 34 leave 33 blanks before and 34 after, the middle of an
// 80-column line.
inline const std::string kFirmLine = Line().at(34, "SMITH & JONES");
// A form feed is no line of its own between pages: it stands at the front of the next page's title
// line, and alone only after the last page.
inline const std::string kFormFeed = "\f";
// The three rules end in columns 58, 69 and 79, where the hours, amounts and write-ups of the fee
// lines end too.
inline const std::string kFeeRule = Line().at(54, "-----").at(62, "--------").at(74, "------");

// Four entries, the first one blank. The letters H T B R stand in columns 26, 28, 30 and 32, right
// over P X C C, and are read downwards with them. The last line's start, two blanks and "----
// -------", is what wip_pages_test.cc looks for to find where a page's body begins.
inline Lines columnHeads() {
  return {"", Line().at(26, "H T B R").at(74, "WRITE"),
          Line()
              .at(3, "DATE   TIMEKPR CAT SRC P X C C TCODE REF #")
              .at(48, "RATE  HOURS     AMOUNT   UP/DOWN"),
          Line()
              .at(3, "----   ------- --- --- - - - - ----- -----")
              .at(48, "----  -----     ------   -------")};
}

// The two must be different vectors: inserting a vector's own range into itself is undefined.
inline void append(Lines& to, const Lines& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The office: four clients of timekeepers 1, 2, 3 and 4, and one deleted client.
class WipReportTest : public WipOffice {
 protected:
  // Amounts and rates are in cents and hours in hundredths: 150 hours at 12500 print as 1.50 and
  // 125.00. Fields left out take the defaults of the office's structs, and the expected lines
  // below rely on those as well, so a change here must be carried into them by hand.
  void SetUp() override {
    WipOffice::SetUp();
    Client acme{.number = 1001,
                .name = "ACME TOOL COMPANY",
                .search = "ACME",
                .name2 = "TOOLS DIVISION",
                .contact = "JANE DOE",
                .phone = "555-0101"};
    // One fee for each case of the section. The first is worth 1.50 x 125.00 = 187.50 but stands
    // at 200.00, a write-up of 12.50. The second comes out even under another timekeeper, the
    // third is non-billable by its bill code, and the negative fourth is a credit.
    acme.fees = {
        {.date = "011526",
         .hours = 150,
         .amount = 20000,
         .rate = 12500,
         .source = 'R',
         .lines = {"DRAFT LETTER TO OPPOSING COUNSEL"}},
        {.timekeeper = "002",
         .date = "020226",
         .tcode = "  2",
         .hours = 200,
         .amount = 20000,
         .rate = 10000},
        {.date = "021026", .billCode = '1', .hours = 50, .amount = 6250, .rate = 12500},
        {.date = "030126", .tcode = "  2", .amount = -5000, .lines = {"COURTESY DISCOUNT"}},
    };
    // An expense whose amount equals its base, an advance 5.00 above its base, and a payment (type
    // 1) that names statement 12 of the ledger below.
    acme.costs = {
        {.date = "012026", .amount = 1500, .base = 1500},
        {.date = "021526", .kind = 'A', .tcode = " 12", .amount = 7500, .base = 7000},
        {.date = "030526", .tcode = " 21", .type = '1', .amount = 30000, .statement = "  12"},
    };
    // The previous balance expected in acmeHeading() is the statement's full 500.00; the ledger
    // payment of 100.00 does not lower it. The statement's number must stay the one the unbilled
    // payment names, or the aging in acmeRecap() no longer holds.
    acme.ledger = {statement("110126", 12, 50000, 50000), payment("111526", 'R', 10000, 0)};
    // The only client with a budget, which adds a line to its recap.
    Client bright{.number = 1002,
                  .name = "BRIGHT HOLDINGS",
                  .search = "BRIGHT",
                  .primary = "002",
                  .budgetHours = 1000,
                  .budgetAmount = 500000};
    bright.fees = {{.timekeeper = "002",
                    .date = "011026",
                    .tcode = "  2",
                    .hours = 100,
                    .amount = 15000,
                    .rate = 15000}};
    // No fees or costs, only an open statement: a client with a balance but no unbilled work.
    Client carter{.number = 1003, .name = "CARTER ESTATE", .search = "CARTER", .primary = "003"};
    carter.ledger = {statement("120126", 7, 25000, 25000)};
    // Both the hold code and the deleted mark are set on the fee.
    Client gone{.number = 1004, .name = "DELTA DELETED", .search = "DELTA", .primary = "000"};
    gone.fees = {{.date = "010526",
                  .hours = 100,
                  .amount = 9000,
                  .rate = 9000,
                  .hold = 'D',
                  .deleted = 'Y'}};
    // The fee is given no lines and no code, so that the text of the default code has to be
    // printed.
    Client eagle{.number = 1005, .name = "EAGLE FARMS", .search = "EAGLE", .primary = "004"};
    eagle.fees = {
        {.timekeeper = "004", .date = "022026", .hours = 100, .amount = 8000, .rate = 8000}};
    // The order counts: wip_pages_test.cc takes Bright as clients_[1]. A test that changes
    // clients_ afterwards has to call writeOffice() again, as that one does, for the files to
    // follow.
    clients_ = {acme, bright, carter, gone, eagle};
    writeOffice();
  }

  // The page heading of a client's first page under timekeeper line tk.
  static Lines pageHeading(const std::string& tk, const std::string& dates = "") {
    // Four lines, or five with dates, which go between the firm and the timekeeper. There is no
    // form feed here; afterFormFeed() adds it where the page is not the first of the output.
    Lines lines = {kTitleLine, kFirmLine};
    if (!dates.empty()) lines.push_back(dates);
    append(lines, {tk, ""});
    return lines;
  }

  // The six heading lines of a client and the column heads.
  static Lines clientHeading(const std::string& first, const std::string& second,
                             const std::string& balance, const std::string& contact,
                             const std::string& primary, const std::string& category,
                             const std::string& secondary, const std::string& originating) {
    // Ten lines with the column heads. The rate code, the formats and the opening date are written
    // in, so this fits only clients that leave them at their defaults.
    Lines lines = {
        first,
        second,
        Line().at(10, "PREV BALANCE:").right(35, balance).at(46, "CONTACT: " + contact),
        Line().at(1, "PRIMARY EMPLOYEE:   " + primary).at(31, "CATEGORY: " + category),
        Line()
            .at(1, "SECONDARY EMPLOYEE: " + secondary)
            .at(31, "RATE-CODE: 0")
            .at(57, "FEE-FMT:N-N COST-FMT:N-N"),
        Line().at(1, "ORIGINATING EMPLOYEE: " + originating).at(57, "DATE OPENED: 01/05/20")};
    append(lines, columnHeads());
    return lines;
  }

  static Lines afterFormFeed(Lines lines) {
    // The lines are taken by value, so the caller's stay as they were. They must not be empty,
    // since front() needs a first line.
    lines.front() = kFormFeed + lines.front();
    return lines;
  }

  // The recap: FEES, EXPS, ADVS, TOT WIP; PREV BAL, PYMT/CR, BAL DUE, TOTAL; the six periods.
  static Lines recap(const std::array<std::string, 4>& wip, const std::array<std::string, 4>& due,
                     const std::array<std::string, 6>& aging) {
    // Nothing is added up here, so the caller's figures must agree: wip[3] is the sum of the three
    // before it, due[2] is due[0] plus due[1], and due[3] is due[2] plus wip[3]. The two blank
    // lines at the end are counted on by brightRecap().
    return {"",
            Line().at(26, "******** R E C A P ********"),
            "",
            Line()
                .at(1, "FEES:")
                .right(20, wip[0])
                .at(22, "EXPS:")
                .right(40, wip[1])
                .at(42, "ADVS:")
                .right(60, wip[2])
                .at(62, "TOT WIP:")
                .right(80, wip[3]),
            Line()
                .at(1, "PREV BAL:")
                .right(20, due[0])
                .at(22, "PYMT/CR:")
                .right(40, due[1])
                .at(42, "BAL DUE:")
                .right(60, due[2])
                .at(62, "TOTAL:")
                .right(80, due[3]),
            Line()
                .at(1, "0/31/61/91/121/151:")
                .right(30, aging[0])
                .right(40, aging[1])
                .right(50, aging[2])
                .right(60, aging[3])
                .right(70, aging[4])
                .right(80, aging[5]),
            "",
            ""};
  }

  // The subtotal and the section total of a client whose fees are one timekeeper's.
  static Lines oneTimekeeperTotals(const std::string& label, const std::string& hours,
                                   const std::string& amount) {
    // With a single timekeeper the subtotal and the section total are the same figures. There is
    // no line for write-ups or non-billable fees, so every fee of the client must be billable and
    // at its rate's value.
    return {
        kFeeRule, Line().at(1, "BILLABLE TOTAL: " + label).right(58, hours).right(69, amount), "",
        kFeeRule, Line().at(1, "TOTAL BILLABLE FEES").right(58, hours).right(69, amount),      ""};
  }

  static std::string brightBudget() {
    // The budget of 1000 hundredths of an hour and 500000 cents.
    return Line()
        .at(1, "BUDGET HOURS:")
        .right(24, "10.00")
        .at(30, "BUDGET AMOUNT:")
        .right(54, "5000.00");
  }

  static Lines brightHeading() {
    // The number is set right in the twelve columns after "CLIENT: ", with one more character
    // behind it; the heading pattern in wip_pages_test.cc reads it by that layout.
    return clientHeading("CLIENT:         1002M BRIGHT HOLDINGS",
                         Line().at(1, "BRIGHT").at(60, " PHONE:"), "0.00", "", "002 TB",
                         "  1 LITIGATION", "002 TB", "001 MEA");
  }

  static Lines brightFee() {
    // 1.00 hour at 150.00 is the amount itself, so the write-up column stays empty. The fee has no
    // lines of its own, and the text of code 2 is printed.
    return {Line()
                .at(1, "01/10/26")
                .at(10, "  2 TB")
                .at(18, "  1")
                .at(35, "  2")
                .at(40, "00001")
                .right(51, "150.00")
                .right(58, "1.00")
                .right(69, "150.00"),
            Line().at(3, "LEGAL RESEARCH")};
  }

  static Lines brightRecap() {
    // The periods age what has been billed: 150.00 of unbilled work leaves them all at 0.00.
    Lines r = recap({"150.00", "0.00", "0.00", "150.00"}, {"0.00", "0.00", "0.00", "150.00"},
                    {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"});
    // Puts the budget after the aging line and before the two closing blank lines.
    r.insert(r.end() - 2, brightBudget());
    return r;
  }

  static Lines brightReport() {
    // A report of Bright alone, hence page 1 and no form feed in front; expectReport() adds the
    // one at the end.
    Lines lines = pageHeading("PRIMARY EMPLOYEE: 2 BAKER, THOMAS");
    append(lines, brightHeading());
    append(lines, brightFee());
    append(lines, oneTimekeeperTotals("002 BAKER, THOMAS", "1.00", "150.00"));
    append(lines, brightRecap());
    return lines;
  }

  // Eagle's fee has no description of its own: its code's text and continuation line print.
  static Lines eagleReport() {
    Lines lines = pageHeading("PRIMARY EMPLOYEE: 4 DAVIS, PAUL");
    append(lines, clientHeading("CLIENT:         1005M EAGLE FARMS",
                                Line().at(1, "EAGLE").at(60, " PHONE:"), "0.00", "", "004 PD",
                                "  1 LITIGATION", "002 TB", "001 MEA"));
    // The reference number counts within the client, so this is 00001 although other clients' fees
    // are written before it.
    append(lines, {Line()
                       .at(1, "02/20/26")
                       .at(10, "  4 PD")
                       .at(18, "  1")
                       .at(35, "  1")
                       .at(40, "00001")
                       .right(51, "80.00")
                       .right(58, "1.00")
                       .right(69, "80.00"),
                   Line().at(3, "OFFICE CONFERENCE"), Line().at(3, "WITH CLIENT")});
    append(lines, oneTimekeeperTotals("004 DAVIS, PAUL", "1.00", "80.00"));
    // No budget line here, unlike Bright's recap, as Eagle has no budget.
    append(lines, recap({"80.00", "0.00", "0.00", "80.00"}, {"0.00", "0.00", "0.00", "80.00"},
                        {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    return lines;
  }

  // The whole report, line by line, ended by the form feed after the last page.
  static void expectReport(const Lines& got, Lines expected, bool formFeedAtEnd = true) {
    // Expected is a copy, so the caller's lines do not get the form feed.
    if (formFeedAtEnd) expected.push_back(kFormFeed);
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i) {
      EXPECT_EQ(i < got.size() ? got[i] : "<none>", i < expected.size() ? expected[i] : "<none>")
          << "line " << i + 1;
    }
  }

  // The lines of expected from where its first line stands in got.
  static void expectSection(const Lines& got, const Lines& expected) {
    // Finds the first match only, so the section must not be empty and should open with a line
    // found nowhere earlier in the report. A recap opens with a blank line and would be matched in
    // the page heading.
    const auto start = std::find(got.begin(), got.end(), expected.front());
    // Leaves this function only, before got is read past its end; the calling test goes on.
    ASSERT_NE(start, got.end()) << "not in the report: " << expected.front();
    const size_t from = static_cast<size_t>(start - got.begin());
    // Lines after the section are not looked at.
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(from + i < got.size() ? got[from + i] : "<none>", expected[i])
          << "line " << from + i + 1;
    }
  }

  static Lines acmeHeading() {
    return clientHeading("CLIENT:         1001M ACME TOOL COMPANY",
                         Line().at(1, "ACME     TOOLS DIVISION").at(60, " PHONE: 555-0101"),
                         "500.00", "JANE DOE", "001 MEA", "  1 LITIGATION", "002 TB", "001 MEA");
  }

  // Acme's fee section grouped by timekeeper, with its credit.
  static Lines acmeFees() {
    // The sort shows in the reference numbers, 1, 3, 2, 4: timekeeper 1's fees by date, then
    // timekeeper 2's, then the credit in a part of its own. Billable hours are 1.50 + 2.00 = 3.50
    // and amounts 200.00 + 200.00 = 400.00; the non-billable 62.50 is totalled apart.
    return {
        Line()
            .at(1, "01/15/26")
            .at(10, "  1 MEA")
            .at(18, "  1")
            .at(23, "R")
            .at(35, "  1")
            .at(40, "00001")
            .right(51, "125.00")
            .right(58, "1.50")
            .right(69, "200.00")
            .right(79, "12.50"),
        Line().at(3, "DRAFT LETTER TO OPPOSING COUNSEL"),
        Line()
            .at(1, "02/10/26")
            .at(10, "  1 MEA")
            .at(18, "  1")
            .at(30, "1")
            .at(35, "  1")
            .at(40, "00003")
            .right(51, "125.00")
            .right(58, "0.50")
            .right(69, "62.50"),
        Line().at(3, "OFFICE CONFERENCE"),
        Line().at(3, "WITH CLIENT"),
        kFeeRule,
        Line().at(1, "BILLABLE TOTAL: 001 ALLEN, MARGARET").right(58, "1.50").right(69, "200.00"),
        Line().at(20, "TOTAL FEE WRITE UP").right(79, "12.50"),
        Line()
            .at(1, "NON-BILLABLE TOTAL: 001 ALLEN, MARGARET")
            .right(58, "0.50")
            .right(69, "62.50"),
        "",
        Line()
            .at(1, "02/02/26")
            .at(10, "  2 TB")
            .at(18, "  1")
            .at(35, "  2")
            .at(40, "00002")
            .right(51, "100.00")
            .right(58, "2.00")
            .right(69, "200.00"),
        Line().at(3, "LEGAL RESEARCH"),
        kFeeRule,
        Line().at(1, "BILLABLE TOTAL: 002 BAKER, THOMAS").right(58, "2.00").right(69, "200.00"),
        "",
        kFeeRule,
        Line().at(1, "TOTAL BILLABLE FEES").right(58, "3.50").right(69, "400.00"),
        Line().at(20, "TOTAL FEE WRITE UP").right(79, "12.50"),
        Line().at(1, "TOTAL NON-BILLABLE FEES").right(58, "0.50").right(69, "62.50"),
        "",
        "FEE CREDITS",
        Line()
            .at(1, "03/01/26")
            .at(10, "  1 MEA")
            .at(18, "  1")
            .at(35, "  2")
            .at(40, "00004")
            .right(51, "0.00")
            .right(58, "0.00")
            .right(69, "-50.00"),  // no write-down: a credit's is in no total
        Line().at(3, "COURTESY DISCOUNT"),
        kFeeRule,
        Line().at(1, "TOTAL FEE CREDITS").right(58, "0.00").right(69, "-50.00"),
        "",
    };
  }

  static Lines acmeCosts() {
    // Reference numbers start again at 1, apart from the fees'. The advance's write-up is 75.00 -
    // 70.00 = 5.00. The list stops before the payments' total, which acmePaymentTotal() holds.
    return {
        Line().at(1, "01/20/26").at(35, " 11").at(40, "00001").right(69, "15.00"),
        Line().at(3, "PHOTOCOPIES"),
        Line().at(62, "--------"),
        Line().at(1, "TOTAL EXPENSES").right(69, "15.00"),
        "",
        Line().at(1, "02/15/26").at(35, " 12").at(40, "00002").right(69, "75.00").right(79, "5.00"),
        Line().at(3, "FILING FEES"),
        Line().at(62, "--------"),
        Line().at(1, "TOTAL ADVANCES").right(69, "75.00"),
        Line().at(20, "TOTAL ADVANCE WRITE UP").right(79, "5.00"),
        "",
        "PAYMENTS",
        Line()
            .at(1, "03/05/26")
            .at(35, " 21")
            .at(40, "00003")
            .at(46, "APPLY TO:   12")
            .right(69, "300.00"),
        Line().at(3, "PAYMENT - THANK YOU"),
    };
  }

  // The heading of a client's later page under timekeeper line tk.
  static Lines continued(const std::string& page, const std::string& tk,
                         const std::string& client) {
    // The form feed is joined to the title, and the client's six heading lines shrink to one
    // marked "(CONT.)", the mark by which wip_pages_test.cc knows a later page. There is no place
    // for a dates line.
    const std::string title = Line()
                                  .at(1, "DATE: 12/31/26")
                                  .at(21, "ORVELLAN DETAIL WORK-IN-PROCESS REPORT")
                                  .right(80, "PAGE: " + page);
    Lines lines = {kFormFeed + title, kFirmLine, tk, "", Line().at(1, client).at(69, "(CONT.)")};
    append(lines, columnHeads());
    return lines;
  }

  static Lines acmePaymentTotal() {
    // Apart from acmeCosts() because of the page's length: 14 heading lines, 26 of fees and 14 of
    // costs make 54, and these three would make 57, past the 56 that wip_pages_test.cc allows.
    return {Line().at(62, "--------"), Line().at(1, "TOTAL PAYMENTS").right(69, "300.00"), ""};
  }

  // FEES 400.00 + EXPS 15.00 + ADVS 75.00 = 490.00; PREV BAL 500.00; PYMT/CR: the fee credit
  // -50.00 less the payment 300.00 = -350.00; BAL DUE 150.00; TOTAL 640.00. The payment names
  // statement 12 (60 days old at 12/31/26): 500.00 - 300.00 = 200.00 in the second period.
  static Lines acmeRecap() {
    // The fee credit lowers BAL DUE but not the periods, so 200.00 is aged while 150.00 is due.
    return recap({"400.00", "15.00", "75.00", "490.00"}, {"500.00", "-350.00", "150.00", "640.00"},
                 {"0.00", "200.00", "0.00", "0.00", "0.00", "0.00"});
  }
};

}  // namespace wiptest
