// The record layer's bulk pieces: the buffered sequential writer, the external sort and the
// replacement journal.
#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>

#include "core/records/buffered_writer.h"
#include "core/records/error_sink.h"
#include "core/records/external_sort.h"
#include "core/records/replacement_journal.h"
#include "tests/support/faulty_file_io.h"
#include "tests/support/temp_dir.h"

namespace reorgtest {
namespace {

class BulkIo : public testsupport::TempDirTest {
 protected:
  void TearDown() override {
    records::setFileIo(nullptr);
    TempDirTest::TearDown();
  }
};

std::vector<uint8_t> entryOf(uint32_t key, uint32_t tag) {
  std::vector<uint8_t> e(8);
  for (int k = 0; k < 4; ++k) {
    e[k] = static_cast<uint8_t>(key >> (24 - 8 * k));  // big end first: bytes compare as numbers
    e[4 + k] = static_cast<uint8_t>(tag >> (24 - 8 * k));
  }
  return e;
}

bool byBytes(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

TEST_F(BulkIo, WriterKeepsEveryRecordInOrderAcrossBuffersAndShortWrites) {
  records::FaultyFileIo faulty;
  faulty.shortWrite(2, 7);
  records::setFileIo(&faulty);
  records::BufferedWriter w;
  w.create(path("out.dta"), 10, 0, 64);  // six records a buffer
  std::string want;
  for (int r = 0; r < 20; ++r) {
    std::string rec = "RECORD" + std::to_string(1000 + r);
    w.append({reinterpret_cast<const uint8_t*>(rec.data()), rec.size()});
    want += rec;
  }
  EXPECT_EQ(w.written(), 20u);
  w.close();
  EXPECT_EQ(contents("out.dta"), want);
}

TEST_F(BulkIo, WriterReportsAFailedWrite) {
  records::FaultyFileIo faulty;
  records::setFileIo(&faulty);
  records::BufferedWriter w;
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

TEST_F(BulkIo, SortMergesRunsIntoOneOrder) {
  struct Case {
    size_t entries, runEntries, runs;
  };
  for (const Case& c : {Case{2500, 1000, 3}, Case{1000, 1000, 1}, Case{0, 1000, 0},
                        Case{300, 1, 300}, Case{129, 64, 3}}) {
    SCOPED_TRACE(std::to_string(c.entries) + " entries in runs of " + std::to_string(c.runEntries));
    std::vector<uint32_t> keys(c.entries);
    std::iota(keys.begin(), keys.end(), 0);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    records::ExternalSort sort(path("sort.tmp"), 8, c.runEntries, 8);
    // Every key twice: the tag orders equal keys.
    for (uint32_t k : keys) {
      sort.add(entryOf(k / 2, 2 * k + 1));
      sort.add(entryOf(k / 2, 2 * k));
    }
    sort.finishInput();
    EXPECT_EQ(sort.runCount(), (2 * c.entries + c.runEntries - 1) / c.runEntries);
    std::vector<uint8_t> e(8), before;
    uint64_t n = 0;
    while (sort.next(e)) {
      if (!before.empty()) {
        EXPECT_TRUE(byBytes(before, e)) << "entry " << n;
      }
      before = e;
      ++n;
    }
    EXPECT_EQ(n, 2 * c.entries);
    sort.remove();
    EXPECT_FALSE(std::filesystem::exists(path("sort.tmp")));
  }
}

// Three targets replaced through the journal with a stop after each write of the commit: the
// targets are all old, or, once the journal is completed, all new.
TEST_F(BulkIo, AJournalledReplacementIsAllOrNothing) {
  for (uint64_t n = 1;; ++n) {
    SCOPED_TRACE("stopped after write " + std::to_string(n));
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
    records::setFileIo(nullptr);
    const bool journalled = std::filesystem::exists(path("work/journal.txt"));
    EXPECT_EQ(records::completeReplacement(path("work")), journalled);
    const std::string age = contents("a.dta").substr(0, 3);
    for (const char* name : {"a.dta", "b.dta", "c.dta"}) {
      EXPECT_EQ(contents(name), age + " " + name);
    }
    EXPECT_FALSE(std::filesystem::exists(path("work/journal.txt")));
    if (!faulty.stopped()) {
      EXPECT_EQ(age, "NEW");
      EXPECT_GT(n, 4u);
      break;
    }
  }
}

}  // namespace
}  // namespace reorgtest
