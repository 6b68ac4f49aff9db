/*
 * Maps a data file's name to a description of its records: their length, the fields of record 1
 * and of the later ones, and the place of the count. The name, lower-cased and without its
 * directory, is tried against the fixed names, then the general-ledger names, and last the station
 * pattern. The builders stack: a plain layout gives record 1 the same fields as the others, and
 * the header, key and count helpers overwrite what differs. No file is opened here; the size
 * handed in only tells the two kinds of sort file apart.
 */
#include "tools/qkdump/dump_layouts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <map>
#include <regex>

#include "core/records/archive_record.h"
#include "core/records/billing_address.h"
#include "core/records/category_record.h"
#include "core/records/client_key.h"
#include "core/records/client_rates.h"
#include "core/records/client_record.h"
#include "core/records/control_record.h"
#include "core/records/cost_transaction.h"
#include "core/records/description_line.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/general_ledger_layout.h"
#include "core/records/header_count.h"
#include "core/records/heading_file.h"
#include "core/records/ledger_record.h"
#include "core/records/mbf.h"
#include "core/records/payment_alloc.h"
#include "core/records/pending_booking.h"
#include "core/records/productivity_totals.h"
#include "core/records/receipt_allocation.h"
#include "core/records/record_redo_log.h"
#include "core/records/report_work_files.h"
#include "core/records/short_code.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"
#include "core/records/verification_file.h"
#include "core/records/wv_master.h"

