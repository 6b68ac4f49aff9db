// The expense and advance sections of a client and its payments: the unbilled costs of one kind
// in sort-key order, subtotalled by transaction code when the client's format asks for it, the
// credits after the other costs, the section totals; then the payments of the cost chain.
#include <cmath>

#include "apps/wipd/detail_line.h"
#include "apps/wipd/wip_report.h"
#include "core/records/cost_transaction.h"
#include "core/records/date_key.h"
#include "core/records/number_text.h"

namespace wipd {
namespace {

// Codes '1' and '2' are the non-billable ones. The sections drop codes above '3' before they ask,
// so '0' and '3' count as billable.
bool billable(char billCode) {
  return billCode != '1' && billCode != '2';
}

bool isPayment(char type) {
  return type == '1' || type == '2' || type == '3';
}

int tcodeOf(const records::CostTransactionView& cost) {
  return static_cast<int>(records::parseNumberText(cost.tcode()));
}

// The same offset goes into every payment's key, so among payments the date decides the order, and
// then the sequence.
constexpr double kPaymentGroup = 2e12;

}  // namespace

// Works in two passes: the chain is filtered into sort_, then the sorted items are fetched by
// sequence and printed while the totals grow. False is handed up as soon as keep(),
// ensureHeading() or a printing step returns it; true also covers a section with nothing to print.
bool WipReport::printCostSection(char kind, const std::string& word, bool subtotal) {
  group_ = {};
  sort_.clear();
  CostTotals& totals = kind == 'E' ? client_.totals.expenses : client_.totals.advances;
  costChain_.forEach([&](uint64_t sequence, uint64_t record, std::span<uint8_t> bytes) {
    const records::CostTransactionView cost(bytes);
    if (cost.costKind() != kind || isPayment(cost.transType())) return;
    if (cost.billCode() > '3' || !takenByStatus(cost.holdStatus(), cost.deletedFlag())) {
      return;
    }
    // A billable cost outside the range is not listed but still counts in otherAmount, even when
    // the section then prints nothing.
    if (!inDateRange(cost.transDate())) {
      if (billable(cost.billCode())) totals.otherAmount += cost.amount();
      return;
    }
    // Without subtotals the code in the key is 0 for every cost, so costs of different codes are
    // listed together by date.
    sort_.add(sortKey(cost.amount() < 0, subtotal ? tcodeOf(cost) : 0,
                      records::dateKey(cost.transDate()), sequence),
              record);
  });
  sort_.finish();
  if (sort_.count() == 0) return true;
  bool first = true;
  bool afterCredits = false;
  std::array<uint8_t, records::kCostTransactionSize> bytes{};
  while (const std::optional<SortItem> item = sort_.next()) {
    const std::span<uint8_t> stored = costChain_.transaction(referenceOf(item->key), item->record);
    // The bytes from transaction() may lie in the file's buffer and are valid only until its next
    // call; the copy holds for the whole round.
    std::copy_n(stored.begin(), bytes.size(), bytes.begin());
    const records::CostTransactionView cost(bytes);
    const bool credit = cost.amount() < 0;
    const int tcode = tcodeOf(cost);
    // A credit's difference from its entered amount is in no total, so it is not shown either.
    const double writeUpDown = credit ? 0 : std::floor(cost.amount() - cost.enteredAmount() + 0.5);
    const std::vector<std::string>& description =
        descriptionOf(files_.costs, cost.firstDesc(), tcode);
    const int entry = entryLines(costLineExtra(cost, writeUpDown), description);
    // A first item that is a credit needs one line more, for the CREDITS title above it.
    if (first && !ensureHeading(entry + (credit ? 1 : 0))) return false;
    if (!credit) {
      // groupValues_[1] holds the code of the cost before. It is not read while first is set, so a
      // value left by an earlier section plays no part.
      if (subtotal && !first && tcode != groupValues_[1] &&
          !costGroupBreak(word, groupValues_[1])) {
        return false;
      }
      groupValues_[1] = tcode;
    } else if (!afterCredits) {
      // The first credit closes the last code group and then the totals of the ordinary costs
      // before its title is written. In a section of credits alone first is still true, and both
      // are left out.
      if (!first && subtotal && !costGroupBreak(word, groupValues_[1])) return false;
      if (!first && !printCostTotals(word, totals, false)) return false;
      if (!keep(1 + entry)) return false;
      sink_.writeText(1, word + " CREDITS");
      sink_.endLine();
    }
    if (!keep(entry)) return false;
    writeCostLine(sink_, cost, referenceOf(item->key), writeUpDown);
    if (!printDescription(description)) return false;
    if (!billable(cost.billCode())) {
      totals.nonBillable += cost.amount();
    } else if (credit) {
      totals.credits += cost.amount();
    } else {
      // The write-up is already part of the amount: a cost of 12000 cents entered as 10000 adds
      // 12000 to billable and 2000 to writeUp.
      totals.billable += cost.amount();
      group_.tcodeSubtotal += cost.amount();
      (writeUpDown < 0 ? totals.writeDown : totals.writeUp) += writeUpDown;
      (writeUpDown < 0 ? group_.writeDown : group_.writeUp) += writeUpDown;
    }
    first = false;
    afterCredits = credit;
  }
  const bool nothing = totals.billable == 0 && totals.nonBillable == 0 && totals.writeUp == 0 &&
                       totals.writeDown == 0 && totals.credits == 0;
  if (nothing) return true;
  // The loop closes a code group only when another code or the first credit follows, so a section
  // that ends with an ordinary cost has its last group closed here.
  if (subtotal && !afterCredits && !costGroupBreak(word, groupValues_[1])) return false;
  return printCostTotals(word, totals, afterCredits);
}

bool WipReport::costGroupBreak(const std::string& word, int tcode) {
  // Nothing is printed, but the sums must still start from zero for the next code.
  if (sink_.headingsOff()) {
    group_ = {};
    return true;
  }
  // One line for the rule, then the subtotal and each write-up or write-down that is not zero. The
  // count must match the writes below, so that the whole block is kept together.
  if (!keep(1 + amountLines(group_.tcodeSubtotal) +
            writeUpDownLines(group_.writeUp, group_.writeDown))) {
    return false;
  }
  writeAmountRule(sink_);
  const std::string text = files_.hasTcode(tcode) ? files_.tcode(tcode).tcodeText() : "";
  writeAmount(sink_, text, group_.tcodeSubtotal, 3);
  writeWriteUpDown(sink_, word, group_.writeUp, group_.writeDown);
  group_ = {};
  return true;
}

bool WipReport::printCostTotals(const std::string& word, const CostTotals& totals,
                                bool afterCredits) {
  if (sink_.headingsOff()) return true;  // as the fees: no section totals without headings
  const int lines = afterCredits
                        ? amountLines(totals.credits)
                        : (totals.billable != 0 ? amountLines(totals.billable) : 0) +
                              writeUpDownLines(totals.writeUp, totals.writeDown) +
                              (totals.nonBillable != 0 ? amountLines(totals.nonBillable) : 0);
  // The 2 stands for the rule and the blank line at the end. With billable at 50000 cents and the
  // other totals zero, 3 lines are asked for.
  if (!keep(2 + lines)) return false;
  writeAmountRule(sink_);
  if (afterCredits) {
    writeAmount(sink_, "TOTAL " + word + " CREDITS", totals.credits);
  } else {
    if (totals.billable != 0) writeAmount(sink_, "TOTAL " + word + "S", totals.billable);
    writeWriteUpDown(sink_, word, totals.writeUp, totals.writeDown);
    if (totals.nonBillable != 0) {
      writeAmount(sink_, "TOTAL NON-BILLABLE " + word + "S", totals.nonBillable);
    }
  }
  sink_.endLine();
  return true;
}

bool WipReport::printPaymentSection() {
  sort_.clear();
  costChain_.forEach([&](uint64_t sequence, uint64_t record, std::span<uint8_t> bytes) {
    const records::CostTransactionView cost(bytes);
    if (!isPayment(cost.transType()) || cost.billCode() > '3' ||
        !takenByStatus(cost.holdStatus(), cost.deletedFlag())) {
      return;
    }
    sort_.add(kPaymentGroup + static_cast<double>(records::dateKey(cost.transDate())) * 1e5 +
                  static_cast<double>(sequence),
              record);
  });
  sort_.finish();
  if (sort_.count() == 0) return true;
  double& total = client_.totals.payments;
  double& held = client_.totals.heldPayments;
  bool first = true;
  std::array<uint8_t, records::kCostTransactionSize> bytes{};
  while (const std::optional<SortItem> item = sort_.next()) {
    const std::span<uint8_t> stored = costChain_.transaction(referenceOf(item->key), item->record);
    std::copy_n(stored.begin(), bytes.size(), bytes.begin());
    const records::CostTransactionView payment(bytes);
    const std::vector<std::string>& description =
        descriptionOf(files_.costs, payment.firstDesc(), tcodeOf(payment));
    const int entry = entryLines(paymentLineExtra(payment), description);
    if (first) {
      // "PAYMENTS" stays with the first payment (and the client heading with both).
      if (!ensureHeading(1 + entry) || !keep(1 + entry)) return false;
      sink_.writeText(1, "PAYMENTS");
      sink_.endLine();
      first = false;
    }
    if (!keep(entry)) return false;
    writePaymentLine(sink_, payment, referenceOf(item->key));
    if (!printDescription(description)) return false;
    const char status = payment.holdStatus();
    (status == 'P' || status == 'U' ? total : held) += payment.amount();
  }
  // TOTAL PAYMENTS is printed even when it is zero, as when every payment listed is held; the held
  // total only when it is not zero.
  if (!keep(2 + amountLines(total) + (held != 0 ? amountLines(held) : 0))) return false;
  writeAmountRule(sink_);
  writeAmount(sink_, "TOTAL PAYMENTS", total);
  if (held != 0) writeAmount(sink_, "TOTAL HELD PAYMENTS", held);
  sink_.endLine();
  return true;
}

}  // namespace wipd
