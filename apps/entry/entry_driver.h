// The driver of the transaction entry screens: client selection, the reference prompt, loading,
// the field loop with its skips, checks and description block, the confirmation, the save under
// the lock and the end of the run. A program brings its screen (EntryShape) and its rules by
// overriding the hooks below; everything else runs the same for every entry program.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/entry/client_prompt.h"
#include "apps/entry/description_block.h"
#include "apps/entry/entry_files.h"
#include "apps/entry/entry_mode.h"
#include "apps/entry/entry_save.h"
#include "apps/entry/transaction_chain.h"
#include "core/console/field_def.h"
#include "core/console/field_editor.h"
#include "core/console/frame.h"
#include "core/console/word_wrap.h"
#include "core/records/client_record.h"
#include "core/records/transaction_files.h"

namespace entry {

// How a field check runs: after an entry, after F4 or F3, while a loaded transaction is
// repainted (names only, nothing changed), or while a new one is shown blank.
enum class CheckMode { kEntry, kNext, kPrevious, kRepaint, kBlank };

inline bool browsing(CheckMode mode) {
  return mode == CheckMode::kNext || mode == CheckMode::kPrevious;
}
inline bool quiet(CheckMode mode) {
  return mode == CheckMode::kRepaint || mode == CheckMode::kBlank;
}

// Steps a number by one in the browse direction, within 0 .. limit + 1.
inline int stepped(int number, CheckMode mode, int limit) {
  if (mode == CheckMode::kNext && number <= limit) return number + 1;
  if (mode == CheckMode::kPrevious && number >= 1) return number - 1;
  return number;
}

// What tells one entry screen from another.
struct EntryShape {
  std::string_view title;
  std::string_view fieldTable;
  records::TransactionKind kind = records::TransactionKind::kFee;
  ClientPromptLayout clientPrompt;
  int dateField = 0;  // edited with the date entry
  int holdField = 0;  // "D" there in change mode asks for the deletion
  int lastCheckedField = 0;
  int firstDescField = 0;
  int lastDescField = 0;
  int messagePosition = 0;  // where the check messages stand, and their width
  int messageWidth = 0;
};

class EntryDriver {
 public:
  EntryDriver(console::Frame& frame, const EntryShape& shape, size_t transactionLength);
  virtual ~EntryDriver() = default;
  EntryDriver(const EntryDriver&) = delete;
  EntryDriver& operator=(const EntryDriver&) = delete;

  [[noreturn]] void run();

 protected:
  // The program's rules.
  // The template of a new transaction, built at start.
  virtual void buildTemplate(std::span<uint8_t> rec) = 0;
  // The field table read: labels the hand-over values change.
  virtual void adjustScreen() {}
  // Files the program opens before the scan file is read, and after "...PREPARING FILES...".
  virtual void openEarlyFiles() {}
  virtual void openTables() {}
  // The template taken for a new transaction: amounts (and hours) cleared.
  virtual void clearAmounts() = 0;
  // A client was selected.
  virtual void clientSelected() {}
  // A new transaction was set up from the template (before its fields are taken from it), and a
  // stored one loaded.
  virtual void newLoaded() {}
  virtual void storedLoaded() {}
  // The texts beside the fields of a loaded transaction, and of a new one shown blank.
  virtual void repaintTexts() = 0;
  virtual void blankTexts() = 0;
  // The name of a source letter; empty for one without a name.
  virtual std::string_view sourceName(char letter) const = 0;
  // The editor's value of a field from the record, and the screen value into the record.
  virtual std::string valueFromRecord(int field) = 0;
  virtual void storeField(int field) = 0;
  // The check of field 1 to lastCheckedField; false when it fails (message_ set or not).
  virtual bool checkField(int field, CheckMode mode) = 0;
  // The field after (before) field, passing over those the rules leave out.
  virtual int nextField(int field) = 0;
  virtual int previousField(int field) = 0;
  // About to edit field (not again after a failed check): another field to go to instead.
  virtual std::optional<int> beforeEdit(int /*field*/) { return std::nullopt; }
  // The transaction confirmed, just before it is saved, and just after it was saved.
  virtual void beforeSave(SaveRequest& /*request*/) {}
  virtual void afterSave(const SaveResult& /*saved*/) {}
  // The edited record's fields the driver itself needs.
  virtual double amount() = 0;
  virtual char billCode() = 0;
  virtual char holdStatus() = 0;
  virtual std::string tcode() = 0;
  virtual uint64_t firstDesc() = 0;
  virtual char source() = 0;

