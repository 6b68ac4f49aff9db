/*
 * Writes the smaller files of the office: client rates, productivity totals, the control file, the
 * two archives, the headings and the wv files. Each writer reads the finished plan in the office,
 * builds records of one fixed length and appends them in order through a SequentialWriter, which
 * cannot go back to an earlier record. A count that stands at the head of a file must therefore be
 * known before the first data record goes out. The writers leave the client plans unchanged, but
 * several draw from the office's generator, so their order decides what they write.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/records/archive_record.h"
#include "core/records/client_rates.h"
#include "core/records/control_record.h"
#include "core/records/date_key.h"
#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/heading_file.h"
#include "core/records/productivity_totals.h"
#include "core/records/wv_master.h"
#include "tools/qkseed/seed_files.h"
#include "tools/qkseed/sequential_writer.h"

namespace qkseed {

namespace {

using namespace records;

// Uses the file's own record type for the header, because the writer rejects a record of any other
// length. Data record k is then physical record k + 1.
template <class Record>
Record countHeader(uint64_t count) {
  Record rec;
  storeNumber(rec.bytes(), kHeaderCountOffset, kHeaderCountWidth, static_cast<double>(count));
  return rec;
}

// Client rates for every ninth client: a rate for its own timekeeper and one for another; every
// second record names its own timekeeper twice, and the later entry is the one that counts.
void writeClientRates(Office& office, const std::string& dir) {
  // Collected first, because the header needs the final count.
  std::vector<ClientRates> rates;
  // Walks the clients by number, so the rate records come out in client-number order even for
  // clients stored at the end of the master.
  for (uint64_t r : office.byNumber) {
    const ClientPlan& client = office.clients[r - 1];
    if (client.deleted || r % 9 != 2) continue;
    ClientRates rec;
    zeroBinaryFields(rec.bytes(), kClientRatesFields);
    rec.setClientNumber(client.number);
    int other = office.timekeeperFor(r + 1);
    // Neighbouring places in the working list hold different timekeepers, so one step further is
    // enough to avoid the client's own. For record 2 the first try is timekeeper 5; if that is the
    // client's, the second gives 6.
    if (other == client.timekeeper) other = office.timekeeperFor(r + 2);
    std::vector<std::pair<int, double>> entries{{client.timekeeper, 17500}, {other, 16000}};
    // Even record numbers, such as 2 and 20, get three entries; odd ones, such as 11, get two.
    if (r % 2 == 0) entries.emplace_back(client.timekeeper, 19000);
    for (size_t k = 1; k <= entries.size(); ++k) {
      rec.setRateKey(static_cast<int>(k), padded(entries[k - 1].first, 3, '0'));
      rec.setRateValue(static_cast<int>(k), entries[k - 1].second);
    }
    rates.push_back(rec);
  }
  SequentialWriter out(pathIn(dir, kClientRateFileName), kClientRateRecordLength);
  out.append(countHeader<ClientRates>(rates.size()).bytes());
  for (const ClientRates& rec : rates) out.append(rec.bytes());
  out.close();
}

// There is no header: record r belongs to timekeeper or category r. The caller passes the size of
// the full list, so starred entries get a record too and the numbering stays aligned.
void writeProductivity(Office& office, const std::string& path, size_t records) {
  SequentialWriter out(path, kProductivityRecordLength);
  for (size_t r = 1; r <= records; ++r) {
    ProductivityTotals rec;
    for (int month = 1; month <= 12; ++month) {
      for (int value = 1; value <= static_cast<int>(kProductivityValues); ++value) {
        rec.setValue(month, value, static_cast<double>(office.below(100000)));
      }
    }
    out.append(rec.bytes());
  }
  out.close();
}

void writeControl(const std::string& dir) {
  SequentialWriter out(pathIn(dir, kLogFileName), kLogRecordLength);
  ControlRecord main;
  // The control dates are fixed text, not taken from the options. The reporting month is the last
  // one that the seeded fees and costs can reach, so a change to the date range in dayFor calls
  // for a change here.
  main.setReportingMonth("11/26");
  main.setKeptBilledCount(0);
  main.setMtdClearedDate("11/01/26");
  main.setYtdClearedDate("01/02/26");
  main.setLastPurgeDate(std::nullopt);
  out.append(main.bytes());
  ControlRecord reports;
  reports.setLastProductivityReport("10/31/26");
  reports.setLastCategoryReport("10/31/26");
  reports.setLastReceiptAllocReport(std::nullopt);
  out.append(reports.bytes());
  // The same report record goes out twice, which makes three records in the file with the main one
  // first.
  out.append(reports.bytes());
  out.close();
}

void writeArchive(Office& office, const std::string& path, uint64_t count, bool fees) {
  // Cleared before the header is built, so that the header count agrees with an archive that gets
  // no records.
  if (office.active.empty()) count = 0;
  SequentialWriter out(path, kArchiveRecordLength);
  out.append(countHeader<ArchiveRecord>(count).bytes());
  for (uint64_t i = 0; i < count && !office.active.empty(); ++i) {
    const ClientPlan& client =
        office.clients[office.active[office.below(office.active.size())] - 1];
    ArchiveRecord rec;
    rec.setArchiveClient(client.number);
    const unsigned day = static_cast<unsigned>(office.below(300));
    rec.setArchiveTransDate(static_cast<double>(dateKey(Office::dateOfDay(day))));
    // The statement follows the transaction by 30 days: day 0 gives 010125 and 013125.
    rec.setArchiveStatementDate(static_cast<double>(dateKey(Office::dateOfDay(day + 30))));
    const std::vector<int>& codes = fees ? office.feeCodes : office.costCodes;
    rec.setArchiveTcode(codes[office.below(codes.size())]);
    if (fees) {
      rec.setArchiveTimekeeper(client.timekeeper);
      rec.setArchiveCategory(client.category);
    }
    // A removed record is still appended and still included in the header count.
    if (office.chance(10)) rec.markRemoved();
    out.append(rec.bytes());
  }
  out.close();
}

void writeHeadings(const std::string& dir) {
  static constexpr std::array<const char*, kFormatNameCount> kFormats{
      {"STANDARD", "DETAILED", "SUMMARY", "TASK BASED", "FLAT FEE", "CONTINGENCY", "RETAINER",
       "INSURANCE DEFENSE", "PRO BONO", "COURT APPOINTED"}};
  SequentialWriter out(pathIn(dir, kHeaderFileName), kHeaderRecordLength);
  // The loop index is the record number, and the records between the two headings and the first
  // format name are written as well, so that "STANDARD" lands exactly on kFirstFormatNameRecord.
  for (int r = 1; r < kFirstFormatNameRecord + kFormatNameCount; ++r) {
    HeadingRecord rec;
    if (r == 1) rec.setLabel("STATEMENT OF ACCOUNT");
    if (r == 2) rec.setLabel("FOR PROFESSIONAL SERVICES RENDERED");
    if (r >= kFirstFormatNameRecord) rec.setLabel(kFormats[r - kFirstFormatNameRecord]);
    if (r > 2 && r < kFirstFormatNameRecord) rec.setLabel("");
    out.append(rec.bytes());
  }
  out.close();
}

// The wv masters: data records for a few clients; the key holds no entries, since the layout of
// its entries is not known here.
void writeWv(Office& office, const std::string& dir) {
  SequentialWriter key(pathIn(dir, kWvKeyFileName), kWvKeyRecordLength);
  std::array<uint8_t, kWvKeyRecordLength> header;
  // The array starts with undefined contents, so it is filled before the count is stored into it.
  blankFill(header);
  storeNumber(header, kWvKeyCountOffset, kWvKeyCountWidth, 0);
  key.append(header);
  key.close();
  SequentialWriter data(pathIn(dir, kWvMasterFileName), kWvMasterRecordLength);
  // Takes the first five active clients, or fewer if there are not so many. This file starts
  // directly with data, without a header.
  for (size_t i = 0; i < office.active.size() && i < 5; ++i) {
    WvMasterRecord rec;
    zeroBinaryFields(rec.bytes(), kWvMasterFields);
    rec.setClientNumber(office.clients[office.active[i] - 1].number);
    rec.setWvCode("WV1");
    rec.setWvAmount1(100.0 * static_cast<double>(office.below(5000)));
    rec.setWvAmount2(100.0 * static_cast<double>(office.below(5000)));
    data.append(rec.bytes());
  }
  data.close();
}

}  // namespace

void writeOtherFiles(Office& office, const std::string& dir) {
  writeClientRates(office, dir);
  writeProductivity(office, pathIn(dir, kTimekeeperProdFileName), office.timekeepers.size());
  writeProductivity(office, pathIn(dir, kCategoryProdFileName), office.categories.size());
  writeControl(dir);
  // Outside the demo both archives scale with the fee count: 240 fees give 2 archived fees and 1
  // archived cost, and under 100 fees leave only the headers.
  const uint64_t archived = office.options().demo ? 12 : office.options().fees / 100;
  writeArchive(office, pathIn(dir, kFeeArchiveFileName), archived, true);
  writeArchive(office, pathIn(dir, kCostArchiveFileName), archived / 2, false);
  writeHeadings(dir);
  writeWv(office, dir);
}

}  // namespace qkseed
