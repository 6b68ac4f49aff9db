/*
 * Prints a data file record by record, as text or as JSON. dumpFile reads the whole file into
 * memory, settles on a layout (a raw one for a given record length, else one chosen by file name
 * and size), looks up the stored count and hands everything to writeText or writeJson. Both cut
 * the bytes into records of the layout's length, use a separate field list for record 1, and get
 * their values from fieldValue, so a value looks the same in either form.
 */
#include "tools/qkdump/dump_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <span>
#include <vector>

#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/mbf.h"
#include "core/records/record_file.h"
#include "core/records/safe_open.h"
#include "tools/qkdump/dump_layouts.h"
#include "tools/qkdump/field_units.h"

namespace qkdump {

namespace {

using records::FieldEncoding;

// The bytes of a regular file; none for anything else (a FIFO there is never waited on).
std::vector<uint8_t> readAll(const std::string& path) {
  std::string text;
  // A failed read gives the same empty vector as an empty file, so callers go by the size of what
  // they get.
  if (records::readRegularFile(path, text, SIZE_MAX, true) < 0) return {};
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::string jsonString(std::string_view bytes) {
  std::string out = "\"";
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", c);
      out += esc;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string numberValue(double v) {
  char text[40];
  // Whole numbers below 1e15 are written out in digits, 1250 as 1250; other finite values get up
  // to 15 significant digits, so 12.5 stays 12.5 and 1e15 becomes 1e+15. JSON has no form for
  // infinity or NaN, hence null.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", v);
  } else if (std::isfinite(v)) {
    std::snprintf(text, sizeof text, "%.15g", v);
  } else {
    return "null";
  }
  return text;
}

std::string hexValue(std::span<const uint8_t> bytes) {
  std::string out;
  char two[3];
  for (uint8_t b : bytes) {
    // Two digits a byte with the leading zero kept, so the bytes 0x0A 0xFF give "0aff" and a
    // byte's position can be counted off in the string.
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return "\"" + out + "\"";
}

// The value of one field as it is printed, in JSON form (a number or a quoted string).
std::string fieldValue(std::span<const uint8_t> rec, const DumpField& f) {
  switch (f.encoding) {
    case FieldEncoding::kMbfDouble:
      return numberValue(records::getMbfDouble(rec, f.offset));
    case FieldEncoding::kMbfSingle:
      return numberValue(records::getMbfSingle(rec, f.offset));
    // Links are shown as stored, so that a damaged one (negative, fractional) can be seen.
    case FieldEncoding::kLink:
      return numberValue(records::getMbfDouble(rec, f.offset));
    case FieldEncoding::kShortLink:
      return numberValue(records::getMbfSingle(rec, f.offset));
    case FieldEncoding::kFiller:
      return hexValue(rec.subspan(f.offset, f.width));
    // An encoding not named above is printed as characters.
    default:
      return jsonString(records::getText(rec, f.offset, f.width));
  }
}

// The count a header or the client key holds for this file, when it has one.
std::optional<uint64_t> fileCount(const FileLayout& layout, const std::string& path,
                                  std::span<const uint8_t> bytes) {
  if (layout.countPlace == CountPlace::kOwnHeader) {
    // A file too short for its header record counts as 0, while a layout without a count gives
    // nullopt, which leaves the count out of the output.
    if (bytes.size() < layout.recordLength) return 0;
    // A negative count is raised to 0 before the cast, since converting a negative double to an
    // unsigned type is undefined; a fraction is cut off, 12.7 to 12.
    return static_cast<uint64_t>(std::max(0.0, records::getNumber(bytes, 0, layout.countWidth)));
  }
  if (layout.countPlace == CountPlace::kClientKeyAt) {
    // The client key is looked for in the directory of the dumped file itself. If it is absent or
    // shorter than its record, there is no count to show, which is different from a count of 0.
    const std::filesystem::path dir = std::filesystem::path(path).parent_path();
    const std::string keyName =
        records::resolveFileName((dir / std::string(records::kClientKeyFileName)).string());
    const std::vector<uint8_t> key = readAll(keyName);
    if (key.size() < records::kClientKeyRecordLength) return std::nullopt;
    return static_cast<uint64_t>(
        std::max(0.0, records::getNumber(key, layout.countOffset, layout.countWidth)));
  }
  return std::nullopt;
}

// The units of the layout's fields that have one, as a JSON object.
std::string unitsJson(const FileLayout& layout) {
  std::string json = "{";
  std::set<std::string> named;
  for (const auto* fields : {&layout.firstRecord, &layout.otherRecords}) {
    for (const DumpField& f : *fields) {
      const std::string_view unit = fieldUnit(layout.layoutName, f.name);
      // A field name can stand in both lists, but a JSON object should hold a key once, so the
      // first unit found is kept. The unit is tested before the insert, so named holds just the
      // fields written, and a size above 1 means that a comma is due.
      if (unit.empty() || !named.insert(f.name).second) continue;
      json += (named.size() > 1 ? "," : "") + jsonString(f.name) + ":" + jsonString(unit);
    }
  }
  return json + "}";
}

void advance(const DumpOptions& options, uint64_t done) {
  if (options.progress != nullptr) options.progress->advance(done);
}

void writeText(const FileLayout& layout, const std::string& path, std::span<const uint8_t> bytes,
               std::optional<uint64_t> count, const DumpOptions& options, std::ostream& out) {
  // Whole records only: 1000 bytes at a length of 128 give 7 records, and the last 104 bytes are
  // not printed. The length must not be 0, which dumpFile rules out before it calls a writer.
  const uint64_t records = bytes.size() / layout.recordLength;
  out << "file " << path << " layout " << layout.layoutName << " recordLength "
      << layout.recordLength << " records " << records << "\n";
  if (count) out << "count " << *count << "\n";
  for (uint64_t n = 1; n <= records; ++n) {
    // Record numbers start at 1, offsets at 0: record 3 of a 128-byte layout begins at byte 256.
    const auto rec = bytes.subspan((n - 1) * layout.recordLength, layout.recordLength);
    out << "record " << n << " offset " << (n - 1) * layout.recordLength << ":";
    for (const DumpField& f : n == 1 ? layout.firstRecord : layout.otherRecords) {
      out << " " << f.name << "=" << fieldValue(rec, f);
    }
    out << "\n";
    advance(options, n);
  }
}

void writeJson(const FileLayout& layout, const std::string& path, std::span<const uint8_t> bytes,
               std::optional<uint64_t> count, const DumpOptions& options, std::ostream& out) {
  const uint64_t records = bytes.size() / layout.recordLength;
  out << "{\"file\":" << jsonString(path) << ",\"layout\":" << jsonString(layout.layoutName)
      << ",\"recordLength\":" << layout.recordLength << ",\"physicalCount\":" << records;
  if (count) out << ",\"count\":" << *count;
  out << ",\"units\":" << unitsJson(layout) << ",\"records\":[";
  for (uint64_t n = 1; n <= records; ++n) {
    const auto rec = bytes.subspan((n - 1) * layout.recordLength, layout.recordLength);
    // The comma goes before each record but the first, so none trails the last one, and a file
    // without records still yields a valid empty array.
    out << (n > 1 ? ",\n" : "\n") << "{\"record\":" << n
        << ",\"offset\":" << (n - 1) * layout.recordLength << ",\"fields\":{";
    bool first = true;
    for (const DumpField& f : n == 1 ? layout.firstRecord : layout.otherRecords) {
      out << (first ? "" : ",") << jsonString(f.name) << ":" << fieldValue(rec, f);
      first = false;
    }
    out << "}}";
    advance(options, n);
  }
  out << "\n]}\n";
}

}  // namespace

int dumpFile(const std::string& path, const DumpOptions& options, std::ostream& out,
             std::ostream& err, uint64_t* records) {
  const std::string name = records::resolveFileName(path);
  if (!std::filesystem::is_regular_file(name)) {
    err << "qkdump: " << path << ": no such file\n";
    return 2;
  }
  const std::vector<uint8_t> bytes = readAll(name);
  std::optional<FileLayout> layout;
  // A record length given by the caller wins over a layout the file name would select.
  if (options.recordLength) {
    layout = rawLayout(*options.recordLength);
  } else {
    layout = layoutForFile(name, bytes.size());
  }
  // Length 0 is refused here because the divisions by recordLength below and in the writers depend
  // on it.
  if (!layout || layout->recordLength == 0) {
    err << "qkdump: " << path << ": no known layout; give the record length with --reclen\n";
    return 2;
  }
  const std::optional<uint64_t> count = fileCount(*layout, name, bytes);
  // The total is the number of whole records, the same figure the writers count up to through
  // advance.
  if (options.progress != nullptr) {
    options.progress->start(std::filesystem::path(name).filename().string(),
                            bytes.size() / layout->recordLength);
  }
  if (options.json) {
    writeJson(*layout, name, bytes, count, options, out);
  } else {
    writeText(*layout, name, bytes, count, options, out);
  }
  if (options.progress != nullptr) options.progress->clear();
  // Set on success only; the returns of 2 above leave the caller's value untouched.
  if (records != nullptr) *records = bytes.size() / layout->recordLength;
  return 0;
}

}  // namespace qkdump
