// The general-ledger journal entry of the cost and payment entry: every new cost or payment is
// booked as a debit to the code's first ledger account and a credit to its second. With
// glAutoJournal "Y" both lines are written at once when the prepared line checks out; otherwise
// the "< G/L JOURNAL ENTRY >" screen opens on the prepared line, where the user completes it,
// adds, changes and browses lines and ends the batch. The batch and group totals live for the
// whole run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "apps/journal/ledger_desk.h"
#include "core/console/field_def.h"
#include "core/console/field_editor.h"
#include "core/console/frame.h"
#include "core/receivable/aging_matrix.h"
#include "core/records/gl_fiscal_periods.h"
#include "core/records/gl_journal_line.h"

namespace journal {

// The client's receivable position before a payment, shown on rows 17 to 22.
struct ReceivablePosition {
  receivable::AgingMatrix aging;
  std::string lastStatementDate;  // MMDDYY, empty when none
};

// A new transaction to book.
struct JournalTransaction {
  records::gl::JournalLine debit;                // the prepared line
  double creditAccount = 0;                      // glAccountB of the transaction's code
  double amount = 0;                             // cents
  std::optional<ReceivablePosition> receivable;  // payments only
};

// The prepared line of a new transaction: the debit of amount to account on the journal
// number handed over, dated, referenced by the client number in its layout (right-justified in
// 12), described by the first 40 characters of its first description line.
records::gl::JournalLine prepareLine(double account, const std::string& journalNumber,
                                     const std::string& date, double clientNumber,
                                     const console::ClientNumberLayout& layout,
                                     const std::string& description, double amount);

// Cents in the 11.2 layout of the journal screen's amounts ("     100.00").
std::string amountText(double cents);

// Two sums of cents differ when they lie further apart than this.
inline constexpr double kCentsTolerance = 0.001;

class JournalEntry {
 public:
  explicit JournalEntry(console::Frame& frame);

  // At the start of the run: the fiscal periods from the control file and the number of journal
  // lines, after finishing a booking a stop broke off. A missing control file, or one whose
  // months are not months, ends the run through the error trap.
  void start();
  // Records a transaction about to be saved as pending (state "S"), so that a stop from here on
  // leaves it for the next run to book.
  void recordPending(const PendingBooking& p);
  // Books a new transaction once it is saved (its batch ends when this returns): the pending
  // record is marked saved first and cleared with the first line written for it.
  void run(const JournalTransaction& t);
  // What a stop left pending in an earlier run of the station; dropping it, and booking it.
  std::optional<PendingBooking> pendingFromLastRun() { return desk_.pending(); }
  void dropPending() { desk_.clearPending(); }
  // askFirst: the journal screen opens on it whatever glAutoJournal says.
  void resume(const PendingBooking& p, bool askFirst);

 private:
  enum class Outcome { kWritten, kNothingWritten, kBatchEnded };
  struct Totals {
    double debit = 0;
    double credit = 0;
  };

  // Both lines of the transaction written at once, or neither: empty when written, else why not.
  std::string_view autoBook();
  Outcome editPending(const records::gl::JournalLine& line);
  Outcome editByRecordNumber();
  // The field loop from field on (kConfirmStep: the confirmation), then the confirmation.
  static constexpr int kConfirmStep = 0;
  Outcome editFields(int field);
  // "OK? (Y/N):": kConfirmStep once the line is written, else the field to go back to.
  int confirm();
  bool endBatch();
  // Writes the line on the screen; false when its account is no longer on file.
  bool writeLine();
  void addToTotals();
  bool creditDue() const;

  // journal_screen.cc
  void paint();
  void paintBatchPanel();
  void paintReceivablePanel();
  void showLine();
  void showValue(int field);
  std::optional<uint64_t> askRecordNumber();
  console::EditResult edit(int field);
  void storeField(int field, const console::EditResult& result);
  // How a check runs: after an entry (messages, the bell, the account's normal side), as the
  // automatic check of a prepared line (the bell on a failure, nothing written), or for a line
  // shown (the names written, no bell).
  enum class CheckStyle { kEntry, kPrepared, kShown };
  // The first field of the line that fails its check; 0 when none.
  int firstFailingField(CheckStyle style);
  bool checkField(int field, CheckStyle style);
  bool checkAccount(CheckStyle style);
  bool checkJournal(CheckStyle style);
  bool checkDate(CheckStyle style);
  bool checkSide();
  void browse(int field, bool forward);
  void message(int position, std::string_view text, bool bell = true);

  console::Frame& frame_;
  records::gl::FiscalPeriods periods_;
  LedgerDesk desk_;
  console::ScreenFields screen_;
  uint64_t linesAtStart_ = 0;
  bool autoJournal_ = false;
  bool requireBalance_ = false;

  Totals batch_, group_;
  double groupCheck_ = 0;
  std::string groupReference_;

  // The transaction being booked, and what was written for it.
  JournalTransaction tx_;
  Totals txTotals_;
  std::optional<PendingBooking> pending_;
  bool pendingCleared_ = false;

  // The line on the screen.
  records::gl::JournalLine line_;
  records::gl::JournalLine old_;  // change mode: the line as read
  records::gl::JournalLine template_;
  LineMode mode_ = LineMode::kAdd;
  uint64_t record_ = 0;
  bool preparedLine_ = false;     // the line on the screen is a prepared debit or credit
  uint64_t accountIndex_ = 0;     // the key entry of the account shown, for F3/F4
  char accountSide_ = 'D';        // the normal side of the account found last
  std::string_view autoFailure_;  // why the automatic entry was not made, shown once
};

}  // namespace journal
