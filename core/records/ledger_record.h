// The ledger (qkledger.dta, 234 bytes): one record per statement event of a client, chained per
// client from the client's firstLedger through nextLedger. Record 1 holds the count of data
// records as number text; data records are 2 to count + 1. Bytes no accessor names are carried.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/records/client_record.h"
#include "core/records/file_catalogue.h"
#include "core/records/fixed_record.h"
#include "core/records/layout_field.h"

namespace records {

class RecordFile;

// qkledger.dta, data record as a statement sees it
// OFFSET WIDTH DESCRIPTION
//      0     8 clientNumber: MbfDouble, the client
//      8     1 ledgerStatus: "D" deleted; "P" payment still to be applied; "W" unbilled payment
//                (work copies only); anything else settled
//      9     6 ledgerDate: date of the entry, MMDDYY
//     15     4 statementNumber: text, the statement's number
//     19     6 lastPaymentDate: MMDDYY of the last payment applied to the statement
//     25     8 lastPaymentAmount: MbfDouble, cents applied on that date
//     33     8 billableHours: MbfDouble, hundredths of an hour
//     41     8 nonBillableHours: MbfDouble
//     49     8 feesBilled: MbfDouble, cents
//     57     8 feesOpen: MbfDouble
//     65     8 nonBillableFees: MbfDouble
//     73    16 (carried)
//     89     8 expensesBilled: MbfDouble
//     97     8 expensesOpen: MbfDouble
//    105     8 nonBillableExpenses: MbfDouble
//    113    16 (carried)
//    129     8 advancesBilled: MbfDouble
//    137     8 advancesOpen: MbfDouble
//    145     8 nonBillableAdvances: MbfDouble
//    153    16 (carried)
//    169     4 feeTaxBilled: MbfSingle
//    173     4 feeTaxOpen: MbfSingle
//    177     4 expenseTaxBilled: MbfSingle
//    181     4 expenseTaxOpen: MbfSingle
//    185     4 advanceTaxBilled: MbfSingle
//    189     4 advanceTaxOpen: MbfSingle
//    193     8 finChgBilled: MbfDouble
//    201     8 finChgOpen: MbfDouble
//    209     1 ledgerKind: statement flag, "P" = billed fees and fee tax summed apart
//    210     8 nextLedger: record link, next record of the client, 0 for the last
//    218     8 prevLedger: record link, previous record of the client, 0 for the first
//    226     8 firstPaymentAlloc: record link into qkpymalc.dta, 0 = none
//
// The same bytes as a payment or work-in-process record sees them (overlaying the above)
// OFFSET WIDTH DESCRIPTION
//     33     1 entryType: "W" work-in-process total, "R" regular, "F" fee, "C" cost payment;
//                any other value: statement
//     34     1 paymentKind: cost payment "E" expense, otherwise advance
//     34     2 workCategory: "W" record: "F ", "E ", "A ", "FC", "FT", "ET", "AT"
//     41     4 paymentStatement: text, the statement the payment is for (0 or blank = none)
//     49     8 paymentOtherAmount: MbfDouble, totalled when positive
//     89     8 paymentAmount: MbfDouble, the payment ("W" record: its amount)
//     97     8 unappliedAmount: MbfDouble, the part not yet applied
inline constexpr size_t kLedgerLength = 234;
inline constexpr size_t kLedgerClientNumberOffset = 0;
inline constexpr size_t kLedgerStatusOffset = 8;
inline constexpr size_t kLedgerDateOffset = 9, kLedgerDateWidth = 6;
inline constexpr size_t kStatementNumberOffset = 15, kStatementNumberWidth = 4;
inline constexpr size_t kLastPaymentDateOffset = 19, kLastPaymentDateWidth = 6;
inline constexpr size_t kLastPaymentAmountOffset = 25;
inline constexpr size_t kBillableHoursOffset = 33;
inline constexpr size_t kNonBillableHoursOffset = 41;
inline constexpr size_t kFeesBilledOffset = 49;
inline constexpr size_t kFeesOpenOffset = 57;
inline constexpr size_t kNonBillableFeesOffset = 65;
inline constexpr size_t kLedgerCarried1Offset = 73, kLedgerCarriedWidth = 16;
inline constexpr size_t kExpensesBilledOffset = 89;
inline constexpr size_t kExpensesOpenOffset = 97;
inline constexpr size_t kNonBillableExpensesOffset = 105;
inline constexpr size_t kLedgerCarried2Offset = 113;
inline constexpr size_t kAdvancesBilledOffset = 129;
inline constexpr size_t kAdvancesOpenOffset = 137;
inline constexpr size_t kNonBillableAdvancesOffset = 145;
inline constexpr size_t kLedgerCarried3Offset = 153;
inline constexpr size_t kFeeTaxBilledOffset = 169;
inline constexpr size_t kFeeTaxOpenOffset = 173;
inline constexpr size_t kExpenseTaxBilledOffset = 177;
inline constexpr size_t kExpenseTaxOpenOffset = 181;
inline constexpr size_t kAdvanceTaxBilledOffset = 185;
inline constexpr size_t kAdvanceTaxOpenOffset = 189;
inline constexpr size_t kFinChgBilledOffset = 193;
inline constexpr size_t kFinChgOpenOffset = 201;
inline constexpr size_t kLedgerKindOffset = 209;
inline constexpr size_t kNextLedgerOffset = 210;
inline constexpr size_t kPrevLedgerOffset = 218;
inline constexpr size_t kFirstPaymentAllocOffset = 226;

inline constexpr size_t kEntryTypeOffset = 33;
inline constexpr size_t kPaymentKindOffset = 34;
inline constexpr size_t kWorkCategoryOffset = 34, kWorkCategoryWidth = 2;
inline constexpr size_t kPaymentStatementOffset = 41, kPaymentStatementWidth = 4;
inline constexpr size_t kPaymentOtherAmountOffset = 49;
inline constexpr size_t kPaymentAmountOffset = 89;
inline constexpr size_t kUnappliedAmountOffset = 97;

// Record 1: the count of data records, number text.
inline constexpr size_t kLedgerCountOffset = 0, kLedgerCountWidth = 8;

// The statement view, contiguous over the whole record.
inline constexpr std::array<LayoutField, 32> kLedgerFields{{
    {"clientNumber", kLedgerClientNumberOffset, 8, FieldEncoding::kMbfDouble},
    {"ledgerStatus", kLedgerStatusOffset, 1, FieldEncoding::kFlag},
    {"ledgerDate", kLedgerDateOffset, kLedgerDateWidth, FieldEncoding::kDate},
    {"statementNumber", kStatementNumberOffset, kStatementNumberWidth, FieldEncoding::kText},
    {"lastPaymentDate", kLastPaymentDateOffset, kLastPaymentDateWidth, FieldEncoding::kDate},
    {"lastPaymentAmount", kLastPaymentAmountOffset, 8, FieldEncoding::kMbfDouble},
    {"billableHours", kBillableHoursOffset, 8, FieldEncoding::kMbfDouble},
    {"nonBillableHours", kNonBillableHoursOffset, 8, FieldEncoding::kMbfDouble},
    {"feesBilled", kFeesBilledOffset, 8, FieldEncoding::kMbfDouble},
    {"feesOpen", kFeesOpenOffset, 8, FieldEncoding::kMbfDouble},
    {"nonBillableFees", kNonBillableFeesOffset, 8, FieldEncoding::kMbfDouble},
    {"carried1", kLedgerCarried1Offset, kLedgerCarriedWidth, FieldEncoding::kFiller},
    {"expensesBilled", kExpensesBilledOffset, 8, FieldEncoding::kMbfDouble},
    {"expensesOpen", kExpensesOpenOffset, 8, FieldEncoding::kMbfDouble},
    {"nonBillableExpenses", kNonBillableExpensesOffset, 8, FieldEncoding::kMbfDouble},
    {"carried2", kLedgerCarried2Offset, kLedgerCarriedWidth, FieldEncoding::kFiller},
    {"advancesBilled", kAdvancesBilledOffset, 8, FieldEncoding::kMbfDouble},
    {"advancesOpen", kAdvancesOpenOffset, 8, FieldEncoding::kMbfDouble},
    {"nonBillableAdvances", kNonBillableAdvancesOffset, 8, FieldEncoding::kMbfDouble},
    {"carried3", kLedgerCarried3Offset, kLedgerCarriedWidth, FieldEncoding::kFiller},
    {"feeTaxBilled", kFeeTaxBilledOffset, 4, FieldEncoding::kMbfSingle},
    {"feeTaxOpen", kFeeTaxOpenOffset, 4, FieldEncoding::kMbfSingle},
    {"expenseTaxBilled", kExpenseTaxBilledOffset, 4, FieldEncoding::kMbfSingle},
    {"expenseTaxOpen", kExpenseTaxOpenOffset, 4, FieldEncoding::kMbfSingle},
    {"advanceTaxBilled", kAdvanceTaxBilledOffset, 4, FieldEncoding::kMbfSingle},
    {"advanceTaxOpen", kAdvanceTaxOpenOffset, 4, FieldEncoding::kMbfSingle},
    {"finChgBilled", kFinChgBilledOffset, 8, FieldEncoding::kMbfDouble},
    {"finChgOpen", kFinChgOpenOffset, 8, FieldEncoding::kMbfDouble},
    {"ledgerKind", kLedgerKindOffset, 1, FieldEncoding::kFlag},
    {"nextLedger", kNextLedgerOffset, 8, FieldEncoding::kLink},
    {"prevLedger", kPrevLedgerOffset, 8, FieldEncoding::kLink},
    {"firstPaymentAlloc", kFirstPaymentAllocOffset, 8, FieldEncoding::kLink},
}};
static_assert(layoutIsContiguous(kLedgerFields) && layoutWidth(kLedgerFields) == kLedgerLength);
static_assert(kLedgerLength == kLedgerRecordLength);

// The payment and work-in-process view: the fields that overlay the statement view.
inline constexpr std::array<LayoutField, 7> kLedgerPaymentFields{{
    {"entryType", kEntryTypeOffset, 1, FieldEncoding::kFlag},
    {"paymentKind", kPaymentKindOffset, 1, FieldEncoding::kFlag},
    {"workCategory", kWorkCategoryOffset, kWorkCategoryWidth, FieldEncoding::kText},
    {"paymentStatement", kPaymentStatementOffset, kPaymentStatementWidth, FieldEncoding::kText},
    {"paymentOtherAmount", kPaymentOtherAmountOffset, 8, FieldEncoding::kMbfDouble},
    {"paymentAmount", kPaymentAmountOffset, 8, FieldEncoding::kMbfDouble},
    {"unappliedAmount", kUnappliedAmountOffset, 8, FieldEncoding::kMbfDouble},
}};

class LedgerRecord : public FixedRecord<kLedgerLength> {
 public:
  using FixedRecord::FixedRecord;

