/*
 * Decides whether a name is one of the suite's own data files, by exact comparison with a list of
 * fixed names and then with station patterns made of prefix, two digits and extension. Both tables
 * are built at compile time from name constants, and nothing on disk is looked at.
 */
#include "core/records/suite_file_names.h"

#include <algorithm>
#include <array>

#include "core/records/file_catalogue.h"
#include "core/records/pending_booking.h"

namespace records {
namespace {

// The size must equal the number of names listed. A larger one would leave empty entries at the
// end, and an empty name would then be accepted; a smaller one does not compile.
constexpr std::array<std::string_view, 27> kFixedNames{kClientFileName,
                                                       kClientKeyFileName,
                                                       kNameKeyFileName,
                                                       kFeeFileName,
                                                       kFeeDescFileName,
                                                       kCostFileName,
                                                       kCostDescFileName,
                                                       kTcodeFileName,
                                                       kTcodeKeyFileName,
                                                       kTcodeDescFileName,
                                                       kTimekeeperFileName,
                                                       kTimekeeperKeyFileName,
                                                       kCategoryFileName,
                                                       kClientRateFileName,
                                                       kLogFileName,
                                                       kLedgerFileName,
                                                       kReceiptAllocFileName,
                                                       kBillToFileName,
                                                       kPaymentAllocFileName,
                                                       kTimekeeperProdFileName,
                                                       kCategoryProdFileName,
                                                       kTimekeeperProdWorkFileName,
                                                       kCategoryProdWorkFileName,
                                                       kReorgTempFileName,
                                                       kReorgTempDescFileName,
                                                       kReorgTempAllocFileName,
                                                       kReorgTempKeyFileName};

struct StationFiles {
  std::string_view prefix, extension;
};

// Each prefix is paired with its extension; a new kind of station file needs a row here before
// isSuiteDataFileName accepts its names.
constexpr std::array<StationFiles, 9> kStationFiles{{
    {kFeeVerificationPrefix, ".dta"},
    {kCostVerificationPrefix, ".dta"},
    {kFeeScanPrefix, ".dta"},
    {kCostScanPrefix, ".dta"},
    {kStationLedgerPrefix, ".dta"},
    {kSortPrefix, ".dta"},
    {kReportOrderPrefix, ".key"},
    {kReportTempPrefix, ".dta"},
    {pending_booking::kPendingPrefix, ".dta"},
}};

// Compares the character directly, so a negative char is simply no digit, where std::isdigit would
// need a cast first.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool isStationFileName(std::string_view name, std::string_view prefix, std::string_view extension) {
  // The length test comes first because the digit positions are indexed after it. With prefix "ab"
  // and extension ".dta" the length must be 8: "ab07.dta" passes with digits at 2 and 3, "ab7.dta"
  // is too short.
  return name.size() == prefix.size() + 2 + extension.size() && name.starts_with(prefix) &&
         name.ends_with(extension) && isDigit(name[prefix.size()]) &&
         isDigit(name[prefix.size() + 1]);
}

bool isSuiteDataFileName(std::string_view name) {
  if (std::find(kFixedNames.begin(), kFixedNames.end(), name) != kFixedNames.end()) return true;
  return std::any_of(kStationFiles.begin(), kStationFiles.end(), [&](const StationFiles& f) {
    return isStationFileName(name, f.prefix, f.extension);
  });
}

}  // namespace records
