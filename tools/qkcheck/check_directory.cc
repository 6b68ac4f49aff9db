#include "tools/qkcheck/check_directory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <future>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/cost_transaction.h"
#include "core/records/description_line.h"
#include "core/records/error_sink.h"
#include "core/records/fee_transaction.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/header_count.h"
#include "core/records/ledger_record.h"
#include "core/records/payment_alloc.h"
#include "tools/qkcheck/chain_walks.h"
#include "tools/qkcheck/check_general_ledger.h"
#include "tools/qkcheck/check_side_files.h"
#include "tools/qkcheck/check_work_files.h"
#include "tools/qkcheck/data_file.h"
#include "tools/qkcheck/record_faults.h"

namespace qkcheck {
namespace {

using Record = std::span<uint8_t>;

// What the check needs of one client record.
struct Client {
  double number = 0;
  uint64_t rawNumber = 0;  // the bytes of number as stored, which most comparisons need alone
  std::string searchName;
  uint64_t next[2] = {0, 0};  // by number, by name
  uint64_t prev[2] = {0, 0};
  uint64_t first[2] = {0, 0};  // fee, cost
  uint64_t last[2] = {0, 0};
  double count[2] = {0, 0};
  uint64_t firstLedger = 0;
  uint64_t lastLedger = 0;
  // Gathered here for checkSideFiles; the chain checks in this file don't use it.
  ClientLinks side;
};

// What the chain checks need of one fee or cost record; its first description line is kept
// apart, since only the walk of the lines reads it. This and the entries below are zero as a
// BigArray makes them.
struct TransactionEntry {
  uint64_t clientNumber;  // the bytes as stored
  uint32_t next;
  uint32_t clientRecNo;
};

struct LedgerEntry {
  double clientNumber;
  uint32_t next;
  uint32_t prev;
  uint32_t firstAlloc;
};

// Where the fields a transaction chain check reads lie, per kind.
struct TransactionShape {
  const char* label;
  size_t clientNumber;
  size_t nextTrans;
  size_t firstDesc;
  size_t clientRecNo;
};

constexpr TransactionShape kShapes[2] = {
    {"fee", records::kFeeClientNumberOffset, records::kFeeNextTransOffset,
     records::kFeeFirstDescOffset, records::kFeeClientRecNoOffset},
    {"cost", records::kCostClientNumberOffset, records::kCostNextTransOffset,
     records::kCostFirstDescOffset, records::kCostClientRecNoOffset},
};

constexpr const RecordShape* kRecordShapes[2] = {&kFeeShape, &kCostShape};

// The eight bytes of the MbfDouble at offset of rec.
uint64_t rawNumber(std::span<const uint8_t> rec, size_t offset) {
  uint64_t raw;
  // Copied rather than cast, since a field may lie at an unaligned offset. rec must hold eight
  // bytes from there.
  std::memcpy(&raw, rec.data() + offset, sizeof raw);
  return raw;
}

class Checker {
 public:
  Checker(std::string dir, tools::Progress& progress, bool journalBalances)
      : dir_(std::move(dir)), progress_(progress), journalBalances_(journalBalances) {}

  CheckResult run() {
    std::vector<std::string> work;
    findings_.guarded("work files", [&] { checkWorkFiles(dir_, work); });
    for (std::string& f : work) findings_.add(std::move(f));
    open(key_, records::kClientKeyFileName, records::kClientKeyRecordLength);
    open(nameKey_, records::kNameKeyFileName, records::kNameKeyRecordLength);
    open(master_, records::kClientFileName, records::kClientRecordLength);
    open(tx_[0], records::kFeeFileName, records::kFeeRecordLength);
    open(desc_[0], records::kFeeDescFileName, records::kFeeDescRecordLength);
    open(tx_[1], records::kCostFileName, records::kCostRecordLength);
    open(desc_[1], records::kCostDescFileName, records::kCostDescRecordLength);
    open(ledger_, records::kLedgerFileName, records::kLedgerRecordLength);
    open(allocs_, records::kPaymentAllocFileName, records::kPaymentAllocRecordLength);
    findings_.guarded("counts", [&] { checkCounts(findings_); });
    checkParts();
    progress_.clear();
    return findings_.take();
  }

