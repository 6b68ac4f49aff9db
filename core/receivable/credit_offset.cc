/*
 * Settles negative open amounts on statements against positive ones of the same charge, base
 * against base and tax against tax, by changing the work items in place.
 */
#include "core/receivable/credit_offset.h"

#include <algorithm>
#include <cstddef>

namespace receivable {

namespace {

bool takesPart(const WorkItem& item) {
  return item.statement && item.status != 'P';
}

bool hasCredit(const WorkItem& item) {
  return std::any_of(item.open.begin(), item.open.end(), [](double a) { return a < 0; }) ||
         std::any_of(item.taxOpen.begin(), item.taxOpen.end(), [](double a) { return a < 0; });
}

// Takes from other what it can of one credit amount.
void offsetOne(double& credit, double& amount, bool& changed) {
  // The part taken never exceeds either side, so no new credit arises and one walk over the items
  // is enough. A credit of -50 against 30 leaves -20 and 0.
  if (credit >= 0 || amount <= 0) return;
  const double part = std::min(-credit, amount);
  credit += part;
  amount -= part;
  changed = true;
}

void offsetAgainst(WorkItem& credit, WorkItem& other) {
  bool changed = false;
  for (int c = 0; c < kCharges; ++c) offsetOne(credit.open[c], other.open[c], changed);
  for (int c = 0; c < kTaxedCharges; ++c) offsetOne(credit.taxOpen[c], other.taxOpen[c], changed);
  if (changed) credit.changed = other.changed = true;
}

void offsetStatement(std::vector<WorkItem>& items, size_t at) {
  WorkItem& credit = items[at];
  // The test comes before the decrement, so the unsigned index stops at 0 and the statement never
  // meets itself.
  for (size_t i = at; i-- > 0 && hasCredit(credit);) {
    if (takesPart(items[i])) offsetAgainst(credit, items[i]);
  }
  for (size_t i = at + 1; i < items.size() && hasCredit(credit); ++i) {
    if (takesPart(items[i])) offsetAgainst(credit, items[i]);
  }
}

}  // namespace

void offsetCredits(WorkSet& work) {
  for (size_t at = 0; at < work.items.size(); ++at) {
    if (takesPart(work.items[at]) && hasCredit(work.items[at])) offsetStatement(work.items, at);
  }
}

}  // namespace receivable
