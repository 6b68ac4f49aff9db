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
#include "core/console/word_wrap.h"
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
  // Opens the files, builds or restores the template; a full file ends the run at once.
  void start();
  // The screen of client selection, with the buffer reset to the template.
  void drawClientScreen();
  // False when the run is to end.
  bool selectClient();
  // The field loop and the confirmation until the transaction is saved or given up.
  EditEnd editTransaction();
  // A transaction on a statement ("U") whose amount or bill code changed.
  bool criticalFieldChanged();
  void save();
  records::FeeTransactionView trans() { return records::FeeTransactionView(trans_); }
  records::ClientRecordView client() { return records::ClientRecordView(client_); }

  // fee_reference.cc: the reference prompt, loading, repaint and blank display.
  // False to go back to client selection; true with a transaction loaded for editing.
  bool referencePrompt();
  // Reference 0 adds; another loads that transaction for change.
  entry::LoadStatus load(uint64_t reference);
  void loadNew();
  // The transaction in the fee file's buffer, with its description lines.
  void loadStored(uint64_t record, uint64_t reference);
  // The buffer as the template with hours and amount 0, the description blank.
  void resetToTemplate();
  // "NOT ON FILE", "DELETED     " or blanks at 520.
  void showLoadMessage(entry::LoadStatus status);
  // The warning when 50 or fewer fee records are left.
  void warnFileSpace();
  // Every field and text of a loaded transaction, from the record.
  void repaint();
  // The fields and texts of a new transaction shown blank.
  void showBlank();

  // fee_fields.cc: the fields' values between the screen and the record.
  // The editor's value of a field (numbers in cents or hundredths) from the record.
  std::string valueFromRecord(int field);
  // The field's screen value into the record.
  void storeField(int field);
  // The field's value taken from the record again and shown.
  void redisplay(int field);
  // Shows the field's screen value, unless the screen already shows it.
  void showValue(int field);
  // The screen no longer shows what showValue drew for fields first to last: something else was
  // written over them (the editor, a check, a clear).
  void forgetShown(int first, int last);
  // The editor request of a field with its options for the mode.
  console::EditRequest requestFor(int field);
  // The screen value after an edit ("D" and "AD" fields in their units).
  std::string editorValue(int field, const console::EditResult& result);
  // The twelve description lines (the screen values of fields 12 to 23).
  std::span<std::string> descriptionLines();

  // fee_field_loop.cc: the order of the fields and the description lines.
  // Walks the fields from field until the confirmation or back to client selection.
  LoopEnd fieldLoop(int field);
  // The field after (before) field, passing over those the type and status leave out.
  int nextField(int field);
  int previousField(int field);
  void showKeyHint(int field);
  // Edits field, a description line as a line of block.
  console::EditResult editAt(int field, console::WrapBlock& block, int startOffset, bool insert);
  // After field 1 to 11: the same field again (again set), the next one, or nothing for the
  // confirmation of a deletion.
  std::optional<int> afterCheckedField(int field, const console::EditResult& result, bool& again);
  // The description line just left; the next field, or nothing for the confirmation.
  std::optional<int> afterDescriptionLine(int field, const console::EditResult& result,
                                          int startOffset, int& nextOffset, bool& nextInsert);
  // Blanks the description lines from field on, on the screen and in the record.
  void blankLinesFrom(int field);

  // fee_checks.cc: the check of each field 1 to 11 on its screen value; false when it fails.
  // fieldCheck clears row 22 after a failure, runs the check and shows its message and bell.
  bool fieldCheck(int field, CheckMode mode);
  bool checkTimekeeper(CheckMode mode);
  bool checkCategory(CheckMode mode);
  bool checkDate(CheckMode mode);
  bool checkHold(CheckMode mode);
  bool checkSalesTax(CheckMode mode);
  bool checkTcode(CheckMode mode);
  // The code looked up (by number, short code or browse step); code is the one found.
  bool lookUpTcode(CheckMode mode, int& code);
  // A new code's type name, bill and tax codes and standard description.
  void placeStandardDescription();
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

  console::Frame& frame_;
  entry::EntryFiles files_;
  entry::TcodeFiles tcodes_;
  FeeTables tables_;
  console::ScreenFields screen_;
  std::vector<int> linePositions_;  // where description lines 1 to 12 stand
  // What showValue last drew for each field (index field - 1), while the screen still shows it.
  std::vector<std::optional<std::string>> shown_;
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
