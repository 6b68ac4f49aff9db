/*
 * Merges the sorted clients with the sorted streams of the other files and writes the new files in
 * one forward pass. For each client, a stream first gives up the records below its number, which
 * have no client and are written marked deleted, and then the client's own records, which are
 * chained together. Positions are given out in writing order, so a link can be set before its
 * target is written, and a record is held back until its successor's position is known. The client
 * itself goes out last, with its links complete, followed by its key and name entries. The merge
 * relies on clients and streams being in ascending order of client number.
 */
#include "apps/reorg/linked_writer.h"

#include <cstring>
#include <vector>

#include "apps/reorg/side_lines.h"
#include "apps/reorg/sort_entry.h"
#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/description_line.h"
#include "core/records/field_store.h"
#include "core/records/number_text.h"
#include "core/records/payment_alloc.h"

namespace reorg {
namespace {

using records::kClientLinkAreaOffset;
using records::kClientLinkAreaWidth;

constexpr int kLocationWriting = 7202;
constexpr uint64_t kProgressStep = 100;

// The link area of a client as the rewrite starts it: eight zero links, the two counts blank,
// four zero links.
void resetLinkArea(std::span<uint8_t> client) {
  // The zeros run over the two counts as well, so the blanks must be written second.
  std::memset(client.data() + kClientLinkAreaOffset, 0, kClientLinkAreaWidth);
  std::memset(client.data() + records::kClientFeeCountOffset, ' ',
              records::kClientFeeCountWidth + records::kClientCostCountWidth);
}

// One sorted file being written.
struct Stream {
  const ReorgFile* file = nullptr;
  OrderedRecords* sort = nullptr;
  std::vector<uint8_t> entry;
  // True while entry holds a record not yet taken; entry has no meaning once this is false.
  bool has = false;
  records::BufferedWriter out;
  // Runs one ahead of the records written while a record is pending.
  uint64_t assigned = 0;  // records given a position so far
  std::vector<uint8_t> pending;
  std::vector<uint8_t> pendingKey;  // the sort key of the pending record
  bool hasPending = false;
  // The side file: the lines of the records in order and the new file.
  const SideFile* side = nullptr;
  OrderedLines* lines = nullptr;
  std::vector<uint8_t> lineBytes;  // the line being written
  records::BufferedWriter lineOut;

  // Overwrites entry, so whatever is still needed of the head record must be copied or used before
  // the call.
  void advance() { has = sort->next(entry); }
  double number() const { return entryClientNumber(entry); }
  std::span<uint8_t> record() { return entryRecord(entry); }
  // With the first data record at 2 and two records already placed, the next one gets position 4.
  uint64_t nextPosition() const { return firstDataRecord(*file) + assigned; }
};

class LinkedWriter {
 public:
  LinkedWriter(WorkArea& work, SortedFiles& sorted, records::ExternalSort& names,
               RejectStore& rejects, ReorgTotals& totals, ReorgProgress& progress,
               StationLists& lists)
      : work_(work),
        names_(names),
        rejects_(rejects),
        totals_(totals),
        progress_(progress),
        lists_(lists) {
    // The sorted files are found by file number, while streams_ counts from the fee file; stream()
    // makes the same shift.
    clients_.file = &reorgFile(kClientFile);
    clients_.sort = sorted[kClientFile].records.get();
    for (int f = kFeeFile; f <= kBillToFile; ++f) {
      Stream& s = streams_[static_cast<size_t>(f - kFeeFile)];
      s.file = &reorgFile(f);
      s.sort = sorted[static_cast<size_t>(f)].records.get();
      s.side = sideFileOf(f);
      s.lines = sorted[static_cast<size_t>(f)].lines.get();
    }
  }

  void run() {
    openOutputs();
    progress_.status(statusLine("WRITING CLIENT..."));
    for (Stream& s : streams_) {
      s.entry.resize(kSortKeyWidth + s.file->length);
      s.pending.resize(s.file->length);
      s.pendingKey.resize(kSortKeyWidth);
      // Each stream needs its head record loaded, since linkClient looks at the head before it
      // reads on.
      s.advance();
      if (s.side != nullptr) s.lineBytes.resize(s.side->length);
    }
    clients_.entry.resize(kSortKeyWidth + clients_.file->length);
    std::vector<uint8_t> lookahead(clients_.entry.size());
    bool haveCurrent = clients_.sort->next(clients_.entry);
    while (haveCurrent) {
      // The next client is read before the current one is written, because the current one's link
      // to it depends on whether there is one.
      const bool haveNext = nextDistinctClient(lookahead);
      writeClient(haveNext);
      // Swapping makes the next client current without a copy; the old buffer is free for the
      // reading ahead.
      clients_.entry.swap(lookahead);
      haveCurrent = haveNext;
    }
    // What is left belongs to numbers above the last client, or to no client at all when the
    // client file is empty.
    for (Stream& s : streams_) {
      while (s.has) unmatched(s);
    }
    closeOutputs();
  }

