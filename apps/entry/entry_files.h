// The files an entry program shares with every other station and refreshes around each save: the
// description lines, the transactions, the client key with the counters, the client master (with
// the name key), and the station's verification list; and the counters read from them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/client_files.h"
#include "core/records/record_file.h"
#include "core/records/transaction_files.h"

namespace entry {

struct EntryFiles {
  records::ClientFiles clients;
  records::TransactionFiles transactions;
  records::RecordFile verification;  // qkfverNN.dta or qkeverNN.dta
  std::string verificationName;
  std::string scanName;  // qkfscnNN.dta or qkescnNN.dta, opened only around client maintenance
  std::vector<std::string> workFiles;  // further station files deleted at the end of the run

  // Counters of record 1 of the client key and of the verification list.
  uint64_t transactionRecords = 0;
  uint64_t lineRecords = 0;
  uint64_t verificationEntries = 0;

  // Opens the files of a kind in dataPath for the station and reads the counters. Without a
  // network no other station writes the files, so their lengths and latest records are kept
  // for the run (RecordFile::keepAsSoleWriter).
  void open(std::string_view dataPath, records::TransactionKind kind,
            std::string_view stationSuffix, int networkMode);
  // Makes the files show what other stations wrote (see RecordFile::refresh): they stay open
  // unless their names now name other files; on a network their cached pages are dropped.
  void refresh();
  // Reads the two record counts of the kind and the number of verification entries; a count
  // above its file is reported as a damaged file.
  void readCounters();
  // Reads the two record counts of the kind alone, as a save under the lock has just written
  // them.
  void readCounts();
  // Checks that every open file is still the one its name names (see RecordFile).
  void checkStillNamed();
  void close();
  // The six files held open.
  std::array<records::RecordFile*, 6> all();
  // A transaction or description file at its limit, or the verification list full.
  bool verificationFull() const;
  bool dataFull() const;
};

}  // namespace entry
