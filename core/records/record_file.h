// A random-access file of fixed-length records, numbered from 1, with one record buffer.
// Record n occupies bytes (n - 1) * L to n * L - 1; there is no header and no separator.
// Reading record n fills the buffer; writing record n writes the whole buffer; the buffer keeps
// its contents between operations. Every failure goes to the error sink with its number.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/records/file_map.h"

namespace records {

class FileIo;

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens fullName for reading and writing, creating it empty when missing. An existing file is
  // found whatever the case of its name; a new one is created with the name as given. location
  // numbers the failing step reported to the error trap (a caller's choice, 0 when none).
  // The file keeps using the FileIo in force at open, which must outlive it.
  void open(const std::string& fullName, size_t recordLength, int location = 0);
  bool isOpen() const { return fd_ >= 0; }
  void close();

  // REQUIRES: n >= 1. Reading past the end fills the missing bytes with blanks.
  void read(uint64_t n);
  // REQUIRES: n >= 1. Writing past the end extends the file to n * L bytes.
  void write(uint64_t n);
  // Reads consecutive records from first on in one call into into, which holds whole records
  // (else std::invalid_argument); what lies past the end of the file reads as blanks. The record
  // buffer is left as it was. REQUIRES: first >= 1.
  void readRecords(uint64_t first, std::span<uint8_t> into);
  // Writes consecutive records from first on in one call: bytes holds whole records (else
  // std::invalid_argument); the record buffer is left as it was. REQUIRES: first >= 1.
  void writeRecords(uint64_t first, std::span<const uint8_t> bytes);
  // File length divided by the record length, rounded down.
  uint64_t physicalCount();
  // Flushes what was written to the disk, with the file's length (the lock's release does this).
  void sync();
  // True while the file's name still names the file held open (the same device and inode): a
  // data directory removed or replaced while the file stayed open would take writes that no
  // other program ever sees.
  bool stillNamed() const;
  // Reports a file no longer named as error 76 (path not found) until it is named again.
  void checkStillNamed();
  // The file held open (device and inode, as fstat saw them at open): another file has taken
  // the name since when refresh gives another identity.
  std::pair<dev_t, ino_t> identity() const { return {device_, inode_}; }
  // Makes the file show what other programs wrote since it was opened: the file stays open
  // unless its name now names another file (then the new one is opened); on a file system other
  // than a local disk this machine's cached pages of it are dropped.
  void refresh();

  // Bulk walks read through a block buffer of this many bytes (0 = direct reads, the default).
  // A block is filled when a record lies less than a block after the one read before it, so a
  // walk forward reads block by block and a walk that jumps reads record by record. The block is
  // dropped whenever the file is written.
  void setReadAhead(size_t bytes);
  // Bulk walks of a file they only read: on a local disk, with the real file calls, the records
  // are copied from a read-only map of the file (no system call a record); elsewhere, or when
  // the map fails, they are read through the read-ahead block. The map grows when a record
  // past it is read and the file has grown; a file found shorter drops it.
  void mapForWalk();
  // True while the records are copied from a map (mapForWalk succeeded and the map stands).
  bool mapped() const { return map_.length() != 0; }
  // A hint that record n will be read soon: on a mapped file its bytes are brought into the
  // cache meanwhile, so that the reads of several chains wait for memory at the same time.
  void prefetch(uint64_t n) const {
    if (n >= 1) map_.prefetch((n - 1) * buffer_.size());
  }
  // The same for every cache line of record n.
  void prefetchWhole(uint64_t n) const {
    constexpr size_t kLine = 64;
    if (n == 0) return;
    const uint64_t start = (n - 1) * buffer_.size();
    for (size_t k = 0; k < buffer_.size(); k += kLine) map_.prefetch(start + k);
    map_.prefetch(start + buffer_.size() - 1);
  }
  // Copies record n into out (its first out.size() bytes, at most a record) from the map,
  // without a system call and leaving the buffer as it is: for a reader running ahead of a walk.
  // False when the file is not mapped, n lies past the map, or the map had to be dropped.
  bool peek(uint64_t n, std::span<uint8_t> out);
  // For a program that is the only writer of the file for its run (network type 0, no other
  // station): the file's length and the few records read or written last are kept in memory, so
  // that a length asked again and a record read again cost no call. A write to the same file
  // through another RecordFile of the program, a refresh and a new open drop what is kept.
  void keepAsSoleWriter();
  // The record count as seen last, looked at again only when n lies past it, for a file mapped
  // for a walk (another station may have appended); any other file's physicalCount().
  uint64_t countCovering(uint64_t n);

