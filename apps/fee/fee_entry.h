// QXFEE, the fee entry: one screen on which fee transactions of a client are added, changed and
// deleted. A run loops over client selection, the reference prompt, the fields with their checks
// and rate rules, the confirmation and the save, and ends with the verification list or the menu.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/entry/client_prompt.h"
#include "apps/entry/description_block.h"
#include "apps/entry/entry_files.h"
#include "apps/entry/entry_mode.h"
#include "apps/entry/transaction_chain.h"
#include "apps/fee/fee_tables.h"
#include "core/console/field_def.h"
#include "core/console/field_editor.h"
#include "core/console/frame.h"
#include "core/records/client_record.h"
#include "core/records/fee_transaction.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"

namespace fee {

// The whole run of the fee entry on a frame; ends by starting the next program.
void runFeeEntry(console::Frame& frame);

// How a field check runs: after an entry, after F4 or F3, while a loaded transaction is
// repainted (names only, nothing changed), or while a new one is shown blank.
enum class CheckMode { kEntry, kNext, kPrevious, kRepaint, kBlank };

// Where the rate of a transaction comes from, worked out without changing it.
struct RateDecision {
  double effective = 0;          // the effective rate code; 10 = the client rate file
  bool noRate = false;           // text-only and progress fees have none
  std::optional<double> rate;    // the new rate, cents per hour
  std::optional<double> amount;  // rate code 8: the code's amount, cents
};

class FeeEntry {
 public:
  explicit FeeEntry(console::Frame& frame);
  [[noreturn]] void run();

 private:
  enum class LoopEnd { kConfirm, kClientSelection };
  enum class EditEnd { kSaved, kClientSelection };

  // fee_entry.cc: start, client selection, confirmation and save.
  void start();
  void drawClientScreen();
  bool selectClient();
  EditEnd editTransaction();
  bool criticalFieldChanged();
  void save();
  records::FeeTransactionView trans() { return records::FeeTransactionView(trans_); }
  records::ClientRecordView client() { return records::ClientRecordView(client_); }

  // fee_reference.cc: the reference prompt, loading, repaint and blank display.
  bool referencePrompt();
  entry::LoadStatus load(uint64_t reference);
  void loadNew();
  void loadStored(uint64_t record, uint64_t reference);
  void resetToTemplate();
  void showLoadMessage(entry::LoadStatus status);
  void warnFileSpace();
  void repaint();
  void showBlank();

  // fee_fields.cc: the fields' values between the screen and the record.
  std::string valueFromRecord(int field);
  void storeField(int field);
  void redisplay(int field);
  void showValue(int field);
  console::EditRequest requestFor(int field);
  std::string editorValue(int field, const console::EditResult& result);
  std::span<std::string> descriptionLines();
  std::vector<int> descriptionPositions() const;

  // fee_field_loop.cc: the order of the fields and the description lines.
  LoopEnd fieldLoop(int field);
  int nextField(int field);
  int previousField(int field);
  void showKeyHint(int field);
  // The description line just left; the next field, or nothing for the confirmation.
  std::optional<int> afterDescriptionLine(int field, const console::EditResult& result,
                                          int startOffset, int& nextOffset, bool& nextInsert);
  void blankLinesFrom(int field);

  // fee_checks.cc: the check of each field 1 to 11.
  bool fieldCheck(int field, CheckMode mode);
  bool checkTimekeeper(CheckMode mode);
  bool checkCategory(CheckMode mode);
  bool checkDate(CheckMode mode);
  bool checkHold(CheckMode mode);
  bool checkSalesTax(CheckMode mode);
  bool checkTcode(CheckMode mode);
  bool lookUpTcode(CheckMode mode, int& code);
  void placeStandardDescription();
  bool checkBillCode(CheckMode mode);
  void showBillCodeTexts(CheckMode mode);
  bool checkRateCode(CheckMode mode);
  bool checkRate(CheckMode mode);
  bool checkHours(CheckMode mode);
  bool computeAmount(double hoursUnits);
  bool checkAmount(CheckMode mode);
  bool textOrProgress();

  // fee_rates.cc: determineRate and showRateSource.
  RateDecision decideRate();
  void determineRate();
  void showRateSource(CheckMode mode);
  int timekeeperLevel() const;
  double tableEntry();

  console::Frame& frame_;
  entry::EntryFiles files_;
  entry::TcodeFiles tcodes_;
  FeeTables tables_;
  console::ScreenFields screen_;
  entry::ClientPrompt prompt_;

  std::array<uint8_t, records::kClientRecordSize> client_{};
  uint64_t clientRecord_ = 0;
  entry::EntryMode mode_ = entry::EntryMode::kAdd;
  std::array<uint8_t, records::kFeeTransactionSize> trans_{};
  uint64_t transRecord_ = 0;
  uint64_t reference_ = 0;
  std::vector<uint64_t> lineRecords_;

  // As loaded, for the change checks and the critical-field warning.
  double loadedAmount_ = 0;
  char loadedBillCode_ = ' ';
  char loadedHold_ = ' ';
  int rateCodeOfRate_ = -1;  // the rate code the rate was last determined with
  int codeBefore_ = 0;       // the transaction code as loaded or last accepted
  double amountHours_ = 0;   // the hours and rate the amount was last computed from
  double amountRate_ = 0;
  double effectiveCode_ = 0;

  std::array<uint8_t, records::kFeeTransactionSize> template_{};
  double lastSavedSequence_ = 0;
  entry::DescriptionLines previousLines_;
  std::string previousTcode_;
  entry::DescriptionLines standardText_;
  entry::CursorHint hint_;
  int hintedField_ = 0;  // the description line the hint placed the cursor on, first pass only
  bool firstPass_ = false;
  bool embedUsed_ = false;
  bool useClientTimekeeper_ = true;
  bool checkFailed_ = false;
  std::string message_;
  std::string sourceName_;

  int timekeeperNumber_ = 0;
  records::TimekeeperRecord timekeeper_;
  records::TcodeRecord tcode_;
};

}  // namespace fee
