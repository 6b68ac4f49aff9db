// The aging export: every selected client's receivable balance in one pass, computed as the
// cost entry and qkbal compute it, aged at the request's date, with the period labels of the
// office's aging limits.
#include <string>

#include "core/console/frame.h"
#include "core/receivable/receivable_balance.h"
#include "core/receivable/receivable_request.h"
#include "core/records/file_catalogue.h"
#include "core/records/ledger_work_file.h"
#include "core/records/record_file.h"
#include "tools/common/read_only_file_io.h"
#include "tools/common/scratch_directory.h"
#include "tools/qkbal/balance_output.h"
#include "tools/qkexport/exports.h"

namespace qkexport {
namespace {

using receivable::AgingMatrix;

void header(CsvWriter& out) {
  std::vector<std::string> periods;
  for (int p = 1; p <= AgingMatrix::kPeriods; ++p) {
    periods.push_back("period_" + std::to_string(p) + "_label");
    periods.push_back("period_" + std::to_string(p));
  }
  std::vector<std::string_view> names = {"client",   "client_name", "aged_at", "fees",
                                         "expenses", "advances",    "costs",   "fin_chg"};
  names.insert(names.end(), periods.begin(), periods.end());
  names.push_back("bal_due");
  out.header(names);
}

double periodTotal(const AgingMatrix& aging, int period) {
  double total = 0;
  for (int c = 1; c <= AgingMatrix::kColumns; ++c) total += aging.at(period, c);
  return total;
}

}  // namespace

uint64_t exportAging(ExportOffice& office, const ExportRequest& request, CsvWriter& out,
                     tools::Progress& progress) {
  header(out);
  // The calculation copies each client's open ledger records to a work file: the tool's own,
  // outside the office.
  const tools::ScratchDirectory scratch("qkexport");
  tools::openFilesReadOnly(scratch.path() + "/");
  const console::HandoverValues& values = office.values();
  records::RecordFile ledger, costs, work;
  ledger.open(office.dataFile(records::kLedgerFileName), records::kLedgerRecordLength);
  costs.open(office.dataFile(records::kCostFileName), records::kCostRecordLength);
  work.open(scratch.path() + "/" +
                records::ledgerWorkFileName(console::stationSuffixFor(values.stationNumber())),
            records::kLedgerRecordLength);
  const receivable::OfficeSettings settings{values.agingLimits(), values.salesTaxRates()};
  const std::string sortingDate = receivable::sortingForm(request.agingDate);
  uint64_t clients = 0;
  office.forEachClient(
      request.client, progress, [&](uint64_t, const records::ClientRecordView& client) {
        const receivable::ReceivableRequest balance =
            receivable::requestForClient(client, settings, sortingDate);
        const receivable::ReceivableResult result =
            receivable::computeReceivableBalance(balance, ledger, work, costs);
        const AgingMatrix& aging = result.aging;
        out.text(numberInLayout(client.clientNumber(), office.clientLayout()))
            .stored(client.clientName())
            .date(request.agingDate);
        out.hundredths(aging.fees()).hundredths(aging.columnTotal(2));
        out.hundredths(aging.columnTotal(3)).hundredths(aging.costs()).hundredths(aging.finChg());
        for (int p = 1; p <= AgingMatrix::kPeriods; ++p) {
          out.text(qkbal::periodLabel(balance.agingLimits, p)).hundredths(periodTotal(aging, p));
        }
        out.hundredths(aging.balDue());
        out.endRow();
        ++clients;
      });
  work.close();
  return clients;
}

}  // namespace qkexport
