/*
 * Spends each payment's unapplied amount on the open charges of the statements. The payment's
 * type, cost kind and the client's order give a list of passes, and each pass goes over the
 * statements with its own categories. A payment that names a statement tries all its passes there
 * first, then offers the rest to the others. Open amounts, applied totals and last payment data
 * are updated together, and what cannot be placed stays on the payment.
 */
#include "core/receivable/payment_run.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace receivable {

namespace {

using Passes = std::vector<std::vector<Charge>>;

// A code that is not a digit means no tax, which also keeps the index within the ten rates.
double taxRate(const ReceivableRequest& request, char taxCode) {
  if (taxCode < '0' || taxCode > '9') return 0;
  return request.salesTaxRates[taxCode - '0'];
}

double roundCents(double value) {
  return std::floor(value + 0.5);
}

// The tax in a part payment p at rate, at most taxOpen. A payment never raises an open amount,
// so the part lies between 0 and p: a fraction of a cent in p at a low rate could give less, a
// rate of -1 or below more.
double taxPart(double p, double rate, double taxOpen) {
  // The payment is taken to include tax: 1000 at 0.08 gives a base of 926 and a tax of 74. If only
  // 50 of tax is open, the result is 50.
  const double tax = p - roundCents(p / (1 + rate));
  if (!(tax > 0)) return 0.0;
  return std::min({tax, taxOpen, p});
}

double& appliedBase(OpenAmounts& a, Charge c) {
  switch (c) {
    case kFees:
      return a.fees;
    case kExpenses:
      return a.expenses;
    case kAdvances:
      return a.advances;
    case kFinChg:
      break;
  }
  return a.finChg;
}

// A finance charge would land in the advance tax here, so callers must ask for taxed charges only.
double& appliedTax(OpenAmounts& a, Charge c) {
  return c == kFees ? a.feeTax : c == kExpenses ? a.expenseTax : a.advanceTax;
}

class PaymentRun {
 public:
  PaymentRun(const ReceivableRequest& request, WorkSet& work, AppliedTotals& applied)
      : request_(request), work_(work), applied_(applied) {
    for (WorkItem& item : work_.items) {
      // These pointers go into work_.items, so that vector must not grow or be reordered during
      // the run. Statements with status P are left out here, yet a payment naming one still
      // reaches it through findStatement.
      if (item.statement && item.status != 'P') statements_.push_back(&item);
    }
  }

  void run() {
    // Payments with a number go first, so that untargeted ones cannot use up the statement they
    // name.
    for (bool targeted : {true, false}) {
      for (size_t i = 0; i < work_.items.size(); ++i) {
        WorkItem& pay = work_.items[i];
        if (toApply(pay) && (pay.number != 0) == targeted) applyPayment(pay);
      }
    }
  }

 private:
  static bool toApply(const WorkItem& item) {
    return !item.statement && (item.status == 'P' || item.status == 'W') && item.unapplied != 0;
  }

  void applyPayment(WorkItem& pay) {
    const Passes passes = paymentPasses(pay.type, pay.costKind, request_.applicationOrder);
    double p = pay.unapplied;
    if (WorkItem* target = findStatement(pay.number)) {
      for (const std::vector<Charge>& pass : passes) applyToStatement(p, pay.date, *target, pass);
    }
    // The pass is the outer loop: its categories are tried on all the statements before the next
    // pass begins.
    for (const std::vector<Charge>& pass : passes) {
      for (size_t i = firstOpenFor(pass); i < statements_.size() && p != 0; ++i) {
        applyToStatement(p, pay.date, *statements_[i], pass);
      }
    }
    if (p != pay.unapplied) {
      pay.unapplied = p;
      pay.changed = true;
    }
  }

  // A category with less than a cent open takes nothing, so nothing in the run opens it again:
  // each category keeps the place of its first statement still open, and a pass starts at the
  // earliest of its categories' places.
  size_t firstOpenFor(const std::vector<Charge>& categories) {
    size_t first = statements_.size();
    for (Charge c : categories) {
      // The place is held by reference and kept between payments, so later payments do not scan
      // settled statements again. This relies on open amounts only falling during the run.
      size_t& at = firstOpen_[c];
      while (at < statements_.size() && openTotal(*statements_[at], c) < 1) ++at;
      first = std::min(first, at);
    }
    return first;
  }