  double clientNumber() const { return mbfDouble(kLedgerClientNumberOffset); }
  void setClientNumber(double n) { setDouble(kLedgerClientNumberOffset, n); }
  char ledgerStatus() const { return charAt(kLedgerStatusOffset); }
  void setLedgerStatus(char s) { setCharAt(kLedgerStatusOffset, s); }
  std::string ledgerDate() const { return text(kLedgerDateOffset, kLedgerDateWidth); }
  void setLedgerDate(std::string_view mmddyy) {
    setText(kLedgerDateOffset, kLedgerDateWidth, mmddyy);
  }
  std::string statementNumber() const {
    return text(kStatementNumberOffset, kStatementNumberWidth);
  }
  void setStatementNumber(std::string_view t) {
    setRight(kStatementNumberOffset, kStatementNumberWidth, t);
  }
  std::string lastPaymentDate() const {
    return text(kLastPaymentDateOffset, kLastPaymentDateWidth);
  }
  void setLastPaymentDate(std::string_view mmddyy) {
    setText(kLastPaymentDateOffset, kLastPaymentDateWidth, mmddyy);
  }
  double lastPaymentAmount() const { return mbfDouble(kLastPaymentAmountOffset); }
  void setLastPaymentAmount(double cents) { setDouble(kLastPaymentAmountOffset, cents); }

