#include "core/console/handover_values.h"

#include <sys/stat.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>
#include <string>

#include "core/records/client_files.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"

namespace console {
namespace {

// The numbers are places in the hand-over table and must agree with the order of handoverNames and
// with the literal numbers that the header's accessors pass to text(). Renumbering an entry here
// alone would make its writer and its reader use different slots.
enum Entry {
  kStationNumber = 1,
  kNetworkType = 3,
  kProgramOption = 4,
  kTodayDate = 5,
  kHighlightColour = 8,
  kNormalColour = 9,
  kScreenColour = 10,
  kKeyEraseLeft = 13,
  kKeyCursorRight = 14,
  kKeyInsert = 15,
  kKeyEscape = 16,
  kHandoverClientNumber = 18,
  kClientMaintenanceAllowed = 19,
  kFiscalYearFirstMonth = 20,
  kDataPath = 21,
  kClientTerm = 22,
  kClientNumberFormat = 23,
  kTimekeeperTerm = 24,
  kTimekeeperCount = 25,
  kTcodeCount = 26,
  kCategoryCount = 27,
  kGlInterface = 29,
  kGlDataPath = 30,
  kGlAccountFormat = 31,
  kGlAutoJournal = 32,
  kGlRequireBalance = 33,
  kGlJournalNumber = 34,
  kWvInterface = 35,
  kWvDataPath = 36,
  kAgingLimits = 38,
  kSalesTaxRates = 40,
  kArchivePath = 43,
  kPrinterDevice = 45,
  kPrinterTopLines = 47,
  kPrinterWideCodes = 48,
  kPrinterNormalCodes = 49,
  kPrinterLeftMargin = 50,
};

// The index-th comma-separated element of text ("" when there are fewer).
std::string_view element(std::string_view text, int index) {
  // Each round drops one element and its comma: for "0,30,60" and index 1 the text left is
  // "30,60", and the cut at the next comma gives "30".
  for (int i = 0; i < index; ++i) {
    size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {};
    text.remove_prefix(comma + 1);
  }
  // The last element has no comma after it; find then gives npos and substr takes all that is
  // left.
  return text.substr(0, text.find(','));
}

// Today as MMDDYY from the local clock.
std::string todayText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Six digits and the closing zero take 7 of the 8 bytes.
  char text[8];
  std::strftime(text, sizeof text, "%m%d%y", &local);
  return text;
}

// Records in a data file (its length / the record length), 0 when it does not exist.
int recordCount(const std::string& dataPath, const char* name, size_t recordLength) {
  // The name is resolved first, so the file measured is the one resolveFileName settles on. Any
  // failure of stat counts as no records.
  struct stat info {};
  if (::stat(records::resolveFileName(records::dataFileName(dataPath, name)).c_str(), &info) != 0)
    return 0;
  // Only whole records count: 250 bytes at a record length of 100 give 2, the division dropping
  // the odd 50 bytes.
  return static_cast<int>(static_cast<uint64_t>(info.st_size) / recordLength);
}

}  // namespace

const std::array<std::string_view, kHandoverEntries>& handoverNames() {
  // Built once, on the first call. Entry n stands at index n - 1, so the unused names hold places
  // and cannot be taken out without shifting all the entries after them.
  static const std::array<std::string_view, kHandoverEntries> names = {
      "stationNumber",
      "unused2",
      "networkType",
      "programOption",
      "todayDate",
      "unused6",
      "firmName",
      "highlightColour",
      "normalColour",
      "screenColour",
      "unused11",
      "unused12",
      "keyEraseLeft",
      "keyCursorRight",
      "keyInsert",
      "keyEscape",
      "unused17",
      "handoverClientNumber",
      "clientMaintenanceAllowed",
      "fiscalYearFirstMonth",
      "dataPath",
      "clientTerm",
      "clientNumberFormat",
      "timekeeperTerm",
      "timekeeperCount",
      "tcodeCount",
      "categoryCount",
      "unused28",
      "glInterface",
      "glDataPath",
      "glAccountFormat",
      "glAutoJournal",
      "glRequireBalance",
      "glJournalNumber",
      "wvInterface",
      "wvDataPath",
      "unused37",
      "agingLimits",
      "unused39",
      "salesTaxRates",
      "unused41",
      "unused42",
      "archivePath",
      "unused44",
      "printerDevice",
      "unused46",
      "printerTopLines",
      "printerWideCodes",
      "printerNormalCodes",
      "printerLeftMargin",
  };
  return names;
}

// The numbers must be read before the move at the end, which gives value away; the views from
// element point into it too. A text that does not start with a number, such as a path, gets the
// number 0.
void HandoverValues::setText(int entry, std::string value) {
  numbers_[entry - 1] = numericValue(value);
  if (entry == kAgingLimits) {
    // Elements a short list lacks read as empty and become 0, so nothing of an earlier, longer
    // list remains: "0,30,60" stores 0, 30, 60, 0, 0, 0.
    for (int i = 0; i < 6; ++i) agingLimits_[i] = integerValue(element(value, i));
  } else if (entry == kSalesTaxRates) {
    for (int i = 0; i < 10; ++i) salesTaxRates_[i] = numericValue(element(value, i));
  }
  values_[entry - 1] = std::move(value);
}

