// A FileIo for the tests of a station saving while the reorganization runs: it passes every
// call through, and the first file the reorganization opens in its work folder starts the other
// station (the caller's start gives it time to reach its save).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "tests/support/faulty_file_io.h"

namespace testsupport {

class StationStarter : public records::FaultyFileIo {
 public:
  explicit StationStarter(std::function<void()> start) : start_(std::move(start)) {}
  int open(const std::string& path) override {
    if (!started_ && path.find("qkreorg.wrk/") != std::string::npos) {
      started_ = true;
      start_();
    }
    return FaultyFileIo::open(path);
  }

 private:
  std::function<void()> start_;
  bool started_ = false;
};

}  // namespace testsupport
