// A FileIo for tests that passes every call to the real one but makes chosen calls fail: the
// Nth call, the Nth write or the Nth sync, once or from then on, with a chosen errno; writes cut
// short; and a stop after the Nth write, after which every call fails as if the program had been
// killed there.
#pragma once

#include <cerrno>
#include <cstdint>

#include "core/records/file_io.h"

namespace records {

class FaultyFileIo : public FileIo {
 public:
  // The errno of every call after stopAfterWrite's stop; it maps onto error 57, which ends a run.
  static constexpr int kStoppedErrno = ECANCELED;

  explicit FaultyFileIo(FileIo& inner = posixFileIo()) : inner_(inner) {}

  // Makes the nth call from now (1 = the next one; every call but close counts) fail with err,
  // only that call or also every later one.
  void failCall(uint64_t n, int err, bool fromThenOn = false);
  // The same, counting only writes (pwrite, rename and remove: the calls that change the disk).
  void failWrite(uint64_t n, int err, bool fromThenOn = false);
  // The same, counting only syncs (fsync and syncDirectory).
  void failSync(uint64_t n, int err, bool fromThenOn = false);
  // The nth write from now writes only its first `bytes` bytes and answers that count.
  void shortWrite(uint64_t n, size_t bytes, bool fromThenOn = false);
  // The nth write from now is done; every call after it fails with kStoppedErrno.
  void stopAfterWrite(uint64_t n);
  // Back to passing every call through; the counters start again from 0.
  void reset();

  uint64_t calls() const { return calls_; }
  uint64_t writes() const { return writes_; }
  uint64_t syncs() const { return syncs_; }
  // True once stopAfterWrite's write was done.
  bool stopped() const { return stopped_; }

  int open(const std::string& path) override;
  // Always passes through: the descriptors of a stopped program are closed by the system too.
  int close(int fd) override;
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override;
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override;
  off_t size(int fd) override;
  int fsync(int fd) override;
  int remove(const std::string& path) override;
  int rename(const std::string& from, const std::string& to) override;
  int syncDirectory(const std::string& path) override;

 private:
  // One planned fault: at the nth counted call, or from it on when fromThenOn.
  struct Fault {
    uint64_t at = 0;  // 0 = none
    int err = 0;
    bool fromThenOn = false;
    bool matches(uint64_t count) const {
      return at != 0 && (count == at || (fromThenOn && count > at));
    }
  };

  enum class Kind { kOther, kWrite, kSync };
  // Counts a call (and a write or a sync); returns -errno when it is to fail, else 0.
  int fault(Kind kind);
  void finishWrite();

  FileIo& inner_;
  uint64_t calls_ = 0;
  uint64_t writes_ = 0;
  uint64_t syncs_ = 0;
  Fault callFault_;
  Fault writeFault_;
  Fault syncFault_;
  Fault shortFault_;
  size_t shortBytes_ = 0;
  uint64_t stopAt_ = 0;  // 0 = no stop planned
  bool stopped_ = false;
};

}  // namespace records
