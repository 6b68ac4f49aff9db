/*
 * Walks the finished name sort once, in order, and builds two things from it: the records of the
 * name key and the name links inside the new client file. Reading one entry ahead tells it each
 * client's follower, so both links of a client go out in a single write. The client file must
 * already lie in the work folder, since its records are patched in place. Record 1 of the key is
 * reserved first and filled last, when the number of entries is known.
 */
#include "apps/reorg/name_key.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "apps/reorg/file_pass.h"
#include "apps/reorg/linked_writer.h"
#include "core/records/buffered_writer.h"
#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"

namespace reorg {
namespace {

constexpr int kLocationNameKey = 7301;
constexpr uint64_t kProgressStep = 100;

// The two name links lie side by side: one write of 16 bytes sets both.
static_assert(records::client_layout::kPrevByName == records::client_layout::kNextByName + 8);

// Sets the name links of client i in the client file open as fd.
void writeNameLinks(int fd, const std::string& path, uint64_t i, uint64_t previous, uint64_t next) {
  std::array<uint8_t, 16> links;
  records::setLink(links, 0, next);
  records::setLink(links, 8, previous);
  // Clients are numbered from 1 with no header record before them: client 3 starts after 2 record
  // lengths. An i of 0 would wrap.
  const off_t at = static_cast<off_t>((i - 1) * records::kClientRecordLength +
                                      records::client_layout::kNextByName);
  ssize_t r;
  // A failed or short write is reported, a short one as a full disk, and all 16 bytes are then
  // written again at the same offset.
  while ((r = records::fileIo().pwrite(fd, links.data(), links.size(), at)) !=
         static_cast<ssize_t>(links.size())) {
    const int err = r < 0 ? static_cast<int>(-r) : ENOSPC;
    records::errorSink().ioFailure(records::errorNumberFromErrno(err), kLocationNameKey,
                                   "write " + path + ": " + std::strerror(err));
  }
}

// Copied bytewise because the number starts at offset 20 of the entry, which need not be aligned
// for a 64-bit read.
uint64_t entryClient(const std::vector<uint8_t>& e) {
  uint64_t i;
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
  // Holds the place of record 1, so that entries begin in record 2.
  key.append(keyRecord);
  const std::string clientsName = work.workFile(records::kClientFileName);
  int clients;
  while ((clients = records::fileIo().open(clientsName)) < 0) {
    records::errorSink().ioFailure(records::errorNumberFromErrno(-clients), kLocationNameKey,
                                   "open " + clientsName);
  }
  std::vector<uint8_t> current(kNameEntryLength), next(kNameEntryLength);
  bool have = names.next(current);
  uint64_t previous = 0, k = 0;
  size_t slots = 0;
  while (have) {
    const bool haveNext = names.next(next);
    const uint64_t i = entryClient(current);
    // Slots count from 1: with 16 entries to a record, entry 17 goes into slot 1 of the next one.
    records::putNameEntry(keyRecord, ++slots,
                          {std::string(reinterpret_cast<const char*>(current.data()), 8), i});
    if (slots == records::key_layout::kEntriesPerRecord) {
      key.append(keyRecord);
      keyRecord.assign(records::kNameKeyRecordLength, ' ');
      slots = 0;
    }
    // A link of 0 marks either end of the chain: the first client has no previous, the last no
    // next.
    writeNameLinks(clients, clientsName, i, previous, haveNext ? entryClient(next) : 0);
    previous = i;
    if (++k % kProgressStep == 0) progress.count(kNameKeyRow, CountColumn::kNew, k);
    current.swap(next);
    have = haveNext;
  }
  // A partly filled last record keeps blanks in its unused slots; after an exact multiple nothing
  // is left to write.
  if (slots > 0) key.append(keyRecord);
  key.close();
  records::fileIo().close(clients);
  records::RecordFile header;
  header.open(keyName, records::kNameKeyRecordLength, kLocationNameKey);
  records::blankFill(header.buffer());
  records::storeCount(header.buffer(), records::key_layout::kEntryCount,
                      records::key_layout::kCountWidth, k);
  header.write(1);
  header.close();
  totals.row(kNameKeyRow).added = k;
  progress.count(kNameKeyRow, CountColumn::kNew, k);
}

}  // namespace reorg
