// Data directories for the tests, written byte by byte with the encoders of office_bytes.h at the
// layouts' offsets, never through the record layer, so that a fault shared by the library's
// readers and writers cannot hide. Also a FileIo that counts the reads of each file.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/forwarding_file_io.h"
#include "tests/support/office_bytes.h"

namespace rawfiles {

// An MbfDouble and an MbfSingle of a whole number, as bytes.
inline std::array<uint8_t, 8> mbfDouble(uint64_t v) {
  const std::string b = officebytes::mbf8(static_cast<double>(v));
  std::array<uint8_t, 8> out{};
  std::copy(b.begin(), b.end(), out.begin());
  return out;
}
inline std::array<uint8_t, 4> mbfSingle(uint64_t v) {
  const std::string b = officebytes::mbf4(static_cast<double>(v));
  std::array<uint8_t, 4> out{};
  std::copy(b.begin(), b.end(), out.begin());
  return out;
}

// The number text of a whole number right-justified in width characters; a text longer than the
// width keeps its last width characters.
inline std::string numberText(uint64_t v, size_t width) {
  return officebytes::rightNumber(static_cast<long long>(v), width);
}

// The records of one file, blank-filled as they grow.
class Image {
 public:
  explicit Image(size_t length) : length_(length) {}
  uint8_t* rec(uint64_t n) {
    if (bytes_.size() < n * length_) bytes_.resize(n * length_, ' ');
    return bytes_.data() + (n - 1) * length_;
  }
  template <size_t N>
  void put(uint64_t n, size_t offset, const std::array<uint8_t, N>& b) {
    std::copy(b.begin(), b.end(), rec(n) + offset);
  }
  void text(uint64_t n, size_t offset, size_t width, const std::string& t) {
    std::string v = t.substr(0, width);
    v.resize(width, ' ');
    std::copy(v.begin(), v.end(), rec(n) + offset);
  }
  void link(uint64_t n, size_t offset, uint64_t v) { put(n, offset, mbfDouble(v)); }
  void count(uint64_t n, size_t offset, size_t width, uint64_t v) {
    text(n, offset, width, numberText(v, width));
  }
  uint64_t records() const { return bytes_.size() / length_; }
  void save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes_.data()), std::streamsize(bytes_.size()));
  }

 private:
  size_t length_;
  std::vector<uint8_t> bytes_;
};

struct RawClient {
  uint64_t number;
  std::string searchName;
  bool inKeys = true;  // false: added after the last key rebuild, reachable by the chains only
};

struct RawTransaction {
  size_t client;  // index into the clients
  uint64_t amount;
  std::vector<std::string> lines;
};

// A whole data directory: clients in record order with both chains in order and the keys holding
// the clients marked inKeys; fees and costs chained per client in the order given, each with its
// description lines in records of their own (line 1 first).
struct RawDirectory {
  std::vector<RawClient> clients;
  std::vector<RawTransaction> fees;
  std::vector<RawTransaction> costs;

  void write(const std::string& dir) const {
    Image master(records::kClientRecordLength), key(records::kClientKeyRecordLength),
        names(records::kClientKeyRecordLength), fee(records::kFeeRecordLength),
        feeDesc(records::kFeeDescRecordLength), cost(records::kCostRecordLength),
        costDesc(records::kFeeDescRecordLength);
    for (size_t i = 0; i < clients.size(); ++i) writeClient(master, i);
    chain(master, byNumber(), records::kClientNextByNumberOffset,
          records::kClientPrevByNumberOffset);
    chain(master, byName(), records::kClientNextByNameOffset, records::kClientPrevByNameOffset);
    const uint64_t keyed = writeNumberKey(key);
    writeNameKey(names);
    writeTransactions(master, fees, fee, feeDesc, true);
    writeTransactions(master, costs, cost, costDesc, false);
    key.count(1, records::kKeyEntryCountOffset, records::kKeyCountWidth, keyed);
    key.count(1, records::kKeyMasterCountOffset, records::kKeyCountWidth, clients.size());
    key.count(1, records::kKeyFeeCountOffset, records::kKeyCountWidth, fee.records());
    key.count(1, records::kKeyFeeDescCountOffset, records::kKeyCountWidth, feeDesc.records());
    key.count(1, records::kKeyCostCountOffset, records::kKeyCountWidth, cost.records());
    key.count(1, records::kKeyCostDescCountOffset, records::kKeyCountWidth, costDesc.records());
    master.save(dir + "/qkclient.dta");
    key.save(dir + "/qkclient.key");
    names.save(dir + "/qkname.key");
    fee.save(dir + "/qkfee.dta");
    feeDesc.save(dir + "/qkfdesc1.dta");
    cost.save(dir + "/qkexp.dta");
    costDesc.save(dir + "/qkedesc1.dta");
  }

