/*
 * Checks the smaller files beside the client, fee and cost records: code tables and their indexes,
 * client rates, verification lists, receipt allocations and billing addresses. Counts taken from
 * record 1 are cut to the records that exist before they bound a scan. Sorted files are tested by
 * comparing neighbours during the scan; for linked records the scan first gathers the links into
 * arrays indexed by record number, and the chains are checked afterwards. Receipts and addresses
 * are reached from the client links the caller has gathered. The checks share only the findings,
 * the progress display and those client links.
 */
#include "tools/qkcheck/check_side_files.h"

#include <strings.h>

#include <filesystem>
#include <string_view>

#include "core/records/billing_address.h"
#include "core/records/client_rates.h"
#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/receipt_allocation.h"
#include "core/records/short_code.h"
#include "core/records/tcode_record.h"
#include "core/records/verification_file.h"
#include "tools/qkcheck/chain_walks.h"

namespace qkcheck {
namespace {

using Record = std::span<uint8_t>;

// What is kept in memory of one receipt allocation record: the client it belongs to and the link
// to the next record of that client's chain.
struct ReceiptEntry {
  double clientNumber = 0;
  uint32_t next = 0;
};

std::string quoted(Record rec, size_t offset, size_t width) {
  return "\"" + records::getText(rec, offset, width) + "\"";
}

// Holds references only, so the directory name, client links, findings and progress must outlive
// it. The client links are indexed by client record number from 1; slot 0 is passed over.
class SideChecker {
 public:
  SideChecker(const std::string& dir, const std::vector<ClientLinks>& clients, Findings& findings,
              tools::Progress& progress)
      : dir_(dir), clients_(clients), findings_(findings), progress_(progress) {}

  void checkCodeTables() {
    DataFile codes, lines, codeKey, keepers, keeperKey, categories;
    codes.open(dir_, records::kTcodeFileName, records::kTcodeRecordLength, findings_);
    lines.open(dir_, records::kTcodeDescFileName, records::kTcodeDescRecordLength, findings_);
    codeKey.open(dir_, records::kTcodeKeyFileName, records::kTcodeKeyRecordLength, findings_);
    keepers.open(dir_, records::kTimekeeperFileName, records::kTimekeeperRecordLength, findings_);
    keeperKey.open(dir_, records::kTimekeeperKeyFileName, records::kTimekeeperKeyRecordLength,
                   findings_);
    // The categories are opened but not scanned, so only what the opening itself finds is reported
    // for them.
    categories.open(dir_, records::kCategoryFileName, records::kCategoryRecordLength, findings_);
    findings_.guarded(records::kTcodeDescFileName, [&] { checkCodeLines(codes, lines); });
    // The codes, and below them the timekeepers, must be open by now, because their record counts
    // limit the numbers an index entry may name.
    findings_.guarded(records::kTcodeKeyFileName, [&] { checkShortCodes(codeKey, codes); });
    findings_.guarded(records::kTimekeeperKeyFileName,
                      [&] { checkShortCodes(keeperKey, keepers); });
  }

  void checkClientRates() {
    DataFile rates;
    rates.open(dir_, records::kClientRateFileName, records::kClientRateRecordLength, findings_);
    if (rates.physical == 0) return;
    findings_.guarded(rates.name, [&] {
      const uint64_t n = headerCount(rates, records::kClientRatesCountWidth);
      double before = 0;
      // Entry k is record k + 1, so n entries are records 2 to n + 1; with n at 0 the range 2 to 1
      // is empty.
      rates.scan(2, n + 1, progress_, [&](uint64_t r, Record rec) {
        const double client = records::getMbfDouble(rec, records::kClientRatesClientOffset);
        // The first entry has no predecessor, hence r > 2. The order is strict, so a client that
        // appears twice is reported as well.
        if (r > 2 && !(client > before)) {
          findings_.add(rates.name + ": record " + num(r) + " (client " + num(client) +
                        ") is not above record " + num(r - 1) + " (client " + num(before) + ")");
        }
        before = client;
      });
    });
  }

  // Only a partial record (found as the file is opened): a new office holds the control record
  // file empty, and its later records are written only as the totals are first cleared.
  void checkControlRecord() {
    DataFile log;
    log.open(dir_, records::kLogFileName, records::kLogRecordLength, findings_);
  }

  void checkVerificationLists(uint64_t feeRecords, uint64_t costRecords) {
    std::error_code error;
    // With an error code the constructor does not throw: a directory that cannot be opened gives
    // the end iterator, and the loop makes no pass.
    for (const auto& entry : std::filesystem::directory_iterator(dir_, error)) {
      const std::string name = entry.path().filename().string();
      if (isStationFile(name, records::kFeeVerificationPrefix)) {
        checkVerificationList(name, records::kFeeFileName, feeRecords);
      } else if (isStationFile(name, records::kCostVerificationPrefix)) {
        checkVerificationList(name, records::kCostFileName, costRecords);
      }
    }
  }

