// The budget report to a file over an office written byte by byte: the figures billed from the
// ledger and in process from the fee and cost chains, the percentages of the budget, the page
// headings and the client lines, compared with the report worked out by hand.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/budpur/budpur_program.h"
#include "core/console/handover_values.h"
#include "core/console/program_harness.h"
#include "core/records/mbf.h"
#include "tests/support/office_bytes.h"
#include "tests/support/raw_files.h"
#include "tests/support/temp_dir.h"

namespace {

using rawfiles::Image;

// Hours and amounts are whole hundredths: 200 hours print as 2.00 and an amount of 40000 as
// 400.00. The defaults describe a fee that counts as in process; another status or type has it
// passed over.
struct Fee {
  uint64_t hours, amount;
  char status = 'P', type = '0';
  std::string date = "030126";
};
struct Cost {
  uint64_t amount;
  char kind = 'E', type = '0', status = 'P';
};
// With entry, kind and status left blank the record counts as a billed statement. The office below
// uses entry R for a payment, kind P for a progress statement and status D for a deleted one.
struct Ledger {
  uint64_t hours = 0, fees = 0, expenses = 0, advances = 0;
  char entry = ' ', kind = ' ', status = ' ';
  std::string date = "022826";
};
// Budgets are hundredths too: 4000 is 40.00 hours and 1000000 is 10000.00. The order of the three
// lists is the order in which their records are chained.
struct Client {
  uint64_t number;
  std::string name, name2;
  uint64_t hoursBudget = 0, amountBudget = 0;
  int timekeeper = 1;
  std::vector<Fee> fees;
  std::vector<Cost> costs;
  std::vector<Ledger> ledger;
};

// Writes the office: clients with their keys, then the fee, cost and ledger chains, the budgets,
// the timekeepers, and the counts of the client key.
void writeOffice(const std::string& dir, const std::vector<Client>& clients) {
  rawfiles::RawDirectory raw;
  for (const Client& c : clients) raw.clients.push_back({c.number, c.name.substr(0, 8)});
  raw.write(dir);
  // The generated client file is read back so that its records can serve as the base of the ones
  // completed below.
  std::ifstream in(dir + "/qkclient.dta", std::ios::binary);
  std::string master((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> fees, costs;
  Image ledger(234), empl(60);
  // Record 1 carries the count, written as 0 to reserve the record; the ledger entries therefore
  // start at record 2.
  ledger.count(1, 0, 8, 0);
  for (size_t i = 0; i < clients.size(); ++i) {
    const Client& c = clients[i];
    officebytes::ClientRecord client;
    client.raw(0, master.substr(i * records::kClientRecordLength, records::kClientRecordLength));
    // Two zeros and one digit make the three-character number, so a timekeeper here has to be 1 to
    // 9.
    const std::string timekeeper = "00" + std::to_string(c.timekeeper);
    client.name(c.name)
        .name2(c.name2)
        .primary(timekeeper)
        .budgets(static_cast<double>(c.hoursBudget), static_cast<double>(c.amountBudget))
        .frequency('M');
    // Number of this client's fee record before the current one, 0 while there is none. Numbers
    // count from 1 over the fees of the whole office, so record n is fees[n - 1].
    size_t previous = 0;
    for (const Fee& f : c.fees) {
      fees.push_back(officebytes::FeeRecord()
                         .client(static_cast<double>(c.number))
                         .timekeeper(timekeeper)
                         .date(f.date)
                         .type(f.type)
                         .hours(static_cast<double>(f.hours))
                         .amount(static_cast<double>(f.amount))
                         .hold(f.status)
                         .next(0)
                         .firstDesc(0));
      const double r = static_cast<double>(fees.size());
      // The first fee is linked from the client record, a later one from its predecessor, whose
      // next link of 0 ended the chain until then.
      if (previous)
        officebytes::put(fees[previous - 1], records::kFeeNextTransOffset, officebytes::mbf8(r));
      else
        client.link(records::kClientFirstFeeOffset, r);
      // Rewritten for each fee, so the link of the last one stays.
      client.link(records::kClientLastFeeOffset, r);
      previous = fees.size();
    }
    // The cost chain starts afresh; with the last fee's number left here, the first cost would be
    // linked from a wrong record instead of from the client.
    previous = 0;
    for (const Cost& k : c.costs) {
      costs.push_back(officebytes::CostRecord()
                          .client(static_cast<double>(c.number))
                          .date("030126")
                          .type(k.type)
                          .amount(static_cast<double>(k.amount))
                          .hold(k.status)
                          .next(0)
                          .firstDesc(0)
                          .kind(k.kind));
      const double r = static_cast<double>(costs.size());
      if (previous)
        officebytes::put(costs[previous - 1], records::kCostNextTransOffset, officebytes::mbf8(r));
      else
        client.link(records::kClientFirstCostOffset, r);
      client.link(records::kClientLastCostOffset, r);
      previous = costs.size();
    }
    auto put = [&](size_t offset, const std::string& bytes) { client.raw(offset, bytes); };
    auto mbf = [](uint64_t v) { return officebytes::mbf8(static_cast<double>(v)); };
    previous = 0;
    for (const Ledger& l : c.ledger) {
      const uint64_t r = ledger.records() + 1;
      ledger.link(r, 0, c.number);
      ledger.text(r, 8, 1, std::string(1, l.status));
      ledger.text(r, 9, 6, l.date);
      ledger.link(r, 33, l.hours);
      // The letter shares offset 33 with the hours and replaces the first byte of that number, so
      // it has to be written after them.
      if (l.entry != ' ') ledger.text(r, 33, 1, std::string(1, l.entry));
      ledger.link(r, 49, l.fees);
      ledger.link(r, 89, l.expenses);
      ledger.link(r, 129, l.advances);
      ledger.text(r, 209, 1, std::string(1, l.kind));
      ledger.link(r, 210, 0);
      // The ledger is chained both ways: the back link is known now, while the forward link at 210
      // stays 0 until a later entry of the client fills it in.
      ledger.link(r, 218, previous);
      if (previous)
        ledger.link(previous, 210, r);
      else
        put(records::kClientFirstLedgerOffset, mbf(r));
      put(records::kClientLastLedgerOffset, mbf(r));
      previous = r;
    }
    // The client record goes back into the image only here, when the first and last links of its
    // three chains are known.
    master.replace(i * records::kClientRecordLength, records::kClientRecordLength, client.bytes());
  }
  // The count leaves out record 1, which holds it.
  ledger.count(1, 0, 8, ledger.records() - 1);
  // The name fills 20 characters and the initials the next three; the record number is the
  // timekeeper number.
  empl.text(1, 0, 23, "ADAMS               JQA");
  empl.text(2, 0, 23, "BAKER               BKR");
  std::ofstream(dir + "/qkclient.dta", std::ios::binary | std::ios::trunc) << master;
  std::ofstream(dir + "/qkfee.dta", std::ios::binary | std::ios::trunc) << officebytes::join(fees);
  std::ofstream(dir + "/qkexp.dta", std::ios::binary | std::ios::trunc) << officebytes::join(costs);
  ledger.save(dir + "/qkledger.dta");
  empl.save(dir + "/qkempl.dta");
  // Opened for reading and writing without truncation, so the two counts are replaced in place and
  // the client keys written earlier stay.
  std::fstream key(dir + "/qkclient.key", std::ios::binary | std::ios::in | std::ios::out);
  key.seekp(records::kKeyFeeCountOffset);
  key << officebytes::rightNumber(static_cast<long long>(fees.size()), records::kKeyCountWidth);
  key.seekp(records::kKeyCostCountOffset);
  key << officebytes::rightNumber(static_cast<long long>(costs.size()), records::kKeyCountWidth);
}

// A line of the expected report: texts at 1-based columns.
std::string line(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string out;
  for (const auto& [column, text] : parts) {
    // Resizing pads with blanks up to the column, but it would also cut text that already reaches
    // past it, so the parts have to come in column order without overlapping.
    out.resize(static_cast<size_t>(column - 1), ' ');
    out += text;
  }
  return out;
}

// A number right-aligned in a field of width characters at column.
std::pair<int, std::string> num(int column, const std::string& text, int width) {
  // "15.00" at column 10 with width 9 starts at 10 + 9 - 5 = 14 and ends at 18, the last column of
  // the field.
  return {column + width - static_cast<int>(text.size()), text};
}

// Columns 19 to 27 and 70 to 80 stay free here; the TOTAL line puts the hours and amount budgets
// there. The single line comes back as a vector so that it can be passed to add.
std::vector<std::string> amounts(const std::string& label, const std::string& h,
                                 const std::string& f, const std::string& e, const std::string& a,
                                 const std::string& t) {
  return {line(
      {{1, label}, num(10, h, 9), num(28, f, 11), num(39, e, 10), num(49, a, 10), num(59, t, 11)})};
}

// Each number ends in the same column as the amount above it (18, 38, 48, 58 and 69), and its
// percent sign stands one column further.
std::string percents(const std::string& h, const std::string& f, const std::string& e,
                     const std::string& a, const std::string& t) {
  return line({{1, "% OF BUDGET"},
               num(12, h, 7),
               {19, "%"},
               num(29, f, 10),
               {39, "%"},
               num(40, e, 9),
               {49, "%"},
               num(50, a, 9),
               {59, "%"},
               num(60, t, 10),
               {70, "%"}});
}

class BudgetReportTest : public testsupport::TempDirTest {
 protected:
  console::HandoverValues values() const {
    console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
    v.setText(5, "031526");
    // The timekeeper count matches the two records that writeOffice puts into qkempl.dta, and it
    // is also the default end of the range.
    v.setText(25, "2");
    return v;
  }

  // Runs one report to REPORT01.TXT with the answers given for the dates, timekeepers and
  // clients, and returns its lines without their trailing blanks.
  std::vector<std::string> report(const std::string& dates = "N{ENTER}N{ENTER}",
                                  const std::string& timekeepers = "{ENTER}{ENTER}{ENTER}{ENTER}") {
    // The order of the pieces follows the order of the questions. The timekeepers part answers
    // four of them: kind, beginning, ending and grouping.
    const std::string keys = "s{ENTER}{ENTER}n{ENTER}n{ENTER}y{ENTER}{ENTER}" + dates +
                             timekeepers + "{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}{ENTER}N{ENTER}";
    const console::HarnessResult r = console::runInHarness(budpur::runBudpur, values(), keys);
    EXPECT_TRUE(r.ended);
    EXPECT_FALSE(r.keysRanOut);
    EXPECT_EQ(r.end.errorNumber, 0);
    std::vector<std::string> lines;
    std::istringstream in(reportFile());
    for (std::string l; std::getline(in, l, '\n');) {
      // getline takes off only the LF, so the CR must still be the last character, even on a line
      // without text.
      EXPECT_FALSE(l.empty() || l.back() != '\r') << "line without CR LF: " << l;
      if (!l.empty()) l.pop_back();
      while (!l.empty() && l.back() == ' ') l.pop_back();
      lines.push_back(l);
    }
    return lines;
  }

  // The report file, whatever the case its name was created in.
  std::string reportFile() const {
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (strcasecmp(name.c_str(), "REPORT01.TXT") == 0) return contents(name);
    }
    // ADD_FAILURE does not leave the function; the empty text then gives a report of no lines, so
    // tests that index the lines check their number first.
    ADD_FAILURE() << "no report file";
    return "";
  }

  std::vector<Client> office() const {
    // The first fee, the first two costs and the first ledger entry make up the BILLED and WIP
    // figures; each of the others has one trait that keeps it out of them.
    Client alpha{1001, "ALPHA LTD", "MERGER", 4000, 1000000, 1, {}, {}, {}};
    alpha.fees = {{200, 40000}, {100, 20000, 'P', '6'}, {300, 60000, 'D'}};
    alpha.costs = {{1500, 'E'}, {700, 'A'}, {10000, 'E', '1'}};
    alpha.ledger = {{1500, 300000, 5000, 2000},
                    {0, 50000, 0, 0, ' ', 'P'},
                    {0, 0, 0, 0, 'R'},
                    {900, 90000, 0, 0, ' ', ' ', 'D'}};
    // With both budgets 0 this client has no block in the expected report, although it has a fee
    // in process.
    Client bravo{1002, "BRAVO INC", "NO BUDGET", 0, 0, 1, {{100, 10000}}, {}, {}};
    Client charlie{1003, "CHARLIE", "HOURS ONLY", 1000, 0, 1, {{500, 75000}}, {}, {}};
    return {alpha, bravo, charlie};
  }
};

// A page number of two digits moves the text one column left so that it still ends at column 80:
// "PAGE: 1" starts at 74, "PAGE: 10" at 73.
std::vector<std::string> heading(int page) {
  return {line({{1, "DATE: 03/15/26"},
                {26, "ORVELLAN CLIENT BUDGET REPORT"},
                {80 - 6 - (page > 9), "PAGE: " + std::to_string(page)}}),
          "",
          "PRIMARY EMPLOYEE: 1 ADAMS",
          "",
          line({{14, "HOURS   BUDGET"}, {35, "FEES  EXPENSES  ADVANCES      TOTAL     BUDGET"}}),
          line({{14, "-----   ------"}, {35, "----  --------  --------      -----     ------"}})};
}

TEST_F(BudgetReportTest, FiguresAndPercentagesAsWorkedOutByHand) {
  writeOffice(dir_, office());
  std::vector<std::string> expected = heading(1);
  auto add = [&](std::vector<std::string> more) {
    expected.insert(expected.end(), more.begin(), more.end());
  };
  // ALPHA: the progress statement goes to its own line, the payment and the deleted statement
  // count nowhere; the progress fee, the billed fee and the payment in process are passed over.
  add({line({{1, "        1001M"}, {15, "ALPHA LTD"}, {41, "MERGER"}})});
  add(amounts("BILLED", "15.00", "3000.00", "50.00", "20.00", "3070.00"));
  add({percents("38", "30", "1", "0", "31")});  // 15.00 of 40.00 hours: 37.5 rounds to 38
  add({line({{1, "PROGRESS FEES BILLED"}, num(28, "500.00", 11)})});
  add(amounts("WIP", "2.00", "400.00", "15.00", "7.00", "422.00"));
  // 422.00 of 10000.00 is 4.22 and gives 4; the expenses of 15.00 are 0.15 percent and give 0.
  add({percents("5", "4", "0", "0", "4")});
  // The sum of BILLED and WIP, for example 15.00 + 2.00 hours and 3070.00 + 422.00 in total; the
  // progress fees of 500.00 are not part of it.
  add({line({{1, "TOTAL"},
             num(10, "17.00", 9),
             num(19, "40.00", 9),
             num(28, "3400.00", 11),
             num(39, "65.00", 10),
             num(49, "27.00", 10),
             num(59, "3492.00", 11),
             num(70, "10000.00", 11)})});
  // 17.00 of 40.00 hours is 42.5 and rounds to 43; 65.00 of 10000.00 is 0.65 and rounds to 1.
  add({percents("43", "34", "1", "0", "35"), "", ""});
  // BRAVO has no budget; CHARLIE has hours but no amount: amount percentages are 0.
  add({line({{1, "        1003M"}, {15, "CHARLIE"}, {41, "HOURS ONLY"}})});
  // A client without ledger entries still gets its BILLED lines, filled with zeros, but no line
  // for progress fees.
  add(amounts("BILLED", "0.00", "0.00", "0.00", "0.00", "0.00"));
  add({percents("0", "0", "0", "0", "0")});
  add(amounts("WIP", "5.00", "750.00", "0.00", "0.00", "750.00"));
  // 5.00 of 10.00 hours is 50 percent; the fees of 750.00 have no amount budget to be measured
  // against.
  add({percents("50", "0", "0", "0", "0")});
  add({line({{1, "TOTAL"},
             num(10, "5.00", 9),
             num(19, "10.00", 9),
             num(28, "750.00", 11),
             num(39, "0.00", 10),
             num(49, "0.00", 10),
             num(59, "750.00", 11),
             num(70, "0.00", 11)})});
  // The page of 23 lines is full: the two empty lines after the last client do not start a page
  // of headings alone.
  add({percents("50", "0", "0", "0", "0")});
  EXPECT_EQ(report(), expected);
}

TEST_F(BudgetReportTest, AClientsBlockThatDoesNotFitStartsTheNextPage) {
  // Two blocks of eight lines on pages of 23: the heading and the first block with its two empty
  // lines take 16, so the second block starts page 2 whole instead of leaving its last line there.
  std::vector<Client> clients = office();
  // The copy brings its fees, costs and ledger along; writeOffice gives them records of their own
  // under the number set next.
  clients[1] = clients[0];
  clients[1].number = 1002;
  clients[1].name = "ALPHA TWO";
  clients.pop_back();
  writeOffice(dir_, clients);
  const std::vector<std::string> all = report();
  // Page 1 has 6 + 8 + 2 = 16 lines, and page 2 the same, since there the two empty lines after
  // the last client still fit. A second block on page 1 would have needed 16 + 8 = 24 lines.
  ASSERT_EQ(all.size(), 32u);
  EXPECT_EQ(std::vector<std::string>(all.begin() + 16, all.begin() + 22), heading(2));
  EXPECT_EQ(all[22], line({{1, "        1002M"}, {15, "ALPHA TWO"}, {41, "MERGER"}}));
}

// Damaged chains end through the error trap, whose cause names the client by its number text.
TEST_F(BudgetReportTest, ADamagedChainNamesTheClientByItsNumber) {
  struct Case {
    const char* what;
    const char* file;
    size_t offset;
    uint64_t link;
    std::string cause;
  } cases[] = {
      {"a ledger chain past its file", "qkclient.dta", 674, 99,
       "qkledger.dta chain of client 1001:"},  // Alpha's first ledger record
      {"a fee chain into another client's", "qkfee.dta", 2 * 74 + 52, 5,
       "qkfee.dta chain of client 1001: record 5 holds client 1003"},  // Alpha's last fee
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh office for each case, so that the damage of the case before does not take part.
    writeOffice(dir_, office());
    std::string bytes = contents(c.file);
    const auto link = rawfiles::mbfDouble(c.link);
    // Eight bytes replace eight, so the file keeps its length and only the link changes.
    bytes.replace(c.offset, 8, std::string(link.begin(), link.end()));
    createFile(c.file, bytes);
    // The cause of the error screen goes to standard error when the program leaves.
    createFile("keys.txt",
               "s{ENTER}{ENTER}n{ENTER}n{ENTER}y{ENTER}{ENTER}N{ENTER}N{ENTER}"
               "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}{ENTER}");
    // The built program is started as a process of its own, because the cause is read from its
    // standard error.
    const std::string command = std::string(BUILD_BIN_DIR) + "/QXBUDPUR --data " + dir_ +
                                " --keys " + path("keys.txt") + " --headless --no-chain > " +
                                path("out.txt") + " 2> " + path("err.txt");
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // A search for part of the text: in the ledger case the cause is compared only up to the
    // colon, whatever follows it.
    EXPECT_NE(contents("err.txt").find(c.cause), std::string::npos) << contents("err.txt");
  }
}

TEST_F(BudgetReportTest, DateBoundsNarrowBothBilledAndInProcess) {
  writeOffice(dir_, office());
  // From 03/01/26: the statements of 02/28/26 fall outside, the fees of 03/01/26 inside.
  const std::vector<std::string> lines = report("Y{ENTER}030126{ENTER}N{ENTER}");
  ASSERT_GT(lines.size(), 10u);
  // Six heading lines and the client line come first, so BILLED is at index 7.
  EXPECT_EQ(lines[7], amounts("BILLED", "0.00", "0.00", "0.00", "0.00", "0.00")[0]);
  // The progress statement also carries 02/28/26, so its line is gone and WIP moves up from index
  // 10 to 9.
  EXPECT_EQ(lines[9], amounts("WIP", "2.00", "400.00", "15.00", "7.00", "422.00")[0]);
}

TEST_F(BudgetReportTest, UngroupedShowsTheRangeAndEachClientsTimekeeper) {
  std::vector<Client> clients = office();
  clients[2].timekeeper = 2;
  writeOffice(dir_, clients);
  const std::vector<std::string> lines =
      report("N{ENTER}N{ENTER}", "{ENTER}{ENTER}{ENTER}N{ENTER}");
  ASSERT_GT(lines.size(), 17u);
  EXPECT_EQ(lines[2], "PRIMARY EMPLOYEE:   1 TO 2");
  // Without grouping the heading names the range, and the number and initials of the timekeeper
  // move to column 74 of the client line.
  EXPECT_EQ(lines[6],
            line({{1, "        1001M"}, {15, "ALPHA LTD"}, {41, "MERGER"}, {74, "001 JQA"}}));
  // Index 16 follows six heading lines, the eight lines of the first block and its two empty
  // lines.
  EXPECT_EQ(lines[16],
            line({{1, "        1003M"}, {15, "CHARLIE"}, {41, "HOURS ONLY"}, {74, "002 BKR"}}));
}

TEST_F(BudgetReportTest, AReportEndedByTheErrorTrapLeavesNoOrderList) {
  writeOffice(dir_, office());
  std::string master = contents("qkclient.dta");
  std::array<uint8_t, 8> link{};
  records::encodeMbfDouble(99, link);
  // The office has five fee records, so record 99 lies past the end of the fee file.
  master.replace(616, 8, std::string(link.begin(), link.end()));  // ALPHA's first fee: none such
  createFile("qkclient.dta", master);
  const std::string keys =
      "s{ENTER}{ENTER}n{ENTER}n{ENTER}y{ENTER}{ENTER}N{ENTER}N{ENTER}"
      "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}Y{ENTER}x";
  const console::HarnessResult r = console::runInHarness(budpur::runBudpur, values(), keys);
  EXPECT_EQ(r.end.errorNumber, 63) << r.row(2);
  // The whole directory is searched without regard to case, since a lookup by one spelling could
  // miss a leftover file.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_NE(strcasecmp(entry.path().filename().c_str(), "qkord01.key"), 0);
  }
}

}  // namespace