 private:
  // The parts of the check, each reading files of its own into arrays of its own and keeping
  // findings of its own, which join in the order the checks ran in one after another: the keys
  // and client chains, the fee, the cost and the ledger chains, the record faults, the side
  // files and the general ledger.
  void checkParts() {
    Findings parts[5];
    readFiles(parts);
    walkChains(parts);
    for (int p = 0; p < 4; ++p) findings_.append(parts[p]);
    wordRecordFaults(findings_);
    findings_.append(parts[4]);
    findings_.guarded("general ledger", [&] {
      std::vector<std::string> ledger;
      checkGeneralLedger(dir_, journalBalances_, ledger);
      for (std::string& f : ledger) findings_.add(std::move(f));
    });
  }

  // The fee file, its lines, the cost files and the ledger files are read on threads of their
  // own while the client records are read and the keys and client chains checked. The fee
  // file, the largest, shows its progress.
  void readFiles(Findings (&parts)[5]) {
    Findings feeLines;
    auto feeRead =
        std::async(std::launch::async, [&] { loadTransactions(parts[1], 0, progress_); });
    auto feeLinesRead =
        std::async(std::launch::async, [&] { loadDescriptions(feeLines, 0, quiet_[0]); });
    auto costRead = std::async(std::launch::async, [&] {
      loadTransactions(parts[2], 1, quiet_[1]);
      loadDescriptions(parts[2], 1, quiet_[1]);
    });
    auto ledgerRead = std::async(std::launch::async, [&] { loadLedgers(parts[3], quiet_[2]); });
    findings_.guarded("client records", [&] { loadClients(quiet_[3]); });
    parts[0].guarded("client key", [&] { checkNumberKey(parts[0], quiet_[3]); });
    parts[0].guarded("name key", [&] { checkNameKey(parts[0], quiet_[3]); });
    checkClientChain(parts[0], 0);
    checkClientChain(parts[0], 1);
    feeRead.get();
    feeLinesRead.get();
    costRead.get();
    ledgerRead.get();
    parts[1].append(feeLines);
  }

  // The fee chains, their lines, the cost and the ledger chains are walked on threads of their
  // own beside the files of check_side_files.h, which show their progress.
  void walkChains(Findings (&parts)[5]) {
    std::vector<ClientLinks> links(clients_.size());
    for (size_t r = 0; r < clients_.size(); ++r) links[r] = clients_[r].side;
    auto sidePart = std::async(std::launch::async, [&] {
      checkSideFiles(dir_, links, tx_[0].physical, tx_[1].physical, parts[4], progress_);
    });
    auto feeLinesSound = std::async(std::launch::async, [&] { return descriptionsSound(0); });
    auto costPart = std::async(std::launch::async, [&] {
      checkTransactions(parts[2], 1, [&] { return descriptionsSound(1); });
    });
    auto ledgerPart = std::async(std::launch::async, [&] { checkLedgers(parts[3]); });
    checkTransactions(parts[1], 0, [&] { return feeLinesSound.get(); });
    costPart.get();
    ledgerPart.get();
    sidePart.get();
  }

  void open(DataFile& f, std::string_view name, size_t length) {
    f.open(dir_, name, length, findings_);
  }

  void checkCounts(Findings& out) {
    if (!nameKey_.present() && master_.physical > 0) {
      out.add("qkname.key: missing, but qkclient.dta has records");
    }
    if (key_.physical == 0) {
      if (master_.physical > 0) {
        out.add(key_.present() ? "qkclient.key: no count header, but qkclient.dta has records"
                               : "qkclient.key: missing, but qkclient.dta has records");
      }
      return;
    }
    const records::KeyHeaderView h(key_.record(1));
    const uint64_t keyCapacity = (key_.physical - 1) * records::kKeyEntriesPerRecord;
    key_.counted = out.covered("qkclient.key: entry count", h.entryCount(), keyCapacity);
    master_.counted =
        out.covered("qkclient.key: client record count", h.masterCount(), master_.physical);
    tx_[0].counted = out.covered("qkclient.key: qkfee.dta count", h.feeCount(), tx_[0].physical);
    desc_[0].counted =
        out.covered("qkclient.key: qkfdesc1.dta count", h.feeDescCount(), desc_[0].physical);
    tx_[1].counted = out.covered("qkclient.key: qkexp.dta count", h.costCount(), tx_[1].physical);
    desc_[1].counted =
        out.covered("qkclient.key: qkedesc1.dta count", h.costDescCount(), desc_[1].physical);
    checkNameKeyEmptiness(out);
    if (nameKey_.physical > 0) {
      const uint64_t names = nameKey_.headerCount(records::kKeyCountWidth);
      nameKey_.counted = out.covered("qkname.key: entry count", names,
                                     (nameKey_.physical - 1) * records::kKeyEntriesPerRecord);
    }
  }

