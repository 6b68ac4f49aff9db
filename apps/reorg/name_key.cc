/*
 * Reads the sorted name entries one ahead, so that both neighbours of a client in name order are
 * known when its entry goes into the key. Entries are packed into key records behind a blank first
 * record, while each client's previous and next links are gathered in memory. After the last entry
 * the links go into the client work file in one pass, and the first key record is rewritten with
 * the entry count. The client work file must be complete before this runs.
 */
#include "apps/reorg/name_key.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "apps/reorg/file_pass.h"
#include "apps/reorg/linked_writer.h"
#include "core/records/block_update.h"
#include "core/records/buffered_writer.h"
#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

constexpr int kLocationNameKey = 7301;
constexpr uint64_t kProgressStep = 100;

// The name links of the new clients, by record, set in the client work file in one pass of
// record order (the name order jumps about the file: one write a client before).
class NameLinks {
 public:
  void set(uint64_t i, uint64_t previous, uint64_t next) {
    // Record numbers come in name order, so the table may have to jump: with 1 element, record 5
    // makes it 6 long, and record 6 then makes it 12. Elements not yet set hold 0 for both links.
    if (links_.size() <= i) links_.resize(std::max<size_t>(2 * links_.size(), i + 1));
    links_[i] = {next, previous};
  }

  void write(const std::string& clientsName) {
    records::BlockUpdate clients;
    clients.open(clientsName, records::kClientRecordLength, kLocationNameKey);
    // Doubling can leave the table longer than the file, so the shorter one ends the pass. Element
    // 0 belongs to no record, so an empty sort writes nothing.
    const uint64_t count = std::min<uint64_t>(clients.physicalCount(), links_.size() - 1);
    for (uint64_t i = 1; i <= count; ++i) {
      const std::span<uint8_t> rec = clients.record(i);
      records::setLink(rec, records::kClientNextByNameOffset, links_[i][0]);
      records::setLink(rec, records::kClientPrevByNameOffset, links_[i][1]);
      clients.markChanged();
    }
    clients.close();
  }

 private:
  std::vector<std::array<uint64_t, 2>> links_ = std::vector<std::array<uint64_t, 2>>(1);
};

uint64_t entryClient(const std::vector<uint8_t>& e) {
  uint64_t i;
  // Copied by bytes because the number starts at byte 20 of the entry, which is no 8-byte
  // boundary.
  std::memcpy(&i, e.data() + kNameSortTextWidth, sizeof i);
  return i;
}

}  // namespace

void writeNameKey(WorkArea& work, records::ExternalSort& names, ReorgTotals& totals,
                  ReorgProgress& progress) {
  progress.status(statusText("WRITING NAME INDEX FILE", 20));
  const std::string keyName = work.workFile(records::kNameKeyFileName);
  records::BufferedWriter key;
  key.create(keyName, records::kNameKeyRecordLength, kLocationNameKey);
  std::vector<uint8_t> keyRecord(records::kNameKeyRecordLength, ' ');
  // Holds the place of the count record, so that entries begin in record 2.
  key.append(keyRecord);
  NameLinks links;
  std::vector<uint8_t> current(kNameEntryLength), next(kNameEntryLength);
  bool have = names.next(current);
  uint64_t previous = 0, k = 0;
  size_t slots = 0;
  while (have) {
    const bool haveNext = names.next(next);
    const uint64_t i = entryClient(current);
    records::putNameEntry(keyRecord, ++slots,
                          {std::string(reinterpret_cast<const char*>(current.data()), 8), i});
    if (slots == records::kKeyEntriesPerRecord) {
      key.append(keyRecord);
      keyRecord.assign(records::kNameKeyRecordLength, ' ');
      slots = 0;
    }
    // In the order 5, 2, 9, client 2 gets previous 5 and next 9; the 0 before 5 and after 9 ends
    // the chain.
    links.set(i, previous, haveNext ? entryClient(next) : 0);
    previous = i;
    if (++k % kProgressStep == 0) progress.count(kNameKeyRow, CountColumn::kNew, k);
    current.swap(next);
    have = haveNext;
  }
  if (slots > 0) key.append(keyRecord);
  key.close();
  links.write(work.workFile(records::kClientFileName));
  records::RecordFile header;
  header.open(keyName, records::kNameKeyRecordLength, kLocationNameKey);
  records::blankFill(header.buffer());
  records::storeCount(header.buffer(), records::kKeyEntryCountOffset, records::kKeyCountWidth, k);
  header.write(1);
  header.close();
  totals.row(kNameKeyRow).added = k;
  progress.count(kNameKeyRow, CountColumn::kNew, k);
}

}  // namespace reorg
