/*
 * Makes a batch of whole-record writes survive a stop by way of a log file. commit puts the
 * entries, then the pending header, on disk before it calls apply and markDone; recover reads the
 * log back and reaches the same two only after parseRedoLog and pastTheEnd have accepted every
 * entry. encode and decode share one layout, so a change to either must be made in both.
 */
#include "core/records/record_redo_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "core/records/client_key.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"
#include "core/records/refused_file.h"

namespace records {
namespace {

void encode(std::span<uint8_t> rec, const RecordWrite& w) {
  // The buffer still holds the entry before, so it is blanked first: a 100-byte image fills
  // offsets 29 to 128, and 129 to 498 must not keep older bytes.
  blankFill(rec);
  rec[kRedoRootOffset] = static_cast<uint8_t>(w.root);
  leftStore(rec, kRedoNameOffset, kRedoNameWidth, w.name);
  storeCount(rec, kRedoRecordOffset, kRedoRecordWidth, w.record);
  storeCount(rec, kRedoLengthOffset, kRedoLengthWidth, w.bytes.size());
  std::copy(w.bytes.begin(), w.bytes.end(), rec.begin() + kRedoBytesOffset);
}

// The write of an entry, or nothing with why set.
std::optional<RecordWrite> decode(std::span<const uint8_t> rec, const RedoFileRule& rule,
                                  std::string& why) {
  RecordWrite w;
  w.root = static_cast<char>(rec[kRedoRootOffset]);
  w.name = getText(rec, kRedoNameOffset, kRedoNameWidth);
  // For a name of blanks alone find_last_not_of gives npos, npos + 1 wraps to 0 and the whole name
  // is erased, which the test below refuses.
  w.name.erase(w.name.find_last_not_of(' ') + 1);
  w.record = countField(rec, kRedoRecordOffset, kRedoRecordWidth);
  const uint64_t length = countField(rec, kRedoLengthOffset, kRedoLengthWidth);
  // The upper limit on length keeps the copy at the end inside the entry.
  if (w.record < 1 || length < 1 || length > kRedoBytesWidth || w.name.empty()) {
    why = "an entry that is not a write";
    return std::nullopt;
  }
  const size_t allowed = rule(w.root, w.name);
  if (allowed == 0) {
    why = "names " + std::string(1, w.root) + ":" + w.name + ", not a file of its own";
    return std::nullopt;
  }
  if (allowed != length) {
    why = w.name + " written with records of " + std::to_string(length) + " bytes";
    return std::nullopt;
  }
  const auto first = rec.begin() + kRedoBytesOffset;
  w.bytes.assign(first, first + static_cast<std::ptrdiff_t>(length));
  return w;
}

}  // namespace

std::optional<std::vector<RecordWrite>> parseRedoLog(std::span<const uint8_t> bytes,
                                                     const RedoFileRule& rule, std::string& why) {
  std::vector<RecordWrite> writes;
  if (bytes.size() < kRedoRecordLength || bytes[kRedoStateOffset] != kRedoPending) return writes;
  const uint64_t count = countField(bytes, kRedoCountOffset, kRedoCountWidth);
  // Record 1 is the header, so a log of 5 records holds at most 4 writes and a count of 5 is
  // refused.
  if (count >= bytes.size() / kRedoRecordLength) {
    why = "more writes than records";
    return std::nullopt;
  }
  for (uint64_t k = 1; k <= count; ++k) {
    std::optional<RecordWrite> w =
        decode(bytes.subspan(k * kRedoRecordLength, kRedoRecordLength), rule, why);
    if (!w) return std::nullopt;
    writes.push_back(std::move(*w));
  }
  return writes;
}

void RedoLog::commit(const std::vector<RecordWrite>& writes) {
  RecordFile log;
  log.open(logName_, kRedoRecordLength, kLocationRedoLog);
  for (size_t k = 0; k < writes.size(); ++k) {
    encode(log.buffer(), writes[k]);
    log.write(k + 2);
  }
  // The entries must be on disk before the header calls them pending, or a stop could leave a
  // pending log with entries missing.
  log.sync();
  blankFill(log.buffer());
  log.buffer()[kRedoStateOffset] = static_cast<uint8_t>(kRedoPending);
  storeCount(log.buffer(), kRedoCountOffset, kRedoCountWidth, writes.size());
  log.write(1);
  log.sync();
  log.close();
  apply(writes);
  markDone();
}

bool RedoLog::recover() {
  refusal_.clear();
  const std::string name = resolveFileName(logName_);
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0) return false;
  // lstat does not follow a link, so a link under the log's name is itself set aside, not its
  // target.
  if (!S_ISREG(st.st_mode)) {
    refusal_ = setAsideRefused(name, "not a regular file");
    return false;
  }
  RecordFile log;
  log.open(logName_, kRedoRecordLength, kLocationRedoLog);
  std::vector<uint8_t> bytes;
  const uint64_t records = log.physicalCount();
  for (uint64_t k = 1; k <= records; ++k) {
    log.read(k);
    bytes.insert(bytes.end(), log.buffer().begin(), log.buffer().end());
    // A log that is done is read no further than its header; parseRedoLog then gives an empty
    // list.
    if (k == 1 && log.buffer()[kRedoStateOffset] != kRedoPending) break;
  }
  log.close();
  std::string why;
  const std::optional<std::vector<RecordWrite>> writes = parseRedoLog(bytes, rule_, why);
  if (writes && writes->empty()) return false;
  if (writes) why = pastTheEnd(*writes);
  if (!why.empty()) {
    refusal_ = setAsideRefused(name, why);
    return false;
  }
  apply(*writes);
  markDone();
  return true;
}

