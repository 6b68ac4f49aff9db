// The files one detail work-in-process report holds open for the whole run: the client files,
// the fee and cost files with their descriptions, the code tables (read once into memory), the
// ledger and the cost file the balances read, the station's work ledger file, and the station's
// sort and timekeeper-totals work files, which are deleted when the report ends, also when it is
// stopped.
#pragma once

#include <string>
#include <vector>

#include "core/console/frame.h"
#include "core/records/category_record.h"
#include "core/records/client_files.h"
#include "core/records/record_file.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"
#include "core/records/transaction_files.h"

namespace wipd {

struct WipFiles {
  records::ClientFiles clients;
  records::TransactionFiles fees;
  records::TransactionFiles costs;
  records::RecordFile tcodeLines;
  records::RecordFile ledger;        // read by the balances alone
  records::RecordFile balanceCosts;  // the cost/payment file, read by the balances alone
  records::RecordFile ledgerWork;
  records::RecordFile sort;
  records::RecordFile temp;
  std::vector<std::string> workNames;  // the station's work files, deleted at the end
  std::string orderListName;           // the client order list, one of them

  // The tables by number (entry 0 unused); a number outside reads as a blank record.
  std::vector<records::TimekeeperRecord> timekeepers;
  std::vector<records::CategoryRecord> categories;
  std::vector<records::TcodeRecord> tcodes;
  std::vector<std::vector<std::string>> tcodeDescriptions;  // empty until first used

  // Opens every file of a report (the work files emptied) and reads the code tables.
  void open(const console::Frame& frame);
  // Closes every file and deletes the work files.
  void close();

  const records::TimekeeperRecord& timekeeper(int number) const;
  const records::CategoryRecord& category(int number) const;
  const records::TcodeRecord& tcode(int number) const;
  // The description of a code: its text and continuation lines, read at the first use.
  // REQUIRES: hasTcode(number).
  const std::vector<std::string>& tcodeDescription(int number);
  // True when the code's number lies within the table read.
  bool hasTcode(int number) const {
    return number >= 1 && static_cast<size_t>(number) < tcodes.size();
  }
};

}  // namespace wipd