  // An empty or zero-filled name key in an office with clients: the search by name finds none of
  // them (a key file's header is number text, never zero bytes).
  void checkNameKeyEmptiness(Findings& out) {
    if (!nameKey_.present() || master_.counted == 0) return;
    const std::string clients = num(master_.counted) + " clients";
    if (nameKey_.physical == 0) {
      out.add("qkname.key: empty, but qkclient.dta has " + clients);
      return;
    }
    const Record header = nameKey_.record(1);
    if (std::all_of(header.begin(), header.end(), [](uint8_t b) { return b == 0; })) {
      out.add("qkname.key: zero-filled, but qkclient.dta has " + clients);
    }
  }

  void loadClients(tools::Progress& progress) {
    clients_.assign(master_.counted + 1, Client{});
    master_.scan(1, master_.counted, progress, [&](uint64_t r, Record rec) {
      const records::ClientRecordView v(rec);
      Client& c = clients_[r];
      c.number = v.clientNumber();
      c.searchName = v.searchName();
      c.next[0] = linkAt(rec, records::kClientNextByNumberOffset);
      c.prev[0] = linkAt(rec, records::kClientPrevByNumberOffset);
      c.next[1] = linkAt(rec, records::kClientNextByNameOffset);
      c.prev[1] = linkAt(rec, records::kClientPrevByNameOffset);
      c.first[0] = linkAt(rec, records::kClientFirstFeeOffset);
      c.last[0] = linkAt(rec, records::kClientLastFeeOffset);
      c.first[1] = linkAt(rec, records::kClientFirstCostOffset);
      c.last[1] = linkAt(rec, records::kClientLastCostOffset);
      c.count[0] = v.feeCount();
      c.count[1] = v.costCount();
      c.firstLedger = linkAt(rec, records::kClientFirstLedgerOffset);
      c.lastLedger = linkAt(rec, records::kClientLastLedgerOffset);
      c.side = {c.number, linkAt(rec, records::kClientFirstReceiptAllocOffset),
                linkAt(rec, records::kClientLastReceiptAllocOffset),
                linkAt(rec, records::kClientFirstBillToOffset)};
      c.rawNumber = rawNumber(rec, records::kClientNumberOffset);
    });
  }

  // The table is still empty if loading stopped before it was sized; the test then gives 0 instead
  // of wrapping around.
  uint64_t clientCount() const { return clients_.empty() ? 0 : clients_.size() - 1; }

  // A key entry's record number must name a client record; reports and returns false if not.
  bool entryRecordValid(Findings& out, uint64_t record, const auto& where) {
    // where is called only on a failure, so no text is built for sound entries.
    if (record >= 1 && record <= clientCount()) return true;
    out.add(where() + " points to record " + num(record) + " outside the " + num(clientCount()) +
            " client records");
    return false;
  }

  // Hands entries 1 .. the counted ones of a key file, in order, to f(i, entry bytes); the count
  // is already cut to the entries the file holds.
  template <class F>
  static void forEachKeyEntry(DataFile& key, tools::Progress& progress, F f) {
    const uint64_t records =
        (key.counted + records::kKeyEntriesPerRecord - 1) / records::kKeyEntriesPerRecord;
    key.scan(2, records + 1, progress, [&](uint64_t r, Record rec) {
      for (size_t slot = 0; slot < records::kKeyEntriesPerRecord; ++slot) {
        const uint64_t i = (r - 2) * records::kKeyEntriesPerRecord + slot + 1;
        if (i > key.counted) return;
        f(i, rec.subspan(slot * records::kKeyEntryWidth, records::kKeyEntryWidth));
      }
    });
  }

