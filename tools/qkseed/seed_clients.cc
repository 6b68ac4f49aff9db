/*
 * Turns the planned clients of an office into the client master and its two key files. Plan r - 1
 * becomes master record r; the number and name orders become neighbour links in each record. The
 * key files list just the keyed clients, so a client without a key entry is still reached through
 * the chains. Chain ends and counts are copied from the office, so the transaction and ledger
 * writers must have run first. The per-client counts are checked before any of these three files
 * is opened.
 */
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/file_catalogue.h"
#include "tools/qkseed/seed_files.h"
#include "tools/qkseed/sequential_writer.h"

namespace qkseed {

namespace {

using namespace records;

// Where each master record stands in an order, as neighbour links (0 at either end).
struct Neighbours {
  std::vector<uint64_t> next, prev;  // index r - 1
};

// The order must hold each record number from 1 to its size once, because the numbers serve as
// indexes. For {3, 1, 2}, record 3 gets next 1 and prev 0, record 1 gets next 2 and prev 3, and
// record 2 gets next 0 and prev 1.
Neighbours neighboursOf(const std::vector<uint64_t>& order) {
  Neighbours n;
  n.next.assign(order.size(), 0);
  n.prev.assign(order.size(), 0);
  for (size_t i = 0; i < order.size(); ++i) {
    if (i + 1 < order.size()) n.next[order[i] - 1] = order[i + 1];
    if (i > 0) n.prev[order[i] - 1] = order[i - 1];
  }
  return n;
}

// Pads with zeros on the left, so 7 in width 3 gives "007". A text longer than width comes back
// uncut.
std::string digits(int value, size_t width) {
  std::string text = std::to_string(value);
  return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

void setBillingCodes(ClientRecordView& c, uint64_t record, bool nonBillable) {
  const std::array<std::pair<size_t, char>, 22> codes{{
      {kClientBillingCodePBOffset, 'Y'},    {kClientBillingCodeCSOffset, 'N'},
      {kClientBillingFrequencyOffset, 'M'}, {kClientBillingCodeAROffset, 'Y'},
      {kClientBillingCodePDOffset, 'N'},    {kClientBillingCodePIOffset, 'N'},
      {kClientBillingCodeFTOffset, '0'},    {kClientBillingCodeIFOffset, 'N'},
      {kClientBillingCodeETOffset, '0'},    {kClientBillingCodeAMOffset, 'N'},
      {kClientBillingCodeATOffset, '0'},    {kClientBillingCodeFDOffset, 'N'},
      {kClientBillingCodeCMOffset, 'N'},    {kClientBillingCodeNBOffset, 'Y'},
      {kClientBillingCodeTIOffset, 'N'},    {kClientBillingCodeBTOffset, 'N'},
      {kClientBillingCodeFFOffset, '1'},    {kClientBillingCodeSFOffset, 'A'},
      {kClientBillingCodeFPOffset, 'N'},    {kClientBillingCodeFROffset, 'N'},
      {kClientBillingCodeEFOffset, '1'},    {kClientBillingCodeAFOffset, '1'},
  }};
  for (const auto& [offset, code] : codes) c.setBillingCode(offset, code);
  leftStore(c.bytes(), kClientBillingCodeFCOffset, kClientBillingCodeFCWidth, "STD");
  // These tests follow the table so that they replace its 'M', and the later one wins: record 73
  // meets both (73 % 7 = 3, 73 % 17 = 5) and ends as 'I'.
  if (record % 7 == 3) c.setBillingCode(kClientBillingFrequencyOffset, 'Q');
  if (record % 17 == 5) c.setBillingCode(kClientBillingFrequencyOffset, 'I');
  if (nonBillable) c.setBillingCode(kClientBillingCodeNBOffset, 'N');
}

// The client's rate settings, varied over the master records so that every source of a fee's
// rate occurs: a default rate code of 0, 3, 7 or 9 with the client's own rate; a table of rates
// by timekeeper level (kind "R") or of rate codes by level (kind "C"), each with one level left
// 0 so that the default code applies to it; or no table.
void setRates(ClientRecordView& c, uint64_t record) {
  static constexpr std::array<int, 9> kCodeTable{{7, 8, 9, 2, 0, 6, 1, 1, 1}};
  const uint64_t codeChoice = record % 11;
  // Record 15 gives 15 % 11 = 4 and 15 % 4 = 3, hence default code 9, kind "C" and an own rate of
  // 20000.
  c.setClientRateCode(codeChoice == 4 ? "9" : codeChoice == 8 ? "7" : codeChoice == 10 ? "3" : "0");
  const char kind = record % 4 == 1 ? 'R' : record % 4 == 3 ? 'C' : ' ';
  c.setClientRateKind(kind);
  c.setClientRate(codeChoice == 4 || kind == 'C' ? 20000 : 0);
  // All nine levels are stored, zeros included, so that none keeps the blanks the record started
  // with.
  for (int level = 1; level <= 9; ++level) {
    double entry = 0;
    // Falls from 32500 at level 1 to 12500 at level 9; level 3 is the one left 0.
    if (kind == 'R' && level != 3) entry = 35000 - 2500 * level;
    // Here the entry is a rate code and not an amount; level 5 is the one left 0.
    if (kind == 'C') entry = kCodeTable[static_cast<size_t>(level - 1)];
    c.setClientRates(level, entry);
  }
}

// Builds master record r in rec. The caller passes the same buffer for each client, so the blank
// fill must come first: a field skipped below would otherwise keep the previous client's value.
void fillClient(const Office& office, uint64_t r, const Neighbours& byNumber,
                const Neighbours& byName, std::span<uint8_t> rec) {
  const ClientPlan& plan = office.clients[r - 1];
  blankFill(rec);
  ClientRecordView c(rec);
  c.setClientNumber(plan.number);
  c.setClientName(office.clientName(r));
  c.setSearchName(plan.searchName);
  c.setContactName(r % 3 == 0 ? "ACCOUNTS PAYABLE" : "OFFICE MANAGER");
  c.setPhoneNumber("217-555-" + digits(static_cast<int>(1000 + r % 9000), 4));
  c.setClientLine3(std::to_string(100 + r % 900) + " MAIN STREET");
  c.setClientLine4("SPRINGFIELD, IL 62701");
  // The day stays within 1 to 28, so it exists in whatever month it is paired with; record 12 is
  // opened on 01/13/24.
  c.setOpened(digits(static_cast<int>(1 + r % 12), 2), digits(static_cast<int>(1 + r % 28), 2),
              "24");
  // A deleted client is marked by primary timekeeper "000"; its planned timekeeper survives as the
  // originating one.
  c.setPrimaryTimekeeper(plan.deleted ? "000" : digits(plan.timekeeper, 3));
  c.setSecondaryTimekeeper(digits(office.timekeeperFor(r), 3));
  c.setOriginatingTimekeeper(digits(plan.timekeeper, 3));
  // Two fixed blanks right-align a one-digit category in three characters, which suits the seven
  // planned categories.
  c.setClientCategory(std::string(2, ' ') + std::to_string(plan.category));
  setRates(c, r);
  c.setHoursBudget(r % 2 == 0 ? 10000.0 * static_cast<double>(1 + r % 5) : 0);
  c.setAmountBudget(r % 2 == 0 ? 2500000.0 * static_cast<double>(1 + r % 5) : 0);
  setBillingCodes(c, r, plan.nonBillable);
  c.setNextByNumber(byNumber.next[r - 1]);
  c.setPrevByNumber(byNumber.prev[r - 1]);
  c.setNextByName(byName.next[r - 1]);
  c.setPrevByName(byName.prev[r - 1]);
  c.setFirstFee(plan.firstFee);
  c.setLastFee(plan.lastFee);
  c.setFirstCost(plan.firstCost);
  c.setLastCost(plan.lastCost);
  // A count of zero is not stored, so its field stays blank.
  if (plan.feeCount > 0) c.setFeeCount(static_cast<double>(plan.feeCount));
  if (plan.costCount > 0) c.setCostCount(static_cast<double>(plan.costCount));
  c.setFirstReceiptAlloc(plan.firstReceiptAlloc);
  c.setLastReceiptAlloc(plan.lastReceiptAlloc);
  c.setFirstLedger(plan.firstLedger);
  c.setLastLedger(plan.lastLedger);
  c.setStatementCount(static_cast<double>(plan.statementCount));
  c.setFirstBillTo(plan.firstBillTo);
}

void writeMaster(const Office& office, const std::string& dir) {
  const Neighbours byNumber = neighboursOf(office.byNumber);
  const Neighbours byName = neighboursOf(office.byName);
  SequentialWriter out(pathIn(dir, kClientFileName), kClientRecordLength);
  std::array<uint8_t, kClientRecordLength> rec;
  // Records are appended in order from 1, deleted clients included, because links and key entries
  // refer to a client by its position in the file.
  for (uint64_t r = 1; r <= office.clients.size(); ++r) {
    fillClient(office, r, byNumber, byName, rec);
    out.append(rec);
  }
  out.close();
}

// Writes the entries of a key file from record 2 on, 16 to a record.
template <class Put>
void writeEntries(SequentialWriter& out, const std::vector<uint64_t>& keyed, Put put) {
  std::array<uint8_t, kClientKeyRecordLength> rec;
  for (size_t i = 0; i < keyed.size(); ++i) {
    // Slots run from 1 to 16. The 38 keyed clients of the demo fill two records and 6 slots of a
    // third, whose other slots stay blank; an empty list writes no record.
    const size_t slot = i % kKeyEntriesPerRecord + 1;
    if (slot == 1) blankFill(rec);
    put(rec, slot, keyed[i]);
    if (slot == kKeyEntriesPerRecord || i + 1 == keyed.size()) out.append(rec);
  }
}

// Filtering the two full orders keeps each key file sorted. The entry count is that of the keyed
// clients and the master count that of all clients: 38 and 40 in the demo.
void writeKeys(const Office& office, const std::string& dir) {
  std::vector<uint64_t> byNumber, byName;
  for (uint64_t r : office.byNumber) {
    if (office.clients[r - 1].keyed) byNumber.push_back(r);
  }
  for (uint64_t r : office.byName) {
    if (office.clients[r - 1].keyed) byName.push_back(r);
  }
  std::array<uint8_t, kClientKeyRecordLength> header;
  SequentialWriter key(pathIn(dir, kClientKeyFileName), kClientKeyRecordLength);
  blankFill(header);
  KeyHeaderView counts(header);
  counts.setEntryCount(byNumber.size());
  counts.setMasterCount(office.clients.size());
  counts.setFeeCount(office.feeRecords);
  counts.setFeeDescCount(office.feeDescCount);
  counts.setCostCount(office.costRecords);
  counts.setCostDescCount(office.costDescCount);
  key.append(header);
  writeEntries(key, byNumber, [&](std::span<uint8_t> rec, size_t slot, uint64_t r) {
    putNumberEntry(rec, slot, {office.clients[r - 1].number, r});
  });
  key.close();
  SequentialWriter names(pathIn(dir, kNameKeyFileName), kNameKeyRecordLength);
  // The header buffer is used again, so the number key's counts must be blanked out first; the
  // name key gets an entry count alone.
  blankFill(header);
  storeCount(header, kKeyEntryCountOffset, kKeyCountWidth, byName.size());
  names.append(header);
  writeEntries(names, byName, [&](std::span<uint8_t> rec, size_t slot, uint64_t r) {
    putNameEntry(rec, slot, {office.clients[r - 1].searchName, r});
  });
  names.close();
}

// The per-client counts must fit their fields (5 characters for transactions, 4 for statements).
void checkCounts(const Office& office) {
  for (const ClientPlan& c : office.clients) {
    // The limits themselves are accepted. A larger count throws, which main reports before it ends
    // with status 1.
    if (c.feeCount > 99999 || c.costCount > 99999 || c.statementCount > 9999) {
      throw std::runtime_error(
          "too many transactions or statements for one client; seed more "
          "clients");
    }
  }
}

}  // namespace

void writeClientFiles(const Office& office, const std::string& dir) {
  checkCounts(office);
  writeMaster(office, dir);
  writeKeys(office, dir);
}

}  // namespace qkseed