  void checkReceiptAllocations() {
    DataFile receipts;
    receipts.open(dir_, records::kReceiptAllocFileName, records::kReceiptAllocRecordLength,
                  findings_);
    findings_.guarded(receipts.name, [&] {
      if (receipts.physical > 0) receipts.counted = headerCount(receipts);
      // Indexed by record number with slots 0 and 1 unused: 5 counted records are numbers 2 to 6
      // and need 7 slots.
      std::vector<ReceiptEntry> entries(receipts.counted + 2);
      receipts.scan(2, receipts.counted + 1, progress_, [&](uint64_t r, Record rec) {
        entries[r].clientNumber = records::getMbfDouble(rec, records::kReceiptClientOffset);
        entries[r].next = compactLink(records::getLink(rec, records::kNextReceiptAllocOffset));
      });
      const Chain<ReceiptEntry> chain{receipts, entries,
                                      2,        records::kNextReceiptAllocOffset,
                                      "record", "in the chain of client record"};
      // One list serves the walks of all clients; a fresh one for each client could not show that
      // two chains share a record.
      std::vector<uint32_t> owners(entries.size(), 0);
      for (uint64_t r = 1; r < clients_.size(); ++r) checkReceiptChain(chain, owners, r);
    });
  }

  void checkBillingAddresses() {
    DataFile addresses;
    addresses.open(dir_, records::kBillToFileName, records::kBillToRecordLength, findings_);
    findings_.guarded(addresses.name, [&] {
      if (addresses.physical > 0) addresses.counted = headerCount(addresses);
      std::vector<double> owners(addresses.counted + 2, 0);
      addresses.scan(2, addresses.counted + 1, progress_, [&](uint64_t r, Record rec) {
        owners[r] = records::getMbfDouble(rec, records::kBillToClientOffset);
      });
      for (uint64_t r = 1; r < clients_.size(); ++r) {
        const uint64_t first = clients_[r].firstBillTo;
        // A zero link means the client has no billing address, which is no fault. Otherwise only
        // the first linked record is tested; no chain is followed here.
        if (first == 0) continue;
        const std::string where = clientWhere(r) + "billing addresses: ";
        // This must come before owners is read. With 5 counted records the valid links are 2 to 6,
        // and a link of 7 would index past the 7 slots.
        if (first < 2 || first > addresses.counted + 1) {
          findings_.add(where + "links to record " + num(first) + " outside the " +
                        num(addresses.counted) + " counted records of " + addresses.name);
        } else if (owners[first] != clients_[r].number) {
          findings_.add(where + "record " + num(first) + " holds client " + num(owners[first]));
        }
      }
    });
  }

 private:
  // The count of record 1, cut to the records after it.
  uint64_t headerCount(DataFile& f, size_t width = records::kHeaderCountWidth) {
    // There must be a record 1, so callers test for an empty file first. A file of 10 records has
    // room for 9 entries, and a larger count is cut to that.
    return findings_.covered(f.name + ": count", f.headerCount(width), f.physical - 1);
  }

  std::string clientWhere(uint64_t r) const {
    return "qkclient.dta: record " + num(r) + " (client " + num(clients_[r].number) + "): ";
  }

  void checkCodeLines(DataFile& codes, DataFile& lines) {
    // The number of lines comes from the file size and not from a stored count: 8 records are
    // taken as 7 lines.
    if (lines.physical > 0) lines.counted = lines.physical - 1;
    // Codes start at record 1, with no count record before them, unlike the lines. Only slot 0
    // stays unused.
    std::vector<uint64_t> firsts(codes.physical + 1, 0);
    codes.scan(1, codes.physical, progress_, [&](uint64_t r, Record rec) {
      firsts[r] = records::getLink(rec, records::kFirstTcodeDescOffset);
    });
    std::vector<LineEntry> entries(lines.counted + 2);
    lines.scan(2, lines.counted + 1, progress_, [&](uint64_t r, Record rec) {
      entries[r].next = compactLink(records::getLink(rec, records::kNextTcodeDescOffset));
    });
    const Chain<LineEntry> chain{lines,         entries,         2, records::kNextTcodeDescOffset,
                                 "line record", "a line of code"};
    std::vector<uint32_t> owners(entries.size(), 0);
    for (uint64_t code = 1; code < firsts.size(); ++code) {
      // A lambda puts off building the text until it is called; a plain string would be built for
      // each code, sound or not.
      const auto where = [&] { return codes.name + ": record " + num(code) + ": description: "; };
      // No field of a line is compared with its code, so the visitor is empty and only the walk
      // itself can report something.
      walkChain(chain, owners, findings_, firsts[code], code, where,
                [](uint64_t, const LineEntry&) {});
    }
  }

