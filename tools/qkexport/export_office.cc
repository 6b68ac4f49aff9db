/*
 * Finds the files of one office and hands their contents to the exports. The constructor works out
 * the data path and the number layouts from the hand-over values; open() must run before the
 * client walk and the table lookups, because it opens the client files and fills the tables.
 * forEachClient() then starts at the record headOfNumberChain() returns and follows the chain
 * forward. Both read through the master file's single buffer, so the view given to the callback is
 * good only until the next master read.
 */
#include "tools/qkexport/export_office.h"

#include <algorithm>

#include <cstdio>

#include "core/records/chain_walk.h"
#include "core/records/client_key.h"
#include "core/records/client_lookup.h"
#include "core/records/code_table_copy.h"
#include "core/records/code_tables.h"
#include "core/records/date_key.h"
#include "core/records/error_sink.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"

namespace qkexport {
namespace {

// The master is walked mostly in record order, the chains of a client lie anywhere: the same
// read-ahead blocks as the report's.
constexpr size_t kMasterReadAhead = 64 * 1024;
constexpr size_t kChainReadAhead = 512;

// The table of the file name, or a table of blanks when the office has no such file.
template <class Record>
std::vector<Record> tableIfOnFile(const std::string& name, size_t length, int count,
                                  Record (*read)(records::RecordFile&, int)) {
  // A missing file gives one default-made record instead of an error, so an office without that
  // table can still be exported.
  if (!records::fileExists(name)) return std::vector<Record>(1);
  return records::readCodeTable(name, length, count, read);
}

}  // namespace

// With no bound set any text passes, even one that is no date. With from and to equal, only that
// one day is kept.
bool DateRange::contains(std::string_view mmddyy) const {
  if (!from && !to) return true;
  const long key = records::dateKey(mmddyy);
  return (!from || key >= *from) && (!to || key <= *to);
}

// The members are initialised in the order of their declaration, so values_ must stay declared
// first: the path and the layouts read it, not the parameter, which has been moved from.
ExportOffice::ExportOffice(console::HandoverValues values)
    : values_(std::move(values)),
      dataPath_(values_.dataPath()),
      clientLayout_(console::layoutFromFormat(values_.clientNumberFormat())),
      accountLayout_(console::layoutFromFormat(values_.glAccountFormat())) {}

std::string ExportOffice::dataFile(std::string_view name) const {
  return records::dataFileName(dataPath_, name);
}

void ExportOffice::open(bool transactions) {
  const std::string master = dataFile(records::kClientFileName);
  if (!records::fileExists(master)) {
    throw records::IoError(records::kErrFileNotFound, 0, master + ": no client file");
  }
  clients_.open(dataPath_);
  clients_.master.setReadAhead(kMasterReadAhead);
  timekeepers_ =
      tableIfOnFile(dataFile(records::kTimekeeperFileName), records::kTimekeeperRecordLength,
                    values_.timekeeperCount(), &records::readTimekeeper);
  tcodes_ = tableIfOnFile(dataFile(records::kTcodeFileName), records::kTcodeRecordLength,
                          values_.tcodeCount(), &records::readTcode);
  // A caller that goes on to walk fees or costs must pass true, as run() does for wip and aging.
  if (!transactions) return;
  fees_.open(dataPath_, records::TransactionKind::kFee);
  costs_.open(dataPath_, records::TransactionKind::kCost);
  for (records::RecordFile* file :
       {&fees_.transactions, &fees_.lines, &costs_.transactions, &costs_.lines}) {
    file->setReadAhead(kChainReadAhead);
  }
}

void ExportOffice::forEachClient(
    std::optional<double> client, tools::Progress& progress,
    const std::function<void(uint64_t, const records::ClientRecordView&)>& fn) {
  records::RecordFile& master = clients_.master;
  const records::ClientRecordView view(master.buffer());
  if (client) {
    const std::optional<uint64_t> record = records::findClientByNumber(clients_, *client);
    // The deleted test reads the master's buffer, so it relies on the lookup leaving the found
    // record there. A number not found, or a deleted client, gives no call and no error; the
    // export then has just its header.
    if (record && !view.isDeleted()) fn(*record, view);
    return;
  }
  // Record 1 of the key file is its header; its master count is the total the progress is measured
  // against.
  clients_.key.read(1);
  progress.start(records::kClientFileName,
                 records::KeyHeaderView(clients_.key.buffer()).masterCount());
  uint64_t seen = 0;
  records::ChainGuard guard(master.physicalCount(), records::kLocationClientStep,
                            clients_.masterName + " client walk");
  // The step to the next client reads the same buffer after fn has run. An fn that read another
  // master record would send the walk on from that one. Deleted clients are passed over, but their
  // links are still followed.
  for (uint64_t record = headOfNumberChain(); record != 0; record = view.nextByNumber()) {
    guard.check(record);
    master.read(record);
    progress.advance(++seen);
    if (!view.isDeleted()) fn(record, view);
  }
  progress.clear();
}

uint64_t ExportOffice::headOfNumberChain() {
  records::RecordFile& master = clients_.master;
  records::KeyCursor key(clients_.key);
  // Without key entries the search begins at record 1, and an empty master gives 0, which ends the
  // walk before it starts.
  uint64_t record = master.physicalCount() >= 1 ? 1 : 0;
  if (key.count() > 0) {
    records::ClientKeyEntry first;
    records::entryByNumberIndex(key, 1, first);
    record = first.recordNumber;
  }
  // Clients added since the last key rebuild may lie before the first key entry.
  records::ChainGuard back(master.physicalCount(), records::kLocationClientStep,
                           clients_.masterName + " client walk");
  const records::ClientRecordView view(master.buffer());
  // Keeps the last record that was not 0. If the first key entry names record 7, whose previous is
  // 12, and 12 has none before it, the walk starts at 12.
  for (uint64_t at = record; at != 0; at = view.prevByNumber()) {
    back.check(at);
    master.read(at);
    record = at;
  }
  return record;
}

const records::TimekeeperRecord& ExportOffice::timekeeper(int number) const {
  return records::codeTableEntry(timekeepers_, number);
}

const records::TcodeRecord& ExportOffice::tcode(int number) const {
  return records::codeTableEntry(tcodes_, number);
}

std::string numberInLayout(double number, const console::ClientNumberLayout& layout) {
  char text[48];
  // A negative count of decimals is taken as none, since printf would ignore a negative precision
  // and print six places. 1234.5 under two decimals gives "1234.50".
  std::snprintf(text, sizeof text, "%.*f", std::max(layout.decimals, 0), number);
  return text;
}

}  // namespace qkexport
