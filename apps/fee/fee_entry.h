// QXFEE, the fee entry: one screen on which fee transactions of a client are added, changed and
// deleted. A run loops over client selection, the reference prompt, the fields with their checks
// and rate rules, the confirmation and the save, and ends with the verification list or the menu.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/entry/entry_driver.h"
#include "apps/fee/fee_tables.h"
#include "core/console/field_def.h"
#include "core/console/field_editor.h"
#include "core/console/frame.h"
#include "core/console/word_wrap.h"
#include "core/records/client_record.h"
#include "core/records/fee_transaction.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"

namespace fee {

// The whole run of the fee entry on a frame; ends by starting the next program.
void runFeeEntry(console::Frame& frame);

using entry::CheckMode;

// Where the rate of a transaction comes from, worked out without changing it.
struct RateDecision {
  double effective = 0;          // the effective rate code; 10 = the client rate file
  bool noRate = false;           // text-only and progress fees have none
  std::optional<double> rate;    // the new rate, cents per hour
  std::optional<double> amount;  // rate code 8: the code's amount, cents
};

class FeeEntry : public entry::EntryDriver {
 public:
  explicit FeeEntry(console::Frame& frame);

 private:
  // fee_entry.cc: the template, the tables, the loaded state and the texts beside the fields.
  void buildTemplate(std::span<uint8_t> rec) override;
  void adjustScreen() override;
  void openEarlyFiles() override;
  void openTables() override;
  void clearAmounts() override;
  void newLoaded() override;
  void storedLoaded() override;
  void repaintTexts() override;
  void blankTexts() override;
  std::string_view sourceName(char letter) const override;
  void beforeSave(entry::SaveRequest& request) override;
  double amount() override { return trans().amount(); }
  char billCode() override { return trans().billCode(); }
  char holdStatus() override { return trans().holdStatus(); }
  std::string tcode() override { return trans().tcode(); }
  uint64_t firstDesc() override { return trans().firstDesc(); }
  char source() override { return trans().source(); }
  records::FeeTransactionView trans() { return records::FeeTransactionView(trans_); }

  // fee_fields.cc: the fields' values between the screen and the record, and their order.
  // The editor's value of a field (numbers in cents or hundredths) from the record.
  std::string valueFromRecord(int field) override;
  // The field's screen value into the record.
  void storeField(int field) override;
  // The field after (before) field, passing over those the type and status leave out.
  int nextField(int field) override;
  int previousField(int field) override;

  // fee_checks.cc: the check of each field 1 to 11 on its screen value; false when it fails.
  bool checkField(int field, CheckMode mode) override;
  bool checkTimekeeper(CheckMode mode);
  bool checkCategory(CheckMode mode);
  bool checkDate(CheckMode mode);
  bool checkHold(CheckMode mode);
  bool checkSalesTax(CheckMode mode);
  bool checkTcode(CheckMode mode);
  // The code looked up (by number, short code or browse step); code is the one found.
  bool lookUpTcode(CheckMode mode, int& code);
  // A new code's type name, bill and tax codes and standard description.
  void applyNewCode();
  bool checkBillCode(CheckMode mode);
  void showBillCodeTexts(CheckMode mode);
  bool checkRateCode(CheckMode mode);
  bool checkRate(CheckMode mode);
  bool checkHours(CheckMode mode);
  // recomputeAmount from the hours and the rate into the record.
  bool computeAmount(double hoursUnits);
  bool checkAmount(CheckMode mode);
  // A code of type 4 (text only) or 6 (progress fee): no rate and no hours.
  bool textOrProgress();

  // fee_rates.cc: determineRate and showRateSource.
  // Where the rate comes from for the transaction, timekeeper and client as they stand.
  RateDecision decideRate();
  // decideRate applied: the rate (or for code 8 the amount) set, the source shown.
  void determineRate();
  // The two source texts at 1465 and 1565 for effectiveCode_.
  void showRateSource(CheckMode mode);
  // The timekeeper's level 1 to 9, 0 for any other digit.
  int timekeeperLevel() const;
  // The client's table entry for the timekeeper's level (0 without one).
  double tableEntry();

  FeeTables tables_;

  // As loaded, for the change checks.
  int rateCodeOfRate_ = -1;  // the rate code the rate was last determined with
  double amountHours_ = 0;   // the hours and rate the amount was last computed from
  double amountRate_ = 0;
  double effectiveCode_ = 0;
  bool useClientTimekeeper_ = true;

  int timekeeperNumber_ = 0;
  records::TimekeeperRecord timekeeper_;
  records::TcodeRecord tcode_;
};

}  // namespace fee
