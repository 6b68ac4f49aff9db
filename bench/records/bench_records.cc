// Reads and writes 74-byte records through RecordFile, sequentially and at random record numbers,
// and the same records with raw pread/pwrite in the same run; prints the time ratios.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "bench/support/best_of.h"
#include "core/records/file_catalogue.h"
#include "core/records/record_file.h"

namespace {

using benchsupport::bestOf;

constexpr size_t kLength = records::kFeeRecordLength;
// report() divides by this count, so each timed pass has to handle exactly this many records.
constexpr uint64_t kRecords = 20000;
constexpr int kRounds = 5;
constexpr int kWalkPasses = 20;  // a buffered walk is fast: time several

// Holds the file and the two record orders that both sides of a comparison share. The file must be
// filled by a raw write before any raw read, which aborts on a short transfer.
struct Bench {
  std::string file;
  std::vector<uint64_t> sequential;
  std::vector<uint64_t> random;
  unsigned checksum = 0;  // keeps the reads from being optimised away

  // Opening and closing are part of the timed work here, as the opening is in recordFile(). A
  // failed open also ends in the abort below, because the first transfer fails.
  void raw(const std::vector<uint64_t>& order, bool writing) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    std::vector<uint8_t> buf(kLength, 'x');
    for (uint64_t n : order) {
      // Record numbers start at 1: with 74-byte records, record 1 is at offset 0 and record 3 at
      // 148.
      const off_t at = static_cast<off_t>((n - 1) * kLength);
      const ssize_t done =
          writing ? ::pwrite(fd, buf.data(), kLength, at) : ::pread(fd, buf.data(), kLength, at);
      if (done != static_cast<ssize_t>(kLength)) std::abort();
      checksum += buf[0];
    }
    ::close(fd);
  }

  void recordFile(const std::vector<uint64_t>& order, bool writing, size_t readAhead) {
    records::RecordFile f;
    f.open(file, kLength);
    f.setReadAhead(readAhead);
    // Filled once before the loop, since write() is given only a record number and no data.
    std::fill(f.buffer().begin(), f.buffer().end(), 'x');
    for (uint64_t n : order) {
      if (writing) {
        f.write(n);
      } else {
        f.read(n);
      }
      checksum += f.buffer()[0];
    }
  }

  // The raw baseline of a read-ahead walk: 64 KiB blocks, each record copied out of its block.
  void rawBlocks() {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // Rounded down to whole records so that none straddles two full blocks: 65536 / 74 is 885,
    // giving 65490 bytes.
    std::vector<uint8_t> block(65536 / kLength * kLength);
    std::vector<uint8_t> rec(kLength);
    off_t at = 0;
    ssize_t got;
    while ((got = ::pread(fd, block.data(), block.size(), at)) > 0) {
      for (size_t i = 0; i + kLength <= static_cast<size_t>(got); i += kLength) {
        std::copy_n(block.begin() + static_cast<ptrdiff_t>(i), kLength, rec.begin());
        checksum += rec[0];
      }
      at += got;
    }
    ::close(fd);
  }

  // Takes seconds for a whole pass: 0.02 s over 20000 records prints as 1000 ns. A ratio above 1
  // means RecordFile is slower.
  void report(const char* what, double ours, double baseline) {
    std::printf("%-34s RecordFile %9.1f ns  raw %9.1f ns  ratio %.2f\n", what,
                ours * 1e9 / kRecords, baseline * 1e9 / kRecords, ours / baseline);
  }
};

}  // namespace

int main() {
  const benchsupport::BenchDir dir("bench_records");
  Bench b;
  b.file = dir.path() + "/qkfee.dta";
  for (uint64_t n = 1; n <= kRecords; ++n) b.sequential.push_back(n);
  b.random = b.sequential;
  // The fixed seed repeats the same order on each run of a build, and shuffling a copy still
  // visits every record once.
  std::shuffle(b.random.begin(), b.random.end(), std::mt19937_64(42));
  b.raw(b.sequential, true);

  std::printf("%llu records of %zu bytes, best of %d runs, time per record\n",
              static_cast<unsigned long long>(kRecords), kLength, kRounds);
  // C++ leaves the order of argument evaluation open, so either side of a comparison may be timed
  // first.
  b.report("read, sequential", bestOf(kRounds, [&] { b.recordFile(b.sequential, false, 0); }),
           bestOf(kRounds, [&] { b.raw(b.sequential, false); }));
  b.report("read, random", bestOf(kRounds, [&] { b.recordFile(b.random, false, 0); }),
           bestOf(kRounds, [&] { b.raw(b.random, false); }));
  b.report("write, sequential", bestOf(kRounds, [&] { b.recordFile(b.sequential, true, 0); }),
           bestOf(kRounds, [&] { b.raw(b.sequential, true); }));
  b.report("write, random", bestOf(kRounds, [&] { b.recordFile(b.random, true, 0); }),
           bestOf(kRounds, [&] { b.raw(b.random, true); }));
  // Packs kWalkPasses walks into one timed run, so each result below is divided by kWalkPasses
  // before report() sees it.
  const auto walks = [](const std::function<void()>& walk) {
    return [walk] {
      for (int i = 0; i < kWalkPasses; ++i) walk();
    };
  };
  b.report("read-ahead walk vs 64 KiB blocks",
           bestOf(kRounds, walks([&] { b.recordFile(b.sequential, false, 65536); })) / kWalkPasses,
           bestOf(kRounds, walks([&] { b.rawBlocks(); })) / kWalkPasses);
  std::printf("(checksum %u)\n", b.checksum);
  return 0;
}
