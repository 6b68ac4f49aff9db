// The record layer's bulk pieces: the buffered sequential writer, the external sort and the
// replacement journal.
#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <random>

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
  static constexpr const char* kTargets[] = {"qkfee.dta", "qkexp.dta", "qkclient.key"};
  for (uint64_t n = 1;; ++n) {
    SCOPED_TRACE("stopped after write " + std::to_string(n));
    std::filesystem::remove_all(path("work"));
    std::filesystem::create_directory(path("work"));
    for (const char* name : kTargets) {
      createFile(name, std::string("OLD ") + name);
      createFile(std::string("work/") + name, std::string("NEW ") + name);
    }
    records::ReplacementJournal journal(path("work"), path(""));
    for (const char* name : kTargets) {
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
    const records::WorkFolderRecovery r = records::recoverWorkFolder(path("work"), path(""));
    EXPECT_EQ(r.kind, journalled ? records::WorkFolderRecovery::Kind::kCompleted
                                 : records::WorkFolderRecovery::Kind::kRemoved);
    const std::string age = contents(kTargets[0]).substr(0, 3);
    for (const char* name : kTargets) {
      EXPECT_EQ(contents(name), age + " " + name);
    }
    EXPECT_FALSE(std::filesystem::exists(path("work")));
    if (!faulty.stopped()) {
      EXPECT_EQ(age, "NEW");
      EXPECT_GT(n, 4u);
      break;
    }
  }
}

// Records the files synced and the renames, in their order.
class SyncOrder : public records::ForwardingFileIo {
 public:
  int open(const std::string& path) override {
    const int fd = inner().open(path);
    if (fd >= 0) names_[fd] = path;
    return fd;
  }
  int fsync(int fd) override {
    steps.push_back("sync " + names_[fd]);
    return inner().fsync(fd);
  }
  void syncData(std::span<const int> fds, std::span<int> results) override {
    for (int fd : fds) steps.push_back("sync " + names_[fd]);
    inner().syncData(fds, results);
  }
  int rename(const std::string& from, const std::string& to) override {
    steps.push_back("rename " + to);
    return inner().rename(from, to);
  }
  std::vector<std::string> steps;

 private:
  std::map<int, std::string> names_;
};

// A stop of the machine must not find in place a file whose bytes were never flushed: every
// staged file, and every file of a staged folder, is synced before the journal is committed.
TEST_F(BulkIo, EveryStagedFileIsSyncedBeforeTheJournal) {
  std::filesystem::create_directories(path("work/rejects"));
  createFile("work/qkfee.dta", "NEW FEES");
  createFile("work/rejects/rejected.txt", "qkfee.dta 3 damaged\n");
  records::ReplacementJournal journal(path("work"), path(""));
  journal.stage(path("work/qkfee.dta"), path("qkfee.dta"));
  journal.stage(path("work/rejects"), path("qkreject/20270104-120000"), true);
  SyncOrder order;
  records::setFileIo(&order);
  journal.commit();
  records::setFileIo(nullptr);
  const auto at = [&](const std::string& step) {
    return std::find(order.steps.begin(), order.steps.end(), step) - order.steps.begin();
  };
  const auto committed = at("rename " + path("work/journal.txt"));
  ASSERT_LT(committed, static_cast<long>(order.steps.size()));
  EXPECT_LT(at("sync " + path("work/qkfee.dta")), committed);
  EXPECT_LT(at("sync " + path("work/rejects/rejected.txt")), committed);
  EXPECT_EQ(contents("qkreject/20270104-120000/rejected.txt"), "qkfee.dta 3 damaged\n");
}

}  // namespace
}  // namespace reorgtest
