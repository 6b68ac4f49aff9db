// A messy office for the reorganization tests, written byte by byte: clients out of order with
// a deleted one and two damaged ones (a name beginning with a brace, a client number that is no
// whole number), stale links everywhere, fees and costs billed before, on and after the purge
// date, deleted and orphaned ones, description chains out of order, ledger records with
// allocation lines, receipt allocations and billing addresses of several clients, transaction
// codes with chains in reverse order and a code no longer in use, and the control record.
// Alongside, the records the reorganization must write, worked out by hand.
#pragma once

#include <string>
#include <vector>

#include "tests/reorg/record_bytes.h"
#include "tests/support/temp_dir.h"

namespace reorgtest {

// The first record of a stale link area and the like, so that a reset shows.
inline constexpr uint64_t kStale = 99;

// The bytes of a client number that is no whole number: 5.5.
inline std::string fractionalNumber() {
  return std::string{0, 0, 0, 0, 0, 0, 0x30, static_cast<char>(0x83)};
}

std::string clientRecord(const std::string& number, const std::string& name,
                         const std::string& search, const std::string& timekeeper);

struct ClientLinks {
  uint64_t nextByNumber = 0, prevByNumber = 0, nextByName = 0, prevByName = 0;
  uint64_t firstFee = 0, lastFee = 0, firstCost = 0, lastCost = 0;
  std::string feeCount = "     ", costCount = "     ";
  uint64_t firstReceipt = 0, lastReceipt = 0, firstLedger = 0, lastLedger = 0, firstBillTo = 0;
};
// The client as the reorganization leaves it: the link area and firstBillTo set, the rest kept.
std::string linkedClient(std::string client, const ClientLinks& links);

std::string feeRecord(uint64_t client, const std::string& date, char hold, char deleted,
                      uint64_t firstDesc);
// A fee as written: its next link, first line and client record number.
std::string linkedFee(std::string fee, uint64_t next, uint64_t firstDesc, uint64_t clientRecord);
// A fee whose client is not on file: marked deleted, no next link, its first line renumbered.
std::string unmatchedFee(std::string fee, uint64_t firstDesc);
std::string descLine(const std::string& text, uint64_t next);

std::string costRecord(uint64_t client, const std::string& date, char hold, char deleted);
std::string linkedCost(std::string cost, uint64_t next, uint64_t clientRecord);

std::string ledgerRecord(uint64_t client, char status, uint64_t firstAlloc);
std::string linkedLedger(std::string ledger, uint64_t next, uint64_t prev, uint64_t firstAlloc);
std::string allocLine(const std::string& data, uint64_t next);

std::string receiptRecord(uint64_t client, char status);
std::string linkedReceipt(std::string receipt, uint64_t next);

std::string billToRecord(uint64_t client, const std::string& mark, const std::string& data);

std::string tcodeRecord(char type, uint64_t number, uint64_t firstDesc);
std::string tcodeLine(const std::string& text, uint64_t next);

// A row of the statistics screen: the name, then the counts right-justified in 7 characters at
// columns 22, 31, 40 and 49 (an empty text for a count not shown).
inline std::string statisticsRow(const std::string& name, const std::string& old,
                                 const std::string& deleted, const std::string& error,
                                 const std::string& added) {
  std::string row(80, ' ');
  row.replace(0, name.size(), name);
  const auto at = [&](size_t column, const std::string& n) {
    if (!n.empty()) row.replace(column + 7 - n.size(), n.size(), n);
  };
  at(22, old);
  at(31, deleted);
  at(40, error);
  at(49, added);
  return row;
}

class MessyOffice : public testsupport::TempDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the office's files into the test's directory (over any that are there).
  void writeOffice();

  // The old records, as written into the directory.
  std::vector<std::string> clients_, fees_, feeLines_, costs_, ledger_, allocs_, receipts_, billTo_,
      tcodes_, tcodeLines_, control_;
};

}  // namespace reorgtest
