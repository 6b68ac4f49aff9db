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
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The files a log may write: the record length of the file name under the root letter, 0 for
// a file it may not write.
using RedoFileRule = std::function<size_t(char root, std::string_view name)>;

// The writes of a log (its whole bytes): none when it is not pending, nothing with why set when
// it is not a log this suite writes (a count past its records, an entry that does not read
// back, a file the rule does not allow, a length that is not that file's).
std::optional<std::vector<RecordWrite>> parseRedoLog(std::span<const uint8_t> bytes,
                                                     const RedoFileRule& rule, std::string& why);

class RedoLog {
 public:
  // logName: the log's full file name; roots: the directory prefix of each root letter; rule:
  // the files its writes may name.
  RedoLog(std::string logName, std::map<char, std::string> roots, RedoFileRule rule)
      : logName_(std::move(logName)), roots_(std::move(roots)), rule_(std::move(rule)) {}

  // Makes the writes all or nothing (see above).
  void commit(const std::vector<RecordWrite>& writes);
  // Makes the writes of a pending log and marks it done; true when there was one. Anybody who
  // can write the directory can write a log, so one that parseRedoLog refuses, or whose write
  // lies more records past its file's end than the log holds writes, is not acted on: it is set
  // aside (refused_file.h) and refusal() tells what was done.
  bool recover();
  // What the last recover refused and where the log went; "" when nothing.
  const std::string& refusal() const { return refusal_; }

 private:
  void apply(const std::vector<RecordWrite>& writes);
  void markDone();
  // Why a write lies past its file's end by more than count records ("" when none does).
  std::string pastTheEnd(const std::vector<RecordWrite>& writes);

  std::string logName_;
  std::map<char, std::string> roots_;
  RedoFileRule rule_;
  std::string refusal_;
};

}  // namespace records
