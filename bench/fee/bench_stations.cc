// Eight stations adding fees to one data directory at once on network type 1: real headless
// fee entries, against the same number of processes doing only what the saves must do (the
// lock, the reads and writes of one save, a flush, the unlock). The limit is one fdatasync a
// save; the raw saves with the other flushes show what each way of flushing costs. Prints saves
// per second in all and the ratios, all measured in the same run.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "bench_office.h"
#include "bench_saves.h"
#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "core/records/file_catalogue.h"
#include "tests/support/spawn_quiet.h"

namespace {

using feebench::Flush;

constexpr int kStations = 8;

// One raw station: saves saves, each under the lock, flushed before the unlock.
int rawStation(const std::string& dir, int station, int saves, Flush flush) {
  feebench::RawSave raw(dir, records::kFeeRecordLength, station);
  const int lock = ::open((dir + "QXLOCK.DTA").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  bool ok = lock >= 0;
  for (int i = 0; ok && i < saves; ++i) {
    ok = feebench::setLockByte(lock, F_WRLCK) &&
         raw.save(static_cast<uint64_t>(i) * kStations + static_cast<uint64_t>(station), flush) &&
         feebench::setLockByte(lock, F_UNLCK);
  }
  return ok ? 0 : 1;
}

// Saves per second in all of kStations raw stations, each doing saves saves.
double rawStations(const std::string& dir, int saves, Flush flush) {
  std::vector<pid_t> pids;
  const double took = feebench::seconds([&] {
    for (int s = 1; s <= kStations; ++s) {
      const pid_t pid = ::fork();
      if (pid == 0) ::_exit(rawStation(dir, s, saves, flush));
      pids.push_back(pid);
    }
    for (pid_t pid : pids) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    }
  });
  return kStations * saves / took;
}

// Starts program (a fee entry) headless on network type 1 as station s, adding fees fees.
pid_t startStation(const std::string& program, const std::string& dir, int s, int fees) {
  console::HandoverValues values = console::HandoverValues::standaloneDefaults(dir);
  values.setText(1, std::to_string(s));
  values.setText(3, "1");
  values.setText(5, "061526");
  const std::string handover = dir + "handover" + std::to_string(s) + ".txt";
  const std::string keyFile = dir + "keys" + std::to_string(s) + ".txt";
  console::writeHandoverFile(handover, console::handoverFileText(values));
  std::string keys;
  for (int f = 0; f < fees; ++f) {
    keys += feebench::addFeeKeys(feebench::kFirstClient + (s + f) % feebench::kBenchClients);
  }
  std::ofstream(keyFile) << keys << "{ESC}{ENTER}";
  const pid_t pid = testsupport::spawnQuiet(
      {program, "--handover", handover, "--keys", keyFile, "--headless", "--no-chain"});
  if (pid == 0) std::abort();
  return pid;
}

uint64_t feeRecords(const std::string& dir) {
  const std::string name = dir + std::string(records::kFeeFileName);
  return std::filesystem::exists(name)
             ? std::filesystem::file_size(name) / records::kFeeRecordLength
             : 0;
}

// Saves per second in all of kStations fee entries, each adding fees fees; every fee must be
// on file afterwards.
double realStations(const std::string& program, const std::string& dir, int fees) {
  const uint64_t before = feeRecords(dir);
  std::vector<pid_t> pids;
  const double took = feebench::seconds([&] {
    for (int s = 1; s <= kStations; ++s) pids.push_back(startStation(program, dir, s, fees));
    for (pid_t pid : pids) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a station ended with status %d\n", status);
        std::exit(1);
      }
    }
  });
  if (feeRecords(dir) - before != static_cast<uint64_t>(kStations * fees)) {
    std::fprintf(stderr, "the stations saved %llu fees, not %d\n",
                 static_cast<unsigned long long>(feeRecords(dir) - before), kStations * fees);
    std::exit(1);
  }
  return kStations * fees / took;
}

// The best rate of each measure over the rounds, the measures taken in turn so that a disk
// busy with other work meets all of them alike.
struct Rates {
  double limit = 0, stations = 0, compared = 0;
  double flushes[4] = {};  // fsync of each file, fdatasync of each, the release's, one syncfs
  double unflushed = 0;
};

constexpr Flush kFlushes[] = {Flush::kEachFile, Flush::kEachFileData, Flush::kTogether,
                              Flush::kFileSystem};
constexpr const char* kFlushNames[] = {"fsync of each file", "fdatasync of each file",
                                       "the release's flush", "one syncfs"};

Rates measure(const std::string& root, const std::string& compared, int rounds, int saves) {
  using feebench::freshOffice;
  const std::string program = std::string(BUILD_BIN_DIR) + "/QXFEE";
  Rates best;
  auto keep = [](double& best, double rate) { best = std::max(best, rate); };
  for (int round = 0; round < rounds; ++round) {
    keep(best.limit, rawStations(freshOffice(root, "limit"), saves, Flush::kOneFile));
    keep(best.stations, realStations(program, freshOffice(root, "stations"), saves));
    if (!compared.empty()) {
      keep(best.compared, realStations(compared, freshOffice(root, "compared"), saves));
    }
    for (int f = 0; f < 4; ++f) {
      keep(best.flushes[f], rawStations(freshOffice(root, "flush"), saves, kFlushes[f]));
    }
    keep(best.unflushed, rawStations(freshOffice(root, "none"), saves, Flush::kNone));
  }
  return best;
}

}  // namespace

// With --compare PROGRAM, another build of the fee entry is measured in the same rounds.
int main(int argc, char** argv) {
  std::string compared;
  if (argc == 3 && std::string(argv[1]) == "--compare") {
    compared = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: bench_stations [--compare QXFEE]\n");
    return 64;
  }
  const benchsupport::BenchDir root("bench_stations");
  const Rates r = measure(root.path(), compared, 3, 150);
  std::printf(
      "%d stations, network 1: %.0f saves/s in all; limit (lock, writes, one fdatasync, "
      "unlock): %.0f saves/s: ratio %.2f\n",
      kStations, r.stations, r.limit, r.stations / r.limit);
  if (!compared.empty()) {
    std::printf("%s: %.0f saves/s: ratio %.2f to the limit; this build does %.2f times as many\n",
                compared.c_str(), r.compared, r.compared / r.limit, r.stations / r.compared);
  }
  std::printf("raw saves of %d processes, saves/s and against the limit:", kStations);
  for (int f = 0; f < 4; ++f) {
    std::printf(" %s %.0f (%.2f),", kFlushNames[f], r.flushes[f], r.flushes[f] / r.limit);
  }
  std::printf(" no flush %.0f (%.2f)\n", r.unflushed, r.unflushed / r.limit);
  return 0;
}
