// The layouts qkdump knows, found by a data file's name: the record length, the fields of the
// header record and of the data records, and where the file's count is kept.
// Names match whatever their case; per-station files match with any two-digit suffix.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/layout_field.h"

namespace qkdump {

// One field to show: a layout field with a name of its own (key entries are numbered).
struct DumpField {
  std::string name;
  size_t offset;
  size_t width;
  records::FieldEncoding encoding;
};

// Where a file's count is kept.
enum class CountPlace {
  kNone,         // no count (direct tables, work files)
  kOwnHeader,    // record 1 offset 0, countWidth characters of number text
  kClientKeyAt,  // record 1 of qkclient.key in the same directory, at countOffset
};

struct FileLayout {
  std::string layoutName;  // the file name the layout is known by
  size_t recordLength = 0;
  std::vector<DumpField> firstRecord;   // fields of record 1
  std::vector<DumpField> otherRecords;  // fields of records 2 and on
  CountPlace countPlace = CountPlace::kNone;
  size_t countOffset = 0;
  size_t countWidth = 0;
};

// The layout of a file, by its name (a path's last component is used); nothing when unknown.
// physicalSize picks between layouts that share a name (the 16- and 28-byte sort files).
std::optional<FileLayout> layoutForFile(std::string_view path, size_t physicalSize = 0);

// A layout without names: each record shown as hexadecimal bytes and as text.
FileLayout rawLayout(size_t recordLength);

}  // namespace qkdump
