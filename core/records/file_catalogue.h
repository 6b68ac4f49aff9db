// The files of the suite: their fixed lower-case names and record lengths, and the count limits.
// Names carry no directory; the program frame puts the data, archive, general-ledger or wv path
// in front. Per-station files are built by stationFileName from a prefix and the station suffix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace records {

// Record lengths, one per file of the suite.
inline constexpr size_t kClientRecordLength = 710;         // qkclient.dta
inline constexpr size_t kClientKeyRecordLength = 256;      // qkclient.key
inline constexpr size_t kNameKeyRecordLength = 256;        // qkname.key
inline constexpr size_t kFeeRecordLength = 74;             // qkfee.dta
inline constexpr size_t kFeeDescRecordLength = 58;         // qkfdesc1.dta
inline constexpr size_t kCostRecordLength = 65;            // qkexp.dta
inline constexpr size_t kCostDescRecordLength = 58;        // qkedesc1.dta
inline constexpr size_t kVerificationRecordLength = 14;    // qkfverNN.dta, qkeverNN.dta
inline constexpr size_t kFeeScanRecordLength = 74;         // qkfscnNN.dta
inline constexpr size_t kCostScanRecordLength = 65;        // qkescnNN.dta
inline constexpr size_t kTcodeRecordLength = 131;          // qktcode.dta
inline constexpr size_t kTcodeKeyRecordLength = 6;         // qktcode.key
inline constexpr size_t kTcodeDescRecordLength = 60;       // qktcdesc.dta
inline constexpr size_t kTimekeeperRecordLength = 60;      // qkempl.dta
inline constexpr size_t kTimekeeperKeyRecordLength = 6;    // qkempl.key
inline constexpr size_t kCategoryRecordLength = 30;        // qkcat.dta
inline constexpr size_t kClientRateRecordLength = 176;     // qkclrate.dta
inline constexpr size_t kLogRecordLength = 70;             // qklog.dta
inline constexpr size_t kLedgerRecordLength = 234;         // qkledger.dta, qkledgNN.dta
inline constexpr size_t kReceiptAllocRecordLength = 123;   // qkpymt.dta
inline constexpr size_t kBillToRecordLength = 183;         // qkbillto.dta
inline constexpr size_t kPaymentAllocRecordLength = 19;    // qkpymalc.dta
inline constexpr size_t kProductivityRecordLength = 720;   // qkemplpr.dta, qkcatpr.dta
inline constexpr size_t kArchiveRecordLength = 77;         // qkfarch.dta, qkcarch.dta
inline constexpr size_t kHeaderRecordLength = 62;          // qxheader.dta
inline constexpr size_t kWvKeyRecordLength = 256;          // wvmstr.key
inline constexpr size_t kWvMasterRecordLength = 231;       // wvmstr.dta
inline constexpr size_t kReportOrderKeyRecordLength = 11;  // qkordNN.key
inline constexpr size_t kReportTempRecordLength = 48;      // qktempNN.dta
inline constexpr size_t kReportSortRecordLength = 16;      // qksortNN.dta of the reports

// Count limits: the entry programs refuse new records at the limit and warn 50 before it.
inline constexpr uint64_t kMaxTransactionRecords = 9999999;  // each of fee, cost, both descs
inline constexpr uint64_t kMaxVerificationEntries = 10000;
inline constexpr uint64_t kRecordsLeftWarning = 50;

// File names in the data directory.
inline constexpr std::string_view kClientFileName = "qkclient.dta";
inline constexpr std::string_view kClientKeyFileName = "qkclient.key";
inline constexpr std::string_view kNameKeyFileName = "qkname.key";
inline constexpr std::string_view kFeeFileName = "qkfee.dta";
inline constexpr std::string_view kFeeDescFileName = "qkfdesc1.dta";
inline constexpr std::string_view kCostFileName = "qkexp.dta";
inline constexpr std::string_view kCostDescFileName = "qkedesc1.dta";
inline constexpr std::string_view kTcodeFileName = "qktcode.dta";
inline constexpr std::string_view kTcodeKeyFileName = "qktcode.key";
inline constexpr std::string_view kTcodeDescFileName = "qktcdesc.dta";
inline constexpr std::string_view kTimekeeperFileName = "qkempl.dta";
inline constexpr std::string_view kTimekeeperKeyFileName = "qkempl.key";
inline constexpr std::string_view kCategoryFileName = "qkcat.dta";
inline constexpr std::string_view kClientRateFileName = "qkclrate.dta";
inline constexpr std::string_view kLogFileName = "qklog.dta";
inline constexpr std::string_view kLedgerFileName = "qkledger.dta";
inline constexpr std::string_view kReceiptAllocFileName = "qkpymt.dta";
inline constexpr std::string_view kBillToFileName = "qkbillto.dta";
inline constexpr std::string_view kPaymentAllocFileName = "qkpymalc.dta";
inline constexpr std::string_view kTimekeeperProdFileName = "qkemplpr.dta";
inline constexpr std::string_view kCategoryProdFileName = "qkcatpr.dta";
inline constexpr std::string_view kTimekeeperProdWorkFileName = "qktprod.dta";
inline constexpr std::string_view kCategoryProdWorkFileName = "qkcprod.dta";
// Reorganization work files.
inline constexpr std::string_view kReorgTempFileName = "qktemp.dta";
inline constexpr std::string_view kReorgTempDescFileName = "qktmpdsc.dta";
inline constexpr std::string_view kReorgTempAllocFileName = "qktmpalc.dta";
inline constexpr std::string_view kReorgTempKeyFileName = "qktemp.key";
// The folder in the data directory where the reorganization builds its new files; a journal
// left in it is completed by the next program that starts (replacement_journal.h).
inline constexpr std::string_view kReorgWorkFolderName = "qkreorg.wrk";

// Archives in the archive directory; a rewritten archive is built under the ".new" name.
inline constexpr std::string_view kFeeArchiveFileName = "qkfarch.dta";
inline constexpr std::string_view kCostArchiveFileName = "qkcarch.dta";
inline constexpr std::string_view kFeeArchiveNewFileName = "qkfarch.new";
inline constexpr std::string_view kCostArchiveNewFileName = "qkcarch.new";

// The statement heading file, opened from the current directory.
inline constexpr std::string_view kHeaderFileName = "qxheader.dta";
// The wv sibling product's master files in its own directory (read only).
inline constexpr std::string_view kWvKeyFileName = "wvmstr.key";
inline constexpr std::string_view kWvMasterFileName = "wvmstr.dta";

// Prefixes of the per-station files; the station suffix and the extension follow.
inline constexpr std::string_view kFeeVerificationPrefix = "qkfver";   // .dta
inline constexpr std::string_view kCostVerificationPrefix = "qkever";  // .dta
inline constexpr std::string_view kFeeScanPrefix = "qkfscn";           // .dta
inline constexpr std::string_view kCostScanPrefix = "qkescn";          // .dta
inline constexpr std::string_view kStationLedgerPrefix = "qkledg";     // .dta
inline constexpr std::string_view kSortPrefix = "qksort";              // .dta
inline constexpr std::string_view kReportOrderPrefix = "qkord";        // .key
inline constexpr std::string_view kReportTempPrefix = "qktemp";        // .dta

// The name of a station's file: prefix, the two-digit station suffix, extension (".dta").
inline std::string stationFileName(std::string_view prefix, std::string_view suffix,
                                   std::string_view extension) {
  std::string name(prefix);
  name += suffix;
  name += extension;
  return name;
}

}  // namespace records
