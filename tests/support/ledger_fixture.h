// A data directory with a small ledger and cost/payment file for one client, built byte by byte
// from the file layouts with the encoders of office_bytes.h (not through the record layer), and
// the calls that compute the
// client's receivable balance on it.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "core/receivable/receivable_balance.h"
#include "core/records/record_file.h"
#include "tests/support/office_bytes.h"
#include "tests/support/temp_dir.h"

namespace receivable {

// A statement as the statement program writes it.
struct Stmt {
  std::string date;  // MMDDYY
  int number = 0;
  double fees = 0, expenses = 0, advances = 0, finChg = 0;
  double feeTax = 0, expenseTax = 0, advanceTax = 0;
  char status = ' ';
  char flag = ' ';
  double feesBilled = 0;
  double feeTaxBilled = 0;
};

// A payment in the ledger.
struct Pay {
  std::string date;
  char type = 'R';
  char kind = ' ';
  double amount = 0;
  double unapplied = -1;  // -1: the whole amount
  int statement = 0;
  char status = 'P';
  double other = 0;  // the amount beside the payment's amount
};

// A work-in-process total.
struct Wip {
  std::string date;
  std::string code;
  double amount = 0;
  char status = ' ';
};

// A cost or payment transaction of the client's chain.
struct Cost {
  std::string date;
  char type = '1';
  double amount = 0;
  char status = 'P';
  int statement = 0;
  char kind = 'E';
};

inline void putDouble(std::string& rec, size_t offset, double value) {
  officebytes::put(rec, offset, officebytes::mbf8(value));
}
inline void putSingle(std::string& rec, size_t offset, double value) {
  officebytes::put(rec, offset, officebytes::mbf4(value));
}
inline void putText(std::string& rec, size_t offset, const std::string& text) {
  rec.replace(offset, text.size(), text);
}
// Number text right-justified in width characters.
inline std::string rightNumber(long value, size_t width) {
  std::string digits = std::to_string(value);
  return std::string(width - digits.size(), ' ') + digits;
}

inline constexpr double kClient = 1001;

inline std::string ledgerBase(const std::string& date, char status) {
  std::string rec(234, ' ');
  putDouble(rec, 0, kClient);
  rec[8] = status;
  putText(rec, 9, date);
  for (size_t offset : {210, 218, 226}) putDouble(rec, offset, 0);
  return rec;
}

inline std::string statementBytes(const Stmt& s) {
  std::string rec = ledgerBase(s.date, s.status);
  putText(rec, 15, rightNumber(s.number, 4));
  for (size_t offset : {25, 33, 41, 65, 73, 81, 89, 105, 113, 121, 129, 145, 153, 161, 193}) {
    putDouble(rec, offset, 0);
  }
  putDouble(rec, 49, s.feesBilled);
  putDouble(rec, 57, s.fees);
  putDouble(rec, 97, s.expenses);
  putDouble(rec, 137, s.advances);
  putDouble(rec, 201, s.finChg);
  putSingle(rec, 169, s.feeTaxBilled);
  putSingle(rec, 173, s.feeTax);
  putSingle(rec, 177, 0);
  putSingle(rec, 181, s.expenseTax);
  putSingle(rec, 185, 0);
  putSingle(rec, 189, s.advanceTax);
  rec[209] = s.flag;
  return rec;
}

inline std::string paymentBytes(const Pay& p) {
  std::string rec = ledgerBase(p.date, p.status);
  rec[33] = p.type;
  rec[34] = p.kind;
  putText(rec, 41, p.statement ? rightNumber(p.statement, 4) : "    ");
  for (size_t offset : {57, 137, 201}) putDouble(rec, offset, 0);
  for (size_t offset : {173, 181, 189}) putSingle(rec, offset, 0);
  putDouble(rec, 49, p.other);
  putDouble(rec, 89, p.amount);
  putDouble(rec, 97, p.unapplied < 0 ? p.amount : p.unapplied);
  return rec;
}

inline std::string wipBytes(const Wip& w) {
  std::string rec = ledgerBase(w.date, w.status);
  rec[33] = 'W';
  putText(rec, 34, w.code);
  putDouble(rec, 89, w.amount);
  putDouble(rec, 97, w.amount);
  putDouble(rec, 57, w.amount);
  return rec;
}

inline std::string costBytes(const Cost& c, uint64_t next) {
  return officebytes::CostRecord()
      .client(kClient)
      .date(c.date)
      .type(c.type)
      .amount(c.amount)
      .hold(c.status)
      .next(static_cast<double>(next))
      .firstDesc(0)
      .clientRecNo(1)
      .deleted(c.status == 'D' ? 'Y' : ' ')
      .statement(c.statement ? rightNumber(c.statement, 4) : "    ")
      .kind(c.kind);
}

class LedgerFixture : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    request_.clientNumber = kClient;
    request_.agingDate = "261231";
    request_.agingLimits = {0, 30, 60, 90, 120, 150};
    request_.salesTaxRates = {0, 0.05, 0.06, 0, 0, 0, 0, 0, 0, 0};
    request_.feeTaxCode = request_.expenseTaxCode = request_.advanceTaxCode = '0';
  }

  // Ledger records in chain order, each its 234 bytes; they become records 2, 3, ...
  void add(const std::string& rec) { ledger_.push_back(rec); }
  void add(const Stmt& s) { add(statementBytes(s)); }
  void add(const Pay& p) { add(paymentBytes(p)); }
  void add(const Wip& w) { add(wipBytes(w)); }
  void addCost(const Cost& c) { costs_.push_back(c); }

  // Writes the files: the ledger chained in the order added (unless linked by hand), the cost
  // chain likewise from record 1.
  void writeFiles() {
    std::string ledger(234, ' ');
    putText(ledger, 0, rightNumber(static_cast<long>(ledger_.size()), 8));
    for (size_t i = 0; i < ledger_.size(); ++i) {
      std::string rec = ledger_[i];
      if (!keepLinks_) putDouble(rec, 210, i + 1 < ledger_.size() ? static_cast<double>(i + 3) : 0);
      ledger += rec;
    }
    std::ofstream(path("qkledger.dta"), std::ios::binary) << ledger;
    std::string costs;
    for (size_t i = 0; i < costs_.size(); ++i) {
      costs += costBytes(costs_[i], i + 1 < costs_.size() ? i + 2 : 0);
    }
    std::ofstream(path("qkexp.dta"), std::ios::binary) << costs;
  }

  // Writes the files and computes the balance with request_ (the chain heads filled in).
  ReceivableResult compute() {
    writeFiles();
    return run();
  }

  // Computes the balance on the files as they stand.
  ReceivableResult run() {
    ReceivableRequest request = request_;
    request.firstLedger = ledger_.empty() ? 0 : 2;
    request.firstCost = costs_.empty() ? 0 : 1;
    records::RecordFile ledger, work, costs;
    ledger.open(path("qkledger.dta"), 234);
    work.open(path("qkledg01.dta"), 234);
    costs.open(path("qkexp.dta"), 65);
    return computeReceivableBalance(request, ledger, work, costs);
  }

  // Overwrites the MbfDouble at byte offset of a file (to damage a link).
  void patchDouble(const std::string& name, size_t offset, double value) {
    std::string bytes = contents(name);
    putDouble(bytes, offset, value);
    std::ofstream(path(name), std::ios::binary) << bytes;
  }

  // Record n of the work file as bytes.
  std::string workRecord(size_t n) const {
    return contents("qkledg01.dta").substr((n - 1) * 234, 234);
  }

  std::vector<std::string> ledger_;
  std::vector<Cost> costs_;
  bool keepLinks_ = false;
  ReceivableRequest request_;
};

inline double doubleAt(const std::string& rec, size_t offset) {
  return officebytes::readMbf8(rec, offset);
}
inline double singleAt(const std::string& rec, size_t offset) {
  return officebytes::readMbf4(rec, offset);
}

}  // namespace receivable