  void checkNumberKey(Findings& out, tools::Progress& progress) {
    records::ClientKeyEntry entry, before;
    forEachKeyEntry(key_, progress, [&](uint64_t i, Record bytes) {
      entry.clientNumber = records::getMbfDouble(bytes, records::kKeyEntryKeyOffset);
      entry.recordNumber = records::getLink(bytes, records::kKeyEntryRecordOffset);
      const auto where = [&] {
        return "qkclient.key: entry " + num(i) + " (client " + num(entry.clientNumber) + ")";
      };
      if (i > 1 && !(entry.clientNumber > before.clientNumber)) {
        out.add(where() + " is not above entry " + num(i - 1) + " (client " +
                num(before.clientNumber) + ")");
      }
      if (entryRecordValid(out, entry.recordNumber, where) &&
          clients_[entry.recordNumber].number != entry.clientNumber) {
        out.add(where() + " points to record " + num(entry.recordNumber) + ", which holds client " +
                num(clients_[entry.recordNumber].number));
      }
      before = entry;
    });
  }

  void checkNameKey(Findings& out, tools::Progress& progress) {
    records::NameKeyEntry entry, before;
    const Client* beforeClient = nullptr;  // the client of the entry before, when it names one
    forEachKeyEntry(nameKey_, progress, [&](uint64_t i, Record bytes) {
      entry.searchName =
          records::getText(bytes, records::kKeyEntryKeyOffset, records::kKeyEntryKeyWidth);
      entry.recordNumber = records::getLink(bytes, records::kKeyEntryRecordOffset);
      const auto where = [&] {
        return "qkname.key: entry " + num(i) + " (\"" + entry.searchName + "\")";
      };
      if (i > 1 && entry.searchName < before.searchName) {
        out.add(where() + " is below entry " + num(i - 1) + " (\"" + before.searchName + "\")");
      }
      const Client* client = entryRecordValid(out, entry.recordNumber, where)
                                 ? &clients_[entry.recordNumber]
                                 : nullptr;
      if (client != nullptr && client->searchName != entry.searchName) {
        out.add(where() + " points to record " + num(entry.recordNumber) +
                ", whose search name is \"" + client->searchName + "\"");
      }
      // Equal search names stand in ascending client number.
      if (client != nullptr && beforeClient != nullptr && entry.searchName == before.searchName &&
          !(client->number > beforeClient->number)) {
        out.add(where() + " (client " + num(client->number) + ") is not above entry " + num(i - 1) +
                " (client " + num(beforeClient->number) + ") of the same search name");
      }
      before = entry;
      beforeClient = client;
    });
  }

  // Order 0 is by number, order 1 by name and then by number. Equal keys are not in order: AB with
  // number 5 may stand before AB with number 7, but not before another AB with number 5.
  static bool inOrder(int order, const Client& a, const Client& b) {
    if (order == 0) return b.number > a.number;
    return b.searchName > a.searchName || (b.searchName == a.searchName && b.number > a.number);
  }

  std::string clientWhere(uint64_t r, std::string_view chain) const {
    return "qkclient.dta: record " + num(r) + " (client " + num(clients_[r].number) +
           "): " + std::string(chain) + ": ";
  }

  // Every link of the chain against its partner, then one walk from the only first client.
  void checkClientChain(Findings& out, int order) {
    const std::string_view chain = order == 0 ? "number chain" : "name chain";
    const uint64_t n = clientCount();
    uint64_t heads = 0, head = 0;
    for (uint64_t r = 1; r <= n; ++r) {
      const Client& c = clients_[r];
      const auto where = [&] { return clientWhere(r, chain); };
      // The range is tested before the link is used as an index. A link of 0 ends the chain and
      // has no partner to compare.
      if (c.next[order] > n) {
        out.add(where() + "next link " + num(c.next[order]) + " outside the " + num(n) +
                " records");
      } else if (c.next[order] != 0) {
        const Client& d = clients_[c.next[order]];
        // Tests the link from the side of r. The previous link of r is tested separately below,
        // since a record can name a predecessor whose own next link leads elsewhere.
        if (d.prev[order] != r) {
          out.add(where() + "next record " + num(c.next[order]) + " links back to " +
                  num(d.prev[order]));
        }
        if (!inOrder(order, c, d)) {
          out.add(where() + "next record " + num(c.next[order]) + " (client " + num(d.number) +
                  ") is out of order");
        }
      }
      if (c.prev[order] > n) {
        out.add(where() + "previous link " + num(c.prev[order]) + " outside the " + num(n) +
                " records");
      } else if (c.prev[order] != 0 && clients_[c.prev[order]].next[order] != r) {
        out.add(where() + "previous record " + num(c.prev[order]) + " links on to " +
                num(clients_[c.prev[order]].next[order]));
      }
      // Counts the clients without a predecessor and keeps the first one met. A chain closed into
      // a ring has none, so head stays 0 and no walk starts.
      if (c.prev[order] == 0) {
        ++heads;
        if (head == 0) head = r;
      }
    }
    // An empty client file has no first client and is in order.
    if (n > 0 && heads != 1) {
      out.add("qkclient.dta: " + std::string(chain) + ": " + num(heads) +
              " clients have no previous client");
    }
    if (head != 0) walkClientChain(out, order, head, chain);
  }

