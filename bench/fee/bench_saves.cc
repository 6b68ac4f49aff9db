/*
 * Prices a save in two ways that can be set side by side: timeSaves drives the entry's own save on
 * an office directory, and timeRawWrites replays bare reads and writes of fixed sizes on five
 * scratch files. Both open and close their files outside the clock and return the total divided by
 * count, so count must be above zero.
 */
#include "bench_saves.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "apps/entry/entry_files.h"
#include "apps/entry/entry_save.h"
#include "bench_office.h"
#include "core/records/lock_service.h"

namespace feebench {

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Leftovers of an earlier run under this name go first; the path ends in "/" because
// writeBenchOffice needs it.
std::string freshOffice(const std::string& root, const std::string& name) {
  std::string dir = root + "/" + name + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  writeBenchOffice(dir);
  return dir;
}

double timeSaves(const std::string& dir, records::TransactionKind kind, int mode, int count,
                 std::span<const uint8_t> transaction) {
  records::setLockDirectory(dir);
  entry::EntryFiles files;
  files.open(dir, kind, "01");
  std::vector<uint8_t> edited(transaction.begin(), transaction.end());
  double took = seconds([&] {
    for (int i = 0; i < count; ++i) {
      entry::SaveRequest request;
      request.transaction = edited;
      request.lines = {"FIRST LINE OF THE DESCRIPTION", "SECOND LINE"};
      // Record and number step together: i = 7 gives record 3 and client 3003.
      request.clientRecord = 1 + i % kBenchClients;
      request.clientNumber = kFirstClient + i % kBenchClients;
      entry::saveTransaction(files, mode, request);
    }
  });
  files.close();
  return took / count;
}

double timeRawWrites(const std::string& dir, size_t transactionLength, int count, bool durable) {
  const char* names[] = {"raw_desc", "raw_trans", "raw_key", "raw_client", "raw_ver"};
  int fds[5];
  for (int i = 0; i < 5; ++i) fds[i] = ::open((dir + names[i]).c_str(), O_RDWR | O_CREAT, 0644);
  // One buffer serves all the records, so transactionLength may be at most 710.
  std::vector<char> buffer(710, ' ');
  const ssize_t t = static_cast<ssize_t>(transactionLength);
  double took = seconds([&] {
    for (int i = 0; i < count; ++i) {
      const off_t n = i;
      // A read may return 0 bytes, as the files start empty in a new directory; a write must be
      // complete.
      bool ok = ::pread(fds[2], buffer.data(), 256, 0) >= 0;
      ok &= ::pwrite(fds[0], buffer.data(), 58, (2 * n) * 58) == 58;
      ok &= ::pwrite(fds[0], buffer.data(), 58, (2 * n + 1) * 58) == 58;
      ok &= ::pwrite(fds[1], buffer.data(), t, n * t) == t;
      ok &= ::pwrite(fds[2], buffer.data(), 256, 0) == 256;
      // Save 0 has no predecessor and takes its own record, which keeps the calls per save equal.
      ok &= ::pread(fds[1], buffer.data(), t, (n > 0 ? n - 1 : 0) * t) >= 0;
      ok &= ::pwrite(fds[1], buffer.data(), t, (n > 0 ? n - 1 : 0) * t) == t;
      ok &= ::pread(fds[3], buffer.data(), 710, (i % 5) * 710) >= 0;
      ok &= ::pwrite(fds[3], buffer.data(), 710, (i % 5) * 710) == 710;
      ok &= ::pread(fds[4], buffer.data(), 14, 0) >= 0;
      // Slot 0 is the header rewritten below, so entry n goes to slot n + 1.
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

}  // namespace feebench
