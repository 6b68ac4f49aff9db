// The office an export reads, opened read-only: the hand-over values (or the standalone values
// of a data directory), the client files and the two transaction files, the timekeeper and
// transaction-code tables, and the walk over the selected clients in number order, along the
// clients' chains so that clients added since the last key rebuild are met too.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/console/frame.h"
#include "core/console/handover_values.h"
#include "core/records/client_files.h"
#include "core/records/client_record.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"
#include "core/records/transaction_files.h"
#include "tools/common/progress.h"

namespace qkexport {

// The dates an export keeps, as date keys (both bounds included); empty: no bound.
struct DateRange {
  std::optional<long> from, to;
  bool contains(std::string_view mmddyy) const;
};

class ExportOffice {
 public:
  explicit ExportOffice(console::HandoverValues values);

  const console::HandoverValues& values() const { return values_; }
  const std::string& dataPath() const { return dataPath_; }
  // The name of a file of the data directory.
  std::string dataFile(std::string_view name) const;
  const console::ClientNumberLayout& clientLayout() const { return clientLayout_; }
  const console::ClientNumberLayout& accountLayout() const { return accountLayout_; }

  // Opens the client files and reads the code tables, and with transactions opens the fee and
  // cost files.
  // A missing client file is reported as error 53 naming it.
  void open(bool transactions);
  // fn(record, client) for each client not deleted in number order (only client, when given),
  // the progress advanced by the clients seen.
  void forEachClient(std::optional<double> client, tools::Progress& progress,
                     const std::function<void(uint64_t, const records::ClientRecordView&)>& fn);

  records::ClientFiles& clients() { return clients_; }
  records::TransactionFiles& fees() { return fees_; }
  records::TransactionFiles& costs() { return costs_; }
  // The table entries by number; a number not on file reads as a blank record.
  const records::TimekeeperRecord& timekeeper(int number) const;
  const records::TcodeRecord& tcode(int number) const;

 private:
  // The first client of the number chain: the first key entry's, and before it what the chain
  // links to (clients added since the key was rebuilt).
  uint64_t headOfNumberChain();

  console::HandoverValues values_;
  std::string dataPath_;
  console::ClientNumberLayout clientLayout_;
  console::ClientNumberLayout accountLayout_;
  records::ClientFiles clients_;
  records::TransactionFiles fees_;
  records::TransactionFiles costs_;
  std::vector<records::TimekeeperRecord> timekeepers_;
  std::vector<records::TcodeRecord> tcodes_;
};

// The client number as the layout shows it, without blanks ("1234.56" under two decimals).
std::string numberInLayout(double number, const console::ClientNumberLayout& layout);

}  // namespace qkexport