  double billableHours() const { return mbfDouble(kBillableHoursOffset); }
  void setBillableHours(double h) { setDouble(kBillableHoursOffset, h); }
  double nonBillableHours() const { return mbfDouble(kNonBillableHoursOffset); }
  void setNonBillableHours(double h) { setDouble(kNonBillableHoursOffset, h); }
  double feesBilled() const { return mbfDouble(kFeesBilledOffset); }
  void setFeesBilled(double c) { setDouble(kFeesBilledOffset, c); }
  double feesOpen() const { return mbfDouble(kFeesOpenOffset); }
  void setFeesOpen(double c) { setDouble(kFeesOpenOffset, c); }
  double nonBillableFees() const { return mbfDouble(kNonBillableFeesOffset); }
  void setNonBillableFees(double c) { setDouble(kNonBillableFeesOffset, c); }
  double expensesBilled() const { return mbfDouble(kExpensesBilledOffset); }
  void setExpensesBilled(double c) { setDouble(kExpensesBilledOffset, c); }
  double expensesOpen() const { return mbfDouble(kExpensesOpenOffset); }
  void setExpensesOpen(double c) { setDouble(kExpensesOpenOffset, c); }
  double nonBillableExpenses() const { return mbfDouble(kNonBillableExpensesOffset); }
  void setNonBillableExpenses(double c) { setDouble(kNonBillableExpensesOffset, c); }
  double advancesBilled() const { return mbfDouble(kAdvancesBilledOffset); }
  void setAdvancesBilled(double c) { setDouble(kAdvancesBilledOffset, c); }
  double advancesOpen() const { return mbfDouble(kAdvancesOpenOffset); }
  void setAdvancesOpen(double c) { setDouble(kAdvancesOpenOffset, c); }
  double nonBillableAdvances() const { return mbfDouble(kNonBillableAdvancesOffset); }
  void setNonBillableAdvances(double c) { setDouble(kNonBillableAdvancesOffset, c); }
  double feeTaxBilled() const { return mbfSingle(kFeeTaxBilledOffset); }
  void setFeeTaxBilled(double c) { setSingle(kFeeTaxBilledOffset, c); }
  double feeTaxOpen() const { return mbfSingle(kFeeTaxOpenOffset); }
  void setFeeTaxOpen(double c) { setSingle(kFeeTaxOpenOffset, c); }
  double expenseTaxBilled() const { return mbfSingle(kExpenseTaxBilledOffset); }
  void setExpenseTaxBilled(double c) { setSingle(kExpenseTaxBilledOffset, c); }
  double expenseTaxOpen() const { return mbfSingle(kExpenseTaxOpenOffset); }
  void setExpenseTaxOpen(double c) { setSingle(kExpenseTaxOpenOffset, c); }
  double advanceTaxBilled() const { return mbfSingle(kAdvanceTaxBilledOffset); }
  void setAdvanceTaxBilled(double c) { setSingle(kAdvanceTaxBilledOffset, c); }
  double advanceTaxOpen() const { return mbfSingle(kAdvanceTaxOpenOffset); }
  void setAdvanceTaxOpen(double c) { setSingle(kAdvanceTaxOpenOffset, c); }
  double finChgBilled() const { return mbfDouble(kFinChgBilledOffset); }
  void setFinChgBilled(double c) { setDouble(kFinChgBilledOffset, c); }
  double finChgOpen() const { return mbfDouble(kFinChgOpenOffset); }
  void setFinChgOpen(double c) { setDouble(kFinChgOpenOffset, c); }
  char ledgerKind() const { return charAt(kLedgerKindOffset); }
  void setLedgerKind(char k) { setCharAt(kLedgerKindOffset, k); }
  uint64_t nextLedger() const { return link(kNextLedgerOffset); }
  void setNextLedger(uint64_t r) { setRecordLink(kNextLedgerOffset, r); }
  uint64_t prevLedger() const { return link(kPrevLedgerOffset); }
  void setPrevLedger(uint64_t r) { setRecordLink(kPrevLedgerOffset, r); }
  uint64_t firstPaymentAlloc() const { return link(kFirstPaymentAllocOffset); }
  void setFirstPaymentAlloc(uint64_t r) { setRecordLink(kFirstPaymentAllocOffset, r); }

