/*
 * Writes the fee and cost files together with their description files, and payments go into the
 * cost file. The owner of each record and the links between a client's records are planned before
 * writing, since records are only appended and each one stores the number of a later one. Every
 * transaction then picks a code, status and amount, writes its description lines, and is appended
 * with the number of its first line. Along the way the client plans collect first, last and count,
 * and the office collects the file totals, so anything that stores those values has to be written
 * afterwards.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/records/cost_transaction.h"
#include "core/records/description_line.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/number_text.h"
#include "tools/qkseed/seed_files.h"
#include "tools/qkseed/sequential_writer.h"

namespace qkseed {

namespace {

using namespace records;

constexpr std::array<const char*, 6> kMoreLines{{
    "CONTINUED WORK ON FILE AS DISCUSSED",
    "REVIEW OF CORRESPONDENCE FROM OPPOSING COUNSEL",
    "FOLLOW-UP WITH CLIENT REGARDING OPEN ITEMS",
    "PREPARE MEMORANDUM TO FILE",
    "COORDINATE SCHEDULE WITH COURT CLERK",
    "ANALYSIS OF DOCUMENTS PRODUCED",
}};

// The owner of each record and the link to the owner's next record, with the first and last
// record and the count of each client filled in through the given members.
struct Chains {
  std::vector<uint32_t> owner;  // index r - 1
  // Record number of the same client's next transaction, 0 at the end of the chain.
  std::vector<uint32_t> next;
};

// Draws an owner for each record, then links the records from the last to the first. Owners 5, 8,
// 5 give the links 3, 0, 0.
Chains planChains(Office& office, uint64_t count) {
  Chains chains;
  chains.owner.resize(count);
  chains.next.resize(count);
  // With no active client there is nobody to draw, and below(0) would divide by zero. The empty
  // lists make the callers write no records, since they loop over the owners and not over the
  // count.
  if (office.active.empty()) {
    chains.owner.clear();
    chains.next.clear();
    return chains;
  }
  for (uint64_t r = 0; r < count; ++r) {
    chains.owner[r] = office.active[office.below(office.active.size())];
  }
  // Holds the nearest later record for each client, indexed by master record number from 1, hence
  // the extra element.
  std::vector<uint32_t> following(office.clients.size() + 1, 0);
  for (uint64_t r = count; r >= 1; --r) {
    const uint32_t c = chains.owner[r - 1];
    chains.next[r - 1] = following[c];
    following[c] = static_cast<uint32_t>(r);
  }
  return chains;
}

// Hold status and deleted flag: mostly open, some held, some billed, a few deleted.
std::pair<char, char> pickStatus(Office& office) {
  // One roll against rising limits gives 3, 15, 5 and 77 percent, so the deleted flag occurs only
  // together with status D.
  const uint64_t roll = office.below(100);
  if (roll < 3) return {'D', 'Y'};
  if (roll < 18) return {'D', ' '};
  if (roll < 23) return {'H', ' '};
  return {'P', ' '};
}

unsigned dayFor(Office& office, uint64_t r, uint64_t count) {
  // Dates drift upwards with the record number, while the random part of 0 to 19 days lets
  // neighbours fall out of order. With 240 records, record 120 starts from 81600 / 241 = 338.
  // Dividing by count + 1 keeps this part under 680, so no date passes day 698, 11/30/26.
  const uint64_t spread = 680 * r / (count + 1);
  return static_cast<unsigned>(spread + office.below(20));
}

// Writes the description lines of one transaction as the add procedure does, last line first;
// returns the record of line 1 (0 for none).
uint64_t writeLines(SequentialWriter& out, const std::vector<std::string>& lines) {
  uint64_t following = 0;
  for (size_t j = lines.size(); j >= 1; --j) {
    // One buffer length serves both description files; the build stops if the two ever differ.
    static_assert(kFeeDescRecordLength == kCostDescRecordLength);
    std::array<uint8_t, kFeeDescRecordLength> rec;
    DescriptionLineView line(rec);
    blankFill(rec);
    line.setDescText(lines[j - 1]);
    line.setNextDesc(following);
    out.append(rec);
    following = out.written();
  }
  return following;
}

std::vector<std::string> pickLines(Office& office, const TcodePlan& code) {
  std::vector<std::string> lines;
  // About two in three transactions get no lines, and writeLines then returns 0 as their first
  // description. The others get the code's text and up to two more lines, which may be the same.
  if (!office.chance(35)) return lines;
  lines.push_back(code.text);
  const uint64_t more = office.below(3);
  for (uint64_t i = 0; i < more; ++i) lines.push_back(kMoreLines[office.below(kMoreLines.size())]);
  return lines;
}

// The demo office gives the work-in-process report something to show: every 25th fee is a
// credit, and some fees are written up or down from hours times rate.
double demoAdjusted(const Office& office, uint64_t r, double amount) {
  // The tests run in order, so record 225 is a credit although 9 divides it too, and record 99 is
  // written down, not up. An amount of 10000 becomes -10000 at record 25, 7500 at record 9 and
  // 11500 at record 11; a write-down never goes below 100.
  if (!office.options().demo || amount <= 0) return amount;
  if (r % 25 == 0) return -amount;
  if (r % 9 == 0) return std::max(100.0, amount - 2500);
  if (r % 11 == 0) return amount + 1500;
  return amount;
}

void writeFees(Office& office, const std::string& dir) {
  const uint64_t count = office.options().demo ? 240 : office.options().fees;
  const Chains chains = planChains(office, count);
  SequentialWriter fees(pathIn(dir, kFeeFileName), kFeeRecordLength);
  SequentialWriter lines(pathIn(dir, kFeeDescFileName), kFeeDescRecordLength);
  std::array<uint8_t, kFeeRecordLength> rec;
  for (uint64_t r = 1; r <= chains.owner.size(); ++r) {
    ClientPlan& client = office.clients[chains.owner[r - 1] - 1];
    // The random pick may also return the client's own timekeeper, so the true share is above 70
    // percent.
    const int keeper = office.chance(70) ? client.timekeeper : office.pickTimekeeper();
    const int code = office.feeCodes[office.below(office.feeCodes.size())];
    const TcodePlan& plan = office.tcodes[code - 1];
    // A progress fee carries no hours or rate; a code with an amount gives the amount (rate
    // code 8); any other fee is worked out from the timekeeper's first rate level.
    const bool progress = plan.type == '6';
    const bool fixedAmount = plan.amount > 0;
    // Hours are held in hundredths, from 25 to 600 in quarter-hour steps. With 150 at a rate of
    // 32500 cents the amount is 150 * 32500 / 100 = 48750 cents.
    const double hours = progress ? 0 : 25.0 * static_cast<double>(1 + office.below(24));
    const double rate = progress ? 0 : office.timekeepers[keeper - 1].levelRates[0];
    const auto [status, deleted] = pickStatus(office);
    blankFill(rec);
    FeeTransactionView fee(rec);
    fee.setClientNumber(client.number);
    fee.setTimekeeper(padded(keeper, 3, '0'));
    fee.setTransDate(Office::dateOfDay(dayFor(office, r, count)));
    // The chance is drawn first, so a non-billable client uses up the same number of draws as any
    // other.
    const bool billable = office.chance(90) && !client.nonBillable;
    fee.setBillCode(billable || progress ? '0' : '2');
    fee.setRateCode(fixedAmount && !progress ? '8' : '0');
    fee.setTcode(padded(code, 3, ' '));
    fee.setTransType(plan.type);
    fee.setHours(hours);
    fee.setAmount(
        demoAdjusted(office, r, fixedAmount ? plan.amount : std::round(hours * rate / 100)));
    fee.setHoldStatus(status);
    fee.setSalesTaxCode('0');
    fee.setRate(rate);
    fee.setCategory(padded(client.category, 3, ' '));
    fee.setNextTrans(chains.next[r - 1]);
    // Goes to the other file while this record is still being built, because the record stores
    // where its lines start.
    fee.setFirstDesc(writeLines(lines, pickLines(office, plan)));
    fee.setClientRecNo(chains.owner[r - 1]);
    fee.setDeletedFlag(deleted);
    fee.setSource('B');
    fees.append(rec);
    // Record numbers start at 1, so 0 means that the client has no fee yet. The first is set once
    // and the last moves on with each record; together with the links they span the client's
    // chain.
    if (client.firstFee == 0) client.firstFee = r;
    client.lastFee = r;
    ++client.feeCount;
  }
  office.feeRecords = fees.written();
  fees.close();
  office.feeDescCount = lines.written();
  lines.close();
}

void writeCosts(Office& office, const std::string& dir) {
  const uint64_t count = office.options().demo ? 120 : office.options().costs;
  const Chains chains = planChains(office, count);
  SequentialWriter costs(pathIn(dir, kCostFileName), kCostRecordLength);
  SequentialWriter lines(pathIn(dir, kCostDescFileName), kCostDescRecordLength);
  std::array<uint8_t, kCostRecordLength> rec;
  for (uint64_t r = 1; r <= chains.owner.size(); ++r) {
    ClientPlan& client = office.clients[chains.owner[r - 1] - 1];
    const bool payment = office.chance(20);
    const std::vector<int>& codes = payment ? office.paymentCodes : office.costCodes;
    const int code = codes[office.below(codes.size())];
    const TcodePlan& plan = office.tcodes[code - 1];
    // Payments run from 5000 to 204900 cents in whole dollars. Other costs take the code's own
    // amount if it has one, or else 100 to 50075 cents in steps of 25.
    const double amount = payment           ? 100.0 * static_cast<double>(50 + office.below(2000))
                          : plan.amount > 0 ? plan.amount
                                            : 25.0 * static_cast<double>(4 + office.below(2000));
    const auto [status, deleted] = pickStatus(office);
    blankFill(rec);
    CostTransactionView cost(rec);
    cost.setClientNumber(client.number);
    cost.setTransDate(Office::dateOfDay(dayFor(office, r, count)));
    // Payments keep their code's bill code even for a non-billable client.
    cost.setBillCode(client.nonBillable && !payment ? '2' : plan.billCode);
    cost.setRateCode('0');
    cost.setTcode(padded(code, 3, ' '));
    cost.setTransType(plan.type);
    cost.setAmount(amount);
    cost.setHoldStatus(status);
    cost.setSalesTaxCode('0');
    cost.setNextTrans(chains.next[r - 1]);
    cost.setFirstDesc(writeLines(lines, pickLines(office, plan)));
    cost.setClientRecNo(chains.owner[r - 1]);
    cost.setDeletedFlag(deleted);
    cost.setStatementNumberText("0000");
    // Only advances are stored as A, so payments count as E along with the expenses.
    cost.setCostKind(plan.codeClass == 'A' ? 'A' : 'E');
    cost.setSource('B');
    // One record in twenty or so shows an entered amount 500 cents above the amount stored.
    cost.setEnteredAmount(office.chance(5) ? amount + 500 : amount);
    costs.append(rec);
    if (client.firstCost == 0) client.firstCost = r;
    client.lastCost = r;
    ++client.costCount;
  }
  office.costRecords = costs.written();
  costs.close();
  office.costDescCount = lines.written();
  lines.close();
}

}  // namespace

// The width is a minimum: 5 gives "005", while 1234 at width 3 stays whole. The comparison keeps
// the unsigned subtraction from wrapping round.
std::string padded(int value, size_t width, char pad) {
  std::string text = std::to_string(value);
  return std::string(width > text.size() ? width - text.size() : 0, pad) + text;
}

void writeTransactions(Office& office, const std::string& dir) {
  // Fees come before costs because both draw from the same generator; swapping them would change
  // the contents of both files.
  writeFees(office, dir);
  writeCosts(office, dir);
}

}  // namespace qkseed
