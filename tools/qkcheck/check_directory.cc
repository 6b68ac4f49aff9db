#include "tools/qkcheck/check_directory.h"

#include "tools/qkcheck/check_general_ledger.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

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
#include "core/records/record_file.h"

namespace qkcheck {
namespace {

using records::ClientOrder;
using records::RecordFile;

constexpr size_t kReadAhead = 64 * 1024;

// A data file of the directory, opened only when it exists (the check creates no file).
struct DataFile {
  std::string name;
  std::unique_ptr<RecordFile> file;
  uint64_t physical = 0;
  uint64_t counted = 0;  // the records the count covers, cut to the physical ones
};

// What the check needs of one client record.
struct Client {
  double number = 0;
  std::string searchName;
  uint64_t next[2] = {0, 0};  // by number, by name
  uint64_t prev[2] = {0, 0};
  uint64_t first[2] = {0, 0};  // fee, cost
  uint64_t last[2] = {0, 0};
  double count[2] = {0, 0};
  uint64_t firstLedger = 0;
  uint64_t lastLedger = 0;
};

std::string num(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

std::string num(uint64_t v) {
  return std::to_string(v);
}

// Where the fields a transaction chain check reads lie, per kind.
struct TransactionShape {
  const char* label;
  const char* firstName;
  size_t clientNumber;
  size_t nextTrans;
  size_t firstDesc;
  size_t clientRecNo;
};

constexpr TransactionShape kShapes[2] = {
    {"fee", "firstFee", records::fee_layout::kClientNumber, records::fee_layout::kNextTrans,
     records::fee_layout::kFirstDesc, records::fee_layout::kClientRecNo},
    {"cost", "firstCost", records::cost_layout::kClientNumber, records::cost_layout::kNextTrans,
     records::cost_layout::kFirstDesc, records::cost_layout::kClientRecNo},
};

// One chain of records linked record to record, as a walk checks it.
struct Chain {
  DataFile& file;
  uint64_t firstRecord;     // 2 when record 1 holds the count
  std::string where;        // the start of each finding
  std::string_view member;  // what a record of the chain is called: "record", "line record"
  std::string_view sharer;  // what another chain holding it is called
  uint64_t maxLength = 0;   // 0 = no limit
};

// Where a walk that met no fault ended.
struct ChainEnd {
  uint64_t last = 0;  // 0 for an empty chain
  uint64_t length = 0;
};

class Checker {
 public:
  explicit Checker(std::string dir) : dir_(std::move(dir)) {}

  std::vector<std::string> run() {
    open(key_, records::kClientKeyFileName, records::kClientKeyRecordLength);
    open(nameKey_, records::kNameKeyFileName, records::kNameKeyRecordLength);
    open(master_, records::kClientFileName, records::kClientRecordLength);
    open(tx_[0], records::kFeeFileName, records::kFeeRecordLength);
    open(desc_[0], records::kFeeDescFileName, records::kFeeDescRecordLength);
    open(tx_[1], records::kCostFileName, records::kCostRecordLength);
    open(desc_[1], records::kCostDescFileName, records::kCostDescRecordLength);
    open(ledger_, records::kLedgerFileName, records::kLedgerRecordLength);
    open(allocs_, records::kPaymentAllocFileName, records::kPaymentAllocRecordLength);
    guarded("counts", [&] { checkCounts(); });
    guarded("client records", [&] { loadClients(); });
    guarded("client key", [&] { checkNumberKey(); });
    guarded("name key", [&] { checkNameKey(); });
    checkClientChain(0);
    checkClientChain(1);
    checkTransactions(0);
    checkTransactions(1);
    checkLedgers();
    return std::move(findings_);
  }

 private:
  void finding(std::string text) { findings_.push_back(std::move(text)); }

  template <class F>
  void guarded(const std::string& step, F f) {
    try {
      f();
    } catch (const records::IoError& e) {
      finding(step + ": error " + num(static_cast<uint64_t>(e.errorNumber())) + ": " + e.what());
    }
  }

  void open(DataFile& f, std::string_view name, size_t length) {
    f.name = std::string(name);
    const std::string full = records::dataFileName(dir_, name);
    if (!records::fileExists(full)) return;
    guarded(f.name, [&] {
      f.file = std::make_unique<RecordFile>();
      f.file->open(full, length);
      f.file->setReadAhead(kReadAhead);
      f.physical = f.file->physicalCount();
    });
  }

  // Checks a count against the records it can cover and returns it cut to them.
  uint64_t covered(const std::string& what, uint64_t count, uint64_t capacity) {
    if (count <= capacity) return count;
    finding(what + " " + num(count) + " is above the " + num(capacity) + " the file holds");
    return capacity;
  }

  void checkCounts() {
    if (key_.physical == 0) {
      if (master_.physical > 0)
        finding("qkclient.key: no count header, but qkclient.dta has records");
      return;
    }
    key_.file->read(1);
    const records::KeyHeaderView h(key_.file->buffer());
    const uint64_t keyCapacity = (key_.physical - 1) * records::key_layout::kEntriesPerRecord;
    key_.counted = covered("qkclient.key: entry count", h.entryCount(), keyCapacity);
    master_.counted =
        covered("qkclient.key: client record count", h.masterCount(), master_.physical);
    tx_[0].counted = covered("qkclient.key: qkfee.dta count", h.feeCount(), tx_[0].physical);
    desc_[0].counted =
        covered("qkclient.key: qkfdesc1.dta count", h.feeDescCount(), desc_[0].physical);
    tx_[1].counted = covered("qkclient.key: qkexp.dta count", h.costCount(), tx_[1].physical);
    desc_[1].counted =
        covered("qkclient.key: qkedesc1.dta count", h.costDescCount(), desc_[1].physical);
    if (nameKey_.physical > 0) {
      const uint64_t names = records::nameCount(*nameKey_.file);
      nameKey_.counted = covered("qkname.key: entry count", names,
                                 (nameKey_.physical - 1) * records::key_layout::kEntriesPerRecord);
    }
  }

  void loadClients() {
    clients_.assign(master_.counted + 1, Client{});
    for (uint64_t r = 1; r <= master_.counted; ++r) {
      master_.file->read(r);
      const records::ClientRecordView v(master_.file->buffer());
      Client& c = clients_[r];
      c.number = v.clientNumber();
      c.searchName = v.searchName();
      c.next[0] = v.nextByNumber();
      c.prev[0] = v.prevByNumber();
      c.next[1] = v.nextByName();
      c.prev[1] = v.prevByName();
      c.first[0] = v.firstFee();
      c.last[0] = v.lastFee();
      c.first[1] = v.firstCost();
      c.last[1] = v.lastCost();
      c.count[0] = v.feeCount();
      c.count[1] = v.costCount();
      c.firstLedger = v.firstLedger();
      c.lastLedger = v.lastLedger();
    }
  }

  uint64_t clientCount() const { return clients_.empty() ? 0 : clients_.size() - 1; }

  // A key entry's record number must name a client record; reports and returns false if not.
  bool entryRecordValid(const std::string& where, uint64_t record) {
    if (record >= 1 && record <= clientCount()) return true;
    finding(where + " points to record " + num(record) + " outside the " + num(clientCount()) +
            " client records");
    return false;
  }

  void checkNumberKey() {
    if (key_.counted == 0) return;
    records::KeyCursor cursor(*key_.file);
    records::ClientKeyEntry entry, before;
    for (uint64_t i = 1; i <= key_.counted; ++i) {
      records::entryByNumberIndex(cursor, i, entry);
      const std::string where =
          "qkclient.key: entry " + num(i) + " (client " + num(entry.clientNumber) + ")";
      if (i > 1 && !(entry.clientNumber > before.clientNumber)) {
        finding(where + " is not above entry " + num(i - 1) + " (client " +
                num(before.clientNumber) + ")");
      }
      if (entryRecordValid(where, entry.recordNumber) &&
          clients_[entry.recordNumber].number != entry.clientNumber) {
        finding(where + " points to record " + num(entry.recordNumber) + ", which holds client " +
                num(clients_[entry.recordNumber].number));
      }
      before = entry;
    }
  }

  void checkNameKey() {
    if (nameKey_.counted == 0) return;
    records::KeyCursor cursor(*nameKey_.file);
    records::NameKeyEntry entry, before;
    const Client* beforeClient = nullptr;  // the client of the entry before, when it names one
    for (uint64_t i = 1; i <= nameKey_.counted; ++i) {
      records::entryByNameIndex(cursor, i, entry);
      const std::string where = "qkname.key: entry " + num(i) + " (\"" + entry.searchName + "\")";
      if (i > 1 && entry.searchName < before.searchName) {
        finding(where + " is below entry " + num(i - 1) + " (\"" + before.searchName + "\")");
      }
      const Client* client =
          entryRecordValid(where, entry.recordNumber) ? &clients_[entry.recordNumber] : nullptr;
      if (client != nullptr && client->searchName != entry.searchName) {
        finding(where + " points to record " + num(entry.recordNumber) +
                ", whose search name is \"" + client->searchName + "\"");
      }
      // Equal search names stand in ascending client number.
      if (client != nullptr && beforeClient != nullptr && entry.searchName == before.searchName &&
          !(client->number > beforeClient->number)) {
        finding(where + " (client " + num(client->number) + ") is not above entry " + num(i - 1) +
                " (client " + num(beforeClient->number) + ") of the same search name");
      }
      before = entry;
      beforeClient = client;
    }
  }

  static bool inOrder(int order, const Client& a, const Client& b) {
    if (order == 0) return b.number > a.number;
    return b.searchName > a.searchName || (b.searchName == a.searchName && b.number > a.number);
  }

  // Every link of the chain against its partner, then one walk from the only first client.
  void checkClientChain(int order) {
    const std::string chain = order == 0 ? "number chain" : "name chain";
    const uint64_t n = clientCount();
    uint64_t heads = 0, head = 0;
    for (uint64_t r = 1; r <= n; ++r) {
      const Client& c = clients_[r];
      const std::string where =
          "qkclient.dta: record " + num(r) + " (client " + num(c.number) + "): " + chain + ": ";
      if (c.next[order] > n) {
        finding(where + "next link " + num(c.next[order]) + " outside the " + num(n) + " records");
      } else if (c.next[order] != 0) {
        const Client& d = clients_[c.next[order]];
        if (d.prev[order] != r) {
          finding(where + "next record " + num(c.next[order]) + " links back to " +
                  num(d.prev[order]));
        }
        if (!inOrder(order, c, d)) {
          finding(where + "next record " + num(c.next[order]) + " (client " + num(d.number) +
                  ") is out of order");
        }
      }
      if (c.prev[order] > n) {
        finding(where + "previous link " + num(c.prev[order]) + " outside the " + num(n) +
                " records");
      } else if (c.prev[order] != 0 && clients_[c.prev[order]].next[order] != r) {
        finding(where + "previous record " + num(c.prev[order]) + " links on to " +
                num(clients_[c.prev[order]].next[order]));
      }
      if (c.prev[order] == 0) {
        ++heads;
        if (head == 0) head = r;
      }
    }
    if (n > 0 && heads != 1) {
      finding("qkclient.dta: " + chain + ": " + num(heads) + " clients have no previous client");
    }
    if (head != 0) walkClientChain(order, head, chain);
  }

  void walkClientChain(int order, uint64_t head, const std::string& chain) {
    const uint64_t n = clientCount();
    std::vector<bool> seen(n + 1, false);
    uint64_t reached = 0;
    for (uint64_t r = head; r != 0 && r <= n; r = clients_[r].next[order]) {
      if (seen[r]) {
        finding("qkclient.dta: " + chain + ": loops back to record " + num(r));
        return;
      }
      seen[r] = true;
      ++reached;
    }
    if (reached != n) {
      finding("qkclient.dta: " + chain + ": reaches " + num(reached) + " of " + num(n) +
              " clients from record " + num(head));
    }
  }

  void checkTransactions(int kind) {
    std::vector<uint64_t> owner(tx_[kind].counted + 1, 0);
    std::vector<uint64_t> lineOwner(desc_[kind].counted + 1, 0);
    for (uint64_t r = 1; r <= clientCount(); ++r) {
      guarded(std::string(kShapes[kind].label) + " chain of client record " + num(r),
              [&] { checkClientTransactions(kind, r, owner, lineOwner); });
    }
  }

  void checkClientTransactions(int kind, uint64_t r, std::vector<uint64_t>& owner,
                               std::vector<uint64_t>& lineOwner) {
    const TransactionShape& s = kShapes[kind];
    const Client& c = clients_[r];
    const std::string where = "qkclient.dta: record " + num(r) + " (client " + num(c.number) +
                              "): " + s.label + " chain: ";
    if ((c.first[kind] == 0) != (c.last[kind] == 0)) {
      finding(where + "first link " + num(c.first[kind]) + " but last link " + num(c.last[kind]));
    }
    const Chain chain{tx_[kind], 1, where, "record", "in the chain of client record"};
    const auto end = walk(chain, c.first[kind], r, owner, [&](uint64_t link, auto rec) {
      if (records::getMbfDouble(rec, s.clientNumber) != c.number) {
        finding(where + "record " + num(link) + " holds client " +
                num(records::getMbfDouble(rec, s.clientNumber)));
      }
      if (records::getShortLink(rec, s.clientRecNo) != r) {
        finding(where + "record " + num(link) + " names client record " +
                num(records::getShortLink(rec, s.clientRecNo)));
      }
      const uint64_t next = records::getLink(rec, s.nextTrans);
      checkLines(kind, link, records::getLink(rec, s.firstDesc), lineOwner);
      return next;
    });
    if (!end) return;
    if (end->last != c.last[kind]) {
      finding(where + "ends at record " + num(end->last) + " but the last link is " +
              num(c.last[kind]));
    }
    if (static_cast<double>(end->length) != c.count[kind]) {
      finding(where + "holds " + num(end->length) + " transactions but the count is " +
              num(c.count[kind]));
    }
  }

  void checkLines(int kind, uint64_t txRecord, uint64_t first, std::vector<uint64_t>& owner) {
    const Chain chain{desc_[kind],
                      1,
                      tx_[kind].name + ": record " + num(txRecord) + ": description: ",
                      "line record",
                      "a line of record",
                      records::kMaxDescriptionLines};
    walk(chain, first, txRecord, owner,
         [](uint64_t, auto rec) { return records::DescriptionLineView(rec).nextDesc(); });
  }

  void checkLedgers() {
    guarded("qkledger.dta", [&] {
      if (ledger_.physical > 0) {
        ledger_.counted = covered("qkledger.dta: count", records::readHeaderCount(*ledger_.file),
                                  ledger_.physical - 1);
      }
      if (allocs_.physical > 0) {
        allocs_.counted = covered("qkpymalc.dta: count", records::readHeaderCount(*allocs_.file),
                                  allocs_.physical - 1);
      }
    });
    std::vector<uint64_t> owner(ledger_.counted + 2, 0);
    std::vector<uint64_t> allocOwner(allocs_.counted + 2, 0);
    for (uint64_t r = 1; r <= clientCount(); ++r) {
      guarded("ledger chain of client record " + num(r),
              [&] { checkClientLedger(r, owner, allocOwner); });
    }
  }

  void checkClientLedger(uint64_t r, std::vector<uint64_t>& owner,
                         std::vector<uint64_t>& allocOwner) {
    const Client& c = clients_[r];
    const std::string where =
        "qkclient.dta: record " + num(r) + " (client " + num(c.number) + "): ledger chain: ";
    if ((c.firstLedger == 0) != (c.lastLedger == 0)) {
      finding(where + "first link " + num(c.firstLedger) + " but last link " + num(c.lastLedger));
    }
    const Chain chain{ledger_, 2, where, "record", "in the chain of client record"};
    uint64_t previous = 0;
    const auto end = walk(chain, c.firstLedger, r, owner, [&](uint64_t link, auto rec) {
      if (records::getMbfDouble(rec, records::kLedgerClientNumberOffset) != c.number) {
        finding(where + "record " + num(link) + " holds client " +
                num(records::getMbfDouble(rec, records::kLedgerClientNumberOffset)));
      }
      if (records::getLink(rec, records::kPrevLedgerOffset) != previous) {
        finding(where + "record " + num(link) + " links back to " +
                num(records::getLink(rec, records::kPrevLedgerOffset)) + ", not " + num(previous));
      }
      const uint64_t next = records::getLink(rec, records::kNextLedgerOffset);
      checkAllocs(link, records::getLink(rec, records::kFirstPaymentAllocOffset), allocOwner);
      previous = link;
      return next;
    });
    if (end && end->last != c.lastLedger) {
      finding(where + "ends at record " + num(end->last) + " but the last link is " +
              num(c.lastLedger));
    }
  }

  void checkAllocs(uint64_t ledgerRecord, uint64_t first, std::vector<uint64_t>& owner) {
    const Chain chain{allocs_, 2,
                      "qkledger.dta: record " + num(ledgerRecord) + ": allocation lines: ",
                      "line record", "a line of record"};
    walk(chain, first, ledgerRecord, owner, [](uint64_t, auto rec) {
      return records::getLink(rec, records::kNextPaymentAllocOffset);
    });
  }

  // Walks chain from first, marking each record with owner in owners, reading it and handing
  // it to next, which returns the following link. A link outside the counted records, a record
  // met again (in this chain or another) or more than maxLength records ends the walk with a
  // finding and no end.
  template <class Next>
  std::optional<ChainEnd> walk(const Chain& chain, uint64_t first, uint64_t owner,
                               std::vector<uint64_t>& owners, Next next) {
    const uint64_t counted = chain.file.counted;
    // With no count record before them, a bad link can only lie past the counted records.
    const char* bound = chain.firstRecord == 1 ? " past the " : " outside the ";
    ChainEnd end;
    for (uint64_t link = first; link != 0;) {
      if (link < chain.firstRecord || link > counted + chain.firstRecord - 1) {
        finding(chain.where + "links to record " + num(link) + bound + num(counted) +
                " counted records of " + chain.file.name);
        return std::nullopt;
      }
      if (owners[link] != 0) {
        finding(chain.where + std::string(chain.member) + " " + num(link) +
                (owners[link] == owner
                     ? " comes again: the chain loops"
                     : " is also " + std::string(chain.sharer) + " " + num(owners[link])));
        return std::nullopt;
      }
      if (chain.maxLength != 0 && end.length == chain.maxLength) {
        finding(chain.where + "more than " + num(chain.maxLength) + " lines");
        return std::nullopt;
      }
      owners[link] = owner;
      ++end.length;
      chain.file.file->read(link);
      end.last = link;
      link = next(link, chain.file.file->buffer());
    }
    return end;
  }

  std::string dir_;
  std::vector<std::string> findings_;
  DataFile key_, nameKey_, master_, ledger_, allocs_;
  DataFile tx_[2], desc_[2];
  std::vector<Client> clients_;
};

}  // namespace

std::vector<std::string> checkDirectory(const std::string& dir, bool journalBalances) {
  std::vector<std::string> findings = Checker(dir).run();
  try {
    checkGeneralLedger(dir, journalBalances, findings);
  } catch (const records::IoError& e) {
    findings.push_back(std::string("general ledger: ") + e.what());
  }
  return findings;
}

}  // namespace qkcheck
