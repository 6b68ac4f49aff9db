/*
 * Converts control dates between stored text and optionals, and moves control records through the
 * file's buffer.
 */
#include "core/records/control_record.h"

#include "core/records/record_file.h"

namespace records {

std::optional<std::string> ControlRecord::date(size_t offset) const {
  if (number(offset, kControlDateWidth) < 1) return std::nullopt;
  return text(offset, kControlDateWidth);
}

void ControlRecord::setDate(size_t offset, const std::optional<std::string>& mmddyy) {
  // An empty optional is stored as the placeholder, which date() reads back as empty.
  setText(offset, kControlDateWidth, mmddyy.value_or(std::string(kNeverDate)));
}

ControlRecord readControl(RecordFile& control, int record) {
  control.read(static_cast<uint64_t>(record));
  return ControlRecord(control.buffer());
}

void writeControl(RecordFile& control, int record, const ControlRecord& value) {
  // The write takes only a record number, so the buffer must be filled first.
  value.copyTo(control.buffer());
  control.write(static_cast<uint64_t>(record));
}

}  // namespace records
