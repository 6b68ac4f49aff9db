// The record layer's bulk pieces: the buffered sequential writer, the external sort and the
// replacement journal.
#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/records/buffered_writer.h"
#include "core/records/error_sink.h"
#include "core/records/external_sort.h"
#include "core/records/replacement_journal.h"
#include "tests/support/faulty_file_io.h"
#include "tests/support/forwarding_file_io.h"
#include "tests/support/temp_dir.h"

namespace reorgtest {
namespace {

class BulkIo : public testsupport::TempDirTest {
 protected:
  void TearDown() override {
    // The tests install a layer that lives on their own stack. Taking it back here also covers a
    // test that ends early.
    records::setFileIo(nullptr);
    TempDirTest::TearDown();
  }
};

TEST_F(BulkIo, WriterKeepsEveryRecordInOrderAcrossBuffersAndShortWrites) {
  records::FaultyFileIo faulty;
  // The second write is cut short, which falls in the middle of the output and must leave neither
  // a gap nor a doubled piece.
  faulty.shortWrite(2, 7);
  records::setFileIo(&faulty);
  records::BufferedWriter w;
  // 64 / 10 leaves four bytes of the buffer unused, as records are not split. Twenty records make
  // three full buffers and a rest of two.
  w.create(path("out.dta"), 10, 0, 64);  // six records a buffer
  std::string want;
  for (int r = 0; r < 20; ++r) {
    std::string rec = "RECORD" + std::to_string(1000 + r);
    w.append({reinterpret_cast<const uint8_t*>(rec.data()), rec.size()});
    want += rec;
  }
  // The two records still waiting in the buffer are counted as well; close is what writes them
  // out.
  EXPECT_EQ(w.written(), 20u);
  w.close();
  EXPECT_EQ(contents("out.dta"), want);
}

TEST_F(BulkIo, WriterReportsAFailedWrite) {
  records::FaultyFileIo faulty;
  records::setFileIo(&faulty);
  records::BufferedWriter w;
  // Eight bytes hold two records, so the first two appends fill the buffer without any output and
  // cannot fail. The error of a write thus shows up at a later append.
  w.create(path("out.dta"), 4, 0, 8);
  faulty.failWrite(1, ENOSPC, true);
  const uint8_t rec[4] = {'A', 'B', 'C', 'D'};
  w.append(rec);
  w.append(rec);
  try {
    w.append(rec);  // the full buffer is written first
    FAIL() << "no error reported";
  } catch (const records::IoError& e) {
    EXPECT_EQ(e.errorNumber(), records::kErrDiskFull);
  }
}

// A 24-byte entry: key big end first in the keyWidth bytes of the key (zeros before it), the
// order of adding in the last four bytes, outside every key.
std::vector<uint8_t> sortEntry(size_t keyWidth, uint32_t key, uint32_t added) {
  std::vector<uint8_t> e(24, 0);
  for (size_t k = 0; k < 4; ++k) {
    e[keyWidth - 4 + k] = static_cast<uint8_t>(key >> (24 - 8 * k));
    e[20 + k] = static_cast<uint8_t>(added >> (24 - 8 * k));
  }
  return e;
}

uint32_t field(const std::vector<uint8_t>& e, size_t at) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v = (v << 8) | e[at + k];
  return v;
}

TEST_F(BulkIo, SortGivesKeyOrderAndEqualKeysInTheOrderAdded) {
  struct Case {
    size_t entries, runEntries, keyWidth;
  };
  for (const Case& c :
       {Case{2500, 1000, 4}, Case{1000, 1000, 12}, Case{0, 1000, 4}, Case{300, 1, 20},
        Case{129, 64, 20}, Case{700, 5000, 12}, Case{64, 128, 20}}) {
    SCOPED_TRACE(std::to_string(c.entries) + " keys in runs of " + std::to_string(c.runEntries) +
                 ", key width " + std::to_string(c.keyWidth));
    std::vector<uint32_t> keys(c.entries);
    std::iota(keys.begin(), keys.end(), 0);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    records::ExternalSort sort(path("sort.tmp"), 24, c.runEntries, c.keyWidth);
    // Every key twice (k / 2 for two values of k, each added twice apart).
    uint32_t added = 0;
    for (uint32_t k : keys) sort.add(sortEntry(c.keyWidth, k / 2, added++));
    for (uint32_t k : keys) sort.add(sortEntry(c.keyWidth, k / 2, added++));
    sort.finishInput();
    const size_t entries = 2 * c.entries;
    // Input that fits one run is sorted in memory, without runs in the sort file.
    EXPECT_EQ(sort.runCount(),
              entries <= c.runEntries ? 0 : (entries + c.runEntries - 1) / c.runEntries);
    std::vector<uint8_t> e(24), before;
    uint64_t n = 0;
    while (sort.next(e)) {
      if (!before.empty()) {
        const uint32_t key = field(e, c.keyWidth - 4), keyBefore = field(before, c.keyWidth - 4);
        EXPECT_LE(keyBefore, key) << "entry " << n;
        if (key == keyBefore) {
          EXPECT_LT(field(before, 20), field(e, 20)) << "entry " << n;
        }
      }
      before = e;
      ++n;
    }
    EXPECT_EQ(n, entries);
    sort.remove();
    EXPECT_FALSE(std::filesystem::exists(path("sort.tmp")));
  }
}

// Watches a commit: which files are flushed before the journal's first write, and which folders
// are synced before the journal is removed.
class CommitWatch : public records::ForwardingFileIo {
 public:
  int open(const std::string& path) override {
    const int fd = ForwardingFileIo::open(path);
    if (fd >= 0) names_[fd] = std::filesystem::path(path).filename().string();
    return fd;
  }
  ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) override {
    if (names_[fd] == "journal.tmp" && flushedAtJournal.empty()) flushedAtJournal = flushed_;
    return ForwardingFileIo::pwrite(fd, buf, n, offset);
  }
  int fsync(int fd) override {
    flushed_.insert(names_[fd]);
    return ForwardingFileIo::fsync(fd);
  }
  void syncData(std::span<const int> fds, std::span<int> results) override {
    for (int fd : fds) flushed_.insert(names_[fd]);
    ForwardingFileIo::syncData(fds, results);
  }
  int syncDirectory(const std::string& path) override {
    synced.push_back(std::filesystem::path(path).parent_path().filename().string());
    return ForwardingFileIo::syncDirectory(path);
  }
  int remove(const std::string& path) override {
    if (path.ends_with("journal.txt")) syncedAtRemoval = synced;
    return ForwardingFileIo::remove(path);
  }