  // Finds what the link tests can't show. If record 1 leads to 2 while 3 and 4 link only to each
  // other, every link has its partner and there is one head, yet the walk reaches 2 of 4 clients.
  void walkClientChain(Findings& out, int order, uint64_t head, std::string_view chain) {
    const uint64_t n = clientCount();
    std::vector<bool> seen(n + 1, false);
    uint64_t reached = 0;
    // A link beyond the last record just ends the walk; checkClientChain has already reported it.
    for (uint64_t r = head; r != 0 && r <= n; r = clients_[r].next[order]) {
      if (seen[r]) {
        out.add("qkclient.dta: " + std::string(chain) + ": loops back to record " + num(r));
        // Leaves without the reached count, since the loop already explains why clients are
        // missing from it.
        return;
      }
      seen[r] = true;
      ++reached;
    }
    if (reached != n) {
      out.add("qkclient.dta: " + std::string(chain) + ": reaches " + num(reached) + " of " +
              num(n) + " clients from record " + num(head));
    }
  }

  // Reads the transaction file of a kind on two threads, every other block each: the kernel's
  // copies of the blocks and the first writes to the arrays (where the kernel clears their
  // pages) take about as long as the work on the records.
  void loadTransactions(Findings& out, int kind, tools::Progress& progress) {
    out.guarded(tx_[kind].name, [&] {
      transactions_[kind].resize(tx_[kind].counted + 1);
      firstDescs_[kind].resize(tx_[kind].counted + 1);
      std::vector<uint64_t> faultyInOddBlocks;
      tools::Progress quiet(nullptr, false);
      auto odd = std::async(std::launch::async,
                            [&] { scanTransactions(kind, quiet, 1, faultyInOddBlocks); });
      std::vector<uint64_t> faultyInEvenBlocks;
      scanTransactions(kind, progress, 0, faultyInEvenBlocks);
      odd.get();
      std::merge(faultyInEvenBlocks.begin(), faultyInEvenBlocks.end(), faultyInOddBlocks.begin(),
                 faultyInOddBlocks.end(), std::back_inserter(faulty_[kind]));
    });
  }

  // The entries of the records of the transaction file of a kind in every other block, from
  // block part on; the records with field faults go to faulty.
  void scanTransactions(int kind, tools::Progress& progress, uint64_t part,
                        std::vector<uint64_t>& faulty) {
    const TransactionShape& s = kShapes[kind];
    tx_[kind].scan(
        1, tx_[kind].counted, progress,
        [&](uint64_t r, Record rec) {
          TransactionEntry& e = transactions_[kind][r];
          e.clientNumber = rawNumber(rec, s.clientNumber);
          e.next = compactLinkAt(rec, s.nextTrans);
          e.clientRecNo = compactShortLinkAt(rec, s.clientRecNo);
          firstDescs_[kind][r] = compactLinkAt(rec, s.firstDesc);
          if (hasFaults(*kRecordShapes[kind], rec)) faulty.push_back(r);
        },
        part, 2);
  }

  // The description lines of the transactions of a kind; a failure to read them is one of their
  // transaction file's findings, as the lines are read for it.
  void loadDescriptions(Findings& out, int kind, tools::Progress& progress) {
    out.guarded(tx_[kind].name, [&] { loadLines(desc_[kind], 1, lines_[kind], progress); });
  }

