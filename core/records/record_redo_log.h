// Whole-record writes to several record files made all or nothing. The writes are first put
// into a log file and synced; only then are they made in their files, which are synced, and the
// log is marked done. A stop at any moment leaves either a log not yet marked pending (nothing
// was changed) or a pending log, whose writes recover() makes again: each write is a whole
// record image, so making it twice changes nothing. Files are named by a root letter and a file
// name, so that any station, whatever its mount point, can finish another station's log.
//
// The log, records of kRedoRecordLength bytes:
// Record 1: offset 0, 1 byte, "P" while pending, blank when done; offset 1, 8 bytes, number
// text, the number of writes; the rest blanks.
// Write k, record k + 1
// OFFSET WIDTH DESCRIPTION
//      0     1 root letter of the file's directory
//      1    12 file name
//     13    12 record number, number text
//     25     4 record length, number text
//     29   470 the record's bytes, blanks after them
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/records/layout_field.h"

namespace records {

inline constexpr size_t kRedoRecordLength = 499;
inline constexpr size_t kRedoStateOffset = 0, kRedoCountOffset = 1, kRedoCountWidth = 8;
inline constexpr size_t kRedoRootOffset = 0;
inline constexpr size_t kRedoNameOffset = 1, kRedoNameWidth = 12;
inline constexpr size_t kRedoRecordOffset = 13, kRedoRecordWidth = 12;
inline constexpr size_t kRedoLengthOffset = 25, kRedoLengthWidth = 4;
inline constexpr size_t kRedoBytesOffset = 29, kRedoBytesWidth = 470;
static_assert(kRedoBytesOffset + kRedoBytesWidth == kRedoRecordLength);
inline constexpr char kRedoPending = 'P';
inline constexpr std::array<LayoutField, 2> kRedoHeaderFields{{
    {"state", kRedoStateOffset, 1, FieldEncoding::kFlag},
    {"writes", kRedoCountOffset, kRedoCountWidth, FieldEncoding::kNumberText},
}};
inline constexpr std::array<LayoutField, 5> kRedoWriteFields{{
    {"root", kRedoRootOffset, 1, FieldEncoding::kFlag},
    {"file", kRedoNameOffset, kRedoNameWidth, FieldEncoding::kText},
    {"record", kRedoRecordOffset, kRedoRecordWidth, FieldEncoding::kNumberText},
    {"length", kRedoLengthOffset, kRedoLengthWidth, FieldEncoding::kNumberText},
    {"bytes", kRedoBytesOffset, kRedoBytesWidth, FieldEncoding::kFiller},
}};
static_assert(records::layoutIsContiguous(kRedoWriteFields) &&
              records::layoutWidth(kRedoWriteFields) == kRedoRecordLength);

// One whole-record write. REQUIRES: bytes.size() <= kRedoBytesWidth, name.size() <= 12.
struct RecordWrite {
  char root = ' ';
  std::string name;
  uint64_t record = 0;
  std::vector<uint8_t> bytes;
};

// Location numbers reported to the error trap.
inline constexpr int kLocationRedoLog = 1510;

class RedoLog {
 public:
  // logName: the log's full file name; roots: the directory prefix of each root letter.
  RedoLog(std::string logName, std::map<char, std::string> roots)
      : logName_(std::move(logName)), roots_(std::move(roots)) {}

  // Makes the writes all or nothing (see above).
  void commit(const std::vector<RecordWrite>& writes);
  // Makes the writes of a pending log and marks it done; true when there was one. A log whose
  // entries do not read back as writes is a damaged file.
  bool recover();

 private:
  void apply(const std::vector<RecordWrite>& writes);
  void markDone();

  std::string logName_;
  std::map<char, std::string> roots_;
};

}  // namespace records
