// The receivable balance of a client with 500 statements and 500 payments, against one read of
// the same client's ledger chain, measured in the same run; prints the ratio.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/receivable/receivable_balance.h"
#include "core/records/header_count.h"
#include "core/records/ledger_record.h"
#include "core/records/record_file.h"

namespace {

using records::LedgerRecord;
using Clock = std::chrono::steady_clock;

// writeLedger picks both kinds by i / 2, so the two counts have to stay equal. With fewer payments
// than statements, the last statements would be left out and payments numbered past kPayments
// written instead.
constexpr int kStatements = 500;
constexpr int kPayments = 500;
constexpr int kRounds = 20;

// Steps back one day per unit from 12/28/26 and writes month, day, year: 0 gives 122826, 28 gives
// 112826 and 336 gives 122825. The first statement asks for 1000, which gives 010824.
std::string dateOf(int daysBack) {
  // Spread over the years 2025 and 2026, 28 days a month so that every date exists.
  const int month = 12 - (daysBack / 28) % 12;
  const int day = 28 - daysBack % 28;
  const int year = 26 - daysBack / (28 * 12);
  char text[40];
  std::snprintf(text, sizeof text, "%02d%02d%02d", month, day, year);
  return text;
}

LedgerRecord statement(int i) {
  LedgerRecord rec;
  rec.setClientNumber(42);
  rec.setLedgerStatus(' ');
  rec.setLedgerDate(dateOf(2 * (kStatements - i)));
  rec.setStatementNumber(std::to_string(i + 1));
  // The zeros go in before the named amounts, so a setter below keeps its value even if it shares
  // an offset with this list.
  for (size_t offset : {25, 33, 41, 65, 89, 105, 129, 145, 193}) {
    records::setMbfDouble(rec.bytes(), offset, 0);
  }
  rec.setFeesBilled(10000);
  rec.setFeesOpen(10000);
  rec.setExpensesOpen(1500);
  rec.setAdvancesOpen(800);
  rec.setFinChgOpen(i % 7 == 0 ? -300 : 120);
  rec.setFeeTaxOpen(600);
  rec.setExpenseTaxOpen(90);
  rec.setAdvanceTaxOpen(0);
  return rec;
}

LedgerRecord payment(int i) {
  LedgerRecord rec;
  rec.setClientNumber(42);
  rec.setLedgerStatus('P');
  rec.setLedgerDate(dateOf(kPayments - i));
  rec.setEntryType(i % 10 == 0 ? 'F' : 'R');
  // Every third payment names a statement that statement() really numbers: payment 0 names 500,
  // payment 498 names 2. The others leave the field empty.
  rec.setPaymentStatement(i % 3 == 0 ? std::to_string(kStatements - i) : "");
  for (size_t offset : {49, 57, 137, 201}) records::setMbfDouble(rec.bytes(), offset, 0);
  for (size_t offset : {173, 181, 189}) records::setMbfSingle(rec.bytes(), offset, 0);
  rec.setPaymentAmount(6000);
  rec.setUnappliedAmount(6000);
  return rec;
}

void writeLedger(const std::string& name) {
  records::RecordFile ledger;
  ledger.open(name, records::kLedgerLength);
  const int total = kStatements + kPayments;
  for (int i = 0; i < total; ++i) {
    LedgerRecord rec = i % 2 == 0 ? statement(i / 2) : payment(i / 2);
    // Entry i lives in record i + 2, so its neighbours are records i + 3 and i + 1, with 0 closing
    // both ends. The first entry is record 2 with next 3, the last is record 1001 with previous
    // 1000.
    rec.setNextLedger(i + 1 < total ? i + 3 : 0);
    rec.setPrevLedger(i > 0 ? i + 1 : 0);
    rec.setFirstPaymentAlloc(0);
    records::writeLedger(ledger, i + 2, rec);
  }
  records::writeHeaderCount(ledger, total);
}

// Returns the total of kRounds calls, not the best one, so a time per call needs a division by
// kRounds.
template <typename F>
double seconds(F&& f) {
  const auto start = Clock::now();
  for (int r = 0; r < kRounds; ++r) f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
  std::string dir = (std::filesystem::temp_directory_path() / "bench_receivable_XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so dir holds the real name from here on.
  if (mkdtemp(dir.data()) == nullptr) return 1;
  const std::string ledgerName = dir + "/qkledger.dta";
  writeLedger(ledgerName);

  records::RecordFile ledger, work, costs;
  ledger.open(ledgerName, records::kLedgerLength);
  work.open(dir + "/qkledg01.dta", records::kLedgerLength);
  costs.open(dir + "/qkexp.dta", 65);
  receivable::ReceivableRequest request;
  request.clientNumber = 42;
  // Must be the record where writeLedger starts the chain, as must the 2 given to walkLedger.
  request.firstLedger = 2;
  request.applicationOrder = '5';
  request.feeTaxCode = '1';
  // Written year first, unlike the month-first dates in the records, and later than the newest of
  // them, 122726.
  request.agingDate = "261231";
  request.agingLimits = {0, 30, 60, 90, 120, 150};
  request.salesTaxRates = {0, 0.06, 0, 0, 0, 0, 0, 0, 0, 0};

  double checksum = 0;
  // Runs before the balance, which therefore finds the ledger already read.
  const double walk = seconds([&] {
    records::walkLedger(ledger, 2, [&](uint64_t, const LedgerRecord& rec) {
      checksum += rec.feesOpen();
      return true;
    });
  });
  const double balance = seconds([&] {
    checksum += receivable::computeReceivableBalance(request, ledger, work, costs).aging.balDue();
  });
  std::printf("receivable balance, %d statements + %d payments: %.1f us per call\n", kStatements,
              kPayments, balance / kRounds * 1e6);
  std::printf("one read of the ledger chain:                     %.1f us\n", walk / kRounds * 1e6);
  std::printf("ratio balance / ledger walk: %.2f (checksum %.0f)\n", balance / walk, checksum);
  ledger.close();
  work.close();
  costs.close();
  std::filesystem::remove_all(dir);
  return 0;
}