  // A short-code index: its count, its entries in ascending order, each naming a record of table.
  // A missing index is one without entries (the programs create it empty), not a finding.
  void checkShortCodes(DataFile& key, DataFile& table) {
    if (key.physical == 0) return;
    const uint64_t n = headerCount(key, records::kShortCodeCountWidth);
    std::string before;
    key.scan(2, n + 1, progress_, [&](uint64_t r, Record rec) {
      const std::string code =
          records::getText(rec, records::kShortCodeOffset, records::kShortCodeWidth);
      const std::string where = key.name + ": entry " + num(r - 1) + " (\"" + code + "\")";
      // Record r is entry r - 1, so at record 5 entry 4 is compared with entry 3. Equal codes fail
      // too, as each must be above the one before.
      if (r > 2 && !(code > before)) {
        findings_.add(where + " is not above entry " + num(r - 2) + " (\"" + before + "\")");
      }
      const double number =
          records::getNumber(rec, records::kShortCodeNumberOffset, records::kShortCodeNumberWidth);
      // The comparison is made in double because converting a negative or huge double to an
      // integer is undefined in C++.
      if (number < 1 || number > static_cast<double>(table.physical)) {
        findings_.add(where + " names code " + num(number) + " outside the " + num(table.physical) +
                      " records of " + table.name);
      }
      before = code;
    });
  }

  // Accepts the prefix, two characters of any kind and the ending .dta, in either case; the 6 is
  // those two plus the four of the ending. The length is tested first, so the offset of the ending
  // lies inside the name. The prefix is compared by its length and needs no terminating zero.
  static bool isStationFile(const std::string& name, std::string_view prefix) {
    return name.size() == prefix.size() + 6 &&
           ::strncasecmp(name.c_str(), prefix.data(), prefix.size()) == 0 &&
           ::strcasecmp(name.c_str() + prefix.size() + 2, ".dta") == 0;
  }

  void checkVerificationList(const std::string& name, std::string_view target, uint64_t records) {
    DataFile list;
    list.open(dir_, name, records::kVerificationRecordLength, findings_);
    if (list.physical == 0) return;
    findings_.guarded(name, [&] {
      const uint64_t n = findings_.covered(
          name + ": entry count", list.headerCount(records::kVerifyCountWidth), list.physical - 1);
      list.scan(2, n + 1, progress_, [&](uint64_t r, Record rec) {
        const std::string where = name + ": entry " + num(r - 1);
        const char action = static_cast<char>(rec[records::kVerifyActionOffset]);
        if (action != 'A' && action != 'C' && action != 'D') {
          findings_.add(where + " has action " +
                        quoted(rec, records::kVerifyActionOffset, records::kVerifyActionWidth));
        }
        const uint64_t named = records::getLink(rec, records::kVerifyRecordOffset);
        // The limit is the record total handed in by the caller, so the fee or cost file is not
        // opened again here.
        if (named < 1 || named > records) {
          findings_.add(where + " names record " + num(named) + " past the " + num(records) +
                        " records of " + std::string(target));
        }
      });
    });
  }

  // Tests one client's chain against both links in the client record: the two must agree on
  // whether there is a chain, the records on the way must hold this client's number, and the walk
  // must stop at the last link.
  void checkReceiptChain(const Chain<ReceiptEntry>& chain, std::vector<uint32_t>& owners,
                         uint64_t r) {
    const ClientLinks& c = clients_[r];
    const auto where = [&] { return clientWhere(r) + "receipt allocation chain: "; };
    // Both links are zero or neither is: a first link of 0 with a last link of 9 is reported.
    if ((c.firstReceipt == 0) != (c.lastReceipt == 0)) {
      findings_.add(where() + "first link " + num(c.firstReceipt) + " but last link " +
                    num(c.lastReceipt));
    }
    const auto end = walkChain(
        chain, owners, findings_, c.firstReceipt, r, where,
        [&](uint64_t link, const ReceiptEntry& e) {
          if (e.clientNumber != c.number) {
            findings_.add(where() + "record " + num(link) + " holds client " + num(e.clientNumber));
          }
        });
    // The walk may yield no end, and then there is no last record to compare with the client's
    // link.
    if (end && end->last != c.lastReceipt) {
      findings_.add(where() + "ends at record " + num(end->last) + " but the last link is " +
                    num(c.lastReceipt));
    }
  }

  const std::string& dir_;
  const std::vector<ClientLinks>& clients_;
  Findings& findings_;
  tools::Progress& progress_;
};

}  // namespace

// The client links must be complete and indexed by client record number before the call;
// feeRecords and costRecords are the highest record numbers a verification entry may name. The
// checks open their own files and do not build on one another, so their order decides only the
// order of the findings.
void checkSideFiles(const std::string& dir, const std::vector<ClientLinks>& clients,
                    uint64_t feeRecords, uint64_t costRecords, Findings& findings,
                    tools::Progress& progress) {
  SideChecker check(dir, clients, findings, progress);
  check.checkCodeTables();
  check.checkClientRates();
  check.checkControlRecord();
  check.checkVerificationLists(feeRecords, costRecords);
  check.checkReceiptAllocations();
  check.checkBillingAddresses();
}

}  // namespace qkcheck
