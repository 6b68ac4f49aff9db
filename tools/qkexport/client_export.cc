// The client export: one row per client not deleted, with its name and address lines, contact,
// timekeepers, category, billing frequency, rates and budgets.
#include <string>

#include "core/records/number_text.h"
#include "tools/qkexport/exports.h"

namespace qkexport {
namespace {

constexpr int kRateTableEntries = 9;

// The nine entries of the rate table: rates (kind "R", cents per hour) or rate codes (kind "C"),
// parted by ";"; empty for a client without a table.
std::string rateTable(const records::ClientRecordView& client) {
  const char kind = client.clientRateKind();
  if (kind != 'R' && kind != 'C') return {};
  std::string out;
  for (int k = 1; k <= kRateTableEntries; ++k) {
    // The separator precedes each entry but the first, so nine entries give eight separators, and
    // a semicolon does not make the CSV writer quote the cell.
    if (k > 1) out += ';';
    const double entry = client.clientRates(k);
    // A rate of 12500 becomes 125.00; a rate code of 3 becomes 3, with any fraction cut off by the
    // cast.
    out += kind == 'R' ? hundredthsText(entry) : std::to_string(static_cast<long long>(entry));
  }
  return out;
}

}  // namespace

uint64_t exportClients(ExportOffice& office, const ExportRequest& request, CsvWriter& out,
                       tools::Progress& progress) {
  // The names must match, in order and number, the 21 cells the callback writes below; nothing
  // here checks it, so a new column has to be added in both places.
  out.header({"client",
              "client_name",
              "search_name",
              "name_2",
              "address_3",
              "address_4",
              "contact",
              "phone",
              "opened",
              "category",
              "primary_timekeeper",
              "primary_initials",
              "secondary_timekeeper",
              "originating_timekeeper",
              "billing_frequency",
              "rate_code",
              "rate",
              "rate_table_kind",
              "rate_table",
              "hours_budget",
              "amount_budget"});
  // The callback counts through a reference, once a row is ended, so the result is the number of
  // data rows without the header.
  uint64_t clients = 0;
  office.forEachClient(
      request.client, progress, [&](uint64_t, const records::ClientRecordView& client) {
        const int primary = static_cast<int>(client.primaryTimekeeper());
        out.text(numberInLayout(client.clientNumber(), office.clientLayout()));
        out.stored(client.clientName()).stored(client.searchName()).stored(client.clientName2());
        out.stored(client.clientLine3()).stored(client.clientLine4());
        out.stored(client.contactName()).stored(client.phoneNumber());
        // The parts join to mmddyy: 03, 15 and 98 give 1998-03-15. A date that cannot be converted
        // comes out as its stored text.
        out.date(client.openedMonth() + client.openedDay() + client.openedYear());
        out.text(std::to_string(static_cast<int>(client.clientCategory())));
        out.text(std::to_string(primary)).stored(office.timekeeper(primary).timekeeperInitials());
        out.text(std::to_string(static_cast<int>(client.secondaryTimekeeper())));
        out.text(std::to_string(static_cast<int>(client.originatingTimekeeper())));
        // stored cuts trailing blanks, so a blank code gives an empty cell and the columns stay in
        // step.
        out.stored(std::string(1, client.billingFrequency())).stored(client.clientRateCode());
        out.hundredths(client.clientRate()).stored(std::string(1, client.clientRateKind()));
        // Budgets are held in hundredths, so 1250 comes out as 12.50 hours.
        out.text(rateTable(client)).hundredths(client.hoursBudget());
        out.hundredths(client.amountBudget());
        out.endRow();
        ++clients;
      });
  return clients;
}

}  // namespace qkexport
