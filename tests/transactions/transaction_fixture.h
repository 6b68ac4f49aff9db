// A data directory with the client files, one kind of transaction files and a verification
// list open, and helper verbs for the transaction tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/client_files.h"
#include "core/records/cost_transaction.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/transaction_files.h"
#include "core/records/verification_file.h"
#include "tests/support/office_bytes.h"
#include "tests/support/raw_files.h"

namespace txtest {

using records::TransactionKind;

class TransactionDir {
 public:
  explicit TransactionDir(TransactionKind kind) : kind_(kind) {}
  // Tests often close before this runs, so closing twice has to be harmless. The files are closed
  // here before any member is destroyed.
  ~TransactionDir() { close(); }

  // Call this once, before the other verbs; it leaves the files open.
  void build(const rawfiles::RawDirectory& d) {
    d.write(dir.path());
    open();
  }
  void open() {
    clients.open(dir.path());
    tx.open(dir.path(), kind_);
    verification.open(records::verificationFileName(dir.path(), kind_, "01"),
                      records::kVerificationRecordLength);
  }
  void close() {
    clients.close();
    tx.close();
    verification.close();
  }

  // A transaction of the kind with the given amount and client number, everything else blank.
  std::vector<uint8_t> transaction(double amount, double clientNumber = 0) const {
    const std::string t =
        kind_ == TransactionKind::kFee
            ? officebytes::FeeRecord().amount(amount).client(clientNumber).bytes()
            : officebytes::CostRecord().amount(amount).client(clientNumber).bytes();
    return std::vector<uint8_t>(t.begin(), t.end());
  }
  records::AppendResult append(uint64_t clientRecord, double amount,
                               const std::vector<std::string>& lines = {}) {
    return records::appendTransaction(clients, tx, clientRecord, transaction(amount), lines,
                                      &verification);
  }
  double amountOf(std::span<uint8_t> t) const {
    if (kind_ == TransactionKind::kFee) return records::FeeTransactionView(t).amount();
    return records::CostTransactionView(t).amount();
  }
  // The amounts along the chain of client record r, and the lines of each.
  std::vector<double> chainAmounts(uint64_t r,
                                   std::vector<std::vector<std::string>>* lines = nullptr) {
    clients.master.read(r);
    std::vector<uint8_t> client(clients.master.buffer().begin(), clients.master.buffer().end());
    std::vector<double> out;
    const size_t firstDesc = kind_ == TransactionKind::kFee ? records::kFeeFirstDescOffset
                                                            : records::kCostFirstDescOffset;
    records::walkClientTransactions(
        tx, records::ClientRecordView(client), [&](uint64_t, std::span<uint8_t> t) {
          out.push_back(amountOf(t));
          if (lines) {
            std::vector<std::string> texts;
            for (const auto& l : records::readLines(tx, records::getLink(t, firstDesc))) {
              texts.push_back(l.text.substr(0, l.text.find_last_not_of(' ') + 1));
            }
            lines->push_back(texts);
          }
        });
    return out;
  }
  std::string file(const std::string& name) const { return dir.file(name); }
  std::string txFile() const { return kind_ == TransactionKind::kFee ? "qkfee.dta" : "qkexp.dta"; }
  std::string descFile() const {
    return kind_ == TransactionKind::kFee ? "qkfdesc1.dta" : "qkedesc1.dta";
  }

  // Declared before the files, so it is destroyed after them.
  rawfiles::TempDir dir;
  records::ClientFiles clients;
  records::TransactionFiles tx;
  records::RecordFile verification;

 private:
  TransactionKind kind_;
};

// Clients 1 to 3 (numbers 10, 20, 30). Transactions of the kind: 1 of client 1; 2 of client 2
// with line 1; 3 of client 1 with lines 2 and 3 (line 1 of each first, as another program of
// the suite writes them).
inline rawfiles::RawDirectory startingDirectory(TransactionKind kind) {
  rawfiles::RawDirectory d;
  d.clients = {{10, "ALPHA"}, {20, "BRAVO"}, {30, "CHARLIE"}};
  std::vector<rawfiles::RawTransaction> list = {
      {0, 11, {}}, {1, 21, {"B ONE"}}, {0, 12, {"A ONE", "A TWO"}}};
  (kind == TransactionKind::kFee ? d.fees : d.costs) = list;
  return d;
}

// The bytes [offset, offset + width) of record n of a file of record length length.
inline std::string bytesOf(const std::string& path, size_t length, uint64_t n, size_t offset,
                           size_t width) {
  // Records count from 1: offset 52 of record 2 with length 74 is byte 74 + 52 = 126. A range past
  // the end gives a marker text, so the comparison fails with a readable message instead of
  // reading outside the data.
  const auto all = rawfiles::fileBytes(path);
  const size_t at = (n - 1) * length + offset;
  if (all.size() < at + width) return "<missing>";
  return std::string(all.begin() + at, all.begin() + at + width);
}

template <size_t N>
std::string asString(const std::array<uint8_t, N>& b) {
  // Built from iterators, so zero bytes inside the number are kept.
  return std::string(b.begin(), b.end());
}

}  // namespace txtest