  // The next links of the line records of file, which start at record first.
  void loadLines(DataFile& file, uint64_t first, BigArray<LineEntry>& lines,
                 tools::Progress& progress) {
    lines.resize(file.counted + first);
    file.scan(first, file.counted + first - 1, progress, [&](uint64_t r, Record rec) {
      lines[r].next = compactLinkAt(
          rec, &file == &allocs_ ? records::kNextPaymentAllocOffset : records::kNextDescOffset);
    });
  }

  // The chains of a kind; linesSound() answers descriptionsSound(kind), which may be walking
  // meanwhile.
  template <class LinesSound>
  void checkTransactions(Findings& out, int kind, LinesSound linesSound) {
    out.guarded(std::string(kShapes[kind].label) + " chains", [&] {
      // The lines' answer is always taken, so that their walk has ended when this part has.
      const bool chainsSound = transactionChainsSound(kind);
      if (linesSound() && chainsSound) return;
      std::vector<uint32_t> owners(transactions_[kind].size(), 0);
      std::vector<uint32_t> lineOwners(lines_[kind].size(), 0);
      for (uint64_t r = 1; r <= clientCount(); ++r) {
        checkClientTransactions(out, kind, r, owners, lineOwners);
      }
    });
  }

  // True when no chain of the kind has a finding.
  bool transactionChainsSound(int kind) {
    const TransactionShape& s = kShapes[kind];
    const Chain<TransactionEntry> chain{tx_[kind], transactions_[kind], 1, s.nextTrans, "", ""};
    MetRecords met(transactions_[kind].size());
    return allChainsSound(
        chain, met, clientCount(), [&](uint64_t r) { return clients_[r].first[kind]; },
        [&](uint64_t r, uint64_t, const TransactionEntry& e, uint64_t) {
          return e.clientRecNo == r && e.clientNumber == clients_[r].rawNumber;
        },
        [&](uint64_t r, uint64_t last, uint64_t length) {
          const Client& c = clients_[r];
          return last == c.last[kind] && static_cast<double>(length) == c.count[kind];
        });
  }

  // True when the description chain of no transaction of the kind has a finding. Every
  // transaction's lines are walked, not only those of the transactions on a client's chain, so
  // that the walk needs no client; a transaction on no chain (a damaged office) that shares
  // lines with another only sends the check to the walk that words the findings.
  bool descriptionsSound(int kind) {
    MetRecords met(lines_[kind].size());
    return allLineChainsSound(lineChain(kind), met, transactions_[kind].size() - 1,
                              [&](uint64_t t) { return firstDescs_[kind][t]; });
  }

  void checkClientTransactions(Findings& out, int kind, uint64_t r, std::vector<uint32_t>& owners,
                               std::vector<uint32_t>& lineOwners) {
    const TransactionShape& s = kShapes[kind];
    const Client& c = clients_[r];
    const auto where = [&] { return clientWhere(r, std::string(s.label) + " chain"); };
    if ((c.first[kind] == 0) != (c.last[kind] == 0)) {
      out.add(where() + "first link " + num(c.first[kind]) + " but last link " + num(c.last[kind]));
    }
    const Chain<TransactionEntry> chain{
        tx_[kind], transactions_[kind], 1, s.nextTrans, "record", "in the chain of client record"};
    const auto end = walkChain(
        chain, owners, out, c.first[kind], r, where, [&](uint64_t link, const TransactionEntry& e) {
          if (e.clientRecNo != r || e.clientNumber != c.rawNumber) {
            checkOwner(out, kind, link, r, where);
          }
          uint64_t firstLine = firstDescs_[kind][link];
          if (firstLine == kHugeLink) {
            firstLine = records::getLink(tx_[kind].record(link), s.firstDesc);
          }
          checkLines(out, kind, link, firstLine, lineOwners);
        });
    if (!end) return;
    if (end->last != c.last[kind]) {
      out.add(where() + "ends at record " + num(end->last) + " but the last link is " +
              num(c.last[kind]));
    }
    if (static_cast<double>(end->length) != c.count[kind]) {
      out.add(where() + "holds " + num(end->length) + " transactions but the count is " +
              num(c.count[kind]));
    }
  }

