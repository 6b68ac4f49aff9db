/*
 * Writes the data files of a small office into a directory, so that the fee and cost benchmarks
 * have something to save against. writeBenchOffice first has writeClients build the client master
 * with its number and name keys, then stores one timekeeper, one category and one transaction code
 * through writeRecord. The remaining files get only a blank first record or a count of zero.
 * References between the files rely on fixed positions: the clients name timekeeper 001 and
 * category 1, which are record 1 of their files.
 */
#include "bench_office.h"

#include <vector>

#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"
#include "core/records/short_code.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"

namespace feebench {
namespace {

// Opens and closes the file around a single record. The bytes must fit the record buffer; if they
// are shorter, the rest of the buffer is written as it stands.
void writeRecord(const std::string& name, size_t length, uint64_t n,
                 std::span<const uint8_t> bytes) {
  records::RecordFile file;
  file.open(name, length);
  std::copy(bytes.begin(), bytes.end(), file.buffer().begin());
  file.write(n);
  file.close();
}

// All entries of a key are gathered in one record, written as record 2, so kBenchClients must not
// exceed what one record holds.
void writeClients(const std::string& dir) {
  records::RecordFile master, key, names;
  master.open(dir + std::string(records::kClientFileName), records::kClientRecordLength);
  key.open(dir + std::string(records::kClientKeyFileName), records::kClientKeyRecordLength);
  names.open(dir + std::string(records::kNameKeyFileName), records::kNameKeyRecordLength);
  std::vector<uint8_t> numberEntries(records::kClientKeyRecordLength, ' ');
  std::vector<uint8_t> nameEntries(records::kNameKeyRecordLength, ' ');
  for (int c = 1; c <= kBenchClients; ++c) {
    // The same buffer serves each client, so it is blanked first to keep fields of the previous
    // client out of the next record.
    auto rec = master.buffer();
    records::blankFill(rec);
    records::ClientRecordView client(rec);
    client.setClientNumber(kFirstClient + c - 1);
    client.setClientName("BENCH CLIENT " + std::to_string(c));
    client.setSearchName("BENCH" + std::to_string(c));
    client.setPrimaryTimekeeper("001");
    client.setClientCategory("  1");
    client.setClientRateCode("1");
    for (int i = 1; i <= 9; ++i) client.setClientRates(i, 0);
    client.setClientRate(0);
    client.setHoursBudget(0);
    client.setAmountBudget(0);
    // Both chains run in record order and end in 0: client 1 has 0 before it, the last client 0
    // after it. For the name chain this is also text order up to BENCH9; BENCH10 would sort before
    // BENCH2.
    const uint64_t next = c < kBenchClients ? c + 1 : 0;
    client.setNextByNumber(next);
    client.setPrevByNumber(c - 1);
    client.setNextByName(next);
    client.setPrevByName(c - 1);
    // Zero links mean empty chains: each client starts with no fees, costs, receipts or ledger
    // entries.
    client.setFirstFee(0);
    client.setLastFee(0);
    client.setFirstCost(0);
    client.setLastCost(0);
    client.setFirstReceiptAlloc(0);
    client.setLastReceiptAlloc(0);
    client.setFirstLedger(0);
    client.setLastLedger(0);
    client.setFirstBillTo(0);
    master.write(c);
    records::putNumberEntry(numberEntries, c, {kFirstClient + c - 1, static_cast<uint64_t>(c)});
    records::putNameEntry(nameEntries, c, {"BENCH" + std::to_string(c), static_cast<uint64_t>(c)});
  }
  auto header = key.buffer();
  records::blankFill(header);
  records::KeyHeaderView counts(header);
  counts.setEntryCount(kBenchClients);
  counts.setMasterCount(kBenchClients);
  // The transaction counts start at 0, in step with the empty chains of the clients.
  for (auto set :
       {&records::KeyHeaderView::setFeeCount, &records::KeyHeaderView::setFeeDescCount,
        &records::KeyHeaderView::setCostCount, &records::KeyHeaderView::setCostDescCount}) {
    (counts.*set)(0);
  }
  key.write(1);
  // Reuses the buffer that header and counts refer to, so the header has to be on file as record 1
  // before the entries are copied in.
  std::copy(numberEntries.begin(), numberEntries.end(), key.buffer().begin());
  key.write(2);
  records::blankFill(names.buffer());
  records::storeCount(names.buffer(), 0, 8, kBenchClients);
  names.write(1);
  std::copy(nameEntries.begin(), nameEntries.end(), names.buffer().begin());
  names.write(2);
}

}  // namespace

// The directory must end in a separator, because file names are appended to it directly.
void writeBenchOffice(const std::string& dir) {
  writeClients(dir);
  records::TimekeeperRecord timekeeper;
  timekeeper.setTimekeeperName("BENCH KEEPER");
  timekeeper.setTimekeeperInitials("BK");
  // All six levels carry the same rate, so the level chosen below has no effect on it.
  for (int level = 1; level <= 6; ++level) timekeeper.setLevelRate(level, 10000);
  timekeeper.setTimekeeperLevel('1');
  writeRecord(dir + std::string(records::kTimekeeperFileName), records::kTimekeeperRecordLength, 1,
              timekeeper.bytes());
  std::vector<uint8_t> category(records::kCategoryRecordLength, ' ');
  records::leftStore(category, 0, 30, "GENERAL");
  writeRecord(dir + std::string(records::kCategoryFileName), records::kCategoryRecordLength, 1,
              category);
  records::TcodeRecord code;
  code.setTcodeType('0');
  code.setTcodeNumberText("1");
  code.setTcodeText("SERVICES: ");
  // The text "SERVICES: " is 10 characters long, its closing blank included.
  code.setTcodeCursorColumn(10);
  code.setTcodeRate(0);
  code.setTcodeAmount(0);
  for (int k = 1; k <= 4; ++k) code.setTcodeTotal(k, 0);
  code.setTcodeFlag(' ');
  code.setGlAccountA(0);
  code.setGlAccountB(0);
  code.setFirstTcodeDesc(0);
  code.setTcodeClass('F');
  code.setTcodeBillCode('0');
  writeRecord(dir + std::string(records::kTcodeFileName), records::kTcodeRecordLength, 1,
              code.bytes());
  std::vector<uint8_t> header(records::kTcodeDescRecordLength, ' ');
  writeRecord(dir + std::string(records::kTcodeDescFileName), records::kTcodeDescRecordLength, 1,
              header);
  // Both indexes are left with a count of 0, although a code and a timekeeper are on file as
  // record 1.
  for (std::string_view index : {records::kTcodeKeyFileName, records::kTimekeeperKeyFileName}) {
    records::RecordFile file;
    file.open(dir + std::string(index), records::kTcodeKeyRecordLength);
    records::writeShortCodeCount(file, 0);
    file.close();
  }
  std::vector<uint8_t> rates(records::kClientRateRecordLength, ' ');
  // The count in the first 8 bytes is 0: the file exists but lists no special client rates.
  records::storeCount(rates, 0, 8, 0);
  writeRecord(dir + std::string(records::kClientRateFileName), records::kClientRateRecordLength, 1,
              rates);
}

}  // namespace feebench
