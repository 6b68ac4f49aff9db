/*
 * Forwards file calls to the inner FileIo, after fault() has counted the call and compared the new
 * counts with the planned faults. A planned failure returns before the inner call, so the disk is
 * untouched. Writes, removals and renames also pass through finishWrite(), which starts the
 * planned stop. Closing skips all of this.
 */
#include "tests/support/faulty_file_io.h"

#include <algorithm>

namespace records {

// Plans hold absolute counts: after 4 calls, n = 1 sets the fault at call 5. A new plan replaces
// the earlier one of its kind.
void FaultyFileIo::failCall(uint64_t n, int err, bool fromThenOn) {
  callFault_ = {calls_ + n, err, fromThenOn};
}

void FaultyFileIo::failWrite(uint64_t n, int err, bool fromThenOn) {
  writeFault_ = {writes_ + n, err, fromThenOn};
}

void FaultyFileIo::failSync(uint64_t n, int err, bool fromThenOn) {
  syncFault_ = {syncs_ + n, err, fromThenOn};
}

void FaultyFileIo::shortWrite(uint64_t n, size_t bytes, bool fromThenOn) {
  shortFault_ = {writes_ + n, 0, fromThenOn};
  shortBytes_ = bytes;
}

void FaultyFileIo::stopAfterWrite(uint64_t n) {
  stopAt_ = writes_ + n;
}

// Counters and plans are cleared together, because a plan left behind would refer to the old
// count.
void FaultyFileIo::reset() {
  calls_ = writes_ = syncs_ = 0;
  callFault_ = writeFault_ = syncFault_ = shortFault_ = Fault();
  shortBytes_ = 0;
  stopAt_ = 0;
  stopped_ = false;
}

// A stopped object answers before counting, so the counters keep their values from the stop. A
// failing call is still counted, and a call fault wins over a write or sync fault.
int FaultyFileIo::fault(Kind kind) {
  if (stopped_) return -kStoppedErrno;
  ++calls_;
  if (kind == Kind::kWrite) ++writes_;
  if (kind == Kind::kSync) ++syncs_;
  if (callFault_.matches(calls_)) return -callFault_.err;
  if (kind == Kind::kWrite && writeFault_.matches(writes_)) return -writeFault_.err;
  if (kind == Kind::kSync && syncFault_.matches(syncs_)) return -syncFault_.err;
  return 0;
}

void FaultyFileIo::finishWrite() {
  if (stopAt_ != 0 && writes_ == stopAt_) stopped_ = true;
}

int FaultyFileIo::open(const std::string& path) {
  if (const int err = fault(Kind::kOther)) return err;
  return inner_.open(path);
}

int FaultyFileIo::close(int fd) {
  return inner_.close(fd);
}

ssize_t FaultyFileIo::pread(int fd, void* buf, size_t n, off_t offset) {
  if (const int err = fault(Kind::kOther)) return err;
  return inner_.pread(fd, buf, n, offset);
}

ssize_t FaultyFileIo::pwrite(int fd, const void* buf, size_t n, off_t offset) {
  if (const int err = fault(Kind::kWrite)) return err;
  // fault() has already counted this write, so writes_ is its own number here.
  const size_t count = shortFault_.matches(writes_) ? std::min(n, shortBytes_) : n;
  const ssize_t written = inner_.pwrite(fd, buf, count, offset);
  finishWrite();
  return written;
}

off_t FaultyFileIo::size(int fd) {
  if (const int err = fault(Kind::kOther)) return err;
  return inner_.size(fd);
}

int FaultyFileIo::fsync(int fd) {
  if (const int err = fault(Kind::kSync)) return err;
  return inner_.fsync(fd);
}

int FaultyFileIo::remove(const std::string& path) {
  if (const int err = fault(Kind::kWrite)) return err;
  const int result = inner_.remove(path);
  finishWrite();
  return result;
}

int FaultyFileIo::rename(const std::string& from, const std::string& to) {
  if (const int err = fault(Kind::kWrite)) return err;
  const int result = inner_.rename(from, to);
  finishWrite();
  return result;
}

int FaultyFileIo::syncDirectory(const std::string& path) {
  if (const int err = fault(Kind::kSync)) return err;
  return inner_.syncDirectory(path);
}

}  // namespace records
