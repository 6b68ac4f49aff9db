// The work-in-process export: the fees, costs and payments the detail report takes (not done,
// bill code 0 to 3, within the dates), each with the report total it is counted in, so that the
// rows of a client summed by that column give the report's totals.
#include <cmath>
#include <string_view>

#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/records/number_text.h"
#include "tools/qkexport/exports.h"

namespace qkexport {
namespace {

// These texts are both the values of the counts_as column and what fee() and cost() choose a total
// by, so a row and the total it is added to agree.
constexpr std::string_view kBillable = "billable", kNonBillable = "non_billable",
                           kCredit = "credit", kProgress = "progress", kPayment = "payment",
                           kHeldPayment = "held_payment";

// Of the codes that taken() lets through, '0' and '3' are billable, and so is a blank.
bool billable(char billCode) {
  return billCode != '1' && billCode != '2';
}

bool isPayment(char type) {
  return type == '1' || type == '2' || type == '3';
}

// The code is compared as a character, so a blank, which sorts before '0', is taken too, while
// letters are not.
bool taken(char billCode, char status) {
  return billCode <= '3' && status != 'D';
}

int numberOf(const std::string& text) {
  return static_cast<int>(records::parseNumberText(text));
}

// The order of the tests decides. Type '6' is progress whatever its bill code or sign, and a
// negative amount under a non-billable code stays non-billable instead of becoming a credit. An
// amount of zero counts as billable.
std::string_view feeCountsAs(const records::FeeTransactionView& fee) {
  if (fee.transType() == '6') return kProgress;
  if (!billable(fee.billCode())) return kNonBillable;
  return fee.amount() < 0 ? kCredit : kBillable;
}

std::string_view costCountsAs(const records::CostTransactionView& cost) {
  // The balance applies the payments of status "P" and "U"; the report lists the others apart.
  if (isPayment(cost.transType())) {
    const char status = cost.holdStatus();
    return status == 'P' || status == 'U' ? kPayment : kHeldPayment;
  }
  if (!billable(cost.billCode())) return kNonBillable;
  return cost.amount() < 0 ? kCredit : kBillable;
}

// The stored description lines joined by one blank.
std::string description(records::TransactionFiles& files, uint64_t firstDesc) {
  std::string joined;
  if (firstDesc == 0) return joined;
  for (const records::StoredLine& line : records::readLines(files, firstDesc)) {
    // Trailing blanks are cut from each line and lines of nothing but blanks are dropped, so that
    // no double blanks arise at the joins: "Call to  ", "   " and "court" give "Call to court".
    const size_t end = line.text.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    if (!joined.empty()) joined += ' ';
    joined += line.text.substr(0, end + 1);
  }
  return joined;
}

// What the report adds up for one client.
struct Totals {
  // Amounts are in cents and hours in hundredths, as CsvWriter::hundredths() expects. The
  // write-down sums add negative differences, so they are zero or below.
  double billableHours = 0, billableFees = 0, feeWriteUp = 0, feeWriteDown = 0;
  double nonBillableHours = 0, nonBillableFees = 0, feeCreditHours = 0, feeCredits = 0;
  double progressFees = 0;
  struct Costs {
    double billable = 0, writeUp = 0, writeDown = 0, nonBillable = 0, credits = 0;
  } expenses, advances;
  double payments = 0, heldPayments = 0;
  // Set once a transaction has been taken. It decides whether the client gets a totals row, so a
  // client whose amounts cancel out to zero still gets one.
  bool any = false;
};

// Builds the rows of one client at a time. client() sets the number and name, clears the totals
// and walks the fees, then the costs; fee() and cost() filter and classify a transaction, add it
// to the totals and, unless just totals are wanted, write its row. The office, the request and the
// writer are held by reference and must outlive the object.
class WipRows {
 public:
  WipRows(ExportOffice& office, const ExportRequest& request, CsvWriter& out)
      : office_(office), request_(request), out_(out) {}

  void header() const;
  void client(const records::ClientRecordView& client);

 private:
  void fee(const records::FeeTransactionView& fee, uint64_t record);
  void cost(const records::CostTransactionView& cost, uint64_t record);
  void start(std::string_view section, std::string_view countsAs, const std::string& date);
  void tcodeColumns(const std::string& tcodeText, char transType);
  void totalsRow() const;

