/*
 * Writes the ledger, the allocation lines of its payments, the receipt totals and the billing
 * addresses, each file opening with a count record so that data starts at record 2. Owners and
 * chains are planned for the whole ledger first; the entries are then made in record order, while
 * the clients' links and counts in the office are brought up to date. The receipts rely on the
 * payments counted during that pass. The random choices draw on the office's one generator, so
 * adding, dropping or moving a draw changes what follows for the same seed.
 */
#include <array>
#include <string>
#include <vector>

#include "core/records/billing_address.h"
#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/ledger_record.h"
#include "core/records/number_text.h"
#include "core/records/payment_alloc.h"
#include "core/records/receipt_allocation.h"
#include "tools/qkseed/seed_files.h"
#include "tools/qkseed/sequential_writer.h"

namespace qkseed {

namespace {

using namespace records;

// Record 1 of a file with its own count header: the count and blanks.
template <size_t L>
std::array<uint8_t, L> countRecord(uint64_t count) {
  std::array<uint8_t, L> rec;
  blankFill(rec);
  storeNumber(rec, kHeaderCountOffset, kHeaderCountWidth, static_cast<double>(count));
  return rec;
}

// Three lists of equal length, one element per entry. Owners are client record numbers; the links
// are ledger record numbers, with 0 at either end of a client's chain. All three are empty when
// the office has no active client.
struct LedgerChains {
  std::vector<uint32_t> owner;  // entry k (record k + 1) at index k - 1
  std::vector<uint32_t> next;   // record numbers
  std::vector<uint32_t> prev;
};

// Draws an owner for each entry, then links the entries of each owner in two passes. Owners 5, 7,
// 5 stand in records 2, 3, 4: record 2 gets next 4, record 4 gets prev 2, and the other links are
// 0.
LedgerChains planLedger(Office& office, uint64_t count) {
  LedgerChains chains;
  // Without this there would be no client to draw from. The ledger then gets only its header, with
  // count 0, whatever number was asked for.
  if (office.active.empty()) return chains;
  chains.owner.resize(count);
  chains.next.resize(count);
  chains.prev.resize(count);
  for (uint64_t k = 0; k < count; ++k) {
    chains.owner[k] = office.active[office.below(office.active.size())];
  }
  // Indexed by client record number, which starts at 1, hence the extra element. It holds the
  // record of that client met last, or 0 for none.
  std::vector<uint32_t> seen(office.clients.size() + 1, 0);
  // Going backwards, the record met last is the nearest later one, which is what next needs.
  for (uint64_t k = count; k >= 1; --k) {
    chains.next[k - 1] = seen[chains.owner[k - 1]];
    seen[chains.owner[k - 1]] = static_cast<uint32_t>(k + 1);
  }
  // Leftovers of the backward pass would otherwise become the prev link of each client's first
  // entry.
  std::fill(seen.begin(), seen.end(), 0);
  for (uint64_t k = 1; k <= count; ++k) {
    chains.prev[k - 1] = seen[chains.owner[k - 1]];
    seen[chains.owner[k - 1]] = static_cast<uint32_t>(k + 1);
  }
  return chains;
}

// The caller raises the client's statement count first, so the first statement is number 1. Hours
// run from 100 to 5075 in steps of 25 and the fees are 200 times that: 100 gives 20000. The open
// fees are either the whole amount or 0.
LedgerRecord statement(Office& office, const ClientPlan& client, const std::string& date) {
  LedgerRecord rec;
  zeroBinaryFields(rec.bytes(), kLedgerFields, true);
  rec.setClientNumber(client.number);
  rec.setLedgerStatus(' ');
  rec.setLedgerDate(date);
  rec.setStatementNumber(std::to_string(client.statementCount));
  const double hours = 25.0 * static_cast<double>(4 + office.below(200));
  rec.setBillableHours(hours);
  rec.setFeesBilled(hours * 200);
  rec.setFeesOpen(office.chance(40) ? hours * 200 : 0);
  rec.setExpensesBilled(100.0 * static_cast<double>(office.below(500)));
  rec.setAdvancesBilled(office.chance(30) ? 100.0 * static_cast<double>(office.below(300)) : 0);
  rec.setLedgerKind(office.chance(10) ? 'P' : ' ');
  return rec;
}

// Names the client's latest statement so far and leaves the count alone. The entry type is drawn
// first because the payment kind depends on it: 'C' gives 'E', the others a blank.
LedgerRecord payment(Office& office, const ClientPlan& client, const std::string& date) {
  static constexpr std::array<char, 3> kTypes{'R', 'F', 'C'};
  LedgerRecord rec;
  zeroBinaryFields(rec.bytes(), kLedgerFields, true);
  rec.setClientNumber(client.number);
  rec.setLedgerStatus(' ');
  rec.setLedgerDate(date);
  rec.setEntryType(kTypes[office.below(kTypes.size())]);
  rec.setPaymentKind(rec.entryType() == 'C' ? 'E' : ' ');
  rec.setPaymentStatement(std::to_string(client.statementCount));
  rec.setPaymentAmount(100.0 * static_cast<double>(50 + office.below(3000)));
  rec.setLedgerKind(' ');
  return rec;
}

// The ledger and the allocation lines of its payments.
void writeLedger(Office& office, const std::string& dir) {
  const uint64_t count = office.options().demo ? 90 : office.options().ledger;
  const LedgerChains chains = planLedger(office, count);
  SequentialWriter ledger(pathIn(dir, kLedgerFileName), kLedgerRecordLength);
  SequentialWriter allocs(pathIn(dir, kPaymentAllocFileName), kPaymentAllocRecordLength);
  ledger.append(countRecord<kLedgerRecordLength>(chains.owner.size()));
  std::vector<PaymentAllocLine> lines;
  for (uint64_t k = 1; k <= chains.owner.size(); ++k) {
    ClientPlan& client = office.clients[chains.owner[k - 1] - 1];
    // Spreads the entries over the days in rising order. With 90 entries the first falls on day 7
    // and the last on day 672; dividing by count + 1 keeps the day below 680.
    const std::string date = Office::dateOfDay(static_cast<unsigned>(680 * k / (count + 1)));
    // A client's first entry is always a statement, so a payment has one to refer to. No chance is
    // drawn in that case.
    const bool isStatement = client.firstLedger == 0 || office.chance(65);
    if (isStatement) ++client.statementCount;
    LedgerRecord rec =
        isStatement ? statement(office, client, date) : payment(office, client, date);
    if (!isStatement) {
      ++client.payments;
      const uint64_t n = 1 + office.below(2);
      // Record 1 is the header, so the next line to be added becomes record size + 2. With no
      // lines yet, a payment in two parts starts at 2, its first line links to 3, and the second
      // holds 0.
      rec.setFirstPaymentAlloc(lines.size() + 2);
      for (uint64_t i = 1; i <= n; ++i) {
        PaymentAllocLine line;
        std::string data(i == 1 ? "F" : "E");
        // The parts are equal: a payment of 5000 in two parts gives 2500 under "F" and 2500 under
        // "E".
        data += numberTextFixed(rec.paymentAmount() / n, 10);
        line.setAllocData(data);
        line.setNextPaymentAlloc(i < n ? lines.size() + 3 : 0);
        lines.push_back(line);
      }
    }
    rec.setNextLedger(chains.next[k - 1]);
    rec.setPrevLedger(chains.prev[k - 1]);
    ledger.append(rec.bytes());
    // Set only after the choice above, which reads a zero here as no entry yet.
    if (client.firstLedger == 0) client.firstLedger = k + 1;
    client.lastLedger = k + 1;
  }
  ledger.close();
  // The count comes first in the file but is known only now, which is why the lines were collected
  // in memory.
  allocs.append(countRecord<kPaymentAllocRecordLength>(lines.size()));
  for (const PaymentAllocLine& line : lines) allocs.append(line.bytes());
  allocs.close();
}

// One drawn amount sets the month and year totals: 40000 gives 40000 and 10000 for the month,
// 240000 and 40000 for the year. They are not summed from the client's payments.
ReceiptAlloc receiptTotals(Office& office, const ClientPlan& client) {
  ReceiptAlloc rec;
  zeroBinaryFields(rec.bytes(), kReceiptAllocFields, true);
  rec.setClientNumber(client.number);
  rec.setReceiptStatus(' ');
  const double month = 100.0 * static_cast<double>(office.below(2000));
  rec.setMtdTotal1(month);
  rec.setMtdTotal2(month / 4);
  rec.setMtdTotal3(0);
  rec.setYtdTotal1(month * 6);
  rec.setYtdTotal2(month);
  rec.setYtdTotal3(0);
  rec.setCarriedBalance(100.0 * static_cast<double>(office.below(10000)));
  rec.setMtdBase(rec.carriedBalance());
  rec.setYtdBase(rec.carriedBalance());
  return rec;
}

void writeReceipts(Office& office, const std::string& dir) {
  std::vector<ReceiptAlloc> records;
  for (uint64_t r = 1; r <= office.clients.size(); ++r) {
    ClientPlan& client = office.clients[r - 1];
    // Clients without a payment are passed over before any draw and keep their receipt links
    // unchanged.
    if (client.payments == 0) continue;
    const uint64_t n = office.chance(10) ? 2 : 1;
    client.firstReceiptAlloc = records.size() + 2;
    for (uint64_t i = 1; i <= n; ++i) {
      ReceiptAlloc rec = receiptTotals(office, client);
      rec.setNextReceiptAlloc(i < n ? records.size() + 3 : 0);
      records.push_back(rec);
    }
    // After the additions the last record is size + 1: two records added to an empty list are 2
    // and 3.
    client.lastReceiptAlloc = records.size() + 1;
  }
  SequentialWriter out(pathIn(dir, kReceiptAllocFileName), kReceiptAllocRecordLength);
  out.append(countRecord<kReceiptAllocRecordLength>(records.size()));
  for (const ReceiptAlloc& rec : records) out.append(rec.bytes());
  out.close();
}

std::string addressText(Office& office, uint64_t record) {
  static constexpr std::array<const char*, 5> kStreets{
      {"MAIN STREET", "OAK AVENUE", "COMMERCE DRIVE", "HARBOR ROAD", "MARKET SQUARE"}};
  std::string text = "ATTN: ACCOUNTS PAYABLE";
  // Each of the first two parts fills exactly 40 characters, so the street starts at offset 40 and
  // the town at 80.
  text.resize(40, ' ');
  std::string street =
      std::to_string(100 + record % 900) + " " + kStreets[office.below(kStreets.size())];
  street.resize(40, ' ');
  return text + street + "SPRINGFIELD, IL 62701";
}

void writeBillTo(Office& office, const std::string& dir) {
  std::vector<BillToRecord> records;
  for (uint64_t r = 1; r <= office.clients.size(); ++r) {
    ClientPlan& client = office.clients[r - 1];
    // A deleted client is passed over without a draw.
    if (client.deleted || !office.chance(30)) continue;
    client.firstBillTo = records.size() + 2;
    const uint64_t n = office.chance(20) ? 2 : 1;
    for (uint64_t i = 1; i <= n; ++i) {
      BillToRecord rec;
      rec.setClientNumber(client.number);
      // Only a second address can carry the deleted mark, so the record the client points to never
      // does. The second has no link of its own here; it directly follows the first and bears the
      // same client number.
      rec.setBillToMark(i == 2 && office.chance(30) ? kBillToDeleted : "");
      rec.setAddressData(addressText(office, r));
      records.push_back(rec);
    }
  }
  SequentialWriter out(pathIn(dir, kBillToFileName), kBillToRecordLength);
  out.append(countRecord<kBillToRecordLength>(records.size()));
  for (const BillToRecord& rec : records) out.append(rec.bytes());
  out.close();
}

}  // namespace

// The ledger must come first, since the receipts are made only for clients whose payments it has
// counted.
void writeLedgerFiles(Office& office, const std::string& dir) {
  writeLedger(office, dir);
  writeReceipts(office, dir);
  writeBillTo(office, dir);
}

}  // namespace qkseed
