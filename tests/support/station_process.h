// Workstations as separate processes for the station tests: a program of the suite started
// headless on a network as station s with its own hand-over file and key script, waited
// for, or killed at random moments while it works.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/console/handover_file.h"
#include "core/console/handover_values.h"
#include "tests/support/spawn_quiet.h"

namespace testsupport {

// Starts program (a binary of the build) as station s: the hand-over values with the station
// number and the network type (1 file logging, 2 the lock service) go to dir/handoverS.txt,
// keys to dir/keysS.txt; its standard output goes to /dev/null.
inline pid_t startStation(const std::string& program, console::HandoverValues v, int s,
                          const std::string& keys, const std::string& dir, int networkType = 1) {
  v.setText(1, std::to_string(s));
  v.setText(3, std::to_string(networkType));
  const std::string handover = dir + "handover" + std::to_string(s) + ".txt";
  const std::string keyFile = dir + "keys" + std::to_string(s) + ".txt";
  console::writeHandoverFile(handover, console::handoverFileText(v));
  std::ofstream(keyFile) << keys;
  const pid_t pid =
      spawnQuiet({program, "--handover", handover, "--keys", keyFile, "--headless", "--no-chain"});
  EXPECT_NE(pid, 0);
  return pid;
}

// The wait status of a station.
inline int waitForStation(pid_t pid) {
  return waitStatus(pid);
}

// True once the station has ended (it is not reaped: waitForStation still gets its status).
inline bool hasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Kills the stations in a random order, each 2 to 40 ms after the one before. With working
// given, the first kill comes as soon as working(pid) is true or the station has ended for every
// station (waiting up to 10 s), and goes to a station still at work, so that at least one lands
// while the stations save, however fast they are.
inline void killAtRandom(std::vector<pid_t> pids, std::mt19937& random,
                         const std::function<bool(pid_t)>& working = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (pid_t pid : pids) {
    while (working && !working(pid) && !hasEnded(pid) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  std::shuffle(pids.begin(), pids.end(), random);
  // The first kill goes to a station that is still at work.
  if (working) {
    std::stable_partition(pids.begin(), pids.end(), [](pid_t pid) { return !hasEnded(pid); });
  }
  for (size_t i = 0; i < pids.size(); ++i) {
    if (i > 0 || !working) {
      std::this_thread::sleep_for(
          std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
    }
    ::kill(pids[i], SIGKILL);
  }
}

// The network types a station test runs on, named for the test's name.
inline const auto kStationNetworks = ::testing::Values(1, 2);
inline std::string networkName(const ::testing::TestParamInfo<int>& info) {
  return info.param == 1 ? "FileLogging" : "LockService";
}

}  // namespace testsupport
