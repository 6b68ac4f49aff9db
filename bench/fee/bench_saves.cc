/*
 * Times saves made through the entry layer and gives them something to be judged against.
 * measureSaves times plain runs, records the file calls of one further run, and replays that
 * recording's writes and flushes for the floor. RawSave goes straight to file descriptors instead,
 * with fixed offsets and lengths, and leaves locking to its caller, which can use setLockByte.
 * Offices are built before the clock starts, so set-up stays out of the figures.
 */
#include "bench_saves.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "apps/entry/entry_files.h"
#include "apps/entry/entry_save.h"
#include "bench/support/recording_file_io.h"
#include "bench_office.h"
#include "core/records/field_store.h"
#include "core/records/file_io.h"
#include "core/records/lock_service.h"

namespace feebench {
namespace {

// timeSaves with every file call made through io (nullptr: the FileIo in force).
double timeSavesWith(const std::string& dir, records::TransactionKind kind, int mode, int count,
                     std::span<const uint8_t> transaction, records::FileIo* io) {
  records::setLockDirectory(dir);
  // Set before the open and put back after the close, so one FileIo serves the files throughout.
  // With a null io neither call is made, which leaves a recorder installed by the caller in force.
  if (io != nullptr) records::setFileIo(io);
  entry::EntryFiles files;
  files.open(dir, kind, "01", mode);
  // Only the saves' calls are recorded, not the open's.
  if (auto* recorder = dynamic_cast<benchsupport::RecordingFileIo*>(io)) recorder->ops.clear();
  std::vector<uint8_t> edited(transaction.begin(), transaction.end());
  double took = seconds([&] {
    for (int i = 0; i < count; ++i) {
      entry::SaveRequest request;
      request.transaction = edited;
      request.lines = {"FIRST LINE OF THE DESCRIPTION", "SECOND LINE"};
      // Record and client number must move together: save 7 goes to record 3 and client 3003.
      request.clientRecord = 1 + i % kBenchClients;
      request.clientNumber = kFirstClient + i % kBenchClients;
      entry::saveTransaction(files, mode, request);
    }
  });
  files.close();
  if (io != nullptr) records::setFileIo(nullptr);
  return took / count;
}

}  // namespace

double seconds(const std::function<void()>& work) {
  // A steady clock, so a change of the system time during the work cannot distort the result.
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string freshOffice(const std::string& root, const std::string& name) {
  std::string dir = root + "/" + name + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  writeBenchOffice(dir);
  return dir;
}

double timeSaves(const std::string& dir, records::TransactionKind kind, int mode, int count,
                 std::span<const uint8_t> transaction) {
  return timeSavesWith(dir, kind, mode, count, transaction, nullptr);
}

SaveFigures measureSaves(const std::string& root, records::TransactionKind kind, int mode,
                         int count, std::span<const uint8_t> transaction, int rounds) {
  using benchsupport::RecordingFileIo;
  SaveFigures figures;
  // Higher than a real time per save, so the first round replaces it.
  figures.save = 1e9;
  for (int i = 0; i < rounds; ++i) {
    figures.save = std::min(figures.save,
                            timeSaves(freshOffice(root, "saves"), kind, mode, count, transaction));
  }
  // Recording gets a run of its own, so its cost is not in the time per save.
  RecordingFileIo recorder;
  timeSavesWith(freshOffice(root, "recorded"), kind, mode, count, transaction, &recorder);
  figures.floor = 1e9;
  for (int i = 0; i < rounds; ++i) {
    // The replay needs the same starting files as the recorded run, so each round rebuilds the
    // office.
    const std::string dir = freshOffice(root, "floor");
    const double replayed = benchsupport::replay(recorder, {.reads = false, .flushes = true}, dir);
    if (replayed < 0) std::abort();
    figures.floor = std::min(figures.floor, replayed / count);
  }
  const auto perSave = [&](RecordingFileIo::Kind k) { return double(recorder.count(k)) / count; };
  figures.reads = perSave(RecordingFileIo::Kind::kRead);
  figures.writes = perSave(RecordingFileIo::Kind::kWrite);
  figures.lengthAsks = perSave(RecordingFileIo::Kind::kSize);
  figures.flushes = perSave(RecordingFileIo::Kind::kSync);
  return figures;
}

void printSaveFigures(const char* what, const SaveFigures& f) {
  std::printf(
      "%s: %.1f us a save, floor (its own %.1f writes%s) %.1f us: ratio %.2f; "
      "%.1f reads, %.1f length asks, %.1f flushes a save\n",
      what, f.save * 1e6, f.writes, f.flushes > 0 ? " and flushes" : "", f.floor * 1e6,
      f.save / f.floor, f.reads, f.lengthAsks, f.flushes);
}

// The buffer fits the longest transfer, 710 bytes, so transactionLength must not exceed that.
// Files are opened without truncation, because several stations share the first four and a late
// starter must not wipe them.
RawSave::RawSave(const std::string& dir, size_t transactionLength, int station)
    : length_(static_cast<ssize_t>(transactionLength)), buffer_(710, ' ') {
  const std::string names[kFiles] = {"raw_desc", "raw_trans", "raw_key", "raw_client",
                                     "raw_ver" + std::to_string(station)};
  for (int i = 0; i < kFiles; ++i) {
    fds_[i] = ::open((dir + names[i]).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fds_[i] < 0) std::abort();
  }
}

RawSave::~RawSave() {
  for (int fd : fds_) ::close(fd);
}

// Only lengths and offsets matter, so one buffer serves every call and its content is arbitrary. A
// read may come back short, as on a new file, but a write must be complete. A failure does not
// stop the later calls.
bool RawSave::save(uint64_t n, Flush flush) {
  const off_t t = length_, at = static_cast<off_t>(n);
  // Save 0 has no predecessor and uses its own record, which keeps the number of calls the same.
  const off_t previous = at > 0 ? at - 1 : 0;
  char* b = buffer_.data();
  bool ok = ::pread(fds_[2], b, 256, 0) >= 0;
  // Each save owns two 58-byte lines: save 3 writes at 348 and 406.
  ok &= ::pwrite(fds_[0], b, 58, (2 * at) * 58) == 58;
  ok &= ::pwrite(fds_[0], b, 58, (2 * at + 1) * 58) == 58;
  ok &= ::pwrite(fds_[1], b, t, at * t) == t;
  ok &= ::pwrite(fds_[2], b, 256, 0) == 256;
  ok &= ::pread(fds_[1], b, t, previous * t) >= 0;
  ok &= ::pwrite(fds_[1], b, t, previous * t) == t;
  ok &= ::pread(fds_[3], b, 710, (at % kBenchClients) * 710) >= 0;
  ok &= ::pwrite(fds_[3], b, 710, (at % kBenchClients) * 710) == 710;
  ok &= ::pread(fds_[4], b, 14, 0) >= 0;
  // Slot 0 is the header, rewritten below, so save 0 puts its entry at byte 14.
  ok &= ::pwrite(fds_[4], b, 14, (at + 1) * 14) == 14;
  ok &= ::pwrite(fds_[4], b, 14, 0) == 14;
  switch (flush) {
    case Flush::kNone:
      break;
    case Flush::kOneFile:
      ok &= ::fdatasync(fds_[1]) == 0;
      break;
    case Flush::kEachFile:
      for (int fd : fds_) ok &= ::fsync(fd) == 0;
      break;
    case Flush::kEachFileData:
      for (int fd : fds_) ok &= ::fdatasync(fd) == 0;
      break;
    case Flush::kTogether: {
      int results[kFiles];
      // All five descriptors go in one call, which gives a result for each file.
      records::posixFileIo().syncData(fds_, results);
      for (int r : results) ok &= r == 0;
      break;
    }
    case Flush::kFileSystem:
      ok &= ::syncfs(fds_[1]) == 0;
      break;
  }
  return ok;
}

double timeRawWrites(const std::string& dir, size_t transactionLength, int count, bool durable) {
  // Opened outside the timed work, so only the saves count.
  RawSave raw(dir, transactionLength, 1);
  return seconds([&] {
           for (int i = 0; i < count; ++i) {
             if (!raw.save(static_cast<uint64_t>(i),
                           durable ? Flush::kEachFileData : Flush::kNone)) {
               std::abort();
             }
           }
         }) /
         count;
}

std::string addFeeKeys(double client) {
  // The cast drops the decimals that std::to_string would print for a double: 3001, not
  // 3001.000000. Callers join these scripts end to end, so each must finish where the next can
  // start.
  return std::to_string(static_cast<int>(client)) +
         "{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}{ENTER}1{ENTER}{ENTER}1.5{ENTER}"
         "{ENTER}FIRST LINE{ENTER}SECOND LINE{ENTER}{ENTER}Y{ENTER}";
}

std::array<uint8_t, records::kFeeTransactionSize> benchFee() {
  std::array<uint8_t, records::kFeeTransactionSize> fee{};
  records::blankFill(fee);
  records::FeeTransactionView view(fee);
  view.setTimekeeper("001");
  view.setTransDate("061526");
  view.setTcode("  1");
  // Values are in hundredths and must agree: 1.50 hours at 100.00 makes 150.00, stored as 15000.
  view.setHours(150);
  view.setAmount(15000);
  view.setRate(10000);
  return fee;
}

bool setLockByte(int fd, short type) {
  struct flock request = {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_len = 1;
  // Waits until the byte is free. The lock belongs to the open file description, so each station
  // must open the file itself; a descriptor inherited through fork would share the lock.
  return ::fcntl(fd, F_OFD_SETLKW, &request) == 0;
}

}  // namespace feebench