 private:
  static std::string statusLine(const std::string& text) { return text + std::string(20, ' '); }

  void openOutputs() {
    const auto create = [&](records::BufferedWriter& w, std::string_view name, size_t length) {
      w.create(work_.workFile(name), length, kLocationWriting);
    };
    create(clients_.out, records::kClientFileName, records::kClientRecordLength);
    create(key_, records::kClientKeyFileName, records::kClientKeyRecordLength);
    // A blank record takes position 1 of the key file, so the entries start at record 2.
    key_.append(std::vector<uint8_t>(records::kClientKeyRecordLength, ' '));
    keyRecord_.assign(records::kClientKeyRecordLength, ' ');
    for (Stream& s : streams_) {
      create(s.out, s.file->name, s.file->length);
      // The blank header record must go out before any data, since the positions from nextPosition
      // count it.
      if (s.file->header) s.out.append(std::vector<uint8_t>(s.file->length, ' '));
    }
    for (Stream& s : streams_) {
      if (s.side == nullptr) continue;
      create(s.lineOut, s.side->name, s.side->length);
      if (s.side->header) s.lineOut.append(std::vector<uint8_t>(s.side->length, ' '));
    }
  }

  void closeOutputs() {
    // Full key records were appended as they filled up, so only a partly filled last one is still
    // to be written; its unused slots stay blank.
    if (keySlots_ > 0) key_.append(keyRecord_);
    key_.close();
    clients_.out.close();
    for (Stream& s : streams_) {
      s.out.close();
      if (s.side != nullptr) s.lineOut.close();
      RowCounts& counts = totals_.row(s.file->number);
      // The records marked deleted for want of a client are included, since they take positions
      // too.
      counts.added = s.assigned;
      progress_.count(s.file->number, CountColumn::kNew, counts.added);
    }
    totals_.row(kClientFile).added = clients_.assigned;
    progress_.count(kClientFile, CountColumn::kNew, clients_.assigned);
    progress_.count(kClientKeyRow, CountColumn::kNew, clients_.assigned);
    totals_.row(kClientKeyRow).added = clients_.assigned;
    totals_.feeLines = stream(kFeeFile).lineOut.written();
    totals_.costLines = stream(kCostFile).lineOut.written();
    // The 1 taken off is the header record, which written() counts as well.
    totals_.allocLines = stream(kLedgerFile).lineOut.written() - 1;
  }

  Stream& stream(int file) { return streams_[static_cast<size_t>(file - kFeeFile)]; }

  // Reads the next client whose number differs from the current one into next; a client of the
  // same number is damage (the key can hold each number once) and goes to the rejects.
  bool nextDistinctClient(std::vector<uint8_t>& next) {
    while (clients_.sort->next(next)) {
      // The current client stays the measure until a different number comes, so with three records
      // of one number the first in order is kept and the other two are rejected. After a false
      // return the contents of next are not a client to write.
      if (entryClientNumber(next) != clients_.number()) return true;
      rejects_.add(kClientFile, entryOldRecord(next), entryRecord(next),
                   "damaged: client number" + records::numberText(entryClientNumber(next)) +
                       " also held by record " + std::to_string(entryOldRecord(clients_.entry)));
      RowCounts& counts = totals_.row(kClientFile);
      ++counts.error;
      ++totals_.bad;
      progress_.count(kClientFile, CountColumn::kError, counts.error);
    }
    return false;
  }

  void writeClient(bool haveNext) {
    // Client positions start at 1 and 0 means no neighbour: three clients get the previous links
    // 0, 1, 2 and the next links 2, 3, 0.
    const uint64_t i = ++clients_.assigned;
    auto rec = clients_.record();
    records::ClientRecordView client(rec);
    // All old links must go first, because linkClient sets links only where it finds records.
    resetLinkArea(rec);
    client.setPrevByNumber(i - 1);
    client.setNextByNumber(haveNext ? i + 1 : 0);
    client.setFirstBillTo(0);
    // The links are filled in while the client is still in its buffer; once appended it is not
    // visited again.
    for (Stream& s : streams_) linkClient(s, client, i);
    clients_.out.append(rec);
    addKeyEntry(rec, i);
    addNameEntry(client, i);
    if (i % kProgressStep == 0) progress_.count(kClientFile, CountColumn::kNew, i);
  }

