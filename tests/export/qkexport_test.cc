// qkexport over an office written byte by byte: every export read back by the test's own CSV
// reader, its rows and figures checked against the office, the work-in-process rows against the
// report's totals and the aging rows against qkbal; the command line, and damage that ends the
// run with nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "core/console/handover_file.h"
#include "tests/export/export_run.h"
#include "tests/support/ledger_office.h"
#include "tests/support/office_bytes.h"
#include "tests/support/wip_office.h"

namespace exporttest {
namespace {

using wiptest::Cost;
using wiptest::Fee;

// Office of two clients that the wip, aging and clients tests share. SetUp picks amounts so that
// each way a fee or cost can count turns up in a known place; the tests below index rows by
// position, so adding, removing or reordering an entry here shifts their expected counts and
// indexes.
class ExportOffice : public wiptest::WipOffice {
 protected:
  void SetUp() override {
    WipOffice::SetUp();
    wiptest::Client smith{.number = 1001,
                          .name = "SMITH, \"BIG\" & SONS",
                          .search = "SMITH",
                          .contact = "M\x81LLER",  // code page 437: u with diaeresis
                          .phone = "555-0101",
                          .line3 = "12 HIGH STREET",
                          .line4 = "SPRINGFIELD, IL",
                          .budgetHours = 4000,
                          .budgetAmount = 500000};
    // Money and hours are whole hundredths. The first fee is 1.50 hours at 200.00, or 300.00,
    // entered as 310.00, which makes a write-up of 10.00. The others give, in order, a
    // non-billable fee, a credit, a progress fee, two that must be left out (hold D and bill code
    // 5) and a billable one dated in January.
    smith.fees = {
        {.date = "061526",
         .hours = 150,
         .amount = 31000,
         .rate = 20000,
         .lines = {"FIRST LINE, WITH A COMMA", "SECOND \"QUOTED\""}},
        {.date = "061626", .billCode = '1', .hours = 50, .amount = 10000, .rate = 20000},
        {.date = "061726", .hours = -25, .amount = -5000, .rate = 20000},
        {.date = "061826", .tcode = "  6", .type = '6', .amount = 20000},
        {.date = "060126", .hours = 100, .amount = 20000, .rate = 20000, .hold = 'D'},
        {.date = "060226", .billCode = '5', .hours = 100, .amount = 20000, .rate = 20000},
        {.timekeeper = "002", .date = "010126", .hours = 200, .amount = 40000, .rate = 20000},
    };
    // The second cost is charged at 10.00 on a base of 12.00 and so carries a write-down of 2.00.
    // The third becomes an advance through its kind A, and the fourth is the client's one payment
    // among the work-in-process rows.
    smith.costs = {
        {.date = "061526", .amount = 1500, .base = 1500, .lines = {"COPIES \xE1 10"}},
        {.date = "061926", .amount = 1000, .base = 1200},
        {.date = "062026",
         .kind = 'A',
         .billCode = '2',
         .tcode = " 12",
         .amount = 5000,
         .base = 5000},
        {.date = "062126", .tcode = " 21", .type = '1', .amount = 25000, .base = 25000},
        {.date = "062226", .amount = 900, .base = 900, .hold = 'D', .deleted = 'Y'},
    };
    // These entries are billed history: the payment of 200.00 here gives no wip row, unlike the
    // 250.00 entered among the costs.
    smith.ledger = {wiptest::statement("053126", 1, 120000, 120000),
                    wiptest::payment("061026", 'R', 20000, 0)};
    // The only fee is dated in July, after everything of the first client, so a date range ending
    // in June leaves this client out of the export.
    wiptest::Client bright{
        .number = 1002, .name = "BRIGHT LIGHTING", .search = "BRIGHT", .primary = "002"};
    bright.fees = {
        {.timekeeper = "002", .date = "070126", .hours = 100, .amount = 15000, .rate = 15000}};
    bright.ledger = {wiptest::statement("013126", 1, 30000, 30000)};
    clients_ = {smith, bright};
    writeOffice();
    // The handover file is a snapshot of values() at this moment. A test that changes a setting
    // afterwards has to write it again before it runs the program.
    console::writeHandoverFile(path("handover.txt"), console::handoverFileText(values()));
  }

