// The four exports of qkexport, each writing its header row and its rows to a CSV writer:
//   wip      one row per unbilled fee, cost and payment as the work-in-process report takes them,
//            each naming the report total it counts in (or, with totals, one row of those totals
//            per client);
//   aging    one row per client with its receivable balance aged, as qkbal gives it;
//   journal  the general-ledger journal lines;
//   clients  the client list with addresses, timekeepers, rates and budgets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/common/progress.h"
#include "tools/qkexport/csv_writer.h"
#include "tools/qkexport/export_office.h"

namespace qkexport {

struct ExportRequest {
  std::optional<double> client;
  DateRange dates;
  std::string agingDate;  // MMDDYY
  bool totals = false;
};

// Each returns the number of clients (journal: lines) it read.
uint64_t exportWip(ExportOffice& office, const ExportRequest& request, CsvWriter& out,
                   tools::Progress& progress);
uint64_t exportAging(ExportOffice& office, const ExportRequest& request, CsvWriter& out,
                     tools::Progress& progress);
uint64_t exportJournal(ExportOffice& office, const ExportRequest& request, CsvWriter& out,
                       tools::Progress& progress);
uint64_t exportClients(ExportOffice& office, const ExportRequest& request, CsvWriter& out,
                       tools::Progress& progress);

}  // namespace qkexport
