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

// Kills the stations in a random order, each 2 to 40 ms after the one before.
inline void killAtRandom(std::vector<pid_t> pids, std::mt19937& random) {
  std::shuffle(pids.begin(), pids.end(), random);
  for (pid_t pid : pids) {
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random)));
    ::kill(pid, SIGKILL);
  }
}

// The network types a station test runs on, named for the test's name.
inline const auto kStationNetworks = ::testing::Values(1, 2);
inline std::string networkName(const ::testing::TestParamInfo<int>& info) {
  return info.param == 1 ? "FileLogging" : "LockService";
}

}  // namespace testsupport
