// The office qkseed builds, worked out before any file is written: the code tables, the clients
// with their numbers, names and order in the master, and the links and counts every file
// writer fills in so that the client master written last agrees with all of them.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qkseed {

struct SeedOptions {
  std::string outDir;
  bool demo = false;
  uint64_t clients = 40;
  uint64_t fees = 240;
  uint64_t costs = 120;
  uint64_t ledger = 90;
  uint64_t seed = 1;
  bool force = false;  // write over a directory that already holds an office
  bool quiet = false;  // no progress and no summary line
};

struct TcodePlan {
  char type;                           // "0" to "7", "*" not in use
  char codeClass;                      // "F", "E", "A"
  std::string text;                    // first description line
  std::vector<std::string> moreLines;  // continuation lines in qktcdesc.dta
  double rateTenths;                   // tenths of a cent per hour
  double amount;                       // default amount, cents
  std::string shortCode;
  char billCode;
  double glAccountA;
  double glAccountB;
};

struct TimekeeperPlan {
  std::string name;  // "*" first marks a deleted timekeeper
  std::string initials;
  std::array<int, 6> levelRates;  // cents per hour
  char level;
};

struct ClientPlan {
  double number = 0;
  std::string searchName;
  bool keyed = true;     // in the key files (false: added after the last key rebuild)
  bool deleted = false;  // primary timekeeper 0
  bool nonBillable = false;
  int timekeeper = 1;
  int category = 1;
  uint64_t firstFee = 0, lastFee = 0, feeCount = 0;
  uint64_t firstCost = 0, lastCost = 0, costCount = 0;
  uint64_t firstLedger = 0, lastLedger = 0, statementCount = 0, payments = 0;
  uint64_t firstReceiptAlloc = 0, lastReceiptAlloc = 0;
  uint64_t firstBillTo = 0;
};

class Office {
 public:
  explicit Office(const SeedOptions& options);

  const SeedOptions& options() const { return options_; }
  // A deterministic random number below n (n >= 1).
  uint64_t below(uint64_t n) { return rng_() % n; }
  // True with the given chance in percent.
  bool chance(unsigned percent) { return below(100) < percent; }
  // One of the working timekeepers (categories), at random or for a master record.
  int pickTimekeeper() { return workingTimekeepers[below(workingTimekeepers.size())]; }
  int timekeeperFor(uint64_t r) const { return workingTimekeepers[r % workingTimekeepers.size()]; }
  int pickCategory() { return workingCategories[below(workingCategories.size())]; }
  // MMDDYY of day d counted from 01/01/25.
  static std::string dateOfDay(unsigned d);
  // The client's display name, built from its master record number.
  std::string clientName(uint64_t record) const;

  std::vector<TcodePlan> tcodes;  // code n is tcodes[n - 1]
  std::vector<TimekeeperPlan> timekeepers;
  std::vector<std::string> categories;
  std::vector<ClientPlan> clients;  // master record r is clients[r - 1]
  std::vector<uint64_t> byNumber;   // master records in client-number order
  std::vector<uint64_t> byName;     // master records in (search name, number) order
  std::vector<uint32_t> active;     // master records that receive transactions
  // The codes seeded transactions use: normal and progress fees; normal and miscellaneous costs;
  // payments of types 1 to 3.
  std::vector<int> feeCodes, costCodes, paymentCodes;
  // Timekeepers and categories that clients and transactions name (the deleted ones are left out).
  std::vector<int> workingTimekeepers, workingCategories;
  // Records written by the transaction writers, for the count header of the client key.
  uint64_t feeRecords = 0, feeDescCount = 0, costRecords = 0, costDescCount = 0;

 private:
  void planCodeTables();
  void planClients();

  SeedOptions options_;
  std::mt19937_64 rng_;
};

}  // namespace qkseed
