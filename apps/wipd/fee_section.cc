// The fee section of a client: the unbilled fees in the order of their sort keys, grouped by the
// client's fee format, with group subtotals, the fee credits after every other fee, the section
// totals and, for fees in date order, the totals of each timekeeper.
#include <cmath>
#include <cstdio>

#include "apps/wipd/detail_line.h"
#include "apps/wipd/wip_report.h"
#include "core/records/date_key.h"
#include "core/records/fee_transaction.h"
#include "core/records/number_text.h"
#include "core/records/report_work_files.h"

namespace wipd {
namespace {

// Goes over a client's fees twice: the first pass selects them and puts sort keys and record
// numbers into sort_, the second takes them back in key order, prints them and adds them up.
// Between entries feeSubtotal closes a group held in group_ and groupValues_, and printFeeTotals
// closes the fees and then the credits. Section totals stay in client_.totals, where the recap
// finds them. Timekeeper totals are gathered in the temp file during the first pass and print
// after the fee totals. A false result from a printing method is passed up at once and ends the
// section.
constexpr size_t kGroupTimekeeper = 0, kGroupTcode = 1, kGroupCategory = 2;

// Only codes '1' and '2' make a fee non-billable; every other code, a blank included, counts as
// billable.
bool billable(char billCode) {
  return billCode != '1' && billCode != '2';
}

int numberOf(const std::string& text) {
  return static_cast<int>(records::parseNumberText(text));
}

// The order of the three values must match kGroupTimekeeper, kGroupTcode and kGroupCategory, which
// index this array wherever groups are compared or labelled.
std::array<int, 3> groupValuesOf(const records::FeeTransactionView& fee) {
  return {numberOf(fee.timekeeper()), numberOf(fee.tcode()), numberOf(fee.category())};
}

// Any other format puts all fees in group 0, so that only the date and the sequence are left to
// order them.
int groupOf(char format, const std::array<int, 3>& values) {
  switch (format) {
    case 'E':
      return values[kGroupTimekeeper];
    case 'T':
      return values[kGroupTcode];
    case 'C':
      return values[kGroupCategory];
    default:
      return 0;
  }
}

// The write-up (above 0) or write-down of a fee: its amount less rate times hours, in cents.
double feeWriteUpDown(const records::FeeTransactionView& fee) {
  // Rounded to the nearest cent with halves going up. A rate of 12500 and hours of 150 give 12500
  // * 150 / 100 = 18750, so an amount of 20000 is a write-up of 1250 and one of 18000 a write-down
  // of -750.
  return fee.amount() - std::floor(fee.rate() * fee.hours() / 100 + 0.5);
}

// A negative fee, listed after the others under "FEE CREDITS". A negative progress fee is no
// credit: it stays with the fees and goes to the progress fees, as every progress fee does.
bool isCredit(const records::FeeTransactionView& fee) {
  return fee.amount() < 0 && fee.transType() != '6';
}

}  // namespace

bool WipReport::printFeeSection() {
  // The group, the sort and the started flags are members that outlive one client, so they are
  // cleared before the early return; otherwise figures of the client before could show up here.
  group_ = {};
  groupValues_ = {};
  sort_.clear();
  std::fill(timekeeperStarted_.begin(), timekeeperStarted_.end(), false);
  records::ClientRecordView client = client_.view();
  if (client.firstFee() == 0 || options_.feesCosts == 'C') return true;
  FeeTotals& totals = client_.totals.fees;
  const char format = client_.formats.fee;
  feeChain_.load(client.firstFee(), client.clientNumber());
  feeChain_.forEach([&](uint64_t sequence, uint64_t record, std::span<uint8_t> bytes) {
    const records::FeeTransactionView fee(bytes);
    if (fee.billCode() > '3' || !takenByStatus(fee.holdStatus(), fee.deletedFlag())) return;
    // A fee outside the date range is not listed. If billable, its amount and hours go to the
    // other work of the recap.
    if (!inDateRange(fee.transDate())) {
      if (billable(fee.billCode())) {
        totals.otherAmount += fee.amount();
        totals.otherHours += fee.hours();
      }
      return;
    }
    const std::array<int, 3> values = groupValuesOf(fee);
    if (options_.working() && values[kGroupTimekeeper] != currentTimekeeper_) return;
    // Done here because the pass is over the fees before sorting. Format 'E' needs no such totals,
    // as its groups are already timekeepers. The order and format tests must agree with those at
    // the end of printFeeTotals, which decide whether the totals print.
    if (options_.feeOrder == '2' && format != 'E' && fee.amount() > 0 &&
        (fee.transType() == '0' || fee.transType() == '5')) {
      updateTimekeeperTotals(values[kGroupTimekeeper], billable(fee.billCode()), fee.hours(),
                             fee.amount(), feeWriteUpDown(fee));
    }
    // The printing pass counts on this order: credits after all other fees, and fees of one group
    // next to each other. The sequence also comes back out of the key as the reference printed on
    // the line.
    sort_.add(sortKey(isCredit(fee), groupOf(format, values), records::dateKey(fee.transDate()),
                      sequence),
              record);
  });
  sort_.finish();
  if (sort_.count() == 0) return true;
  return printFeeEntries();
}

bool WipReport::printFeeEntries() {
  FeeTotals& totals = client_.totals.fees;
  bool first = true;
  bool afterCredits = false;
  std::array<uint8_t, records::kFeeTransactionSize> bytes{};
  while (const std::optional<SortItem> item = sort_.next()) {
    const std::span<uint8_t> stored = feeChain_.transaction(referenceOf(item->key), item->record);
    // The fee is read from a local copy, so the view stays valid whatever happens to the chain's
    // storage while the description and the timekeeper are fetched. The stored record must hold at
    // least kFeeTransactionSize bytes.
    std::copy_n(stored.begin(), bytes.size(), bytes.begin());
    const records::FeeTransactionView fee(bytes);
    const bool credit = isCredit(fee);
    const std::array<int, 3> values = groupValuesOf(fee);
    // A credit's difference from rate times hours is in no total, so it is not shown either.
    const double writeUpDown = credit ? 0 : feeWriteUpDown(fee);
    const std::vector<std::string>& description =
        descriptionOf(files_.fees, fee.firstDesc(), values[kGroupTcode]);
    const int entry = entryLines(feeLineExtra(fee, writeUpDown), description);
    // The heading stays with the first entry (and "FEE CREDITS" when it is a credit).
    if (first && !ensureHeading(entry + (credit ? 1 : 0))) return false;
    if (!credit) {
      // The subtotal has to come before groupValues_ takes the new values, since its label names
      // the group just ended.
      if (!first && !feeSubtotal(false, values)) return false;
      groupValues_ = values;
    } else if (!afterCredits) {
      // The first credit ends the ordinary fees: their last group is closed and their totals print
      // before the credit heading. From here on group_ holds the credits alone and supplies "TOTAL
      // FEE CREDITS".
      if (!first && !feeSubtotal(true, values)) return false;
      if (!first && !sink_.headingsOff() && !printFeeTotals(false)) return false;
      group_ = {};
      totals.writeUp = totals.writeDown = 0;
      if (!keep(1 + entry)) return false;
      sink_.writeText(1, "FEE CREDITS");
      sink_.endLine();
    }
    if (!keep(entry)) return false;
    writeFeeLine(sink_, fee, files_.timekeeper(values[kGroupTimekeeper]).timekeeperInitials(),
                 referenceOf(item->key), writeUpDown);
    if (!printDescription(description)) return false;
    // Progress fees count only in totals.progress. They enter neither the group nor the billable
    // and non-billable totals, whatever their bill code.
    if (fee.transType() == '6') {
      totals.progress += fee.amount();
    } else if (!billable(fee.billCode())) {
      totals.nonBillableHours += fee.hours();
      totals.nonBillableAmount += fee.amount();
      group_.nonBillableHours += fee.hours();
      group_.nonBillableAmount += fee.amount();
    } else {
      group_.billableHours += fee.hours();
      group_.billableAmount += fee.amount();
      // A credit is kept out of the billable totals because the recap takes it up under payments
      // and credits; adding it to both would count it twice in the final total.
      if (credit) {
        totals.credits += fee.amount();
      } else {
        totals.billableHours += fee.hours();
        totals.billableAmount += fee.amount();
        (writeUpDown < 0 ? totals.writeDown : totals.writeUp) += writeUpDown;
        (writeUpDown < 0 ? group_.writeDown : group_.writeUp) += writeUpDown;
      }
    }
    first = false;
    afterCredits = credit;
  }
  // A section with nothing but progress fees, for example, ends here without total lines.
  const bool nothing = totals.billableHours == 0 && totals.billableAmount == 0 &&
                       totals.nonBillableHours == 0 && totals.nonBillableAmount == 0;
  if ((nothing && !afterCredits) || sink_.headingsOff()) return true;
  // Credits have no group subtotal. The empty values passed here do no harm, because a forced call
  // does not depend on the comparison.
  if (!afterCredits && !feeSubtotal(true, {})) return false;
  return printFeeTotals(afterCredits);
}

// Closes the current group when next belongs to another one, or in any case when force is set, and
// empties group_ for the next. In format 'T', going from code 12 to 15 prints the total of 12,
// while a change of timekeeper alone does nothing. In format 'N' no value counts as a change, and
// a forced call only clears the sums.
bool WipReport::feeSubtotal(bool force, const std::array<int, 3>& next) {
  const char format = client_.formats.fee;
  const bool changed =
      (format == 'C' && next[kGroupCategory] != groupValues_[kGroupCategory]) ||
      (format == 'E' && next[kGroupTimekeeper] != groupValues_[kGroupTimekeeper]) ||
      (format == 'T' && next[kGroupTcode] != groupValues_[kGroupTcode]);
  if (!force && !changed) return true;
  if (!sink_.headingsOff() && format != 'N') {
    std::string label;
    if (format == 'C') label = "CATEGORY" + records::numberText(groupValues_[kGroupCategory]);
    if (format == 'E') label = timekeeperLabel(groupValues_[kGroupTimekeeper]);
    if (format == 'T') label = "TCODE" + records::numberText(groupValues_[kGroupTcode]);
    if (!printGroupLines(label, group_, true)) return false;
  }
  group_ = {};
  return true;
}

bool WipReport::printGroupLines(const std::string& label, const GroupTotals& group, bool withRule) {
  const bool billableLine = group.billableHours != 0 || group.billableAmount != 0;
  const bool nonBillableLine = group.nonBillableHours != 0 || group.nonBillableAmount != 0;
  // The whole block is counted first so that a page break cannot split it. The tests used for
  // counting and printing are the same and must stay so. With a rule, both totals, a write-up and
  // no overlong number, it is 1 + 1 + 1 + 1 and the empty line, 5 in all.
  const int lines =
      withRule + (billableLine ? hoursAmountLines(group.billableHours, group.billableAmount) : 0) +
      writeUpDownLines(group.writeUp, group.writeDown) +
      (nonBillableLine ? hoursAmountLines(group.nonBillableHours, group.nonBillableAmount) : 0) + 1;
  if (!keep(lines)) return false;
  if (withRule) writeFeeRule(sink_);
  if (billableLine) {
    writeHoursAmount(sink_, "BILLABLE TOTAL: " + label, group.billableHours, group.billableAmount);
  }
  writeWriteUpDown(sink_, "FEE", group.writeUp, group.writeDown);
  if (nonBillableLine) {
    writeHoursAmount(sink_, "NON-BILLABLE TOTAL: " + label, group.nonBillableHours,
                     group.nonBillableAmount);
  }
  sink_.endLine();
  return true;
}

bool WipReport::printFeeTotals(bool afterCredits) {
  const FeeTotals& totals = client_.totals.fees;
  const bool billableLine = afterCredits || totals.billableHours != 0 || totals.billableAmount != 0;
  const bool nonBillableLine =
      !afterCredits && (totals.nonBillableHours != 0 || totals.nonBillableAmount != 0);
  // The two fixed lines are the rule above and the empty line below.
  int lines = 2;
  if (afterCredits) {
    lines += hoursAmountLines(group_.billableHours, group_.billableAmount);
  } else {
    lines +=
        (billableLine ? hoursAmountLines(totals.billableHours, totals.billableAmount) : 0) +
        writeUpDownLines(totals.writeUp, totals.writeDown) +
        (nonBillableLine ? hoursAmountLines(totals.nonBillableHours, totals.nonBillableAmount) : 0);
  }
  if (!keep(lines)) return false;
  writeFeeRule(sink_);
  if (afterCredits) {
    writeHoursAmount(sink_, "TOTAL FEE CREDITS", group_.billableHours, group_.billableAmount);
  } else {
    if (billableLine) {
      writeHoursAmount(sink_, "TOTAL BILLABLE FEES", totals.billableHours, totals.billableAmount);
    }
    writeWriteUpDown(sink_, "FEE", totals.writeUp, totals.writeDown);
    if (nonBillableLine) {
      writeHoursAmount(sink_, "TOTAL NON-BILLABLE FEES", totals.nonBillableHours,
                       totals.nonBillableAmount);
    }
  }
  sink_.endLine();
  if (afterCredits || options_.feeOrder != '2' || client_.formats.fee == 'E') return true;
  return printTimekeeperTotals();
}

// Adds one fee to the temp file record numbered by its timekeeper. A number below 1 or past the
// end of timekeeperStarted_ is ignored. The flag tells whether the record already belongs to this
// client: if not, the sums start from zero and whatever the file held is overwritten, so the file
// needs no clearing between clients.
void WipReport::updateTimekeeperTotals(int t, bool billableFee, double hours, double amount,
                                       double writeUpDown) {
  if (t < 1 || static_cast<size_t>(t) >= timekeeperStarted_.size()) return;
  records::TimekeeperTotals record;
  for (size_t i = 0; i < records::kTimekeeperTotalsValues; ++i) record.setValue(i, 0);
  if (timekeeperStarted_[static_cast<size_t>(t)]) {
    files_.temp.read(static_cast<uint64_t>(t));
    record = records::TimekeeperTotals(files_.temp.buffer());
  }
  // The six values in the file's order: billable hours and amount, write-up, write-down,
  // non-billable hours and amount.
  auto add = [&](size_t i, double v) { record.setValue(i, record.value(i) + v); };
  if (billableFee) {
    add(0, hours);
    add(1, amount);
    // A fee of exactly the computed amount adds 0 to the write-up. The difference is not recorded
    // for non-billable fees.
    add(writeUpDown < 0 ? 3 : 2, writeUpDown);
  } else {
    add(4, hours);
    add(5, amount);
  }
  record.copyTo(files_.temp.buffer());
  files_.temp.write(static_cast<uint64_t>(t));
  timekeeperStarted_[static_cast<size_t>(t)] = true;
}

bool WipReport::printTimekeeperTotals() {
  if (sink_.headingsOff()) return true;
  // Starts at 1 like the numbers accepted by updateTimekeeperTotals, and prints in ascending
  // order. Records without a flag are skipped unread, as they may hold another client's sums.
  for (size_t t = 1; t < timekeeperStarted_.size(); ++t) {
    if (!timekeeperStarted_[t]) continue;
    files_.temp.read(t);
    const records::TimekeeperTotals record(files_.temp.buffer());
    GroupTotals group;
    group.billableHours = record.value(0);
    group.billableAmount = record.value(1);
    group.writeUp = record.value(2);
    group.writeDown = record.value(3);
    group.nonBillableHours = record.value(4);
    group.nonBillableAmount = record.value(5);
    if (!printGroupLines(timekeeperLabel(static_cast<int>(t)), group, false)) return false;
  }
  return true;
}

}  // namespace wipd
