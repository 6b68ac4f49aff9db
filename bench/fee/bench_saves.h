// What the entry benchmarks share: a fresh bench office, the timing of saves through the entry's
// save, and the timing of the raw record reads and writes one save needs.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/records/fee_transaction.h"
#include "core/records/transaction_files.h"

namespace feebench {

// Seconds the work takes.
double seconds(const std::function<void()>& work);

// root/name/, emptied and holding the bench office.
std::string freshOffice(const std::string& root, const std::string& name);

// Seconds per save of count saves of transaction (with two description lines) through the
// entry's save on network mode, spread over the bench clients.
double timeSaves(const std::string& dir, records::TransactionKind kind, int mode, int count,
                 std::span<const uint8_t> transaction);

// A save benchmark's figures, per save: the save through the entry's save, its floor (the same
// writes the save makes, replayed on files opened once, with the release's flushes on a network),
// and the calls the save makes.
struct SaveFigures {
  double save = 0;  // seconds, best of the rounds
  double floor = 0;
  double reads = 0, writes = 0, lengthAsks = 0, flushes = 0;
};

// The best of rounds of count saves on network mode against the best of rounds of their floor,
// each round on a fresh office in root/name*.
SaveFigures measureSaves(const std::string& root, records::TransactionKind kind, int mode,
                         int count, std::span<const uint8_t> transaction, int rounds);

// Prints a SaveFigures line: what, the figures and the ratio.
void printSaveFigures(const char* what, const SaveFigures& figures);

// How the raw writes of a save are made durable: not at all, one fdatasync of the transaction
// file (the least a durable save can cost), an fsync or an fdatasync of each of the five files
// in turn, the five flushed together as the lock's release does it, or one syncfs of the file
// system that holds them.
enum class Flush { kNone, kOneFile, kEachFile, kEachFileData, kTogether, kFileSystem };

// The raw reads and writes one save needs, on files opened once: the count header read and
// written, two description lines, the transaction, the previous one read and linked, the client
// read and written, the verification entry and its header. The four shared files are raw_* in
// dir, the verification list raw_verN of the given station.
class RawSave {
 public:
  RawSave(const std::string& dir, size_t transactionLength, int station);
  ~RawSave();
  RawSave(const RawSave&) = delete;
  RawSave& operator=(const RawSave&) = delete;

  // The reads and writes of save n (from 0), then the flush; false when a call failed.
  bool save(uint64_t n, Flush flush);

 private:
  static constexpr int kFiles = 5;
  int fds_[kFiles];
  ssize_t length_;
  std::vector<char> buffer_;
};

// Seconds per save of count raw saves; with durable, an fdatasync of the five files.
double timeRawWrites(const std::string& dir, size_t transactionLength, int count, bool durable);

// A fee of 1.50 hours at 100.00, as the fee benchmarks save it.
std::array<uint8_t, records::kFeeTransactionSize> benchFee();

// Takes (type F_WRLCK) or gives up (F_UNLCK) the write lock on the first byte of a lock file, as
// the programs do; false when refused.
bool setLockByte(int fd, short type);

// The keys of the fee entry that add one fee of 1.50 hours with two description lines to client.
std::string addFeeKeys(double client);

}  // namespace feebench
