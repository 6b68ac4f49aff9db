/*
 * Puts a batch of record writes through a log so that an interrupted batch can be made again.
 * commit encodes each write from record 2 on, sets the pending mark in record 1, then passes the
 * same list to apply and clears the mark with markDone. recover decodes the list of a pending log
 * and ends with the same two steps. Header and entries share the log's one record buffer, so it is
 * filled anew before each write.
 */
#include "core/records/record_redo_log.h"

#include <algorithm>
#include <memory>

#include "core/records/client_key.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/record_file.h"

namespace records {
namespace {

void encode(std::span<uint8_t> rec, const RecordWrite& w) {
  blankFill(rec);
  rec[kRedoRootOffset] = static_cast<uint8_t>(w.root);
  leftStore(rec, kRedoNameOffset, kRedoNameWidth, w.name);
  storeCount(rec, kRedoRecordOffset, kRedoRecordWidth, w.record);
  storeCount(rec, kRedoLengthOffset, kRedoLengthWidth, w.bytes.size());
  std::copy(w.bytes.begin(), w.bytes.end(), rec.begin() + kRedoBytesOffset);
}

RecordWrite decode(std::span<const uint8_t> rec) {
  RecordWrite w;
  w.root = static_cast<char>(rec[kRedoRootOffset]);
  w.name = getText(rec, kRedoNameOffset, kRedoNameWidth);
  // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the name
  // becomes empty and is refused below.
  w.name.erase(w.name.find_last_not_of(' ') + 1);
  w.record = countField(rec, kRedoRecordOffset, kRedoRecordWidth);
  const uint64_t length = countField(rec, kRedoLengthOffset, kRedoLengthWidth);
  if (w.record < 1 || length < 1 || length > kRedoBytesWidth || w.name.empty()) {
    reportDamagedFile(kLocationRedoLog, "redo log entry not readable");
  }
  const auto first = rec.begin() + kRedoBytesOffset;
  w.bytes.assign(first, first + static_cast<std::ptrdiff_t>(length));
  return w;
}

}  // namespace

void RedoLog::commit(const std::vector<RecordWrite>& writes) {
  RecordFile log;
  log.open(logName_, kRedoRecordLength, kLocationRedoLog);
  for (size_t k = 0; k < writes.size(); ++k) {
    encode(log.buffer(), writes[k]);
    log.write(k + 2);
  }
  // The entries must be on disk before record 1 says pending; otherwise a stop could leave a mark
  // over entries that never got there.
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
  if (!fileExists(logName_)) return false;
  RecordFile log;
  log.open(logName_, kRedoRecordLength, kLocationRedoLog);
  log.read(1);
  if (log.buffer()[kRedoStateOffset] != kRedoPending) return false;
  const uint64_t count = countField(log.buffer(), kRedoCountOffset, kRedoCountWidth);
  // Record 1 is the header, so 3 writes need 4 records.
  if (count + 1 > log.physicalCount()) {
    reportDamagedFile(kLocationRedoLog, logName_ + ": more writes than records");
  }
  std::vector<RecordWrite> writes;
  for (uint64_t k = 1; k <= count; ++k) {
    log.read(k + 1);
    writes.push_back(decode(log.buffer()));
  }
  // Every entry has been decoded before the first target is written. The log is closed here
  // because markDone opens it again.
  log.close();
  apply(writes);
  markDone();
  return true;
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
      // The first write to a file sets its record length, and with it every position: at 100
      // bytes, record 3 starts at byte 200.
      file->open(root->second + w.name, w.bytes.size(), kLocationRedoLog);
    }
    if (file->recordLength() != w.bytes.size()) {
      reportDamagedFile(kLocationRedoLog, w.name + ": writes of two record lengths");
    }
    std::copy(w.bytes.begin(), w.bytes.end(), file->buffer().begin());
    file->write(w.record);
  }
  // The targets are synced before markDone runs, since without the mark recover would not repeat a
  // lost write.
  for (auto& [name, file] : files) {
    file->sync();
    file->close();
  }
}

void RedoLog::markDone() {
  RecordFile log;
  log.open(logName_, kRedoRecordLength, kLocationRedoLog);
  blankFill(log.buffer());
  log.write(1);
  log.sync();
  log.close();
}

}  // namespace records
