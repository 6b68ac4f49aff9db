// The rounds of a station test: stations of one program on one data directory, each adding its
// entries at once, or started again and again with what is not yet on file while they are killed
// at random moments. The program, what is on file and the network type are the test's.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/console/handover_values.h"
#include "tests/support/station_process.h"

namespace testsupport {

struct StationRun {
  std::string program;  // a binary of the build
  console::HandoverValues values;
  std::string dir;  // the data directory, ending in "/"
  int networkType = 1;
  // The keys that add the given entries of station s and then leave.
  std::function<std::string(int s, const std::vector<int>& entries)> keys;
  // The name that marks entry e of station s on file.
  std::function<std::string(int s, int e)> name;
  // What is on file: how often each name is met along the clients' chains.
  std::function<std::map<std::string, int>()> onFile;
  // How many entries station s's verification list holds.
  std::function<uint64_t(int s)> listed;
};

inline pid_t startStation(const StationRun& run, int s, const std::vector<int>& entries) {
  return startStation(run.program, run.values, s, run.keys(s, entries), run.dir, run.networkType);
}

inline std::vector<int> firstEntries(int n) {
  std::vector<int> all;
  for (int e = 0; e < n; ++e) all.push_back(e);
  return all;
}

// Stations 1 .. stations each add entries 0 .. perStation - 1 at the same time; each must end
// normally.
inline void runAtOnce(const StationRun& run, int stations, int perStation) {
  std::vector<pid_t> pids;
  for (int s = 1; s <= stations; ++s)
    pids.push_back(startStation(run, s, firstEntries(perStation)));
  for (pid_t pid : pids) {
    const int status = waitForStation(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

// Seven rounds: each station starts with its entries not yet on file; in the first six the
// stations are killed at random moments once each has saved in the round, the seventh runs to
// the end. After each round repair() runs (the next start finishes a save a kill broke off after
// its record was reachable, and the files are checked) and every name on file must be there once.
// The first round's kills must land while the stations work, and at the end every entry is on
// file.
inline void runKillRounds(const StationRun& run, int stations, int perStation, uint32_t seed,
                          const std::function<void(int round)>& repair) {
  std::mt19937 random(seed);
  std::map<int, std::vector<int>> remaining;
  for (int s = 1; s <= stations; ++s) remaining[s] = firstEntries(perStation);
  for (int round = 0; round < 7; ++round) {
    std::vector<pid_t> running;
    std::map<pid_t, std::pair<int, uint64_t>> listedBefore;  // station and its entries
    for (int s = 1; s <= stations; ++s) {
      if (remaining[s].empty()) continue;
      const uint64_t before = run.listed(s);
      running.push_back(startStation(run, s, remaining[s]));
      listedBefore[running.back()] = {s, before};
    }
    if (round < 6) {
      killAtRandom(running, random, [&](pid_t pid) {
        const auto& [s, before] = listedBefore[pid];
        return run.listed(s) > before;
      });
    }
    for (pid_t pid : running) waitForStation(pid);
    repair(round);
    if (::testing::Test::HasFatalFailure()) return;
    const std::map<std::string, int> seen = run.onFile();
    for (const auto& [name, times] : seen) EXPECT_EQ(times, 1) << name;
    size_t left = 0;
    for (int s = 1; s <= stations; ++s) {
      std::vector<int> notYet;
      for (int e : remaining[s]) {
        if (seen.count(run.name(s, e)) == 0) notYet.push_back(e);
      }
      remaining[s] = notYet;
      left += notYet.size();
    }
    if (round == 0) {
      EXPECT_GT(left, 0u) << "the kills landed after the stations' work";
      EXPECT_LT(left, static_cast<size_t>(stations * perStation)) << "nothing was saved";
    }
    std::printf("round %d: %zu entries left\n", round, left);
  }
  EXPECT_EQ(run.onFile().size(), static_cast<size_t>(stations * perStation));
}

}  // namespace testsupport
