// The file calls of a piece of work, recorded and replayed: a FileIo that passes every call on and
// keeps each open, close, read, write, length ask, flush and cache drop, so that a benchmark can
// count the calls a piece of work makes and time the same writes (and flushes) made directly, as
// the floor of that work.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/forwarding_file_io.h"

namespace benchsupport {

class RecordingFileIo : public records::ForwardingFileIo {
 public:
  enum class Kind { kOpen, kClose, kRead, kWrite, kSize, kSync, kDrop };
  struct Op {
    uint32_t file;  // index into files
    Kind kind;
    size_t n;
    off_t offset;
  };

  int open(const std::string& p) override {
    const int fd = inner().open(p);
    if (fd >= 0) {
      auto [it, added] = index_.try_emplace(p, static_cast<uint32_t>(files.size()));
      if (added) files.push_back(p);
      fileOf_[fd] = it->second;
      ops.push_back({it->second, Kind::kOpen, 0, 0});
    }
    return fd;
  }
  int close(int fd) override {
    ops.push_back({fileOf_[fd], Kind::kClose, 0, 0});
    return inner().close(fd);
  }
  ssize_t pread(int fd, void* b, size_t n, off_t o) override {
    ops.push_back({fileOf_[fd], Kind::kRead, n, o});
    return inner().pread(fd, b, n, o);
  }
  ssize_t pwrite(int fd, const void* b, size_t n, off_t o) override {
    ops.push_back({fileOf_[fd], Kind::kWrite, n, o});
    return inner().pwrite(fd, b, n, o);
  }
  off_t size(int fd) override {
    ops.push_back({fileOf_[fd], Kind::kSize, 0, 0});
    return inner().size(fd);
  }
  void syncData(std::span<const int> fds, std::span<int> results) override {
    for (int fd : fds) ops.push_back({fileOf_[fd], Kind::kSync, 0, 0});
    inner().syncData(fds, results);
  }
  int dropCache(int fd) override {
    ops.push_back({fileOf_[fd], Kind::kDrop, 0, 0});
    return inner().dropCache(fd);
  }

  // The calls of a kind recorded since the start.
  size_t count(Kind kind) const {
    size_t n = 0;
    for (const Op& op : ops) n += op.kind == kind;
    return n;
  }

  std::vector<Op> ops;
  std::vector<std::string> files;

 private:
  std::map<std::string, uint32_t> index_;
  std::map<int, uint32_t> fileOf_;
};

// What a replay makes of the recorded calls: every read and write, or the writes only; with
// the flushes or without them.
struct Replay {
  bool reads = true;
  bool flushes = false;
};

// Replays the recorded calls on descriptors of the files named by prefix + the recorded name's
// last component, so that a copy of the files in another directory takes them; the flushes of
// one syncData are made together (real calls, as the record layer's). Returns the seconds taken,
// negative when a call failed.
inline double replay(const RecordingFileIo& recorder, Replay what, const std::string& prefix = "") {
  std::vector<int> fds;
  for (const std::string& path : recorder.files) {
    const std::string name = prefix.empty() ? path : prefix + path.substr(path.rfind('/') + 1);
    fds.push_back(::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (fds.back() < 0) return -1;
  }
  using Kind = RecordingFileIo::Kind;
  size_t longest = 1;
  for (const RecordingFileIo::Op& op : recorder.ops) longest = std::max(longest, op.n);
  std::vector<uint8_t> buf(longest, ' ');
  std::vector<int> together, results;
  bool failed = false;
  const auto flush = [&] {
    results.assign(together.size(), 0);
    records::posixFileIo().syncData(together, results);
    for (int r : results) failed |= r != 0;
    together.clear();
  };
  const auto start = std::chrono::steady_clock::now();
  for (const RecordingFileIo::Op& op : recorder.ops) {
    const int fd = fds[op.file];
    // Only the reads and writes are replayed besides the flushes: the files stay open.
    const bool transfer = op.kind == Kind::kRead || op.kind == Kind::kWrite;
    if (transfer && !together.empty()) flush();
    if (op.kind == Kind::kWrite) {
      failed |= ::pwrite(fd, buf.data(), op.n, op.offset) != static_cast<ssize_t>(op.n);
    } else if (op.kind == Kind::kRead && what.reads) {
      failed |= ::pread(fd, buf.data(), op.n, op.offset) < 0;
    } else if (op.kind == Kind::kSync && what.flushes) {
      together.push_back(fd);
    }
  }
  if (!together.empty()) flush();
  const double taken =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (int fd : fds) ::close(fd);
  return failed ? -1 : taken;
}

}  // namespace benchsupport