  // Base and tax are floored at zero separately, so a credit in one does not hide what is due in
  // the other: -20 and 5 give 5.
  static double openTotal(const WorkItem& st, Charge c) {
    const double tax = c == kFinChg ? 0.0 : std::max(0.0, st.taxOpen[c]);
    return std::max(0.0, st.open[c]) + tax;
  }

  WorkItem* findStatement(double number) {
    if (number == 0) return nullptr;
    for (WorkItem& st : work_.items) {
      if (st.statement && st.number == number) return &st;
    }
    return nullptr;
  }

  void applyToStatement(double& p, const std::string& date, WorkItem& st,
                        const std::vector<Charge>& categories) {
    for (Charge c : categories) applyToCategory(p, date, st, c);
  }

  void applyToCategory(double& p, const std::string& date, WorkItem& st, Charge c) {
    const bool taxed = c != kFinChg;
    const double open = std::max(0.0, st.open[c]);
    const double taxOpen = taxed ? std::max(0.0, st.taxOpen[c]) : 0.0;
    const double total = openTotal(st, c);
    if (total < 1 || p < 1) return;
    double base = open;
    double tax = taxOpen;
    if (p >= total) {
      p -= total;
    } else {
      tax = taxed ? taxPart(p, taxRate(request_, taxCodeOf(c)), taxOpen) : 0.0;
      // The base is capped at what is open, so money may be left over. With 100 and 50 of tax
      // open, 120 at 0.08 splits into tax 9 and base 100, and 11 stays in p.
      base = std::min(p - tax, open);
      p -= tax + base;
    }
    st.open[c] -= base;
    appliedBase(applied_.amounts, c) += base;
    if (taxed) {
      st.taxOpen[c] -= tax;
      appliedTax(applied_.amounts, c) += tax;
    }
    if (c == kFees && st.pFlagged) applied_.pFlaggedFees += base;
    recordPayment(st, date, base + tax);
  }

  char taxCodeOf(Charge c) const {
    return c == kFees       ? request_.feeTaxCode
           : c == kExpenses ? request_.expenseTaxCode
                            : request_.advanceTaxCode;
  }

  static void recordPayment(WorkItem& st, const std::string& date, double amount) {
    if (amount <= 0) return;
    st.changed = true;
    // Payments of the same date are added up, while another date starts the amount afresh.
    const double sum = st.lastPaymentDate == date ? st.lastPaymentAmount + amount : amount;
    st.lastPaymentAmount = roundCents(sum);
    st.lastPaymentDate = date;
  }

  const ReceivableRequest& request_;
  WorkSet& work_;
  AppliedTotals& applied_;
  std::vector<WorkItem*> statements_;  // the statements untargeted payments go to, in order
  std::array<size_t, kCharges> firstOpen_{};
};

// Categories in one inner list are settled together statement by statement. Order 1 therefore
// clears a whole statement before the next, while order 5 clears the advances of all statements
// first.
Passes regularPasses(char order) {
  switch (order) {
    case '2':
      return {{kFinChg, kAdvances, kExpenses}, {kFees}};
    case '3':
      return {{kFinChg, kAdvances}, {kExpenses}, {kFees}};
    case '4':
      return {{kAdvances, kFinChg}, {kExpenses}, {kFees}};
    case '5':
      return {{kAdvances}, {kExpenses}, {kFinChg}, {kFees}};
    default:
      return {{kFinChg, kAdvances, kExpenses, kFees}};
  }
}

}  // namespace

char effectiveOrder(char applicationOrder) {
  return applicationOrder >= '1' && applicationOrder <= '5' ? applicationOrder : '1';
}

Passes paymentPasses(char type, char costKind, char applicationOrder) {
  const char order = effectiveOrder(applicationOrder);
  if (type == 'R') return regularPasses(order);
  // Fee payments follow the same sequence under any order digit.
  if (type == 'F') return {{kFinChg, kFees}};
  if (costKind == 'E') {
    if (order == '5') return {{kExpenses, kFinChg}};
    return {{kFinChg, kExpenses}};
  }
  if (order == '4' || order == '5') return {{kAdvances, kFinChg}};
  return {{kFinChg, kAdvances}};
}

void applyPayments(const ReceivableRequest& request, WorkSet& work, AppliedTotals& applied) {
  PaymentRun(request, work, applied).run();
}

}  // namespace receivable