  // The client number and client record of transaction link, read again for the findings.
  void checkOwner(Findings& out, int kind, uint64_t link, uint64_t r, const auto& where) {
    const TransactionShape& s = kShapes[kind];
    const Record rec = tx_[kind].record(link);
    // Compares with client r itself, since numberMatches may be false only because the record
    // names another client. A record holding the right number but the wrong client record gets
    // just the second finding.
    if (records::getMbfDouble(rec, s.clientNumber) != clients_[r].number) {
      out.add(where() + "record " + num(link) + " holds client " +
              num(records::getMbfDouble(rec, s.clientNumber)));
    }
    if (records::getShortLink(rec, s.clientRecNo) != r) {
      out.add(where() + "record " + num(link) + " names client record " +
              num(records::getShortLink(rec, s.clientRecNo)));
    }
  }

  // The description chains of the transactions of a kind.
  Chain<LineEntry> lineChain(int kind) {
    return {desc_[kind],
            lines_[kind],
            1,
            records::kNextDescOffset,
            "line record",
            "a line of record",
            records::kMaxDescriptionLines};
  }

  void checkLines(Findings& out, int kind, uint64_t txRecord, uint64_t first,
                  std::vector<uint32_t>& owners) {
    const auto where = [&] {
      return tx_[kind].name + ": record " + num(txRecord) + ": description: ";
    };
    walkChain(lineChain(kind), owners, out, first, txRecord, where,
              [](uint64_t, const LineEntry&) {});
  }

  void loadLedgers(Findings& out, tools::Progress& progress) {
    out.guarded("qkledger.dta", [&] { loadLedgerRecords(out, progress); });
  }

  void loadLedgerRecords(Findings& out, tools::Progress& progress) {
    if (ledger_.physical > 0) {
      ledger_.counted =
          out.covered("qkledger.dta: count", ledger_.headerCount(), ledger_.physical - 1);
    }
    if (allocs_.physical > 0) {
      allocs_.counted =
          out.covered("qkpymalc.dta: count", allocs_.headerCount(), allocs_.physical - 1);
    }
    ledgers_.resize(ledger_.counted + 2);
    ledger_.scan(2, ledger_.counted + 1, progress, [&](uint64_t r, Record rec) {
      LedgerEntry& e = ledgers_[r];
      e.clientNumber = records::getMbfDouble(rec, records::kLedgerClientNumberOffset);
      e.next = compactLinkAt(rec, records::kNextLedgerOffset);
      e.prev = compactLinkAt(rec, records::kPrevLedgerOffset);
      e.firstAlloc = compactLinkAt(rec, records::kFirstPaymentAllocOffset);
      if (hasFaults(kLedgerShape, rec)) faulty_[2].push_back(r);
    });
    loadLines(allocs_, 2, lines_[2], progress);
  }

  void checkLedgers(Findings& out) {
    out.guarded("ledger chains", [&] {
      if (ledgersSound()) return;
      std::vector<uint32_t> owners(ledgers_.size(), 0);
      std::vector<uint32_t> lineOwners(lines_[2].size(), 0);
      for (uint64_t r = 1; r <= clientCount(); ++r) checkClientLedger(out, r, owners, lineOwners);
    });
  }

  // True when no ledger chain, and no allocation chain of theirs, has a finding.
  bool ledgersSound() {
    const Chain<LedgerEntry> chain{ledger_, ledgers_, 2, records::kNextLedgerOffset, "", ""};
    MetRecords met(ledgers_.size());
    const bool sound = allChainsSound(
        chain, met, clientCount(), [&](uint64_t r) { return clients_[r].firstLedger; },
        [&](uint64_t r, uint64_t, const LedgerEntry& e, uint64_t previous) {
          return e.clientNumber == clients_[r].number && e.prev == previous;
        },
        [&](uint64_t r, uint64_t last, uint64_t) { return last == clients_[r].lastLedger; });
    if (!sound) return false;
    const Chain<LineEntry> lines{allocs_, lines_[2], 2, records::kNextPaymentAllocOffset, "", ""};
    MetRecords linesMet(lines_[2].size());
    return allLineChainsSound(lines, linesMet, ledgers_.size() - 1,
                              [&](uint64_t l) { return met.met(l) ? ledgers_[l].firstAlloc : 0u; });
  }