  // What the rules use of the driver.
  // The field's value taken from the record again and shown; the value shown (a description
  // line only when the screen does not show that text already).
  void redisplay(int field);
  void showValue(int field);
  // The twelve description lines (the screen values of the description fields).
  std::span<std::string> descriptionLines();
  // Where the description lines stand (taken from the field table once, at start).
  const std::vector<int>& descriptionPositions() const;
  bool isDescription(int field) const;
  // Places a code's standard description on the lines (kept as the standard text in add mode)
  // and sets the cursor hint.
  void placeStandardDescription(const records::TcodeRecord& code);
  // A transaction code found by lookUpCode, and how it was typed.
  struct FoundCode {
    int code = 0;
    bool byShortCode = false;
    records::TcodeRecord record;
  };
  // What a program says of a code that is in use: empty to take it, else the message refusing
  // it (browsing passes over a refused code).
  using CodeRefusal = std::function<std::string(const records::TcodeRecord&)>;
  // The code of field typed by number or short code, or stepped to while browsing, shown at
  // codePosition; nothing (message_ set) when it is not on file or is refused.
  std::optional<FoundCode> lookUpCode(int field, CheckMode mode, int codePosition,
                                      const CodeRefusal& refusal);
  // Checks shared by the screens.
  // In add mode, a date of field whose year is not today's: "WARNING: " and its text at the
  // message position, with the bell; otherwise blankWidth blanks there.
  bool checkDateYear(int field, CheckMode mode, int blankWidth);
  // The hold/print status of field made upper case: "H", "P", "S", and "D" in change mode; else
  // "** INVALID...ENTER " + "D," in change mode + choices.
  bool checkHoldStatus(int field, CheckMode mode, std::string_view choices);
  // Where the text of a tax code stands: "(nontaxable)" for 0, else the rate and suffix.
  struct TaxText {
    int position = 0;
    size_t width = 0;
    std::string_view suffix;
  };
  // The tax code of field "0" to "9" with its text shown (blanks in blank mode); false (no
  // message) for anything else.
  bool checkTaxCode(int field, CheckMode mode, const TaxText& shown);
  records::ClientRecordView client() { return records::ClientRecordView(client_); }
  const std::string& shownSource() const { return sourceName_; }

  console::Frame& frame_;
  const EntryShape shape_;
  EntryFiles files_;
  TcodeFiles tcodes_;
  console::ScreenFields screen_;
  std::vector<uint8_t> trans_;
  std::vector<uint8_t> template_;
  EntryMode mode_ = EntryMode::kAdd;
  uint64_t transRecord_ = 0;
  // The transaction file transRecord_ was read from (device and inode).
  std::pair<dev_t, ino_t> loadedFrom_{};
  int codeBefore_ = 0;  // the transaction code as loaded or last accepted
  double loadedAmount_ = 0;
  std::string message_;
  std::string dataPath_;

 private:
  enum class LoopEnd { kConfirm, kClientSelection };
  enum class EditEnd { kSaved, kClientSelection };

  void start();
  void drawClientScreen();
  bool selectClient();
  EditEnd editTransaction();
  bool criticalFieldChanged();
  void save();
  // Says that a change or deletion was not saved because the files were reorganized since the
  // transaction was loaded, and waits for a key.
  void refusedAfterReorganization();

  bool referencePrompt();
  LoadStatus load(uint64_t reference);
  void loadNew();
  void loadStored(uint64_t record, uint64_t reference);
  void resetToTemplate();
  void showLoadMessage(LoadStatus status);
  void warnFileSpace();
  void repaint();
  void showBlank();
  // Something else drew over the description lines: the next showValue of each draws it.
  void forgetShownLines();

  LoopEnd fieldLoop(int field);
  void showKeyHint(int field);
  console::EditResult editAt(int field, console::WrapBlock& block, int startOffset, bool insert);
  console::EditRequest requestFor(int field);
  std::string editorValue(int field, const console::EditResult& result);
  std::optional<int> afterCheckedField(int field, const console::EditResult& result, bool& again);
  std::optional<int> afterDescriptionLine(int field, const console::EditResult& result,
                                          int startOffset, int& nextOffset, bool& nextInsert);
  void blankLinesFrom(int field);
  // Clears the message line after a failure, runs the check, shows its message and the bell.
  bool fieldCheck(int field, CheckMode mode);

  ClientPrompt prompt_;
  std::array<uint8_t, records::kClientRecordSize> client_{};
  uint64_t clientRecord_ = 0;
  uint64_t reference_ = 0;
  std::vector<uint64_t> lineRecords_;
  char loadedBillCode_ = ' ';
  char loadedHold_ = ' ';
  double lastSavedSequence_ = 0;
  DescriptionLines previousLines_;
  std::string previousTcode_;
  DescriptionLines standardText_;
  CursorHint hint_;
  int hintedField_ = 0;  // the description line the hint placed the cursor on, first pass only
  bool firstPass_ = false;
  bool embedUsed_ = false;
  bool checkFailed_ = false;
  std::string sourceName_;
  std::vector<int> linePositions_;
  // The text each description line shows, while nothing else has drawn over it: the editor,
  // embedTcode and a clear of the screen make the driver forget them.
  std::array<std::optional<std::string>, kDescriptionLines> shownLines_;
};

}  // namespace entry