  void addKeyEntry(std::span<const uint8_t> rec, uint64_t i) {
    // The entry is the client number's bytes as stored in the client record, followed by the new
    // record number as an MBF double.
    uint8_t* e = keyRecord_.data() + keySlots_ * records::kKeyEntryWidth;
    std::memcpy(e, rec.data() + records::kClientNumberOffset, records::kKeyEntryKeyWidth);
    records::setMbfDouble({e, records::kKeyEntryWidth}, records::kKeyEntryRecordOffset,
                          static_cast<double>(i));
    // A full record goes out at once, so keySlots_ is always below kKeyEntriesPerRecord when the
    // next entry is placed.
    if (++keySlots_ == records::kKeyEntriesPerRecord) {
      key_.append(keyRecord_);
      keyRecord_.assign(records::kClientKeyRecordLength, ' ');
      keySlots_ = 0;
    }
    if (i % kProgressStep == 0) progress_.count(kClientKeyRow, CountColumn::kNew, i);
  }

  void addNameEntry(const records::ClientRecordView& client, uint64_t i) {
    std::array<uint8_t, kNameEntryLength> e;
    const std::string text =
        client.searchName() + records::numberTextFixed(client.clientNumber(), 12);
    // The copy takes kNameSortTextWidth bytes whatever the text's length, so name and number
    // together must fill that width. The number after the name tells clients of the same name
    // apart, and the raw bytes of the position follow the sort text.
    std::memcpy(e.data(), text.data(), kNameSortTextWidth);
    std::memcpy(e.data() + kNameSortTextWidth, &i, sizeof i);
    names_.add(e);
  }

  // Takes the stream's records of the client (and the unmatched ones below it) and sets the
  // client's links to them.
  void linkClient(Stream& s, records::ClientRecordView& client, uint64_t i) {
    // Both comparisons below use the number held in the client record, which must agree with the
    // number in the stream's sort key.
    const double x = client.clientNumber();
    while (s.has && s.number() < x) unmatched(s);
    uint64_t first = 0, last = 0, count = 0;
    while (s.has && s.number() == x) {
      // For three fees with the first position at 2, the positions are 2, 3 and 4, the next links
      // become 3, 4 and 0, and the client gets first 2, last 4 and count 3.
      const uint64_t pos = s.nextPosition();
      ++s.assigned;
      auto rec = s.record();
      // Zero ends the chain; it is replaced only if another record of the same client follows.
      if (s.file->nextLink != kNone) records::setLink(rec, s.file->nextLink, 0);
      // last is still the position of the record before, or 0 for the client's first.
      if (s.file->number == kLedgerFile) records::setLink(rec, records::kPrevLedgerOffset, last);
      if (s.file->firstDesc != kNone) {
        // Fees and costs also carry the new record number of their client.
        records::setShortLink(rec,
                              s.file->number == kFeeFile ? records::kFeeClientRecNoOffset
                                                         : records::kCostClientRecNoOffset,
                              i);
      }
      if (s.hasPending) {
        // Only now is the successor's position known, so the held record can get its link and be
        // written.
        if (s.file->nextLink != kNone) records::setLink(s.pending, s.file->nextLink, pos);
        emit(s, s.pending, s.pendingKey, false);
      }
      // advance will overwrite the entry, so the record is copied, and its key with it, since emit
      // needs the key to find the record's lines.
      std::copy(rec.begin(), rec.end(), s.pending.begin());
      std::copy_n(s.entry.begin(), kSortKeyWidth, s.pendingKey.begin());
      s.hasPending = true;
      if (count == 0) first = pos;
      last = pos;
      ++count;
      // Must come before advance, while the entry still holds the old record number.
      lists_.placed(s.file->number, entryOldRecord(s.entry), pos, count);
      s.advance();
    }
    // The client's last record goes out with its next link at 0. Nothing is pending between
    // clients, so an unmatched record can be written directly without overtaking a held one.
    if (s.hasPending) {
      emit(s, s.pending, s.pendingKey, false);
      s.hasPending = false;
    }
    // Without records the client keeps the zero links and blank counts set by writeClient.
    if (count > 0) setClientLinks(s.file->number, client, first, last, count);
  }

