// One detail work-in-process report, from the opening of its files to their removal: the passes
// over the timekeepers and their clients, and for each client its heading, the fee, expense,
// advance and payment sections with their subtotals and totals, and the recap with the balance,
// the aging, other work, budget, billed work, billing history and billing codes. Output goes
// through the report sink; the escape key stops the report between any two lines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/report/report_pages.h"
#include "apps/report/timekeeper_groups.h"
#include "apps/wipd/chain_ahead.h"
#include "apps/wipd/chain_records.h"
#include "apps/wipd/client_totals.h"
#include "apps/wipd/sort_runs.h"
#include "apps/wipd/wip_files.h"
#include "apps/wipd/wip_options.h"
#include "core/receivable/receivable_result.h"
#include "core/records/client_record.h"
#include "core/report/report_sink.h"

namespace wipd {

inline constexpr std::string_view kReportTitle = "ORVELLAN DETAIL WORK-IN-PROCESS REPORT";

class WipReport {
 public:
  // REQUIRES: the sink's answers are those of the confirmed selections.
  WipReport(report::ReportSink& sink, const WipOptions& options);

  // Runs the report until its end or the escape key (escapeRequested set). The work files are
  // deleted on every way out. False when no client was reported.
  bool run();

 private:
  // What the sections know of the client being reported.
  struct Client {
    std::array<uint8_t, records::kClientRecordSize> bytes{};
    receivable::ReceivableResult balance;
    double previousBalance = 0;
    FormatCodes formats;
    bool headingPrinted = false;
    ClientTotals totals;
    records::ClientRecordView view() { return records::ClientRecordView(bytes); }
  };

  void runPasses();
  bool processClient(uint64_t record, int t, bool firstPass);
  void computeBalance();
  void readWvLabels();
  bool reportClient();
  void showSearching();

  // Page and client headings.
  bool stopped() const;
  // Tests the escape key and makes room for lines more; false when the report is stopped.
  bool room(int lines);
  // The same for lines that stay together on a page, and for empty lines (only those that fit).
  bool keep(int lines);
  bool blankLines(int lines);
  void newPage(bool fromClientHeading);
  void printPageHeading(bool fromClientHeading);
  void printTimekeeperLine();
  // firstBlock: the lines that follow the heading and stay on its page.
  bool printClientHeading(int firstBlock);
  bool ensureHeading(int firstBlock);
  void printColumnHeads();
  std::string clientLine() const;
  std::string timekeeperLabel(int number) const;

  // The detail sections.
  bool printFeeSection();
  bool printFeeEntries();
  bool feeSubtotal(bool force, const std::array<int, 3>& next);
  bool printFeeTotals(bool afterCredits);
  void updateTimekeeperTotals(int t, bool billable, double hours, double amount,
                              double writeUpDown);
  bool printTimekeeperTotals();
  bool printGroupLines(const std::string& label, const GroupTotals& group, bool withRule);
  bool printCostSection(char kind, const std::string& word, bool subtotal);
  bool costGroupBreak(const std::string& word, int tcode);
  bool printCostTotals(const std::string& word, const CostTotals& totals, bool afterCredits);
  bool printPaymentSection();
  // The description lines of a transaction (its own, else its code's), after its detail line:
  // below it at column 3, or in the wide layout beside it from column 82. Valid until the next
  // call.
  const std::vector<std::string>& descriptionOf(records::TransactionFiles& files,
                                                uint64_t firstDesc, int tcode);
  bool printDescription(const std::vector<std::string>& lines);
  // The lines of a detail line whose numbers take extra lines more, with its description.
  int entryLines(int extra, const std::vector<std::string>& description) const;
  bool inDateRange(const std::string& mmddyy) const;
  bool takenByStatus(char status, char deletedFlag) const;

  // The recap.
  bool printRecap();
  // The lines of the recap up to its two closing empty lines, numbers that fill their fields
  // included.
  int recapLines();
  // One of the two rows of four labels and amounts (11.2) at the head of the recap.
  bool recapRow(const std::array<const char*, 4>& labels, const std::array<double, 4>& amounts);
  bool printAging();
  bool printBillingHistory();
  struct HistoryRow {
    const char* label;
    std::vector<std::pair<int, double>> cells;  // column and amount (11.2)
  };
  std::vector<HistoryRow> historyRows() const;
  int billingHistoryLines() const;
  bool otherWork() const;
  bool printBillingCodes();
  bool printWvAmounts();

  report::ReportSink& sink_;
  clientreport::ReportPages pages_;
  console::Frame& frame_;
  const WipOptions& options_;
  WipLayout layout_;
  WipFiles files_;
  SortRuns sort_;
  ChainRecords feeChain_;
  ChainRecords costChain_;
  ChainAhead ahead_;
  Client client_;
  int currentTimekeeper_ = 0;
  bool searchingShown_ = false;
  bool reported_ = false;
  // Sections: the group subtotals and the current group (timekeeper, code, category).
  GroupTotals group_;
  std::array<int, 3> groupValues_{};
  std::vector<bool> timekeeperStarted_;
  std::vector<std::string> wvLabels_;
  std::vector<double> wvAmounts_;         // the client's, read once when it is reported
  std::vector<std::string> description_;  // the lines descriptionOf read last
  clientreport::TimekeeperGroups* groups_ = nullptr;
};

}  // namespace wipd
