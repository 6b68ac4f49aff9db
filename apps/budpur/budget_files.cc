/*
 * Opens and closes the report's files as one set, so that the report code handles a single object.
 * open must run before timekeeper or any walk uses the files.
 */
#include "apps/budpur/budget_files.h"

#include "core/records/code_tables.h"
#include "core/records/file_catalogue.h"

namespace budpur {
namespace {

constexpr size_t kReadAhead = 64 * 1024;

}  // namespace

void BudgetFiles::open(const console::Frame& frame) {
  const std::string dataPath = frame.handover().dataPath();
  clients.open(dataPath);
  // The larger read-ahead is set on the client master and on both transaction files; the ledger
  // and timekeeper files keep their own setting.
  clients.master.setReadAhead(kReadAhead);
  fees.open(dataPath, records::TransactionKind::kFee);
  costs.open(dataPath, records::TransactionKind::kCost);
  fees.transactions.setReadAhead(kReadAhead);
  costs.transactions.setReadAhead(kReadAhead);
  ledger.open(frame.dataFile(records::kLedgerFileName), records::kLedgerRecordLength);
  timekeepers.open(frame.dataFile(records::kTimekeeperFileName), records::kTimekeeperRecordLength);
}

void BudgetFiles::close() {
  clients.close();
  fees.close();
  costs.close();
  ledger.close();
  timekeepers.close();
}

records::TimekeeperRecord BudgetFiles::timekeeper(int number) {
  // A number below 1 names no timekeeper and gives a blank record without reading the file.
  if (number < 1) return records::TimekeeperRecord();
  return records::readTimekeeper(timekeepers, number);
}

}  // namespace budpur
