// Running qkexport (and qkbal) as a user does, on an office the test wrote, with what they
// print caught; and the figures a work-in-process report file prints for each client.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/export/csv_table.h"
#include "tests/support/shell_run.h"

namespace exporttest {

inline std::string bin(const std::string& program) {
  return std::string(BUILD_BIN_DIR) + "/" + program;
}

// Runs qkexport with args (a shell command line's words, quoted by the caller).
inline testsupport::ShellOutcome qkexport(const std::string& args, const std::string& scratch) {
  return testsupport::runShell(bin("qkexport") + " " + args, scratch);
}

// Reads the CSV of an export, failing the test on any breach of the CSV rules.
inline CsvTable exported(const std::string& text) {
  CsvTable table = readCsv(text);
  EXPECT_EQ(table.fault, "");
  return table;
}

// The amounts of the "TOTAL ..." lines and the recap row of each client of a report (the
// label, then its numbers in hundredths), keyed by the client number as the heading shows it.
// A write-up or write-down line counts for the section total it follows.
using ReportFigures = std::map<std::string, std::map<std::string, std::vector<long long>>>;

inline std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
    const size_t end = line.find(' ', at);
    out.push_back(line.substr(at, end - at));
    at = end;
  }
  return out;
}

inline bool isAmount(const std::string& word) {
  const size_t point = word.find('.');
  return point != std::string::npos && point + 3 == word.size() &&
         word.find_first_not_of("-0123456789.") == std::string::npos;
}

inline ReportFigures reportFigures(const std::vector<std::string>& lines) {
  ReportFigures figures;
  std::string client, lastTotal;
  for (std::string line : lines) {
    if (!line.empty() && line[0] == '\f') line.erase(0, 1);
    const std::vector<std::string> w = words(line);
    if (w.size() >= 2 && w[0] == "CLIENT:" && line.find("(CONT.)") == std::string::npos) {
      client = w[1];
      while (!client.empty() && (client.back() < '0' || client.back() > '9')) client.pop_back();
      lastTotal.clear();
      continue;
    }
    if (client.empty() || w.empty()) continue;
    if (w[0] == "FEES:" && w.size() == 9 && w[2] == "EXPS:") {
      figures[client]["RECAP"] = {hundredths(w[1]), hundredths(w[3]), hundredths(w[5])};
      continue;
    }
    if (w[0] != "TOTAL") {
      lastTotal.clear();
      continue;
    }
    std::string label;
    std::vector<long long> amounts;
    for (const std::string& word : w) {
      if (isAmount(word)) {
        amounts.push_back(hundredths(word));
      } else {
        label += (label.empty() ? "" : " ") + word;
      }
    }
    const bool upDown = label.ends_with("WRITE UP") || label.ends_with("WRITE DOWN");
    if (upDown && lastTotal.empty()) continue;  // a group's, not a section's
    if (upDown) label = lastTotal + " / " + label.substr(label.rfind("WRITE"));
    if (!upDown) lastTotal = label;
    figures[client][label] = amounts;
  }
  return figures;
}

// What the totals export's columns of a client print as in the report: the report's label and
// the columns of its numbers.
struct ReportColumn {
  std::string label;
  std::vector<std::string> columns;
};
inline const std::vector<ReportColumn>& reportColumns() {
  static const std::vector<ReportColumn> columns = {
      {"TOTAL BILLABLE FEES", {"billable_fee_hours", "billable_fees"}},
      {"TOTAL BILLABLE FEES / WRITE UP", {"fee_write_up"}},
      {"TOTAL BILLABLE FEES / WRITE DOWN", {"fee_write_down"}},
      {"TOTAL NON-BILLABLE FEES", {"non_billable_fee_hours", "non_billable_fees"}},
      {"TOTAL FEE CREDITS", {"fee_credit_hours", "fee_credits"}},
      {"TOTAL EXPENSES", {"expenses"}},
      {"TOTAL EXPENSES / WRITE UP", {"expense_write_up"}},
      {"TOTAL EXPENSES / WRITE DOWN", {"expense_write_down"}},
      {"TOTAL NON-BILLABLE EXPENSES", {"non_billable_expenses"}},
      {"TOTAL EXPENSE CREDITS", {"expense_credits"}},
      {"TOTAL ADVANCES", {"advances"}},
      {"TOTAL ADVANCES / WRITE UP", {"advance_write_up"}},
      {"TOTAL ADVANCES / WRITE DOWN", {"advance_write_down"}},
      {"TOTAL NON-BILLABLE ADVANCES", {"non_billable_advances"}},
      {"TOTAL ADVANCE CREDITS", {"advance_credits"}},
      {"TOTAL PAYMENTS", {"payments"}},
      {"TOTAL HELD PAYMENTS", {"held_payments"}},
      {"RECAP", {"billable_fees", "expenses", "advances"}},
  };
  return columns;
}