  std::set<std::string> flushedAtJournal;
  std::vector<std::string> synced, syncedAtRemoval;

 private:
  std::map<int, std::string> names_;
  std::set<std::string> flushed_;
};

// A journal never names a work file the disk may not have: every one is flushed before the
// journal is written, and the targets' folders are synced before the journal goes.
TEST_F(BulkIo, TheJournalNamesOnlyFlushedFilesAndStaysUntilTheFoldersAreSynced) {
  std::filesystem::create_directories(path("work/rejects"));
  std::filesystem::create_directories(path("data"));
  createFile("work/a.dta", "NEW A");
  createFile("work/b.dta", "NEW B");
  createFile("work/rejects/r.dta", "REJECTED");
  createFile("data/a.dta", "OLD A");
  records::ReplacementJournal journal(path("work"));
  journal.stage(path("work/a.dta"), path("data/a.dta"));
  journal.stage(path("work/b.dta"), path("data/b.dta"));
  journal.stage(path("work/rejects"), path("data/rejects/1"), true);
  CommitWatch watch;
  records::setFileIo(&watch);
  journal.commit();
  records::setFileIo(nullptr);
  EXPECT_EQ(watch.flushedAtJournal, (std::set<std::string>{"a.dta", "b.dta", "r.dta"}));
  EXPECT_NE(std::find(watch.syncedAtRemoval.begin(), watch.syncedAtRemoval.end(), "data"),
            watch.syncedAtRemoval.end());
  EXPECT_EQ(contents("data/a.dta"), "NEW A");
  EXPECT_EQ(contents("data/b.dta"), "NEW B");
  EXPECT_EQ(contents("data/rejects/1/r.dta"), "REJECTED");
  EXPECT_FALSE(std::filesystem::exists(path("work/journal.txt")));
}

// Three targets replaced through the journal with a stop after each write of the commit: the
// targets are all old, or, once the journal is completed, all new.
TEST_F(BulkIo, AJournalledReplacementIsAllOrNothing) {
  // No upper limit is known beforehand: n grows until the commit gets through without being
  // stopped, and the break at the bottom ends the loop.
  for (uint64_t n = 1;; ++n) {
    SCOPED_TRACE("stopped after write " + std::to_string(n));
    // Clears what the pass before left behind, so that a journal found later belongs to this pass.
    std::filesystem::remove_all(path("work"));
    std::filesystem::create_directory(path("work"));
    for (const char* name : {"a.dta", "b.dta", "c.dta"}) {
      createFile(name, std::string("OLD ") + name);
      createFile(std::string("work/") + name, std::string("NEW ") + name);
    }
    records::ReplacementJournal journal(path("work"));
    for (const char* name : {"a.dta", "b.dta", "c.dta"}) {
      journal.stage(path(std::string("work/") + name), path(name));
    }
    records::FaultyFileIo faulty;
    faulty.stopAfterWrite(n);
    records::setFileIo(&faulty);
    try {
      journal.commit();
    } catch (const records::IoError&) {
    }
    // The completion runs on working I/O, as it would in a program started again after the stop.
    records::setFileIo(nullptr);
    // Has to be asked before completeReplacement, which removes the journal. Without a journal
    // there is nothing to complete and it returns false.
    const bool journalled = std::filesystem::exists(path("work/journal.txt"));
    EXPECT_EQ(records::completeReplacement(path("work")), journalled);
    // The first target sets the expected age; a mix of old and new shows up in the others.
    const std::string age = contents("a.dta").substr(0, 3);
    for (const char* name : {"a.dta", "b.dta", "c.dta"}) {
      EXPECT_EQ(contents(name), age + " " + name);
    }
    EXPECT_FALSE(std::filesystem::exists(path("work/journal.txt")));
    if (!faulty.stopped()) {
      EXPECT_EQ(age, "NEW");
      // The first pass without a stop comes one after the number of writes in a commit, so more
      // than 4 proves that at least four stopping points were tried.
      EXPECT_GT(n, 4u);
      break;
    }
  }
}

}  // namespace
}  // namespace reorgtest
