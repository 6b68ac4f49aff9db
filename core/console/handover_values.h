// The fixed record of 50 values the menu hands to every program: paths, station, colours, key
// codes, printer settings, today's date, the firm's words, code-table counts, interface switches.
// Every entry, the not-used ones too, is kept as the text it arrived as and handed on unchanged;
// the typed accessors read that text. Only programOption and handoverClientNumber are ever set.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/records/number_text.h"

namespace console {

inline constexpr int kHandoverEntries = 50;

// The names of entries 1 to 50 in their order; a not-used entry is "unused" and its number.
const std::array<std::string_view, kHandoverEntries>& handoverNames();

// The suite's reading of a number text, which the values share with the record layer.
using records::integerValue;
using records::numericValue;

class HandoverValues {
 public:
  // The standalone defaults for a data directory (DESIGN: station 1, no network, today's date,
  // colours 15/7/7, keys 8/6/22/27, "CLIENT" and "EMPLOYEE", layouts 8.0, counts from the files).
  // Further: programOption 1, handoverClientNumber 0, clientMaintenanceAllowed "Y", fiscal year
  // from month 1, every interface switch "N", journal "01", aging 0,30,60,90,120,150, no sales
  // tax, printer "PRN" with no top lines, codes or margin, firm name and unused entries empty,
  // every path dataPath. The code files are only looked at, never created.
  static HandoverValues standaloneDefaults(const std::string& dataPath);

  // REQUIRES: 1 <= entry <= 50.
  const std::string& text(int entry) const { return values_[entry - 1]; }
  // Also reads the entry's numbers once, for the typed accessors.
  void setText(int entry, std::string value);
  bool operator==(const HandoverValues&) const = default;

  int stationNumber() const;
  std::string networkType() const { return text(3); }
  int programOption() const;
  void setProgramOption(int option);
  std::string todayDate() const { return text(5); }
  std::string firmName() const { return text(7); }
  int highlightColour() const;
  int normalColour() const;
  int screenColour() const;
  int keyEraseLeft() const;
  int keyCursorRight() const;
  int keyInsert() const;
  int keyEscape() const;
  double handoverClientNumber() const;
  void setHandoverClientNumber(double clientNumber);
  // The switches, read once here: client maintenance is allowed unless "N"; the general-ledger
  // interface and its automatic journal and balance rule are on only when "Y"; the wv interface
  // is on unless "N".
  bool clientMaintenanceAllowed() const { return text(19) != "N"; }
  int fiscalYearFirstMonth() const;
  std::string dataPath() const { return text(21); }
  std::string clientTerm() const { return text(22); }
  double clientNumberFormat() const;
  std::string timekeeperTerm() const { return text(24); }
  int timekeeperCount() const;
  int tcodeCount() const;
  int categoryCount() const;
  bool glInterface() const { return text(29) == "Y"; }
  std::string glDataPath() const { return text(30); }
  double glAccountFormat() const;
  bool glAutoJournal() const { return text(32) == "Y"; }
  bool glRequireBalance() const { return text(33) == "Y"; }
  std::string glJournalNumber() const { return text(34); }
  bool wvInterface() const { return text(35) != "N"; }
  std::string wvDataPath() const { return text(36); }
  // Element 0 is not used; 1 to 5 are the upper ages in days of aging periods 1 to 5.
  std::array<int, 6> agingLimits() const;
  // Element t: the sales-tax rate of tax code t as a fraction.
  std::array<double, 10> salesTaxRates() const;
  std::string archivePath() const { return text(43); }
  std::string printerDevice() const { return text(45); }
  int printerTopLines() const;
  std::string printerWideCodes() const { return text(48); }
  std::string printerNormalCodes() const { return text(49); }
  int printerLeftMargin() const;

 private:
  std::array<std::string, kHandoverEntries> values_;
  // The numbers of the entries as read when their texts were set: the colours and keys are asked
  // for at every write and every key, and are not parsed again each time.
  std::array<double, kHandoverEntries> numbers_{};
  std::array<int, 6> agingLimits_{};
  std::array<double, 10> salesTaxRates_{};
};

}  // namespace console
