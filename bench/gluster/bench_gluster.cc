// Eight stations on two machines: headless fee entries on network type 1, four on each of two
// FUSE mounts of one GlusterFS volume (its client caches off, as the guide sets a share up),
// against eight raw processes on the same mounts that each save by one lock, one 74-byte write
// at the end of a file, one fdatasync and the unlock: the limit of one flush a save. Also the
// calls of the record layer one save makes through a mount. Prints saves per second, the ratio
// and the calls, all measured in the same run; skips (saying why) where no volume can be had.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/fee/bench_office.h"
#include "bench/fee/bench_saves.h"
#include "bench/support/recording_file_io.h"
#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "core/records/fee_transaction.h"
#include "core/records/field_store.h"
#include "core/records/file_catalogue.h"
#include "core/records/lock_service.h"
#include "tests/support/gluster_volume.h"
#include "tests/support/spawn_quiet.h"

namespace {

constexpr int kStations = 8;

// One raw station in dir: saves saves of lock, append, fdatasync, unlock.
int rawStation(const std::string& dir, int saves) {
  const int lock = ::open((dir + "QXLOCK.DTA").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const int file = ::open((dir + "raw_fee").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const std::string record(records::kFeeRecordLength, 'R');
  bool ok = lock >= 0 && file >= 0;
  for (int i = 0; ok && i < saves; ++i) {
    struct stat st;
    ok = feebench::setLockByte(lock, F_WRLCK) && ::fstat(file, &st) == 0 &&
         ::pwrite(file, record.data(), record.size(), st.st_size) ==
             static_cast<ssize_t>(record.size()) &&
         ::fdatasync(file) == 0 && feebench::setLockByte(lock, F_UNLCK);
  }
  return ok ? 0 : 1;
}

// Waits for every process; false when one failed.
bool waitAll(const std::vector<pid_t>& pids) {
  bool ok = true;
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

// Saves per second of the raw stations, half of them in each of the two offices.
double rawStations(const std::string offices[2], int saves) {
  std::vector<pid_t> pids;
  bool ok = true;
  const double took = feebench::seconds([&] {
    for (int s = 1; s <= kStations; ++s) {
      const pid_t pid = ::fork();
      if (pid == 0) ::_exit(rawStation(offices[s > kStations / 2], saves));
      pids.push_back(pid);
    }
    ok = waitAll(pids);
  });
  if (!ok) std::exit(1);
  return kStations * saves / took;
}

// The fee records on file, read past this machine's caches.
uint64_t feeRecords(const std::string& dir) {
  const int fd = ::open((dir + std::string(records::kFeeFileName)).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  const off_t size = ::lseek(fd, 0, SEEK_END);
  ::close(fd);
  return static_cast<uint64_t>(size) / records::kFeeRecordLength;
}

pid_t startStation(const std::string& dir, int s, int fees) {
  console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir);
  values.setText(1, std::to_string(s));
  values.setText(3, "1");
  values.setText(5, "061526");
  const std::string tag = dir + "st" + std::to_string(s);
  console::writeHandoverFile(tag + ".handover", console::handoverFileText(values));
  std::string keys;
  for (int f = 0; f < fees; ++f) {
    keys += feebench::addFeeKeys(feebench::kFirstClient + (s + f) % feebench::kBenchClients);
  }
  std::ofstream(tag + ".keys") << keys << "{ESC}{ENTER}";
  const pid_t pid = testsupport::spawnQuiet({std::string(BUILD_BIN_DIR) + "/QXFEE", "--handover",
                                             tag + ".handover", "--keys", tag + ".keys",
                                             "--headless", "--no-chain"});
  if (pid == 0) std::abort();
  return pid;
}

// Saves per second of the fee entries, half of them in each office (one office seen through two
// mounts); every fee must be on file afterwards.
double realStations(const std::string offices[2], int fees) {
  const uint64_t before = feeRecords(offices[0]);
  std::vector<pid_t> pids;
  bool ok = true;
  const double took = feebench::seconds([&] {
    for (int s = 1; s <= kStations; ++s) {
      pids.push_back(startStation(offices[s > kStations / 2], s, fees));
    }
    ok = waitAll(pids);
  });
  const uint64_t saved = feeRecords(offices[0]) - before;
  if (!ok || saved != static_cast<uint64_t>(kStations * fees)) {
    std::fprintf(stderr, "the stations saved %llu fees of %d\n",
                 static_cast<unsigned long long>(saved), kStations * fees);
    std::exit(1);
  }
  return kStations * fees / took;
}

// The calls per save of count fee saves on network type 1 in an office seen through a mount.
void printCallsPerSave(const std::string& dir, int count) {
  benchsupport::RecordingFileIo io;
  records::setFileIo(&io);
  feebench::timeSaves(dir, records::TransactionKind::kFee, records::kNetworkFileLogging, count,
                      feebench::benchFee());
  records::setFileIo(nullptr);
  using Kind = benchsupport::RecordingFileIo::Kind;
  const auto perSave = [&](Kind kind) { return static_cast<double>(io.count(kind)) / count; };
  std::printf(
      "calls a save through a mount: %.1f opens, %.1f closes, %.1f reads, %.1f writes, %.1f "
      "sizes, %.1f flushes, %.1f cache drops\n",
      perSave(Kind::kOpen), perSave(Kind::kClose), perSave(Kind::kRead), perSave(Kind::kWrite),
      perSave(Kind::kSize), perSave(Kind::kSync), perSave(Kind::kDrop));
}

}  // namespace

int main() {
  testsupport::GlusterVolume volume(true);
  if (volume.unavailable()) {
    std::printf("bench_gluster skipped: no GlusterFS volume on this machine: %s\n",
                volume.why().c_str());
    return 0;
  }
  if (!volume.why().empty()) {
    std::fprintf(stderr, "bench_gluster: the GlusterFS volume cannot be built: %s\n",
                 volume.why().c_str());
    return 1;
  }
  constexpr int kRounds = 3, kFees = 40, kRawSaves = 150;
  double limit = 0, stations = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::string raw = "raw" + std::to_string(round), real = "real" + std::to_string(round);
    feebench::freshOffice(volume.mountA(), raw);
    const std::string rawOffices[2] = {volume.mountA() + raw + "/", volume.mountB() + raw + "/"};
    limit = std::max(limit, rawStations(rawOffices, kRawSaves));
    feebench::freshOffice(volume.mountA(), real);
    const std::string offices[2] = {volume.mountA() + real + "/", volume.mountB() + real + "/"};
    stations = std::max(stations, realStations(offices, kFees));
  }
  std::printf(
      "%d stations over two GlusterFS mounts, network 1: %.1f saves/s; limit (lock, one 74-byte "
      "write, one fdatasync, unlock): %.1f saves/s: ratio %.2f (best of %d)\n",
      kStations, stations, limit, stations / limit, kRounds);
  feebench::freshOffice(volume.mountA(), "calls");
  printCallsPerSave(volume.mountB() + "calls/", 50);
  return 0;
}