namespace qkdump {

namespace {

using records::FieldEncoding;
using records::LayoutField;

// Copies a core table into fields that own their names, so a caller can rename, join or alter them
// without touching the shared table, as the account key layout does with its encodings.
template <size_t N>
std::vector<DumpField> fromTable(const std::array<LayoutField, N>& table) {
  std::vector<DumpField> fields;
  for (const LayoutField& f : table) {
    fields.push_back({std::string(f.name), f.offset, f.width, f.encoding});
  }
  return fields;
}

// Appends b with its offsets unchanged, so both tables must count from the start of the same
// record, as the ledger fields and the ledger payment fields do.
std::vector<DumpField> operator+(std::vector<DumpField> a, const std::vector<DumpField>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A header record of a count and blanks (or kept bytes) up to the record length.
std::vector<DumpField> countHeader(size_t width, size_t recordLength) {
  std::vector<DumpField> fields{
      {"count", records::kHeaderCountOffset, width, FieldEncoding::kNumberText}};
  // Without this test a count as wide as the record would get an empty field after it, and a wider
  // one would wrap the unsigned subtraction. A 6-character count in a 16-byte record leaves rest
  // at offset 6, width 10.
  if (recordLength > width) {
    fields.push_back({"rest", width, recordLength - width, FieldEncoding::kText});
  }
  return fields;
}

std::vector<DumpField> wholeRecord(size_t recordLength) {
  return {{"kept", 0, recordLength, FieldEncoding::kFiller}};
}

// The sixteen entries of a key record, each a key field and a record number.
std::vector<DumpField> keyEntries(std::string_view keyName, FieldEncoding keyEncoding) {
  std::vector<DumpField> fields;
  // Slots are named from 1 but placed from 0: entry3 starts two entry widths into the record.
  for (size_t slot = 1; slot <= records::kKeyEntriesPerRecord; ++slot) {
    const std::string prefix = "entry" + std::to_string(slot) + ".";
    for (const LayoutField& f : records::kKeyEntryFields) {
      // The key is recognised by its offset within the entry and takes the caller's name and
      // encoding; the other fields keep those of the table.
      const bool key = f.offset == records::kKeyEntryKeyOffset;
      fields.push_back({prefix + std::string(key ? keyName : f.name),
                        records::kKeyEntryWidth * (slot - 1) + f.offset, f.width,
                        key ? keyEncoding : f.encoding});
    }
  }
  return fields;
}

FileLayout simple(std::string name, size_t length, std::vector<DumpField> fields) {
  FileLayout layout;
  layout.layoutName = std::move(name);
  layout.recordLength = length;
  // This copy must come before the move on the next line, which gives the parameter's contents
  // away. The count place stays at kNone until another helper sets it.
  layout.firstRecord = fields;
  layout.otherRecords = std::move(fields);
  return layout;
}

// The fields passed describe records 2 and on; record 1 becomes the count and its rest. One
// countWidth serves both the header field and the recorded count place, so the two agree.
FileLayout withCountHeader(std::string name, size_t length, std::vector<DumpField> fields,
                           size_t countWidth = records::kHeaderCountWidth) {
  FileLayout layout = simple(std::move(name), length, std::move(fields));
  layout.firstRecord = countHeader(countWidth, length);
  layout.countPlace = CountPlace::kOwnHeader;
  layout.countWidth = countWidth;
  return layout;
}

// Only notes where the count lies; record 1 keeps its data fields, since these files have no
// header of their own. The offset is that of the file's own counter in record 1 of qkclient.key.
FileLayout countedInClientKey(FileLayout layout, size_t offset) {
  layout.countPlace = CountPlace::kClientKeyAt;
  layout.countOffset = offset;
  layout.countWidth = records::kKeyCountWidth;
  return layout;
}

// The record length and count width are those of the client key file whatever header is passed, so
// the header's fields must fit that record. The header replaces the key entries in record 1 only.
FileLayout keyFile(std::string name, std::vector<DumpField> header, std::string_view keyName,
                   FieldEncoding keyEncoding) {
  FileLayout layout =
      simple(std::move(name), records::kClientKeyRecordLength, keyEntries(keyName, keyEncoding));
  layout.firstRecord = std::move(header);
  layout.countPlace = CountPlace::kOwnHeader;
  layout.countWidth = records::kKeyCountWidth;
  return layout;
}

FileLayout controlFile() {
  FileLayout layout = simple(std::string(records::kLogFileName), records::kLogRecordLength,
                             fromTable(records::kControlReportFields));
  layout.firstRecord = fromTable(records::kControlMainFields);
  return layout;
}

FileLayout sortFile(size_t physicalSize) {
  using namespace records;
  // Two kinds of sort file share the name, so the size has to decide. The name index is chosen
  // only when the size is a whole number of its entries and not of report records. With lengths of
  // 16 and 28, a size of 112 divides by both and counts as report records, as do a size of 0 and
  // one that fits neither.
  const bool nameIndex =
      physicalSize % kReportSortRecordLength != 0 && physicalSize % kNameSortEntryLength == 0;
  return nameIndex ? simple("qksortNN.dta", kNameSortEntryLength, fromTable(kNameSortEntryFields))
                   : simple("qksortNN.dta", kReportSortRecordLength, fromTable(kSortEntryFields));
}

// Layouts of the general-ledger product's files.
std::optional<FileLayout> generalLedgerLayout(const std::string& n) {
  namespace g = records::gl;
  if (n == g::kAccountKeyFileName) {
    FileLayout layout =
        keyFile(n, countHeader(g::kAccountKeyCountWidth, g::kAccountKeyRecordLength),
                "accountNumber", FieldEncoding::kMbfDouble);
    // keyEntries leaves link fields with the table's encoding; in this file's entries they are
    // shown as doubles instead. The header record is not touched.
    for (DumpField& f : layout.otherRecords) {
      if (f.encoding == FieldEncoding::kLink) f.encoding = FieldEncoding::kMbfDouble;
    }
    return layout;
  }
  if (n == g::kAccountFileName) {
    return simple(n, g::kAccountRecordLength, fromTable(g::kAccountFields));
  }
  if (n == g::kJournalNameFileName) {
    return simple(n, g::kJournalNameRecordLength, fromTable(g::kJournalNameFields));
  }
  if (n == g::kJournalCountFileName) {
    // The empty list serves only to get the count header; the records after it have no fields
    // until the next line gives them one.
    FileLayout layout = withCountHeader(n, g::kJournalCountRecordLength, {}, g::kJournalCountWidth);
    layout.otherRecords = wholeRecord(g::kJournalCountRecordLength);
    return layout;
  }
  if (n == g::kJournalLineFileName) {
    return simple(n, g::kJournalLineRecordLength, fromTable(g::kJournalLineFields));
  }
  if (n == g::kVerificationFileName) {
    return withCountHeader(n, g::kVerificationRecordLength, fromTable(g::kVerificationFields),
                           g::kVerificationCountWidth);
  }
  if (n == g::kControlFileName) {
    return simple(n, g::kControlRecordLength, fromTable(g::kControlFields));
  }
  if (n == records::pending_booking::kRedoLogName) {
    FileLayout layout = simple(n, records::kRedoRecordLength, fromTable(records::kRedoWriteFields));
    layout.firstRecord = fromTable(records::kRedoHeaderFields);
    return layout;
  }
  // Ends the search of the fixed names too, since fixedNameLayout returns this result;
  // layoutForFile then tries the station pattern.
  return std::nullopt;
}

// Layouts of the files with a fixed name.
std::optional<FileLayout> fixedNameLayout(const std::string& name) {
  using namespace records;
  const std::string n(name);
  if (n == kClientFileName) {
    return countedInClientKey(simple(n, kClientRecordLength, fromTable(kClientFields)),
                              kKeyMasterCountOffset);
  }
  // This header gets its own table instead of a count and a rest, because the counts of the
  // client, fee, cost and description files are kept in it.
  if (n == kClientKeyFileName) {
    return keyFile(n, fromTable(kClientKeyHeaderFields), "clientNumber", FieldEncoding::kMbfDouble);
  }
  if (n == kNameKeyFileName) {
    return keyFile(n, countHeader(kKeyCountWidth, kNameKeyRecordLength), "searchName",
                   FieldEncoding::kText);
  }
  if (n == kFeeFileName) {
    return countedInClientKey(simple(n, kFeeRecordLength, fromTable(kFeeFields)),
                              kKeyFeeCountOffset);
  }
  if (n == kCostFileName) {
    return countedInClientKey(simple(n, kCostRecordLength, fromTable(kCostFields)),
                              kKeyCostCountOffset);
  }
  if (n == kFeeDescFileName) {
    return countedInClientKey(simple(n, kFeeDescRecordLength, fromTable(kDescriptionFields)),
                              kKeyFeeDescCountOffset);
  }
  if (n == kCostDescFileName) {
    return countedInClientKey(simple(n, kCostDescRecordLength, fromTable(kDescriptionFields)),
                              kKeyCostDescCountOffset);
  }
  if (n == kTcodeFileName) return simple(n, kTcodeRecordLength, fromTable(kTcodeFields));
  if (n == kTcodeDescFileName) {
    FileLayout layout = simple(n, kTcodeDescRecordLength, fromTable(kTcodeDescFields));
    layout.firstRecord = wholeRecord(kTcodeDescRecordLength);
    return layout;
  }
  if (n == kTcodeKeyFileName || n == kTimekeeperKeyFileName) {
    return withCountHeader(n, kTcodeKeyRecordLength, fromTable(kShortCodeFields),
                           kShortCodeCountWidth);
  }
  if (n == kTimekeeperFileName) {
    return simple(n, kTimekeeperRecordLength, fromTable(kTimekeeperFields));
  }
  if (n == kCategoryFileName) return simple(n, kCategoryRecordLength, fromTable(kCategoryFields));
  if (n == kClientRateFileName) {
    return withCountHeader(n, kClientRateRecordLength, fromTable(kClientRatesFields));
  }
  if (n == kLogFileName) return controlFile();
  if (n == kLedgerFileName) {
    return withCountHeader(n, kLedgerRecordLength,
                           fromTable(kLedgerFields) + fromTable(kLedgerPaymentFields));
  }
  if (n == kReceiptAllocFileName) {
    return withCountHeader(n, kReceiptAllocRecordLength, fromTable(kReceiptAllocFields));
  }
  if (n == kBillToFileName)
    return withCountHeader(n, kBillToRecordLength, fromTable(kBillToFields));
  if (n == kPaymentAllocFileName) {
    return withCountHeader(n, kPaymentAllocRecordLength, fromTable(kPaymentAllocFields));
  }
  if (n == kTimekeeperProdFileName || n == kCategoryProdFileName) {
    return simple(n, kProductivityRecordLength, fromTable(kProductivityFields));
  }
  if (n == kFeeArchiveFileName || n == kCostArchiveFileName || n == kFeeArchiveNewFileName ||
      n == kCostArchiveNewFileName) {
    return withCountHeader(n, kArchiveRecordLength, fromTable(kArchiveFields));
  }
  if (n == kHeaderFileName) return simple(n, kHeaderRecordLength, fromTable(kHeadingFields));
  if (n == kWvKeyFileName) {
    // withCountHeader is used for the count's place and width; its generated header fields are
    // then replaced by the file's own table, while the data records stay unsplit.
    FileLayout layout = withCountHeader(n, kWvKeyRecordLength, wholeRecord(kWvKeyRecordLength));
    layout.firstRecord = fromTable(kWvKeyHeaderFields);
    return layout;
  }
  if (n == kWvMasterFileName) return simple(n, kWvMasterRecordLength, fromTable(kWvMasterFields));
  return generalLedgerLayout(n);
}

// Layouts of the per-station files, by the prefix before the two-digit suffix.
std::optional<FileLayout> stationLayout(const std::string& prefix, const std::string& extension,
                                        size_t physicalSize) {
  using namespace records;
  // The station's digits give way to NN, so qkfscn01.dta and qkfscn02.dta share the layout name
  // qkfscnNN.dta.
  const std::string n = prefix + "NN" + extension;
  if (extension == ".key") {
    if (prefix == kReportOrderPrefix) {
      return simple(n, kReportOrderKeyRecordLength, fromTable(kOrderEntryFields));
    }
    // Stops an unknown .key name here, so that it cannot take the layout of a .dta file with the
    // same prefix.
    return std::nullopt;
  }
  if (prefix == kFeeScanPrefix) return simple(n, kFeeScanRecordLength, fromTable(kFeeFields));
  if (prefix == kCostScanPrefix) return simple(n, kCostScanRecordLength, fromTable(kCostFields));
  if (prefix == kStationLedgerPrefix) {
    return withCountHeader(n, kLedgerRecordLength,
                           fromTable(kLedgerFields) + fromTable(kLedgerPaymentFields));
  }
  if (prefix == kSortPrefix) return sortFile(physicalSize);
  if (prefix == kReportTempPrefix) {
    return simple(n, kReportTempRecordLength, fromTable(kTimekeeperTotalsFields));
  }
  if (prefix == pending_booking::kPendingPrefix) {
    return simple(n, pending_booking::kPendingRecordLength,
                  fromTable(pending_booking::kPendingFields));
  }
  if (prefix == kFeeVerificationPrefix || prefix == kCostVerificationPrefix) {
    return withCountHeader(n, kVerificationRecordLength, fromTable(kVerificationEntryFields),
                           kVerifyCountWidth);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileLayout> layoutForFile(std::string_view path, size_t physicalSize) {
  const size_t slash = path.find_last_of('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // tolower is undefined for negative values, hence the unsigned char. The pattern below relies on
  // the lower case, as it accepts only a to z.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (auto layout = fixedNameLayout(name)) return layout;
  // Compiled once, on first use. qksort07.dta splits into qksort and .dta; qksort7.dta and
  // qksort007.dta do not match, as exactly two digits are required.
  static const std::regex station(R"(^([a-z]+)([0-9]{2})(\.dta|\.key)$)");
  std::smatch m;
  if (std::regex_match(name, m, station)) return stationLayout(m[1], m[3], physicalSize);
  return std::nullopt;
}

FileLayout rawLayout(size_t recordLength) {
  FileLayout layout;
  layout.layoutName = "raw";
  layout.recordLength = recordLength;
  // Both fields cover the same bytes, once for each form shown, and the first record is treated
  // like the others.
  layout.firstRecord = {{"hex", 0, recordLength, FieldEncoding::kFiller},
                        {"text", 0, recordLength, FieldEncoding::kText}};
  layout.otherRecords = layout.firstRecord;
  return layout;
}

}  // namespace qkdump