  // Payment and work-in-process view.
  char entryType() const { return charAt(kEntryTypeOffset); }
  void setEntryType(char t) { setCharAt(kEntryTypeOffset, t); }
  // True for "R", "F" and "C".
  bool isPayment() const {
    char t = entryType();
    return t == 'R' || t == 'F' || t == 'C';
  }
  // True for "W".
  bool isWorkInProcess() const { return entryType() == 'W'; }
  // True for every type that is neither a payment nor a work-in-process total.
  bool isStatement() const { return !isPayment() && !isWorkInProcess(); }
  char paymentKind() const { return charAt(kPaymentKindOffset); }
  void setPaymentKind(char k) { setCharAt(kPaymentKindOffset, k); }
  std::string workCategory() const { return text(kWorkCategoryOffset, kWorkCategoryWidth); }
  void setWorkCategory(std::string_view c) { setText(kWorkCategoryOffset, kWorkCategoryWidth, c); }
  std::string paymentStatement() const {
    return text(kPaymentStatementOffset, kPaymentStatementWidth);
  }
  void setPaymentStatement(std::string_view t) {
    setRight(kPaymentStatementOffset, kPaymentStatementWidth, t);
  }
  double paymentOtherAmount() const { return mbfDouble(kPaymentOtherAmountOffset); }
  void setPaymentOtherAmount(double c) { setDouble(kPaymentOtherAmountOffset, c); }
  double paymentAmount() const { return mbfDouble(kPaymentAmountOffset); }
  void setPaymentAmount(double c) { setDouble(kPaymentAmountOffset, c); }
  double unappliedAmount() const { return mbfDouble(kUnappliedAmountOffset); }
  void setUnappliedAmount(double c) { setDouble(kUnappliedAmountOffset, c); }