  std::vector<size_t> byNumber() const {
    std::vector<size_t> order(clients.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return clients[a].number < clients[b].number; });
    return order;
  }

  std::vector<size_t> byName() const {
    std::vector<size_t> order(clients.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return std::pair(padded(clients[a].searchName), clients[a].number) <
             std::pair(padded(clients[b].searchName), clients[b].number);
    });
    return order;
  }

  static std::string padded(std::string s) {
    s.resize(8, ' ');
    return s;
  }

 private:
  void writeClient(Image& m, size_t i) const {
    const RawClient& c = clients[i];
    const std::string rec = officebytes::ClientRecord()
                                .number(static_cast<double>(c.number))
                                .name("CLIENT " + std::to_string(c.number))
                                .search(c.searchName)
                                .primary("001")
                                .allLinks(0)
                                .feeCount("")
                                .costCount("");
    std::copy(rec.begin(), rec.end(), m.rec(i + 1));
  }

  static void chain(Image& m, const std::vector<size_t>& order, size_t next, size_t prev) {
    for (size_t k = 0; k < order.size(); ++k) {
      const uint64_t r = order[k] + 1;
      m.link(r, next, k + 1 < order.size() ? order[k + 1] + 1 : 0);
      m.link(r, prev, k > 0 ? order[k - 1] + 1 : 0);
    }
  }

  // Entry i (from 1) of a key file: its record and offset.
  static std::pair<uint64_t, size_t> entryAt(uint64_t i) {
    return {(i + records::kKeyEntriesPerRecord - 1) / records::kKeyEntriesPerRecord + 1,
            records::kKeyEntryWidth * ((i - 1) % records::kKeyEntriesPerRecord)};
  }

  uint64_t writeNumberKey(Image& key) const {
    uint64_t i = 0;
    for (size_t c : byNumber()) {
      if (!clients[c].inKeys) continue;
      const auto [rec, at] = entryAt(++i);
      key.link(rec, at + records::kKeyEntryKeyOffset, clients[c].number);
      key.link(rec, at + records::kKeyEntryRecordOffset, c + 1);
    }
    return i;
  }

  void writeNameKey(Image& names) const {
    uint64_t i = 0;
    for (size_t c : byName()) {
      if (!clients[c].inKeys) continue;
      const auto [rec, at] = entryAt(++i);
      names.text(rec, at + records::kKeyEntryKeyOffset, records::kKeyEntryKeyWidth,
                 clients[c].searchName);
      names.link(rec, at + records::kKeyEntryRecordOffset, c + 1);
    }
    names.count(1, records::kKeyEntryCountOffset, records::kKeyCountWidth, i);
  }

  // The fields a fee and a cost both have, at their offsets in one layout or the other.
  struct TransactionFields {
    size_t number, date, amount, hold, next, firstDesc, clientRecNo, source;
    size_t firstLink, lastLink, countAt;
  };
  static TransactionFields fieldsOf(bool fee) {
    if (fee) {
      return {records::kFeeClientNumberOffset, records::kFeeTransDateOffset,
              records::kFeeAmountOffset,       records::kFeeHoldStatusOffset,
              records::kFeeNextTransOffset,    records::kFeeFirstDescOffset,
              records::kFeeClientRecNoOffset,  records::kFeeSourceOffset,
              records::kClientFirstFeeOffset,  records::kClientLastFeeOffset,
              records::kClientFeeCountOffset};
    }
    return {records::kCostClientNumberOffset, records::kCostTransDateOffset,
            records::kCostAmountOffset,       records::kCostHoldStatusOffset,
            records::kCostNextTransOffset,    records::kCostFirstDescOffset,
            records::kCostClientRecNoOffset,  records::kCostSourceOffset,
            records::kClientFirstCostOffset,  records::kClientLastCostOffset,
            records::kClientCostCountOffset};
  }

  // A cost also holds its amount as entered.
  void writeTransactions(Image& m, const std::vector<RawTransaction>& list, Image& tx, Image& desc,
                         bool fee) const {
    const TransactionFields f = fieldsOf(fee);
    std::map<size_t, std::vector<uint64_t>> chains;
    for (size_t t = 0; t < list.size(); ++t) {
      const uint64_t r = t + 1;
      const RawTransaction& x = list[t];
      tx.rec(r);
      tx.link(r, f.number, clients[x.client].number);
      tx.text(r, f.date, records::kFeeTransDateWidth, "010226");
      tx.link(r, f.amount, x.amount);
      tx.text(r, f.hold, 1, "P");
      tx.link(r, f.next, 0);
      uint64_t firstLine = 0;
      for (size_t j = 0; j < x.lines.size(); ++j) {
        const uint64_t d = desc.records() + 1;
        desc.text(d, records::kDescTextOffset, records::kDescTextWidth, x.lines[j]);
        desc.link(d, records::kNextDescOffset, 0);
        if (j == 0)
          firstLine = d;
        else
          desc.link(d - 1, records::kNextDescOffset, d);
      }
      tx.link(r, f.firstDesc, firstLine);
      tx.put(r, f.clientRecNo, mbfSingle(x.client + 1));
      tx.text(r, f.source, 1, "B");
      if (!fee) tx.link(r, records::kCostEnteredAmountOffset, x.amount);
      auto& c = chains[x.client];
      if (!c.empty()) tx.link(c.back(), f.next, r);
      c.push_back(r);
    }
    const size_t width = records::kClientFeeCountWidth;
    for (const auto& [client, chained] : chains) {
      m.link(client + 1, f.firstLink, chained.front());
      m.link(client + 1, f.lastLink, chained.back());
      m.text(client + 1, f.countAt, width, numberText(chained.size(), width));
    }
  }
};

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "billtestXXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Reads and writes bytes of a file in place.
inline void patch(const std::string& path, size_t offset, const std::vector<uint8_t>& bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(std::streamoff(offset));
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
template <size_t N>
void patch(const std::string& path, size_t offset, const std::array<uint8_t, N>& b) {
  patch(path, offset, std::vector<uint8_t>(b.begin(), b.end()));
}
inline void patchText(const std::string& path, size_t offset, const std::string& t) {
  patch(path, offset, std::vector<uint8_t>(t.begin(), t.end()));
}
inline std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Passes every call to the real FileIo and counts the reads of each file by record offset.
class CountingFileIo : public records::ForwardingFileIo {
 public:
  int open(const std::string& path) override {
    const int fd = inner().open(path);
    if (fd >= 0) names_[fd] = std::filesystem::path(path).filename().string();
    return fd;
  }
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
    reads_[names_[fd]].push_back(offset);
    return inner().pread(fd, buf, n, offset);
  }
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
    ++writes_[names_[fd]];
    return inner().pwrite(fd, buf, n, offset);
  }

  // Reads of the file at or after byte offset from.
  size_t readsOf(const std::string& name, off_t from = 0) {
    const auto& r = reads_[name];
    return static_cast<size_t>(
        std::count_if(r.begin(), r.end(), [&](off_t o) { return o >= from; }));
  }
  size_t writesOf(const std::string& name) { return writes_[name]; }
  void clear() {
    reads_.clear();
    writes_.clear();
  }

 private:
  std::map<int, std::string> names_;
  std::map<std::string, std::vector<off_t>> reads_;
  std::map<std::string, size_t> writes_;
};

}  // namespace rawfiles