  // Every run through here gets --handover appended, so args must not name the office in another
  // way unless a refusal is wanted. It also means that an option left without its value at the end
  // of args is followed by --handover and not by the end of the line.
  testsupport::ShellOutcome run(const std::string& args) const {
    return qkexport(args + " --handover " + path("handover.txt"), dir_);
  }
  // Takes the CSV from standard output, so args must not hold --out. The status is checked with
  // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value; after a
  // failed run the caller still gets whatever was parsed.
  CsvTable exportOf(const std::string& args) const {
    const testsupport::ShellOutcome out = run(args + " --quiet");
    EXPECT_EQ(out.status, 0) << out.err;
    return exported(out.out);
  }
};

// Adds in whole hundredths, so comparisons with the report are exact. The 0LL start value sets the
// type std::accumulate adds in; a plain 0 would narrow each partial sum to int. No rows give 0.
long long sum(const std::vector<Row>& rows, const std::string& column) {
  return std::accumulate(rows.begin(), rows.end(), 0LL,
                         [&](long long s, const Row& r) { return s + hundredths(r.at(column)); });
}

TEST_F(ExportOffice, WipRowsAreTheReportsFeesAndCostsWithItsTotals) {
  const testsupport::ShellOutcome out = run("wip --out " + path("wip.csv"));
  ASSERT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "");
  // Nine rows of client 1001 and one of client 1002. With --out the summary goes to the error
  // stream and standard output stays empty.
  EXPECT_EQ(out.err, "qkexport: wip: 10 rows from 2 clients to " + path("wip.csv") + "\n");
  const CsvTable wip = exported(contents("wip.csv"));
  // Cells are looked up by column name everywhere else, so this comparison is what holds the order
  // of the columns.
  EXPECT_EQ(wip.header, (std::vector<std::string>{"client",
                                                  "client_name",
                                                  "section",
                                                  "counts_as",
                                                  "date",
                                                  "timekeeper",
                                                  "timekeeper_initials",
                                                  "tcode",
                                                  "tcode_text",
                                                  "trans_type",
                                                  "hours",
                                                  "rate",
                                                  "amount",
                                                  "write_up_down",
                                                  "bill_code",
                                                  "hold_status",
                                                  "tax_code",
                                                  "statement",
                                                  "record",
                                                  "description"}));
  ASSERT_EQ(wip.rows.size(), 10u);
  // The first fee, every column; its name and description need quotes and doubled quotes.
  EXPECT_EQ(wip.rows[0], (Row{{"client", "1001"},
                              {"client_name", "SMITH, \"BIG\" & SONS"},
                              {"section", "fee"},
                              {"counts_as", "billable"},
                              {"date", "2026-06-15"},
                              {"timekeeper", "1"},
                              {"timekeeper_initials", "MEA"},
                              {"tcode", "1"},
                              {"tcode_text", "OFFICE CONFERENCE"},
                              {"trans_type", "0"},
                              {"hours", "1.50"},
                              {"rate", "200.00"},
                              {"amount", "310.00"},
                              {"write_up_down", "10.00"},
                              {"bill_code", "0"},
                              {"hold_status", "P"},
                              {"tax_code", "0"},
                              {"statement", ""},
                              {"record", "1"},
                              {"description", "FIRST LINE, WITH A COMMA SECOND \"QUOTED\""}}));
  // Looks at the raw bytes, because the reader has already undone the quoting in the rows compared
  // above.
  EXPECT_NE(contents("wip.csv").find("\"SMITH, \"\"BIG\"\" & SONS\""), std::string::npos);
  // Done and bill code 5 fees, and the deleted cost, are not work in process.
  std::vector<std::string> kinds;
  // Rows come out in the order of entry, not by date: the January fee is fifth, after the June
  // ones, and the costs follow the fees.
  for (const Row& r : wip.where("client", "1001"))
    kinds.push_back(r.at("section") + ":" + r.at("counts_as"));
  EXPECT_EQ(kinds, (std::vector<std::string>{"fee:billable", "fee:non_billable", "fee:credit",
                                             "fee:progress", "fee:billable", "expense:billable",
                                             "expense:billable", "advance:non_billable",
                                             "payment:payment"}));
  // Index 5 is the first row after the five fees, the photocopies; index 6 is the cost with the
  // write-down.
  const Row copies = wip.where("client", "1001")[5];
  EXPECT_EQ(copies.at("description"), "COPIES \xC3\x9F 10");  // code 225 is the sharp s
  EXPECT_EQ(copies.at("timekeeper"), "");
  EXPECT_EQ(wip.where("client", "1001")[6].at("write_up_down"), "-2.00");