  ExportOffice& office_;
  const ExportRequest& request_;
  CsvWriter& out_;
  std::string clientNumber_;
  std::string clientName_;
  Totals totals_;
};

// The names must keep the order in which the fields are written: fee() and cost() each fill the
// same 20 columns, totalsRow() its 23. A column added here needs a field at the same place in
// those methods.
void WipRows::header() const {
  if (request_.totals) {
    out_.header({"client",
                 "client_name",
                 "billable_fee_hours",
                 "billable_fees",
                 "fee_write_up",
                 "fee_write_down",
                 "non_billable_fee_hours",
                 "non_billable_fees",
                 "fee_credit_hours",
                 "fee_credits",
                 "progress_fees",
                 "expenses",
                 "expense_write_up",
                 "expense_write_down",
                 "non_billable_expenses",
                 "expense_credits",
                 "advances",
                 "advance_write_up",
                 "advance_write_down",
                 "non_billable_advances",
                 "advance_credits",
                 "payments",
                 "held_payments"});
    return;
  }
  out_.header({"client",
               "client_name",
               "section",
               "counts_as",
               "date",
               "timekeeper",
               "timekeeper_initials",
               "tcode",
               "tcode_text",
               "trans_type",
               "hours",
               "rate",
               "amount",
               "write_up_down",
               "bill_code",
               "hold_status",
               "tax_code",
               "statement",
               "record",
               "description"});
}

void WipRows::client(const records::ClientRecordView& client) {
  clientNumber_ = numberInLayout(client.clientNumber(), office_.clientLayout());
  clientName_ = client.clientName();
  // Cleared for each client, or the amounts of the one before would be added in.
  totals_ = {};
  walkClientTransactions(office_.fees(), client, [&](uint64_t record, std::span<uint8_t> bytes) {
    fee(records::FeeTransactionView(bytes), record);
  });
  walkClientTransactions(office_.costs(), client, [&](uint64_t record, std::span<uint8_t> bytes) {
    cost(records::CostTransactionView(bytes), record);
  });
  if (request_.totals && totals_.any) totalsRow();
}

void WipRows::start(std::string_view section, std::string_view countsAs, const std::string& date) {
  // Marked before the early return, because with totals no row is begun here, yet client() still
  // has to know that something was taken.
  totals_.any = true;
  if (request_.totals) return;
  out_.text(clientNumber_).stored(clientName_).text(section).text(countsAs).date(date);
}

void WipRows::tcodeColumns(const std::string& tcodeText, char transType) {
  const int tcode = numberOf(tcodeText);
  out_.text(std::to_string(tcode)).stored(office_.tcode(tcode).tcodeText());
  out_.text(std::string(1, transType));
}

void WipRows::fee(const records::FeeTransactionView& fee, uint64_t record) {
  if (!taken(fee.billCode(), fee.holdStatus()) || !request_.dates.contains(fee.transDate())) {
    return;
  }
  const std::string_view countsAs = feeCountsAs(fee);
  // Rate is in cents per hour and hours are in hundredths, so their product over 100 is the fee at
  // the full rate, rounded to a whole cent. At 15000 for 150 (1.50 hours) that is 22500; an amount
  // of 20000 gives -2500, a write-down of 25.00.
  const double writeUpDown = fee.amount() - std::floor(fee.rate() * fee.hours() / 100 + 0.5);
  if (countsAs == kProgress) {
    totals_.progressFees += fee.amount();
  } else if (countsAs == kNonBillable) {
    totals_.nonBillableHours += fee.hours();
    totals_.nonBillableFees += fee.amount();
  } else if (countsAs == kCredit) {
    totals_.feeCreditHours += fee.hours();
    totals_.feeCredits += fee.amount();
  } else {
    totals_.billableHours += fee.hours();
    totals_.billableFees += fee.amount();
    (writeUpDown < 0 ? totals_.feeWriteDown : totals_.feeWriteUp) += writeUpDown;
  }
  start("fee", countsAs, fee.transDate());
  if (request_.totals) return;
  const int timekeeper = numberOf(fee.timekeeper());
  out_.text(std::to_string(timekeeper)).stored(office_.timekeeper(timekeeper).timekeeperInitials());
  tcodeColumns(fee.tcode(), fee.transType());
  out_.hundredths(fee.hours()).hundredths(fee.rate()).hundredths(fee.amount());
  // The difference is shown just where it was added to the write-up or write-down total; other
  // fees show 0.00, so the column sums to those totals.
  out_.hundredths(countsAs == kBillable ? writeUpDown : 0);
  out_.text(std::string(1, fee.billCode())).text(std::string(1, fee.holdStatus()));
  // The empty text holds the place of the statement column, which is filled for costs.
  out_.text(std::string(1, fee.salesTaxCode())).text("").text(std::to_string(record));
  out_.stored(description(office_.fees(), fee.firstDesc()));
  out_.endRow();
}

void WipRows::cost(const records::CostTransactionView& cost, uint64_t record) {
  if (!taken(cost.billCode(), cost.holdStatus())) return;
  const bool payment = isPayment(cost.transType());
  // The report lists every payment not yet done whatever its date; the export keeps to the
  // dates asked for.
  if (!request_.dates.contains(cost.transDate())) return;
  const std::string_view countsAs = costCountsAs(cost);
  // Here the write-up is the amount less what was entered, rounded to a whole cent: 1250 against
  // 1000 entered gives 250, and 900 gives -100.
  const double writeUpDown = std::floor(cost.amount() - cost.enteredAmount() + 0.5);
  // Any kind other than 'A' is an expense. A payment goes to the payment totals and the payment
  // section whatever its kind.
  const bool advance = cost.costKind() == 'A';
  if (payment) {
    (countsAs == kPayment ? totals_.payments : totals_.heldPayments) += cost.amount();
  } else {
    Totals::Costs& costs = advance ? totals_.advances : totals_.expenses;
    if (countsAs == kNonBillable) {
      costs.nonBillable += cost.amount();
    } else if (countsAs == kCredit) {
      costs.credits += cost.amount();
    } else {
      costs.billable += cost.amount();
      (writeUpDown < 0 ? costs.writeDown : costs.writeUp) += writeUpDown;
    }
  }
  start(payment ? "payment" : advance ? "advance" : "expense", countsAs, cost.transDate());
  if (request_.totals) return;
  // Costs have no timekeeper, so the number and the initials stay empty, as do the hours and the
  // rate further on.
  out_.text("").text("");
  tcodeColumns(cost.tcode(), cost.transType());
  out_.text("").text("").hundredths(cost.amount());
  out_.hundredths(countsAs == kBillable ? writeUpDown : 0);
  out_.text(std::string(1, cost.billCode())).text(std::string(1, cost.holdStatus()));
  out_.text(std::string(1, cost.salesTaxCode()));
  const double statement = cost.statementNumber();
  // A statement number of zero or less leaves the field empty.
  out_.text(statement > 0 ? std::to_string(static_cast<long long>(statement)) : "");
  out_.text(std::to_string(record));
  out_.stored(description(office_.costs(), cost.firstDesc()));
  out_.endRow();
}

void WipRows::totalsRow() const {
  const Totals& t = totals_;
  out_.text(clientNumber_).stored(clientName_);
  // The fields are written by position, so this list and the costs loop below must follow the
  // header: the nine fee columns, five for expenses, five for advances, then the payments.
  for (double v :
       {t.billableHours, t.billableFees, t.feeWriteUp, t.feeWriteDown, t.nonBillableHours,
        t.nonBillableFees, t.feeCreditHours, t.feeCredits, t.progressFees}) {
    out_.hundredths(v);
  }
  for (const Totals::Costs& c : {t.expenses, t.advances}) {
    for (double v : {c.billable, c.writeUp, c.writeDown, c.nonBillable, c.credits}) {
      out_.hundredths(v);
    }
  }
  out_.hundredths(t.payments).hundredths(t.heldPayments);
  out_.endRow();
}

}  // namespace

// Counts the clients walked, not those with rows: a client without a transaction taken is counted
// too. A single rows object serves the whole walk, and client() resets it each time.
uint64_t exportWip(ExportOffice& office, const ExportRequest& request, CsvWriter& out,
                   tools::Progress& progress) {
  WipRows rows(office, request, out);
  rows.header();
  uint64_t clients = 0;
  office.forEachClient(request.client, progress,
                       [&](uint64_t, const records::ClientRecordView& client) {
                         rows.client(client);
                         ++clients;
                       });
  return clients;
}

}  // namespace qkexport