  std::span<uint8_t> buffer() { return buffer_; }
  std::span<const uint8_t> buffer() const { return buffer_; }
  size_t recordLength() const { return buffer_.size(); }
  const std::string& path() const { return path_; }

  // Closes every open record file of the program (the error trap and every program end do this).
  static void closeAll();
  // Syncs every open record file written since it was opened or last synced.
  static void syncAll();

 private:
  // Reads up to n bytes at offset into into, as far as the file goes; retries as the error sink
  // decides. Returns the bytes read.
  size_t readAt(uint8_t* into, size_t n, off_t offset);
  // Reads n bytes at offset into into; what lies past the end of the file reads as blanks.
  // Returns the bytes read from the file.
  size_t readFilled(uint8_t* into, size_t n, off_t offset);
  // Reads the read-ahead block from record n on and serves n from it; false when n lies past
  // the end of the file.
  bool fillFromBlock(uint64_t n);
  // Copies record n from the map, mapping the grown file first when n lies past the map; false
  // when n lies past the file's end or the map is gone.
  bool readMapped(uint64_t n);
  // Writes bytes (whole records) from record first on, retrying as the error sink decides.
  void writeBytes(std::span<const uint8_t> bytes, uint64_t first);
  // The kept copy of record n, nullptr when none is kept.
  const uint8_t* keptRecord(uint64_t n);
  // Keeps a copy of record n (bytes of one record).
  void keepRecord(uint64_t n, const uint8_t* bytes);
  // Forgets what is kept of the records from first on, count of them, and of the length.
  void forgetKept(uint64_t first, uint64_t count);
  // Tells every other open file of the same device and inode to forget what it keeps.
  void forgetKeptElsewhere();
  // Ends a flush that answered result, flushing again as the error sink decides.
  void finishSync(int result);
  // Flushes the files together, each of them open on io.
  static void syncTogether(FileIo& io, std::span<RecordFile* const> files);

  int fd_ = -1;
  int location_ = 0;
  bool dirty_ = false;
  bool oneCache_ = false;  // on a file system that shows every process the same bytes at once
  dev_t device_ = 0;       // the file held open, as fstat saw it at open
  ino_t inode_ = 0;
  std::string path_;
  std::vector<uint8_t> buffer_;
  FileIo* io_ = nullptr;
  std::vector<uint8_t> block_;
  uint64_t blockFirst_ = 0;  // first record held in block_, 0 when empty
  uint64_t blockCount_ = 0;
  size_t readAhead_ = 0;
  uint64_t lastRead_ = 0;  // the record read last, 0 before the first
  bool walked_ = false;    // mapped for a walk (map_ may have been dropped since)
  FileMap map_;
  uint64_t knownCount_ = 0;  // countCovering's count, 0 before the first
  // What keepAsSoleWriter keeps: the length (negative when unknown) and kKept records, each with
  // its number (0 = a free slot) and the time it was last used.
  static constexpr size_t kKept = 4;
  bool kept_ = false;
  off_t keptBytes_ = -1;
  uint64_t keptNumbers_[kKept] = {};
  uint64_t keptUsed_[kKept] = {};
  uint64_t keptClock_ = 0;
  std::vector<uint8_t> keptData_;
};

// True when a file open on fd through the FileIo in force may be read through a map: a local
// disk and the real file calls (mapForWalk maps under the same condition).
bool mapsForWalk(int fd);

// The name under which fullName exists on disk, whatever the case of its last component;
// fullName itself (lower case as the suite names its files) when no such file exists.
std::string resolveFileName(const std::string& fullName);

// Deletes a file; a file that does not exist is not an error.
void removeFile(const std::string& fullName, int location = 0);
// Renames a file (the target, if it exists, is replaced).
void renameFile(const std::string& from, const std::string& to, int location = 0);
// Replaces target by workName atomically: sync the work file, rename it over the target, sync the
// directory. The target is never missing, whatever moment the program stops at.
void replaceFile(const std::string& workName, const std::string& target, int location = 0);
// True when the file exists (whatever the case of its name).
bool fileExists(const std::string& fullName);

}  // namespace records