  // Summed by what they count as, the rows give the report's totals, and so does --totals.
  const ReportFigures report = reportFigures(this->report({}));
  const std::vector<Row> smith = wip.where("client", "1001");
  // Picks the first client's rows of one section and one way of counting. A pair that matches
  // nothing gives an empty list, which sums to 0.
  auto rowsOf = [&](const std::string& section, const std::string& countsAs) {
    std::vector<Row> out;
    for (const Row& r : smith) {
      if (r.at("section") == section && r.at("counts_as") == countsAs) out.push_back(r);
    }
    return out;
  };
  const auto& smithReport = report.at("1001");
  // Fee totals in the report carry two figures, hours and then amount; the expense and payment
  // totals below carry the amount alone.
  EXPECT_EQ(smithReport.at("TOTAL BILLABLE FEES"),
            (std::vector<long long>{sum(rowsOf("fee", "billable"), "hours"),
                                    sum(rowsOf("fee", "billable"), "amount")}));
  // The literal figures guard against export and report being wrong in the same way: 1.50 + 2.00
  // hours is 350 hundredths, and 310.00 + 400.00 is 71000.
  EXPECT_EQ(smithReport.at("TOTAL BILLABLE FEES"), (std::vector<long long>{350, 71000}));
  EXPECT_EQ(smithReport.at("TOTAL FEE CREDITS"), (std::vector<long long>{-25, -5000}));
  EXPECT_EQ(smithReport.at("TOTAL EXPENSES"),
            std::vector<long long>{sum(rowsOf("expense", "billable"), "amount")});
  EXPECT_EQ(smithReport.at("TOTAL PAYMENTS"),
            std::vector<long long>{sum(rowsOf("payment", "payment"), "amount")});
  const CsvTable totals = exportOf("wip --totals");
  ASSERT_EQ(totals.rows.size(), 2u);
  EXPECT_EQ(totals.rows[0].at("progress_fees"), "200.00");
  // Only the first fee differs from hours times rate. The progress fee of 200.00 must add nothing
  // here, or this would read 210.00.
  EXPECT_EQ(totals.rows[0].at("fee_write_up"), "10.00");
  EXPECT_EQ(totals.rows[0].at("expense_write_down"), "-2.00");
  expectTotalsAgree(totals, report);
}

TEST_F(ExportOffice, ClientAndDatesSelectTheRows) {
  struct Case {
    std::string args;
    std::vector<std::string> dates;
  };
  // Both ends of a range are included, as the single day 061926 shows, and a date may be given as
  // YYYY-MM-DD or MMDDYY. The range of four days crosses a fee, an expense, an advance and a
  // payment, so the filter is seen on each. A client not on file is no error: the run succeeds
  // with no rows.
  const std::vector<Case> cases = {
      {"--client 1002", {"2026-07-01"}},
      {"--from 2026-06-18 --to 2026-06-21",
       {"2026-06-18", "2026-06-19", "2026-06-20", "2026-06-21"}},
      {"--from 061926 --to 061926", {"2026-06-19"}},
      {"--client 1001 --to 2026-01-01", {"2026-01-01"}},
      {"--client 1003", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::vector<std::string> dates;
    for (const Row& r : exportOf("wip " + c.args).rows) dates.push_back(r.at("date"));
    EXPECT_EQ(dates, c.dates);
  }
}

TEST_F(ExportOffice, AgingRowsEqualTheBalanceCalculator) {
  // Limits of 0, 30 and 60 days make the labels 31-60 and OVER 60, and the zeros after them leave
  // period 4 unused, labelled "-". The handover file from SetUp still has the earlier limits,
  // hence the second write.
  agingLimits_ = "0,30,60,0,0,0";
  console::writeHandoverFile(path("handover.txt"), console::handoverFileText(values()));
  const CsvTable aging = exportOf("aging --to 2026-12-31");
  ASSERT_EQ(aging.rows.size(), 2u);
  EXPECT_EQ(aging.rows[1].at("client_name"), "BRIGHT LIGHTING");
  EXPECT_EQ(aging.rows[1].at("aged_at"), "2026-12-31");
  // The statement of 300.00 is dated January 31, 334 days before the aging date, so all of it
  // falls in OVER 60. The unbilled July fee of 150.00 is not part of the balance.
  EXPECT_EQ(aging.rows[1].at("bal_due"), "300.00");
  EXPECT_EQ(aging.rows[1].at("period_2_label"), "31-60");
  EXPECT_EQ(aging.rows[1].at("period_2"), "0.00");
  EXPECT_EQ(aging.rows[1].at("period_3_label"), "OVER 60");
  EXPECT_EQ(aging.rows[1].at("period_3"), "300.00");
  EXPECT_EQ(aging.rows[1].at("period_4_label"), "-");
  // qkbal gets the same day as --to above, in MMDDYY form; with different days the two could put a
  // balance in different periods.
  expectAgingEqualsQkbal(aging, path("handover.txt"), "123126", dir_);
}

TEST_F(ExportOffice, ClientsCarryAddressesTimekeepersAndBudgetsInUtf8) {
  const CsvTable clients = exportOf("clients");
  ASSERT_EQ(clients.rows.size(), 2u);
  const Row& smith = clients.rows[0];
  EXPECT_EQ(smith.at("client_name"), "SMITH, \"BIG\" & SONS");
  // Byte 0x81 of code page 437 becomes the two UTF-8 bytes C3 BC.
  EXPECT_EQ(smith.at("contact"), "M\xC3\xBCLLER");
  EXPECT_EQ(smith.at("address_4"), "SPRINGFIELD, IL");
  EXPECT_EQ(smith.at("opened"), "2020-01-05");
  EXPECT_EQ(smith.at("primary_timekeeper"), "1");
  EXPECT_EQ(smith.at("primary_initials"), "MEA");
  EXPECT_EQ(smith.at("secondary_timekeeper"), "2");
  EXPECT_EQ(smith.at("billing_frequency"), "M");
  // Budgets are stored in hundredths as well: 4000 is 40.00 hours and 500000 is 5000.00.
  EXPECT_EQ(smith.at("hours_budget"), "40.00");
  EXPECT_EQ(smith.at("amount_budget"), "5000.00");
  EXPECT_EQ(smith.at("rate_table"), "");
  EXPECT_EQ(clients.rows[1].at("primary_initials"), "TB");
}

TEST_F(ExportOffice, BadCommandLinesAreRefused) {
  // Since run() adds --handover, the --data case names the office twice over. The last two cases
  // aim the output at the office's own files, and one spells the name in capitals while the file
  // on disk is in small letters, so the refusal can't depend on case.
  for (const std::string& args : std::vector<std::string>{
           "", "ledger", "wip aging", "wip --data " + dir_, "journal --client 1001",
           "aging --totals", "wip --from 2026-13-01", "wip --from 2026-06-30 --to 2026-06-01",
           "wip --to 1969-12-31", "wip --client x", "wip --bogus", "wip --out",
           "clients --out " + dir_ + "QKCLIENT.DTA", "clients --out " + dir_ + "qkfee.dta"}) {
    SCOPED_TRACE(args);
    const testsupport::ShellOutcome out = run(args);
    EXPECT_EQ(out.status, 64) << out.err;
    EXPECT_EQ(out.out, "");
  }
  // Two client records of 710 bytes each: the refused --out runs have not truncated or replaced
  // the file.
  EXPECT_EQ(contents("qkclient.dta").size(), 2 * 710u);  // the office as it was
}

TEST_F(ExportOffice, DamageEndsWithExitOneNamingTheFileAndLeavesTheOutputAsItWas) {
  createFile("old.csv", "the last export\r\n");
  // The first fee's link points past the end of the fee file.
  std::string fees = contents("qkfee.dta");
  // The office holds eight fees in all, so a link to record 99 can't be followed.
  officebytes::put(fees, 52, officebytes::mbf8(99));
  createFile("qkfee.dta", fees);
  // Both must exist before names() is taken, or the run itself would add them and the two listings
  // would differ.
  createFile("out", "");  // the outputs the run's shell catches
  createFile("err", "");
  const std::vector<std::string> before = names();
  const testsupport::ShellOutcome out = run("wip --out " + path("old.csv"));
  EXPECT_EQ(out.status, 1) << out.err;
  EXPECT_NE(out.err.find(path("qkfee.dta")), std::string::npos) << out.err;
  EXPECT_EQ(contents("old.csv"), "the last export\r\n");
  EXPECT_EQ(names(), before);  // no temporary file left, nothing new in the office
  // Here the command line is sound and the office is absent, so the status is 1 and not the 64 of
  // a refused command line.
  const testsupport::ShellOutcome missing =
      qkexport("clients --data " + path("nothing") + " --out " + path("new.csv"), dir_);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(path("nothing") + "/qkclient.dta"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(path("new.csv")));
}

class JournalExport : public gltest::LedgerOffice {};

TEST_F(JournalExport, LinesWithTheirJournalsAccountsAndSides) {
  using officebytes::leftText;
  using officebytes::mbf4;
  using officebytes::mbf8;
  // Builds one journal line of 85 bytes: account 8, journal 2, date 6, reference 12, check number
  // 4, text 40, side 1, amount 8, then two fields of 2. Fields have no separators, so journal and
  // date must be passed at full width. The amount is positive on both sides, and the side letter
  // decides between debit and credit.
  auto line = [](double account, const std::string& journal, const std::string& date,
                 const std::string& reference, double check, const std::string& text, char side,
                 double cents) {
    return mbf8(account) + journal + date + leftText(reference, 12) + mbf4(check) +
           leftText(text, 40) + side + mbf8(cents) + " 1" + "BN";
  };
  // Two balanced pairs, 15.00 and 250.00. The last line names an account and a journal that the
  // ledger doesn't know.
  const std::string lines =
      line(gltest::kReceivable, " 2", "061526", "1001", 0, "PHOTOCOPIES, FOR BRIEF", 'D', 1500) +
      line(gltest::kReimbursed, " 2", "061526", "1001", 0, "PHOTOCOPIES, FOR BRIEF", 'C', 1500) +
      line(gltest::kCash, " 1", "070126", "1001", 4711, "PAYMENT \"THANK YOU\"", 'D', 25000) +
      line(7777, " 9", "070126", "1001", 4711, "NO SUCH ACCOUNT", 'C', 25000);
  createFile("gl/zjtrans.dta", lines);
  // The key file opens with the number of lines, right-aligned in eight characters; it has to
  // match the four lines just written.
  createFile("gl/zjtrans.key", officebytes::rightNumber(4, 8) + std::string(120, 'k'));
  console::writeHandoverFile(path("handover.txt"), console::handoverFileText(ledgerValues(false)));
  const std::string handover = " --handover " + path("handover.txt");
  const testsupport::ShellOutcome out = qkexport("journal --quiet" + handover, dir_);
  ASSERT_EQ(out.status, 0) << out.err;
  const CsvTable journal = exported(out.out);
  ASSERT_EQ(journal.rows.size(), 4u);
  // A check number of 0 is exported as an empty cell, and so is the side that a line doesn't use.
  // The source is the B near the end of the stored line.
  EXPECT_EQ(journal.rows[0], (Row{{"journal", "2"},
                                  {"journal_name", "BILLING"},
                                  {"reference", "1001"},
                                  {"date", "2026-06-15"},
                                  {"account", "1200"},
                                  {"account_title", "COSTS RECEIVABLE"},
                                  {"debit", "15.00"},
                                  {"credit", ""},
                                  {"description", "PHOTOCOPIES, FOR BRIEF"},
                                  {"check_number", ""},
                                  {"source", "B"}}));
  EXPECT_EQ(journal.rows[1].at("credit"), "15.00");
  EXPECT_EQ(journal.rows[1].at("debit"), "");
  EXPECT_EQ(journal.rows[2].at("journal_name"), "CASH RECEIPTS");
  EXPECT_EQ(journal.rows[2].at("check_number"), "4711");
  EXPECT_EQ(journal.rows[2].at("description"), "PAYMENT \"THANK YOU\"");
  // An unknown account or journal leaves its name empty and does not stop the export.
  EXPECT_EQ(journal.rows[3].at("account_title"), "");
  EXPECT_EQ(journal.rows[3].at("journal_name"), "");
  const CsvTable july =
      exported(qkexport("journal --quiet --from 2026-07-01" + handover, dir_).out);
  // The two lines dated July 1 itself, as --from includes its own day.
  EXPECT_EQ(july.rows.size(), 2u);
  // A count above the lines on file is damage, named.
  createFile("gl/zjtrans.key", officebytes::rightNumber(5, 8) + std::string(120, 'k'));
  const testsupport::ShellOutcome damaged = qkexport("journal" + handover, dir_);
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("zjtrans"), std::string::npos) << damaged.err;
  // The four lines that can be read must not be written either: a damaged journal gives no partial
  // output.
  EXPECT_EQ(damaged.out, "");
  // The fixture checks the ledger at the end: these lines posted nothing, so the journal goes.
  createFile("gl/zjtrans.dta", "");
  // The count goes back to 0 together with the lines; left at 5 over an empty file, it would be
  // the very damage tested above.
  createFile("gl/zjtrans.key", officebytes::rightNumber(0, 8) + std::string(120, 'k'));
}

}  // namespace
}  // namespace exporttest