// Entries not set here keep an empty text and the number 0, the same number numericValue gives for
// an empty text, so the pair agrees for them as well.
HandoverValues HandoverValues::standaloneDefaults(const std::string& dataPath) {
  HandoverValues values;
  values.setText(kStationNumber, "1");
  values.setText(kNetworkType, "0");
  values.setText(kProgramOption, "1");
  values.setText(kTodayDate, todayText());
  values.setText(kHighlightColour, "15");
  values.setText(kNormalColour, "7");
  values.setText(kScreenColour, "7");
  values.setText(kKeyEraseLeft, "8");
  values.setText(kKeyCursorRight, "6");
  values.setText(kKeyInsert, "22");
  values.setText(kKeyEscape, "27");
  values.setText(kHandoverClientNumber, "0");
  values.setText(kClientMaintenanceAllowed, "Y");
  values.setText(kFiscalYearFirstMonth, "1");
  values.setText(kClientTerm, "CLIENT");
  values.setText(kClientNumberFormat, "8.0");
  values.setText(kTimekeeperTerm, "EMPLOYEE");
  values.setText(kTimekeeperCount, std::to_string(recordCount(dataPath, "qkempl.dta",
                                                              records::kTimekeeperRecordLength)));
  values.setText(kTcodeCount,
                 std::to_string(recordCount(dataPath, "qktcode.dta", records::kTcodeRecordLength)));
  values.setText(kCategoryCount, std::to_string(recordCount(dataPath, "qkcat.dta",
                                                            records::kCategoryRecordLength)));
  values.setText(kGlInterface, "N");
  values.setText(kGlAccountFormat, "8.0");
  values.setText(kGlAutoJournal, "N");
  values.setText(kGlRequireBalance, "N");
  values.setText(kGlJournalNumber, "01");
  values.setText(kWvInterface, "N");
  values.setText(kAgingLimits, "0,30,60,90,120,150");
  values.setText(kSalesTaxRates, "0,0,0,0,0,0,0,0,0,0");
  values.setText(kPrinterDevice, "PRN");
  values.setText(kPrinterTopLines, "0");
  values.setText(kPrinterLeftMargin, "0");
  for (int entry : {kDataPath, kGlDataPath, kWvDataPath, kArchivePath}) {
    values.setText(entry, dataPath);
  }
  return values;
}

int HandoverValues::stationNumber() const {
  return records::roundedInt(numbers_[kStationNumber - 1]);
}
int HandoverValues::programOption() const {
  return records::roundedInt(numbers_[kProgramOption - 1]);
}
void HandoverValues::setProgramOption(int option) {
  setText(kProgramOption, std::to_string(option));
}
int HandoverValues::highlightColour() const {
  return records::roundedInt(numbers_[kHighlightColour - 1]);
}
int HandoverValues::normalColour() const {
  return records::roundedInt(numbers_[kNormalColour - 1]);
}
int HandoverValues::screenColour() const {
  return records::roundedInt(numbers_[kScreenColour - 1]);
}
int HandoverValues::keyEraseLeft() const {
  return records::roundedInt(numbers_[kKeyEraseLeft - 1]);
}
int HandoverValues::keyCursorRight() const {
  return records::roundedInt(numbers_[kKeyCursorRight - 1]);
}
int HandoverValues::keyInsert() const {
  return records::roundedInt(numbers_[kKeyInsert - 1]);
}
int HandoverValues::keyEscape() const {
  return records::roundedInt(numbers_[kKeyEscape - 1]);
}

// Returned without rounding, so decimals and numbers beyond the range of int are kept.
double HandoverValues::handoverClientNumber() const {
  return numbers_[kHandoverClientNumber - 1];
}

void HandoverValues::setHandoverClientNumber(double clientNumber) {
  char digits[64];
  // Fixed notation is required because numericValue stops at an "e": "1e+20" would be read back as
  // 1. Without a precision, to_chars writes the shortest digits that give the same double, so 1042
  // becomes "1042". A number too long for the 64 characters is stored as "0".
  auto [end, err] =
      std::to_chars(digits, digits + sizeof digits, clientNumber, std::chars_format::fixed);
  setText(kHandoverClientNumber, err == std::errc() ? std::string(digits, end) : "0");
}

int HandoverValues::fiscalYearFirstMonth() const {
  return records::roundedInt(numbers_[kFiscalYearFirstMonth - 1]);
}
double HandoverValues::clientNumberFormat() const {
  return numbers_[kClientNumberFormat - 1];
}
int HandoverValues::timekeeperCount() const {
  return records::roundedInt(numbers_[kTimekeeperCount - 1]);
}
int HandoverValues::tcodeCount() const {
  return records::roundedInt(numbers_[kTcodeCount - 1]);
}
int HandoverValues::categoryCount() const {
  return records::roundedInt(numbers_[kCategoryCount - 1]);
}
double HandoverValues::glAccountFormat() const {
  return numbers_[kGlAccountFormat - 1];
}

std::array<int, 6> HandoverValues::agingLimits() const {
  return agingLimits_;
}

std::array<double, 10> HandoverValues::salesTaxRates() const {
  return salesTaxRates_;
}

int HandoverValues::printerTopLines() const {
  return records::roundedInt(numbers_[kPrinterTopLines - 1]);
}
int HandoverValues::printerLeftMargin() const {
  return records::roundedInt(numbers_[kPrinterLeftMargin - 1]);
}

}  // namespace console