std::string RedoLog::pastTheEnd(const std::vector<RecordWrite>& writes) {
  for (const RecordWrite& w : writes) {
    const auto root = roots_.find(w.root);
    if (root == roots_.end()) return "root " + std::string(1, w.root) + " unknown";
    RecordFile file;
    file.open(root->second + w.name, w.bytes.size(), kLocationRedoLog);
    const uint64_t records = file.physicalCount();
    file.close();
    // One log may append several records, so the limit is the present count plus the number of
    // writes: with 10 records and 3 writes, record 13 passes and record 14 is refused.
    if (w.record > records + writes.size()) {
      return w.name + " written at record " + std::to_string(w.record) + " of " +
             std::to_string(records);
    }
  }
  return "";
}

void RedoLog::apply(const std::vector<RecordWrite>& writes) {
  // Each file is opened once and synced once, after its last write.
  std::map<std::string, std::unique_ptr<RecordFile>> files;
  for (const RecordWrite& w : writes) {
    auto root = roots_.find(w.root);
    if (root == roots_.end()) reportDamagedFile(kLocationRedoLog, "redo log root unknown");
    std::unique_ptr<RecordFile>& file = files[root->second + w.name];
    if (!file) {
      file = std::make_unique<RecordFile>();
      file->open(root->second + w.name, w.bytes.size(), kLocationRedoLog);
    }
    // The buffer has the length of the file's first write, so a longer image would be copied past
    // its end.
    if (file->recordLength() != w.bytes.size()) {
      reportDamagedFile(kLocationRedoLog, w.name + ": writes of two record lengths");
    }
    std::copy(w.bytes.begin(), w.bytes.end(), file->buffer().begin());
    file->write(w.record);
  }
  for (auto& [name, file] : files) {
    file->sync();
    file->close();
  }
}

// Must follow apply, which syncs the files: with the header blanked earlier, a stop would leave
// half-made writes that recover no longer finishes. The entries stay in the log, ignored without
// the pending state.
void RedoLog::markDone() {
  RecordFile log;
  log.open(logName_, kRedoRecordLength, kLocationRedoLog);
  blankFill(log.buffer());
  log.write(1);
  log.sync();
  log.close();
}

}  // namespace records