  static void setClientLinks(int file, records::ClientRecordView& client, uint64_t first,
                             uint64_t last, uint64_t count) {
    switch (file) {
      case kFeeFile:
        client.setFirstFee(first);
        client.setLastFee(last);
        client.setFeeCount(static_cast<double>(count));
        break;
      case kCostFile:
        client.setFirstCost(first);
        client.setLastCost(last);
        client.setCostCount(static_cast<double>(count));
        break;
      case kLedgerFile:
        client.setFirstLedger(first);
        client.setLastLedger(last);
        break;
      case kReceiptFile:
        client.setFirstReceiptAlloc(first);
        client.setLastReceiptAlloc(last);
        break;
      // Bill-to records have a first link only; their last position and count are not stored in
      // the client.
      default:
        client.setFirstBillTo(first);
        break;
    }
  }

  // Writes the stream's head record, whose client is not on file, marked deleted.
  void unmatched(Stream& s) {
    const int f = s.file->number;
    const uint64_t oldRecord = entryOldRecord(s.entry);
    auto rec = s.record();
    // The reject gets the record before markDeleted changes it; emit then adds its lines to the
    // same reject.
    rejects_.add(f, oldRecord, rec,
                 "unmatched: no client" + records::numberText(s.number()) + " on file");
    ++totals_.unmatched;
    // A deleted record still takes a position, so it must be counted or the links to later records
    // would be one too low.
    ++s.assigned;
    markDeleted(f, rec);
    emit(s, rec, s.entry, true);
    s.advance();
  }

  static void markDeleted(int file, std::span<uint8_t> rec) {
    const ReorgFile& f = reorgFile(file);
    // A deleted record stands in no chain, so its link is cleared; a ledger record also loses its
    // link to the one before.
    if (f.nextLink != kNone) records::setLink(rec, f.nextLink, 0);
    switch (file) {
      case kFeeFile:
        rec[records::kFeeHoldStatusOffset] = 'D';
        rec[records::kFeeDeletedFlagOffset] = 'Y';
        break;
      case kCostFile:
        rec[records::kCostHoldStatusOffset] = 'D';
        rec[records::kCostDeletedFlagOffset] = 'Y';
        break;
      case kBillToFile:
        records::leftStore(rec, records::kBillToMarkOffset, records::kBillToMarkWidth,
                           records::kBillToDeleted);
        break;
      default:
        rec[f.status] = 'D';
        if (file == kLedgerFile) records::setLink(rec, records::kPrevLedgerOffset, 0);
        break;
    }
  }

  // Writes a record with its side-file lines, which the reject list also shows for a rejected
  // record.
  void emit(Stream& s, std::span<uint8_t> rec, std::span<const uint8_t> key, bool rejected) {
    if (s.side != nullptr) {
      uint64_t first = 0;
      std::vector<uint8_t>& line = s.lineBytes;
      // The lines are looked up while the record still holds its old line link; the new link is
      // set after the loop.
      s.lines->start(key, rec);
      std::span<const uint8_t> next = s.lines->next();
      while (!next.empty()) {
        // The line is copied so that its link can be set after the reader has gone on to the line
        // behind it.
        std::copy(next.begin(), next.end(), line.begin());
        if (rejected) rejects_.detail("line: " + records::getText(line, 0, s.side->textWidth));
        const uint64_t at = s.lineOut.written() + 1;
        if (first == 0) first = at;
        next = s.lines->next();
        // With 10 lines already in the file, three more go to 11, 12 and 13 with the links 12, 13
        // and 0, and the owner's link becomes 11.
        records::setLink(line, s.side->nextOffset, next.empty() ? 0 : at + 1);
        s.lineOut.append(line);
      }
      // A record without lines gets 0 here, so no link into the old side file is left.
      records::setLink(rec, s.side->ownerLink, first);
    }
    s.out.append(rec);
    // The header record is taken off, so progress counts data records only.
    const uint64_t written = s.out.written() - (s.file->header ? 1 : 0);
    if (written % kProgressStep == 0) progress_.count(s.file->number, CountColumn::kNew, written);
  }

  WorkArea& work_;
  records::ExternalSort& names_;
  RejectStore& rejects_;
  ReorgTotals& totals_;
  ReorgProgress& progress_;
  StationLists& lists_;
  Stream clients_;
  std::array<Stream, kFileCount - 1> streams_;
  records::BufferedWriter key_;
  // Collects key entries until it is full; refilled with blanks after each append.
  std::vector<uint8_t> keyRecord_;
  size_t keySlots_ = 0;
};

}  // namespace

void writeLinkedFiles(WorkArea& work, SortedFiles& sorted, records::ExternalSort& names,
                      RejectStore& rejects, ReorgTotals& totals, ReorgProgress& progress,
                      StationLists& lists) {
  // The name sort only receives entries here; finishing its input is left to the caller.
  LinkedWriter(work, sorted, names, rejects, totals, progress, lists).run();
}

}  // namespace reorg