  void checkClientLedger(Findings& out, uint64_t r, std::vector<uint32_t>& owners,
                         std::vector<uint32_t>& lineOwners) {
    const Client& c = clients_[r];
    const auto where = [&] { return clientWhere(r, "ledger chain"); };
    if ((c.firstLedger == 0) != (c.lastLedger == 0)) {
      out.add(where() + "first link " + num(c.firstLedger) + " but last link " + num(c.lastLedger));
    }
    const Chain<LedgerEntry> chain{ledger_,  ledgers_,
                                   2,        records::kNextLedgerOffset,
                                   "record", "in the chain of client record"};
    uint64_t previous = 0;
    const auto end = walkChain(
        chain, owners, out, c.firstLedger, r, where, [&](uint64_t link, const LedgerEntry& e) {
          if (e.clientNumber != c.number) {
            out.add(where() + "record " + num(link) + " holds client " + num(e.clientNumber));
          }
          if (e.prev != previous) {
            const uint64_t prev = e.prev == kHugeLink ? records::getLink(ledger_.record(link),
                                                                         records::kPrevLedgerOffset)
                                                      : e.prev;
            out.add(where() + "record " + num(link) + " links back to " + num(prev) + ", not " +
                    num(previous));
          }
          uint64_t firstLine = e.firstAlloc;
          if (firstLine == kHugeLink) {
            firstLine = records::getLink(ledger_.record(link), records::kFirstPaymentAllocOffset);
          }
          checkAllocs(out, link, firstLine, lineOwners);
          previous = link;
        });
    if (end && end->last != c.lastLedger) {
      out.add(where() + "ends at record " + num(end->last) + " but the last link is " +
              num(c.lastLedger));
    }
  }

  // The field faults the scans met, worded from their records read again.
  void wordRecordFaults(Findings& out) {
    // Both arrays follow the index order of faulty_: fees, costs, ledger.
    DataFile* files[3] = {&tx_[0], &tx_[1], &ledger_};
    const RecordShape* shapes[3] = {kRecordShapes[0], kRecordShapes[1], &kLedgerShape};
    for (int f = 0; f < 3; ++f) {
      out.guarded(files[f]->name, [&] {
        for (uint64_t r : faulty_[f]) {
          wordFaults(*shapes[f], files[f]->name, r, files[f]->record(r), out);
        }
      });
    }
  }

  void checkAllocs(Findings& out, uint64_t ledgerRecord, uint64_t first,
                   std::vector<uint32_t>& owners) {
    const Chain<LineEntry> chain{
        allocs_, lines_[2], 2, records::kNextPaymentAllocOffset, "line record", "a line of record"};
    const auto where = [&] {
      return "qkledger.dta: record " + num(ledgerRecord) + ": allocation lines: ";
    };
    walkChain(chain, owners, out, first, ledgerRecord, where, [](uint64_t, const LineEntry&) {});
  }

  std::string dir_;
  tools::Progress& progress_;
  bool journalBalances_;
  tools::Progress quiet_[4] = {
      {nullptr, false}, {nullptr, false}, {nullptr, false}, {nullptr, false}};
  Findings findings_;
  DataFile key_, nameKey_, master_, ledger_, allocs_;
  DataFile tx_[2], desc_[2];
  std::vector<Client> clients_;
  BigArray<TransactionEntry> transactions_[2];  // fees, costs
  BigArray<uint32_t> firstDescs_[2];            // their first description lines
  BigArray<LineEntry> lines_[3];                // fee and cost descriptions, payment allocations
  BigArray<LedgerEntry> ledgers_;
  std::vector<uint64_t> faulty_[3];  // records with field faults: fees, costs, ledger
};

}  // namespace

CheckResult checkDirectory(const std::string& dir, tools::Progress& progress,
                           bool journalBalances) {
  return Checker(dir, progress, journalBalances).run();
}

// For callers that want only the texts of the findings: it draws no progress and drops the rest of
// the result.
std::vector<std::string> checkDirectory(const std::string& dir) {
  tools::Progress silent = tools::Progress::silent();
  return checkDirectory(dir, silent).findings;
}

}  // namespace qkcheck
