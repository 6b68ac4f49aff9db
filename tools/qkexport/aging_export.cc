// The aging export: every selected client's receivable balance in one pass, computed as the
// cost entry and qkbal compute it, aged at the request's date, with the period labels of the
// office's aging limits.
#include <string>

#include "core/receivable/receivable_balance.h"
#include "core/receivable/receivable_request.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"
#include "tools/common/period_label.h"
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

// Files up to this size are read into memory whole, in one read, before the first client: the
// clients' chains jump about the ledger and the cost file, and each of their records is then
// taken from memory. A larger file is read through the small blocks of the sources.
constexpr uint64_t kWholeFileBytes = 256ULL * 1024 * 1024;

void readWhole(records::RecordFile& file) {
  const uint64_t records = file.physicalCount();
  const uint64_t bytes = records * file.recordLength();
  if (records == 0 || bytes > kWholeFileBytes) return;
  file.setReadAhead(static_cast<size_t>(bytes));
  file.read(1);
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
  const console::HandoverValues& values = office.values();
  // Both files are read client after client through the same buffers; the calculation's copies
  // of the open ledger records are not needed here, and no work file is written.
  receivable::BalanceSources sources;
  sources.open(office.dataFile(records::kLedgerFileName), office.dataFile(records::kCostFileName));
  readWhole(sources.ledger);
  readWhole(sources.costs);
  const receivable::OfficeSettings settings{values.agingLimits(), values.salesTaxRates()};
  const std::string sortingDate = receivable::sortingForm(request.agingDate);
  uint64_t clients = 0;
  office.forEachClient(
      request.client, progress, [&](uint64_t, const records::ClientRecordView& client) {
        const receivable::ReceivableRequest balance =
            receivable::requestForClient(client, settings, sortingDate);
        const receivable::ReceivableResult result =
            receivable::computeReceivableBalance(balance, sources.files(), nullptr);
        const AgingMatrix& aging = result.aging;
        out.text(numberInLayout(client.clientNumber(), office.clientLayout()))
            .stored(client.clientName())
            .date(request.agingDate);
        out.hundredths(aging.fees()).hundredths(aging.columnTotal(2));
        out.hundredths(aging.columnTotal(3)).hundredths(aging.costs()).hundredths(aging.finChg());
        for (int p = 1; p <= AgingMatrix::kPeriods; ++p) {
          out.text(tools::periodLabel(balance.agingLimits, p)).hundredths(periodTotal(aging, p));
        }
        out.hundredths(aging.balDue());
        out.endRow();
        ++clients;
      });
  return clients;
}

}  // namespace qkexport