// Compares every client's totals row with the report's figures: a total the report does not
// print is 0 in the row; every client with a non-zero total is in the report.
inline void expectTotalsAgree(const CsvTable& totals, const ReportFigures& report) {
  for (const Row& row : totals.rows) {
    const std::string& client = row.at("client");
    SCOPED_TRACE("client " + client);
    const auto printed = report.find(client);
    for (const ReportColumn& rc : reportColumns()) {
      std::vector<long long> want;
      for (const std::string& column : rc.columns) want.push_back(hundredths(row.at(column)));
      const bool zero = std::all_of(want.begin(), want.end(), [](long long v) { return v == 0; });
      if (printed == report.end()) {
        EXPECT_TRUE(zero) << rc.label << " not in the report";
        continue;
      }
      const auto line = printed->second.find(rc.label);
      if (line == printed->second.end()) {
        EXPECT_TRUE(zero) << rc.label << " not printed";
      } else {
        EXPECT_EQ(line->second, want) << rc.label;
      }
    }
  }
}

// The few fields of qkbal's JSON the aging rows must equal, in cents.
inline long long jsonNumber(const std::string& json, const std::string& name) {
  const size_t at = json.find("\"" + name + "\": ");
  EXPECT_NE(at, std::string::npos) << name;
  return at == std::string::npos ? 0 : std::atoll(json.c_str() + at + name.size() + 4);
}

inline std::vector<long long> periodTotals(const std::string& json) {
  std::vector<long long> totals;
  size_t at = json.find("\"aging\": [") + 10;
  for (int p = 0; p < 6; ++p) {
    at = json.find('[', at) + 1;
    long long total = 0;
    for (int c = 0; c < 4; ++c) {
      char* end = nullptr;
      total += std::strtoll(json.c_str() + at, &end, 10);
      at = static_cast<size_t>(end - json.c_str()) + 1;
    }
    totals.push_back(total);
  }
  return totals;
}

inline void expectAgingEqualsQkbal(const CsvTable& aging, const std::string& handover,
                                   const std::string& date, const std::string& scratch) {
  for (const Row& row : aging.rows) {
    SCOPED_TRACE("client " + row.at("client"));
    const testsupport::ShellOutcome bal =
        testsupport::runShell(bin("qkbal") + " --handover " + handover + " --client " +
                                  row.at("client") + " --date " + date + " --json",
                              scratch);
    ASSERT_EQ(bal.status, 0) << bal.err;
    EXPECT_EQ(hundredths(row.at("fees")), jsonNumber(bal.out, "fees"));
    EXPECT_EQ(hundredths(row.at("costs")), jsonNumber(bal.out, "costs"));
    EXPECT_EQ(hundredths(row.at("fin_chg")), jsonNumber(bal.out, "finChg"));
    EXPECT_EQ(hundredths(row.at("bal_due")), jsonNumber(bal.out, "balDue"));
    EXPECT_EQ(hundredths(row.at("expenses")) + hundredths(row.at("advances")),
              hundredths(row.at("costs")));
    std::vector<long long> periods;
    for (int p = 1; p <= 6; ++p)
      periods.push_back(hundredths(row.at("period_" + std::to_string(p))));
    EXPECT_EQ(periods, periodTotals(bal.out));
  }
}

}  // namespace exporttest
