/*
 * Opens the report's files, reads the code tables into memory and removes the station's work files
 * both before and after the run. The open() call must come first, since the table lookups and the
 * description cache rest on what it loads. Descriptions of transaction codes are read from
 * tcodeLines only when asked for and then kept until the next open().
 */
#include "apps/wipd/wip_files.h"

#include "core/receivable/ledger_walk.h"
#include "core/receivable/unbilled_payments.h"
#include "core/records/code_table_copy.h"
#include "core/records/code_tables.h"
#include "core/records/cost_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/ledger_work_file.h"
#include "core/records/report_work_files.h"

namespace wipd {
namespace {

// The client master is walked mostly in record order: a large block. The records of one client's
// chains may lie anywhere in their files: a small block, which still takes in several records of
// a chain that lies together (as after a reorganization) in one read.
constexpr size_t kMasterReadAhead = 64 * 1024;
constexpr size_t kChainReadAhead = 512;

}  // namespace

void WipFiles::open(const console::Frame& frame) {
  const console::HandoverValues& values = frame.handover();
  const std::string dataPath = values.dataPath();
  clients.open(dataPath);
  clients.master.setReadAhead(kMasterReadAhead);
  fees.open(dataPath, records::TransactionKind::kFee);
  costs.open(dataPath, records::TransactionKind::kCost);
  tcodeLines.open(frame.dataFile(records::kTcodeDescFileName), records::kTcodeDescRecordLength);
  ledger.open(frame.dataFile(records::kLedgerFileName), records::kLedgerRecordLength,
              receivable::kLocationLedgerChain);
  // A second RecordFile on the cost transactions, with its own buffer and its own chain location.
  // It takes its name from costs, so costs must be opened before it.
  balanceCosts.open(costs.transactionsName, records::kCostTransactionSize,
                    receivable::kLocationCostChain);
  for (records::RecordFile* file : {&fees.transactions, &fees.lines, &costs.transactions,
                                    &costs.lines, &ledger, &balanceCosts}) {
    file->setReadAhead(kChainReadAhead);
  }
  // The client master joins the list here but not the one above, so it keeps its larger read-ahead
  // block.
  for (records::RecordFile* file : {&clients.master, &fees.transactions, &fees.lines,
                                    &costs.transactions, &costs.lines, &ledger, &balanceCosts}) {
    file->mapForWalk();
  }
  const std::string& station = frame.stationSuffix();
  orderListName =
      frame.dataFile(records::stationFileName(records::kReportOrderPrefix, station, ".key"));
  // The order counts: entries 0, 1 and 2 are opened by index below as the work ledger, the sort
  // file and the totals file. The order list is only named and deleted here.
  workNames = {
      frame.dataFile(records::ledgerWorkFileName(station)),
      frame.dataFile(records::stationFileName(records::kSortPrefix, station, ".dta")),
      frame.dataFile(records::stationFileName(records::kReportTempPrefix, station, ".dta")),
      orderListName};
  // Files left by a run that did not reach close() would otherwise bring old records into this
  // report.
  for (const std::string& name : workNames) records::removeFile(name);
  ledgerWork.open(workNames[0], records::kLedgerRecordLength);
  sort.open(workNames[1], records::kReportSortRecordLength);
  temp.open(workNames[2], records::kReportTempRecordLength);
  timekeepers = records::readCodeTable(frame.dataFile(records::kTimekeeperFileName),
                                       records::kTimekeeperRecordLength, values.timekeeperCount(),
                                       &records::readTimekeeper);
  categories = records::readCodeTable(frame.dataFile(records::kCategoryFileName),
                                      records::kCategoryRecordLength, values.categoryCount(),
                                      &records::readCategory);
  tcodes =
      records::readCodeTable(frame.dataFile(records::kTcodeFileName), records::kTcodeRecordLength,
                             values.tcodeCount(), &records::readTcode);
  // Drops descriptions cached from an earlier open(), which belong to the tables just replaced.
  tcodeDescriptions.clear();
}

// The work files are closed before they are removed, because some platforms refuse to delete an
// open file. The code tables stay in memory.
void WipFiles::close() {
  clients.close();
  fees.close();
  costs.close();
  for (records::RecordFile* file :
       {&tcodeLines, &ledger, &balanceCosts, &ledgerWork, &sort, &temp}) {
    file->close();
  }
  for (const std::string& name : workNames) records::removeFile(name);
}

// The cache gets one slot per code at the first call and is not resized again while the table
// stands, so a returned reference stays good until the next open(). The number indexes the tables
// directly, without a range check.
const std::vector<std::string>& WipFiles::tcodeDescription(int number) {
  if (tcodeDescriptions.size() != tcodes.size()) tcodeDescriptions.assign(tcodes.size(), {});
  std::vector<std::string>& lines = tcodeDescriptions[static_cast<size_t>(number)];
  // An empty slot means not read yet. This works because the code's own text is always pushed
  // first, even if blank, so a slot once filled is never empty.
  if (lines.empty()) {
    const records::TcodeRecord& code = tcodes[static_cast<size_t>(number)];
    lines.push_back(code.tcodeText());
    for (const records::TcodeDescLine& line : records::readTcodeLines(tcodeLines, code)) {
      lines.push_back(line.tcodeDescText());
    }
  }
  return lines;
}

// Unlike tcodeDescription(), the three lookups below accept any number, which lets the client
// heading pass on the numbers stored in a client record unchecked.
const records::TimekeeperRecord& WipFiles::timekeeper(int number) const {
  return records::codeTableEntry(timekeepers, number);
}

const records::CategoryRecord& WipFiles::category(int number) const {
  return records::codeTableEntry(categories, number);
}

const records::TcodeRecord& WipFiles::tcode(int number) const {
  return records::codeTableEntry(tcodes, number);
}

}  // namespace wipd
