// QXEXP, the cost and payment entry: one screen on which the expenses, advances, payments and
// finance-charge credits of a client are added, changed and deleted, with the client's
// receivable balance on row 21. It runs on the entry driver the fee entry runs on; this class
// brings the cost screen's table, its skips, the units of a rate-code-7 entry and its checks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "apps/entry/entry_driver.h"
#include "apps/exp/client_balance.h"
#include "apps/journal/journal_entry.h"
#include "core/records/cost_transaction.h"
#include "core/records/tcode_record.h"

namespace cost {

// The whole run of the cost entry on a frame; ends by starting the next program.
void runCostEntry(console::Frame& frame);

using entry::CheckMode;

class CostEntry : public entry::EntryDriver {
 public:
  explicit CostEntry(console::Frame& frame);

 private:
  // cost_entry.cc: the template, the work files, the loaded state and the texts beside the
  // fields.
  void buildTemplate(std::span<uint8_t> rec) override;
  // With glInterface "Y": the journal's start, and the booking a stop left pending.
  void openEarlyFiles() override;
  void openTables() override;
  void clearAmounts() override;
  void clientSelected() override;
  void newLoaded() override;
  void storedLoaded() override;
  void repaintTexts() override;
  void blankTexts() override;
  std::string_view sourceName(char letter) const override;
  void beforeSave(entry::SaveRequest& request) override;
  // A new transaction with an amount is recorded as pending before it is saved and booked in
  // the general ledger once it is saved.
  void afterSave(const entry::SaveResult& saved) override;
  // pending_cost.cc: the booking of a new transaction, and what a stop left pending.
  journal::JournalTransaction journalTransaction();
  void resumePendingBooking();
  // Whether a pending transaction being saved when a stop came was saved: kSaved when the
  // station's verification list names it as added and it stands in its client's cost chain
  // after the client's last transaction before the save; kNotSaved when no such transaction
  // stands there; kUnsure when one does that the list does not name (another station's, or
  // this one stopped between linking it and listing it), or when the chain is no longer the
  // one the save worked on (a reorganization since).
  enum class Saved { kSaved, kNotSaved, kUnsure };
  Saved pendingWasSaved(const journal::PendingBooking& p);
  double amount() override { return trans().amount(); }
  char billCode() override { return trans().billCode(); }
  char holdStatus() override { return trans().holdStatus(); }
  std::string tcode() override { return trans().tcode(); }
  uint64_t firstDesc() override { return trans().firstDesc(); }
  char source() override { return trans().source(); }
  records::CostTransactionView trans() { return records::CostTransactionView(trans_); }
  bool isPayment() { return isPaymentType(trans().transType()); }
  static bool isPaymentType(char type) { return type == '1' || type == '2' || type == '3'; }

  // cost_fields.cc: the fields' values, their order and the units before the amount.
  std::string valueFromRecord(int field) override;
  void storeField(int field) override;
  int nextField(int field) override;
  int previousField(int field) override;
  // Before the amount of a new rate-code-7 entry: the units asked and the amount computed.
  std::optional<int> beforeEdit(int field) override;
  // The label and value of the statement number shown for a payment, else blanked.
  void showStatementField();

  // cost_checks.cc: the check of each field 1 to 8 on its screen value; false when it fails.
  bool checkField(int field, CheckMode mode) override;
  bool checkDate(CheckMode mode);
  bool checkHold(CheckMode mode);
  bool checkSalesTax(CheckMode mode);
  bool checkTcode(CheckMode mode);
  // A new code's texts, bill, rate and tax codes and standard description.
  void applyNewCode();
  // A new type's balance row and statement field.
  void applyNewType(CheckMode mode);
  bool checkBillCode(CheckMode mode);
  void showBillCodeTexts(CheckMode mode);
  bool checkRateCode(CheckMode mode);
  // A rate code other than the one used before: remembered, code 8 takes the code's amount.
  void applyRateCode();
  void showRateText(CheckMode mode);
  bool checkStatement(CheckMode mode);
  bool checkAmount(CheckMode mode);
  void showTypeTexts(CheckMode mode);

  ClientBalance balance_;
  std::optional<journal::JournalEntry> journal_;
  std::optional<journal::JournalTransaction> booking_;  // the transaction being saved
  // The date, code and amount of a stored cost as loaded: a booked cost whose change alters
  // them, or that is deleted, leaves a journal that must be corrected by hand.
  std::string loadedDate_;
  int loadedTcode_ = 0;
  bool ledgerNoteDue_ = false;
  double unitsHundredths_ = 100;  // the units of the last rate-code-7 entry
  char typeBefore_ = ' ';         // the type as loaded or last accepted
  bool balanceDue_ = false;       // a payment type reached by browsing: its balance not shown yet
  char rateCodeBefore_ = ' ';     // the rate code as loaded or last used
  records::TcodeRecord tcode_;
};

}  // namespace cost