 private:
  char charAt(size_t offset) const { return static_cast<char>(bytes()[offset]); }
  void setCharAt(size_t offset, char c) { bytes()[offset] = static_cast<uint8_t>(c); }
};

// The count in record 1 of an open ledger file (reads record 1 into the file's buffer).
uint64_t readLedgerCount(RecordFile& ledger);
// Record n of the ledger. REQUIRES: n >= 2.
LedgerRecord readLedger(RecordFile& ledger, uint64_t n);
// Writes rec as record n. REQUIRES: n >= 2.
void writeLedger(RecordFile& ledger, uint64_t n, const LedgerRecord& rec);

// Calls visit(record number, record) for each record of the chain that starts at firstLedger
// (0 = none) and follows nextLedger, until the end of the chain or until visit returns false.
// A link to record 1 or past the end of the file, or a chain longer than the file (a loop), is a
// damaged file reported through reportDamagedFile with location.
void walkLedger(RecordFile& ledger, uint64_t firstLedger,
                const std::function<bool(uint64_t, const LedgerRecord&)>& visit, int location = 0);
// The same walk from the client's firstLedger.
void walkLedger(RecordFile& ledger, const ClientRecordView& client,
                const std::function<bool(uint64_t, const LedgerRecord&)>& visit, int location = 0);

}  // namespace records
