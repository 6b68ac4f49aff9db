// A small office for the tests of the menu, client maintenance and verification list: a fresh
// data directory with clients written byte by byte from the client layouts (records, chains in
// number and name order, the key files holding the keyed ones, from tests/support), and helpers
// to read them back through the record layer.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/console/handover_values.h"
#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"
#include "tests/support/office_bytes.h"
#include "tests/support/temp_dir.h"
#include "tools/qkcheck/check_directory.h"

namespace menu_test {

struct FixtureClient {
  double number;
  std::string searchName;
  bool keyed = true;  // false: added after the last key rebuild, reachable through the chains
};

class OfficeTest : public testsupport::TempDirTest {
 protected:
  void TearDown() override {
    records::RecordFile::closeAll();
    TempDirTest::TearDown();
  }

  // The standalone values of the directory, with three timekeepers and two categories.
  console::HandoverValues values() const {
    console::HandoverValues v = console::HandoverValues::standaloneDefaults(dir_);
    v.setText(5, "122226");
    v.setText(25, "3");
    v.setText(27, "2");
    return v;
  }

  // Writes the clients as records 1, 2, ... in the order given, each linked into both chains,
  // and the key files holding the keyed ones.
  void writeClients(const std::vector<FixtureClient>& clients) {
    clients_ = clients;
    const std::vector<uint64_t> byNumber = order(true);
    const std::vector<uint64_t> byName = order(false);
    std::string master;
    for (uint64_t r = 1; r <= clients.size(); ++r) {
      officebytes::ClientRecord c;
      c.number(clients[r - 1].number)
          .name(clients[r - 1].searchName + " AND COMPANY")
          .search(clients[r - 1].searchName)
          .primary("001")
          .category("  1")
          .allLinks(0);
      link(c, byNumber, r, true);
      link(c, byName, r, false);
      master += c.bytes();
    }
    createFile("qkclient.dta", master);
    writeKey("qkclient.key", byNumber, true);
    writeKey("qkname.key", byName, false);
  }

  // Client record r as stored.
  std::vector<uint8_t> client(uint64_t r) {
    records::RecordFile master;
    master.open(path("qkclient.dta"), records::kClientRecordLength);
    master.read(r);
    return std::vector<uint8_t>(master.buffer().begin(), master.buffer().end());
  }

  // A field of client record r.
  template <class Get>
  auto clientField(uint64_t r, Get get) {
    std::vector<uint8_t> rec = client(r);
    return get(records::ClientRecordView(rec));
  }

  // Record 1 of the client key.
  std::vector<uint8_t> keyHeader() {
    records::RecordFile key;
    key.open(path("qkclient.key"), records::kClientKeyRecordLength);
    key.read(1);
    return std::vector<uint8_t>(key.buffer().begin(), key.buffer().end());
  }

  // The client numbers along the number chain (or the search names along the name chain) from
  // its head (the client without a previous one) to its end.
  std::vector<std::string> chain(bool numbers) {
    const records::ClientOrder o =
        numbers ? records::ClientOrder::kByNumber : records::ClientOrder::kByName;
    std::vector<uint8_t> header = keyHeader();
    const uint64_t count = records::KeyHeaderView(header).masterCount();
    uint64_t r = 0;
    for (uint64_t i = 1; i <= count && r == 0; ++i) {
      std::vector<uint8_t> rec = client(i);
      if (records::ClientRecordView(rec).previous(o) == 0) r = i;
    }
    std::vector<std::string> walked;
    for (uint64_t steps = 0; r != 0 && steps <= count; ++steps) {
      std::vector<uint8_t> rec = client(r);
      records::ClientRecordView c(rec);
      walked.push_back(numbers ? records::numberText(c.clientNumber()).substr(1) : c.searchName());
      r = c.next(o);
    }
    return walked;
  }

  std::vector<std::string> findings() const { return qkcheck::checkDirectory(dir_); }

 private:
  std::vector<uint64_t> order(bool byNumber) const {
    std::vector<uint64_t> records;
    for (uint64_t r = 1; r <= clients_.size(); ++r) records.push_back(r);
    std::sort(records.begin(), records.end(), [&](uint64_t a, uint64_t b) {
      const FixtureClient& x = clients_[a - 1];
      const FixtureClient& y = clients_[b - 1];
      if (byNumber || x.searchName == y.searchName) return x.number < y.number;
      return x.searchName < y.searchName;
    });
    return records;
  }

  static void link(officebytes::ClientRecord& c, const std::vector<uint64_t>& order, uint64_t r,
                   bool byNumber) {
    const auto at = std::find(order.begin(), order.end(), r) - order.begin();
    const double prev = at > 0 ? static_cast<double>(order[at - 1]) : 0;
    const double next =
        at + 1 < static_cast<long>(order.size()) ? static_cast<double>(order[at + 1]) : 0;
    c.link(byNumber ? records::kClientPrevByNumberOffset : records::kClientPrevByNameOffset, prev);
    c.link(byNumber ? records::kClientNextByNumberOffset : records::kClientNextByNameOffset, next);
  }

  void writeKey(const std::string& name, const std::vector<uint64_t>& order, bool byNumber) {
    std::vector<std::string> entries;
    for (uint64_t r : order) {
      const FixtureClient& c = clients_[r - 1];
      if (!c.keyed) continue;
      entries.push_back(byNumber ? officebytes::numberEntry(c.number, static_cast<double>(r))
                                 : officebytes::nameEntry(c.searchName, static_cast<double>(r)));
    }
    const auto keyed = static_cast<long long>(entries.size());
    const std::string header =
        byNumber ? officebytes::clientKeyHeader(
                       {.entries = keyed, .clients = static_cast<long long>(clients_.size())})
                 : officebytes::nameKeyHeader(keyed);
    createFile(name, officebytes::keyFile(header, entries));
  }

  std::vector<FixtureClient> clients_;
};

}  // namespace menu_test
