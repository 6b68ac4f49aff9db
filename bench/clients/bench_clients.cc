// bench_clients: client look-ups by number over 100 000 clients and transaction appends with two
// description lines each, each timed against the same reads and writes made directly with
// pread and pwrite (recorded from a first pass), in the same run. Prints the ratios.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"
#include "bench/support/recording_file_io.h"
#include "core/records/client_files.h"
#include "core/records/client_key.h"
#include "core/records/client_lookup.h"
#include "core/records/client_record.h"
#include "core/records/fee_transaction.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"
#include "core/records/transaction_files.h"

namespace {

constexpr uint64_t kClients = 100000;
constexpr int kLookups = 1000000;
constexpr int kAppends = 100000;

using benchsupport::RecordingFileIo;
using Kind = RecordingFileIo::Kind;

constexpr int kRounds = 3;

// The recorded reads and writes, replayed as the baseline: the best of kRounds, each after
// prepare.
double replayBest(
    const RecordingFileIo& recorder, const std::function<void()>& prepare = [] {}) {
  double best = 1e9;
  for (int i = 0; i < kRounds; ++i) {
    prepare();
    // Only the time this call returns counts, so the work of prepare() stays out of the baseline.
    // Flushes are left out, and a negative result means a call failed, which would make the ratio
    // meaningless.
    const double taken = benchsupport::replay(recorder, {.reads = true, .flushes = false});
    if (taken < 0) {
      std::fprintf(stderr, "bench_clients: a replayed call failed\n");
      std::exit(1);
    }
    best = std::min(best, taken);
  }
  return best;
}

// Client k (1 .. kClients) has number 7 * k and record k; the key holds them all.
void writeClients(const std::string& dir) {
  // Records count from 1, so client k starts at byte (k - 1) * kClientRecordLength; bytes that no
  // setter reaches stay blanks.
  std::vector<uint8_t> master(kClients * records::kClientRecordLength, ' ');
  for (uint64_t k = 1; k <= kClients; ++k) {
    records::ClientRecordView c(std::span<uint8_t>(master).subspan(
        (k - 1) * records::kClientRecordLength, records::kClientRecordLength));
    c.setClientNumber(7.0 * double(k));
    c.setSearchName("C" + std::to_string(k));
    // The neighbours in number order are the records before and after; 0 ends the chain, at client
    // 1 backwards and at client 100 000 forwards.
    c.setNextByNumber(k < kClients ? k + 1 : 0);
    c.setPrevByNumber(k - 1);
    c.setFirstFee(0);
    c.setLastFee(0);
    c.setFirstCost(0);
    c.setLastCost(0);
    c.setPrimaryTimekeeper("001");
  }
  // The entries fill (100 000 + 15) / 16 = 6250 records of 16 each, and one more in front holds
  // the header: 6251 in all.
  std::vector<uint8_t> key(((kClients + 15) / 16 + 1) * records::kClientKeyRecordLength, ' ');
  records::KeyHeaderView header(std::span<uint8_t>(key).first(256));
  header.setEntryCount(kClients);
  header.setMasterCount(kClients);
  for (uint64_t i = 1; i <= kClients; ++i) {
    const auto slot = records::keySlot(i);
    // The entry number within a record counts from 1: offset 0 is entry 1 and offset 240 is entry
    // 16.
    records::putNumberEntry(std::span<uint8_t>(key).subspan((slot.record - 1) * 256, 256),
                            slot.offset / 16 + 1, {7.0 * double(i), i});
  }
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // benchmarks open it.
  std::ofstream(dir + "/qkclient.dta", std::ios::binary)
      .write(reinterpret_cast<const char*>(master.data()), std::streamsize(master.size()));
  std::ofstream(dir + "/qkclient.key", std::ios::binary)
      .write(reinterpret_cast<const char*>(key.data()), std::streamsize(key.size()));
}

// The look-ups run first with a recorder in place, to count their reads, and then again without it
// for the timing; replaying the recorded calls gives the time of the bare reads.
void benchLookups(const std::string& dir) {
  std::mt19937 rng(5);
  std::vector<double> wanted(kLookups);
  for (auto& w : wanted) w = double(1 + rng() % (7 * kClients));  // one in seven is on file
  RecordingFileIo recorder;
  records::setFileIo(&recorder);
  records::ClientFiles files;
  files.open(dir);
  uint64_t found = 0;
  uint64_t keyReads = 0;
  uint64_t mostKeyReads = 0;
  for (double w : wanted) {
    // The operations recorded from here on belong to this look-up alone; only reads of the key
    // file count towards the bound, not the read of the client itself.
    const size_t before = recorder.ops.size();
    found += records::findClientByNumber(files, w).has_value();
    uint64_t reads = 0;
    for (size_t k = before; k < recorder.ops.size(); ++k) {
      const RecordingFileIo::Op& op = recorder.ops[k];
      reads += op.kind == Kind::kRead && recorder.files[op.file].ends_with("qkclient.key");
    }
    keyReads += reads;
    mostKeyReads = std::max(mostKeyReads, reads);
  }
  files.close();
  records::setFileIo(nullptr);

  files.open(dir);
  uint64_t foundAgain = 0;
  const double lookups = benchsupport::bestOf(kRounds, [&] {
    // foundAgain adds up over all the rounds, so it must reach three times found; otherwise the
    // ratio line says that the runs disagree.
    for (double w : wanted) foundAgain += records::findClientByNumber(files, w).has_value();
  });
  const double raw = replayBest(recorder);
  files.close();
  std::printf("findClientByNumber: %d look-ups over %llu clients, %.2f reads each\n", kLookups,
              static_cast<unsigned long long>(kClients),
              double(recorder.count(Kind::kRead)) / kLookups);
  std::printf("  look-ups / the same preads: ratio %.2f%s\n", lookups / raw,
              foundAgain == found * kRounds ? "" : " (the runs disagree)");
  // For 100 000 clients log2 is about 16.6, so the bound is 16 + 2 = 18 key records; a higher
  // maximum is only marked in the output and does not fail the run.
  const uint64_t bound = static_cast<uint64_t>(std::floor(std::log2(double(kClients)))) + 2;
  std::printf("  key records read: mean %.2f, maximum %llu (bound floor(log2 N) + 2 = %llu)%s\n",
              double(keyReads) / kLookups, static_cast<unsigned long long>(mostKeyReads),
              static_cast<unsigned long long>(bound),
              mostKeyReads > bound ? " ABOVE THE BOUND" : "");
}

void benchAppends(const std::string& dir) {
  const std::vector<std::string> lines = {"RESEARCH AND CORRESPONDENCE", "WITH OPPOSING COUNSEL"};
  std::vector<uint8_t> fee(records::kFeeRecordLength, ' ');
  records::FeeTransactionView(fee).setAmount(12500);
  const auto run = [&](records::RecordFile* verification) {
    records::ClientFiles clients;
    records::TransactionFiles tx;
    clients.open(dir);
    tx.open(dir, records::TransactionKind::kFee);
    for (int i = 0; i < kAppends; ++i) {
      // The product is taken modulo 1000 before the 1 is added: i = 0, 1, 2 give clients 1, 920,
      // 839. As 7919 shares no factor with 1000, each 1000 appends in a row reach 1000 different
      // clients, and each of these ends with 100 transactions.
      records::appendTransaction(clients, tx, 1 + uint64_t(i) * 7919 % 1000, fee, lines,
                                 verification);
    }
    clients.close();
    tx.close();
  };
  // Both runs start from the same client files and no transactions.
  const std::filesystem::path d(dir);
  std::filesystem::create_directories(d / "start");
  for (const char* f : {"qkclient.dta", "qkclient.key"}) {
    std::filesystem::copy_file(d / f, d / "start" / f);
  }
  // Appending changes the client files and makes the transaction files grow, so each round gets
  // the copies back; remove() does not mind a file that is missing.
  const auto restart = [&] {
    for (const char* f : {"qkclient.dta", "qkclient.key"}) {
      std::filesystem::copy_file(d / "start" / f, d / f,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    std::filesystem::remove(d / "qkfee.dta");
    std::filesystem::remove(d / "qkfdesc1.dta");
  };
  // The recording run needs no restart, since the copies were only just taken and nothing has been
  // appended yet.
  RecordingFileIo recorder;
  records::setFileIo(&recorder);
  run(nullptr);
  records::setFileIo(nullptr);
  const size_t ops = recorder.count(Kind::kRead) + recorder.count(Kind::kWrite);
  const double appends = benchsupport::bestOfPrepared(kRounds, restart, [&] { run(nullptr); });
  const double raw = replayBest(recorder, restart);
  std::printf(
      "appendTransaction: %d appends with 2 lines, %.2f reads and writes, %.2f length "
      "asks each\n",
      kAppends, double(ops) / kAppends, double(recorder.count(Kind::kSize)) / kAppends);
  std::printf("  appends / the same preads and pwrites: ratio %.2f\n", appends / raw);
}

}  // namespace

// The look-ups come before the appends, which alter client records.
int main() {
  const benchsupport::BenchDir dir("bench_clients");
  writeClients(dir.path());
  benchLookups(dir.path());
  benchAppends(dir.path());
  return 0;
}
