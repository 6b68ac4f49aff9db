// Saving a fee (lock, re-read of the counts and the client, append with two description lines,
// chain link, counts, verification entry) on network types 0 and 1, and a headless run of the
// fee entry adding 10 000 fees from one key script; each against the raw record reads and writes
// the save needs, measured in the same run. Prints ratios.
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "apps/entry/entry_files.h"
#include "apps/entry/entry_save.h"
#include "apps/fee/fee_entry.h"
#include "bench_office.h"
#include "core/console/program_harness.h"
#include "core/records/fee_transaction.h"
#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"

namespace {

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string freshOffice(const std::string& root, const std::string& name) {
  std::string dir = root + "/" + name + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  feebench::writeBenchOffice(dir);
  return dir;
}

// count saves through the entry's save on network mode.
double timeSaves(const std::string& dir, int mode, int count) {
  records::setLockDirectory(dir);
  entry::EntryFiles files;
  files.open(dir, records::TransactionKind::kFee, "01");
  std::array<uint8_t, records::kFeeTransactionSize> fee{};
  records::blankFill(fee);
  records::FeeTransactionView view(fee);
  view.setTimekeeper("001");
  view.setTransDate("061526");
  view.setTcode("  1");
  view.setHours(150);
  view.setAmount(15000);
  view.setRate(10000);
  double took = seconds([&] {
    for (int i = 0; i < count; ++i) {
      entry::SaveRequest request;
      request.transaction = fee;
      request.lines = {"FIRST LINE OF THE DESCRIPTION", "SECOND LINE"};
      request.clientRecord = 1 + i % feebench::kBenchClients;
      request.clientNumber = feebench::kFirstClient + i % feebench::kBenchClients;
      entry::saveTransaction(files, mode, request);
    }
  });
  files.close();
  return took / count;
}

// The raw reads and writes one save needs, on files opened once: the count header read and
// written, two description lines, the fee, the previous fee read and linked, the client read and
// written, the verification entry and its header; with durable, an fdatasync of the five files.
double timeRawWrites(const std::string& dir, int count, bool durable) {
  const char* names[] = {"raw_desc", "raw_fee", "raw_key", "raw_client", "raw_ver"};
  int fds[5];
  for (int i = 0; i < 5; ++i) fds[i] = ::open((dir + names[i]).c_str(), O_RDWR | O_CREAT, 0644);
  std::vector<char> buffer(710, ' ');
  double took = seconds([&] {
    for (int i = 0; i < count; ++i) {
      const off_t n = i;
      bool ok = ::pread(fds[2], buffer.data(), 256, 0) >= 0;
      ok &= ::pwrite(fds[0], buffer.data(), 58, (2 * n) * 58) == 58;
      ok &= ::pwrite(fds[0], buffer.data(), 58, (2 * n + 1) * 58) == 58;
      ok &= ::pwrite(fds[1], buffer.data(), 74, n * 74) == 74;
      ok &= ::pwrite(fds[2], buffer.data(), 256, 0) == 256;
      ok &= ::pread(fds[1], buffer.data(), 74, (n > 0 ? n - 1 : 0) * 74) >= 0;
      ok &= ::pwrite(fds[1], buffer.data(), 74, (n > 0 ? n - 1 : 0) * 74) == 74;
      ok &= ::pread(fds[3], buffer.data(), 710, (i % 5) * 710) >= 0;
      ok &= ::pwrite(fds[3], buffer.data(), 710, (i % 5) * 710) == 710;
      ok &= ::pread(fds[4], buffer.data(), 14, 0) >= 0;
      ok &= ::pwrite(fds[4], buffer.data(), 14, (n + 1) * 14) == 14;
      ok &= ::pwrite(fds[4], buffer.data(), 14, 0) == 14;
      if (durable) {
        for (int fd : fds) ok &= ::fdatasync(fd) == 0;
      }
      if (!ok) std::abort();
    }
  });
  for (int fd : fds) ::close(fd);
  return took / count;
}

std::string feeKeys(int fees) {
  std::string one =
      "3001{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}1{ENTER}{ENTER}1.5{ENTER}"
      "{ENTER}FIRST LINE{ENTER}SECOND LINE{ENTER}{ENTER}Y{ENTER}";
  std::string keys;
  keys.reserve(one.size() * fees + 16);
  for (int i = 0; i < fees; ++i) keys += one;
  // The 10 000th entry fills the verification list: the run ends by itself and asks for "OK".
  return keys + "OK{ENTER}";
}

}  // namespace

int main() {
  const std::string root =
      (std::filesystem::temp_directory_path() / ("bench_fee_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(root);

  const int kSaves0 = 3000, kSaves1 = 300;
  double save0 = timeSaves(freshOffice(root, "save0"), 0, kSaves0);
  double raw0 = timeRawWrites(freshOffice(root, "raw0"), kSaves0, false);
  double save1 = timeSaves(freshOffice(root, "save1"), 1, kSaves1);
  double raw1 = timeRawWrites(freshOffice(root, "raw1"), kSaves1, true);
  std::printf("save, network 0: %.1f us per fee, raw writes %.1f us: ratio %.2f\n", save0 * 1e6,
              raw0 * 1e6, save0 / raw0);
  std::printf("save, network 1: %.1f us per fee, raw writes with fdatasync %.1f us: ratio %.2f\n",
              save1 * 1e6, raw1 * 1e6, save1 / raw1);

  const int kFees = 10000;
  const std::string dir = freshOffice(root, "headless");
  console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir);
  values.setText(5, "061526");
  const std::string keys = feeKeys(kFees);
  console::HarnessResult result;
  double run = seconds([&] { result = console::runInHarness(fee::runFeeEntry, values, keys); });
  double raw = timeRawWrites(freshOffice(root, "rawrun"), kFees, false);
  const uint64_t saved = std::filesystem::file_size(dir + std::string(records::kFeeFileName)) /
                         records::kFeeRecordLength;
  std::printf(
      "headless run: %llu fees in %.2f s, %.0f fees/s; raw writes %.0f fees/s: ratio %.2f\n",
      static_cast<unsigned long long>(saved), run, saved / run, 1 / raw, run / (raw * kFees));
  std::filesystem::remove_all(root);
  return saved == static_cast<uint64_t>(kFees) && result.end.program == "qxverwrt" ? 0 : 1;
}
