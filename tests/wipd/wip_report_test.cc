// QXWIPD in the harness over a small office: each report to a file is compared line by line
// with the report written out here by hand, its totals, subtotals, recap and aging added up by
// hand from the office below.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/wipd/wip_report_fixture.h"

namespace wiptest {
namespace {

TEST_F(WipReportTest, AllClientsGroupedByPrimaryTimekeeper) {
  Lines expected = pageHeading("PRIMARY EMPLOYEE: 1 ALLEN, MARGARET");
  append(expected, acmeHeading());
  append(expected, acmeFees());
  append(expected, acmeCosts());
  // The payment total and its empty line do not fit the 56 lines of the first page.
  append(expected, continued("2", "PRIMARY EMPLOYEE: 1 ALLEN, MARGARET",
                             "CLIENT:         1001M ACME TOOL COMPANY"));
  append(expected, acmePaymentTotal());
  append(expected, acmeRecap());
  // Bright (timekeeper 2) was met while walking timekeeper 1 and waits for the pass of 2;
  // Carter (3) has no work, so timekeeper 3 is skipped; Eagle comes in the pass of 4.
  append(expected, afterFormFeed(brightReport()));
  append(expected, afterFormFeed(eagleReport()));
  expectReport(report({}), expected);
}

TEST_F(WipReportTest, ClientRangeTakesOneClientInItsTimekeepersPass) {
  // No page was printed for timekeeper 1, so no form feed comes before Bright's page.
  expectReport(report({.firstClient = "1002", .lastClient = "1002"}), brightReport());
}

TEST_F(WipReportTest, ClientsAddedAfterTheKeyRebuildAreReachedThroughTheChains) {
  // Bright lies between two key entries, Acme below the first one.
  clients_[0].keyed = false;
  clients_[1].keyed = false;
  writeOffice();
  expectReport(report({.firstClient = "1002", .lastClient = "1002"}), brightReport());
  Lines acme = report({.firstClient = "1001", .lastClient = "1001"});
  ASSERT_GT(acme.size(), 4u);
  EXPECT_EQ(acme[4], "CLIENT:         1001M ACME TOOL COMPANY");
}

TEST_F(WipReportTest, TimekeeperRangeOfOne) {
  expectReport(report({.firstTimekeeper = "4", .lastTimekeeper = "4"}), eagleReport());
}

TEST_F(WipReportTest, EndingNameIsPaddedWithZ) {
  // "BR" and six blanks end at "BRZZZZZZ": BRIGHT lies inside, CARTER after it.
  expectReport(report({.clientOrder = 'A', .firstName = "B", .lastName = "BR"}), brightReport());
}

TEST_F(WipReportTest, LaterTimekeeperFromTheOrderListAndUnmetTimekeeperSkipped) {
  // Walking timekeeper 3 meets Carter (3, a previous balance only) and Eagle (4), who waits for
  // the pass of 4; no client of 5 is met, so 5 prints nothing.
  Lines expected = pageHeading("PRIMARY EMPLOYEE: 3 COLE, LINDA");
  append(expected, clientHeading("CLIENT:         1003M CARTER ESTATE",
                                 Line().at(1, "CARTER").at(60, " PHONE:"), "250.00", "", "003 LC",
                                 "  1 LITIGATION", "002 TB", "001 MEA"));
  // Statement 7 is 30 days old: the first period.
  append(expected, recap({"0.00", "0.00", "0.00", "0.00"}, {"250.00", "0.00", "250.00", "250.00"},
                         {"250.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
  append(expected, afterFormFeed(eagleReport()));
  expectReport(report({.firstTimekeeper = "3", .lastTimekeeper = "5", .prevBalance = 'Y'}),
               expected);
}

TEST_F(WipReportTest, DateBoundsMoveFeesAndCostsOutsideToOtherWork) {
  // Inside 02/01/26 - 02/28/26: the fees of 02/02 and 02/10 and the advance of 02/15; the
  // payments are taken whatever their date. Outside: the billable fee of 01/15 (1.50 hours,
  // 200.00) and the credit of 03/01 (-50.00) make 1.50 hours and 150.00 of other fees, the
  // expense of 01/20 15.00 of other expenses.
  Lines expected = pageHeading("PRIMARY EMPLOYEE: 1 ALLEN, MARGARET",
                               Line().at(1, "FROM: 02/01/26").at(16, "THRU: 02/28/26"));
  append(expected, acmeHeading());
  const Lines fees = acmeFees();
  append(expected, {fees[2], fees[3], fees[4], fees[5], fees[8], fees[9]});  // timekeeper 1
  append(expected, Lines(fees.begin() + 10, fees.begin() + 15));             // timekeeper 2
  append(expected,
         {kFeeRule, Line().at(1, "TOTAL BILLABLE FEES").right(58, "2.00").right(69, "200.00"),
          fees[18], fees[19]});
  Lines costs = acmeCosts();
  costs.erase(costs.begin(), costs.begin() + 5);  // the expense lies outside
  append(expected, costs);
  append(expected, acmePaymentTotal());
  Lines r = recap({"200.00", "0.00", "75.00", "275.00"}, {"500.00", "-300.00", "200.00", "475.00"},
                  {"0.00", "200.00", "0.00", "0.00", "0.00", "0.00"});
  r.insert(r.end() - 2, Line()
                            .at(1, "OTHER WIP:")
                            .at(12, "HOURS:")
                            .right(28, "1.50")
                            .at(30, "FEES:")
                            .right(45, "150.00")
                            .at(47, "EXPS:")
                            .right(62, "15.00")
                            .at(64, "ADVS:")
                            .right(79, "0.00"));
  append(expected, r);
  expectReport(report({.beginDate = "020126",
                       .endDate = "022826",
                       .firstClient = "1001",
                       .lastClient = "1001"}),
               expected);
}

TEST_F(WipReportTest, CostsOnly) {
  Lines expected = pageHeading("PRIMARY EMPLOYEE: 1 ALLEN, MARGARET");
  append(expected, acmeHeading());
  append(expected, acmeCosts());
  append(expected, acmePaymentTotal());
  // No fee credits: PYMT/CR is the payment alone.
  append(expected,
         recap({"0.00", "15.00", "75.00", "90.00"}, {"500.00", "-300.00", "200.00", "290.00"},
               {"0.00", "200.00", "0.00", "0.00", "0.00", "0.00"}));
  expectReport(report({.feesCosts = 'C', .firstClient = "1001", .lastClient = "1001"}), expected);
}

TEST_F(WipReportTest, WorkingTimekeeperGroupsFeesByTheirOwnTimekeeper) {
  // Each pass walks every client and takes the fees of its timekeeper; costs and the recap are
  // not printed. The client heading shows the previous balance as in the other modes.
  const Lines fees = acmeFees();
  Lines expected = pageHeading("WORKING EMPLOYEE: 1 ALLEN, MARGARET");
  const Lines heading = acmeHeading();
  append(expected, heading);
  append(expected, Lines(fees.begin(), fees.begin() + 10));  // timekeeper 1's fees and subtotal
  append(expected,
         {kFeeRule, Line().at(1, "TOTAL BILLABLE FEES").right(58, "1.50").right(69, "200.00"),
          Line().at(20, "TOTAL FEE WRITE UP").right(79, "12.50"),
          Line().at(1, "TOTAL NON-BILLABLE FEES").right(58, "0.50").right(69, "62.50"), ""});
  append(expected, Lines(fees.end() - 6, fees.end()));  // the credit
  Lines second = pageHeading("WORKING EMPLOYEE: 2 BAKER, THOMAS");
  append(second, heading);
  append(second, Lines(fees.begin() + 10, fees.begin() + 15));
  append(second,
         {kFeeRule, Line().at(1, "TOTAL BILLABLE FEES").right(58, "2.00").right(69, "200.00"), ""});
  append(expected, afterFormFeed(second));
  expectReport(report({.kind = 'W',
                       .firstTimekeeper = "1",
                       .lastTimekeeper = "3",
                       .firstClient = "1001",
                       .lastClient = "1001"}),
               expected);
}

TEST_F(WipReportTest, DeletedClientsOnly) {
  // Only the deleted client, by record number, with its deleted fee; no timekeeper lines.
  Lines expected = pageHeading("DELETED CLIENT LISTING");
  append(expected, {"CLIENT:         1004M DELTA DELETED", Line().at(1, "DELTA").at(60, " PHONE:"),
                    Line().at(10, "PREV BALANCE:").right(35, "0.00").at(46, "CONTACT:"),
                    Line().at(31, "CATEGORY:   1 LITIGATION"),
                    Line().at(31, "RATE-CODE: 0").at(57, "FEE-FMT:N-N COST-FMT:N-N"),
                    Line().at(57, "DATE OPENED: 01/05/20")});
  append(expected, columnHeads());
  append(expected, {Line()
                        .at(1, "01/05/26")
                        .at(10, "  1 MEA")
                        .at(18, "  1")
                        .at(27, "D")
                        .at(35, "  1")
                        .at(40, "00001")
                        .right(51, "90.00")
                        .right(58, "1.00")
                        .right(69, "90.00"),
                    Line().at(3, "OFFICE CONFERENCE"), Line().at(3, "WITH CLIENT")});
  append(expected, oneTimekeeperTotals("001 ALLEN, MARGARET", "1.00", "90.00"));
  append(expected, recap({"90.00", "0.00", "0.00", "90.00"}, {"0.00", "0.00", "0.00", "90.00"},
                         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
  expectReport(report({.deletedOnly = 'Y'}), expected);
}

TEST_F(WipReportTest, WideLayout) {
  clients_[1].contact = "R. BRIGHT";
  clients_[1].phone = "555-0102";
  clients_[1].line3 = "12 HIGH STREET";
  clients_[1].line4 = "SPRINGFIELD";
  writeOffice();
  Lines expected = {Line()
                        .at(1, "DATE: 12/31/26")
                        .at(47, "ORVELLAN DETAIL WORK-IN-PROCESS REPORT")
                        .right(131, "PAGE: 1"),
                    Line().at(59, "SMITH & JONES"), "PRIMARY EMPLOYEE: 2 BAKER, THOMAS", "",
                    "CLIENT:         1002M BRIGHT HOLDINGS",
                    Line().at(1, "BRIGHT").at(82, "CONTACT: R. BRIGHT").at(117, "555-0102"),
                    Line()
                        .at(1, "PRIMARY EMPLOYEE:   002 TB")
                        .at(31, "CATEGORY:   1 LITIGATION")
                        .at(82, "PREV BALANCE:")
                        .right(107, "0.00"),
                    Line()
                        .at(1, "SECONDARY EMPLOYEE: 002 TB")
                        .at(31, "RATE-CODE: 0")
                        .at(57, "FEE-FMT:N-N COST-FMT:N-N")
                        .at(82, "12 HIGH STREET"),
                    Line()
                        .at(1, "ORIGINATING EMPLOYEE: 001 MEA")
                        .at(57, "DATE OPENED: 01/05/20")
                        .at(82, "SPRINGFIELD"),
                    "", Line().at(26, "H T B R").at(74, "WRITE"),
                    Line()
                        .at(3, "DATE   TIMEKPR CAT SRC P X C C TCODE REF #")
                        .at(48, "RATE  HOURS     AMOUNT   UP/DOWN")
                        .at(82, "DESCRIPTION"),
                    Line()
                        .at(3, "----   ------- --- --- - - - - ----- -----")
                        .at(48, "----  -----     ------   -------")
                        .at(82, "-----------"),
                    // The description stands beside the detail line.
                    Line()
                        .at(1, "01/10/26")
                        .at(10, "  2 TB")
                        .at(18, "  1")
                        .at(35, "  2")
                        .at(40, "00001")
                        .right(51, "150.00")
                        .right(58, "1.00")
                        .right(69, "150.00")
                        .at(82, "LEGAL RESEARCH")};
  append(expected, oneTimekeeperTotals("002 BAKER, THOMAS", "1.00", "150.00"));
  append(expected, brightRecap());
  expectReport(report({.wide = 'Y', .firstClient = "1002", .lastClient = "1002"}), expected);
}

}  // namespace
}  // namespace wiptest
