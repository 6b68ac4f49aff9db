/*
 * Makes the file calls under the record layer fail on demand and checks the error numbers that
 * reach the sink, the steps that are tried again and the bytes left on disk. The fixture puts its
 * own faulty layer under RecordFile before a test body runs and takes it out afterwards. Typically
 * a test prepares its files, arms a fault, makes the call and compares the sink's lists and the
 * file's contents. A sink that returns asks for another try, one that throws ends the call; tests
 * that set no sink expect the IoError directly.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/file_io.h"
#include "core/records/record_file.h"
#include "tests/support/faulty_file_io.h"
#include "tests/support/temp_dir.h"

namespace records {
namespace {

// Notes every failure; asks for a retry the first `retries` times, then gives up by throwing.
class RecordingSink : public ErrorSink {
 public:
  explicit RecordingSink(int retries) : retries_(retries) {}
  void ioFailure(int errorNumber, int location, const std::string& what) override {
    numbers.push_back(errorNumber);
    locations.push_back(location);
    // The failure is noted before it is counted, so with retries 2 the first two calls return and
    // the third, 3 > 2, throws, leaving three numbers in the list; with 0 the first one throws.
    if (static_cast<int>(numbers.size()) > retries_) throw IoError(errorNumber, location, what);
  }
  std::vector<int> numbers;
  std::vector<int> locations;

 private:
  int retries_;
};

class FileFaultsTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setFileIo(&faulty_);
  }
  void TearDown() override {
    RecordFile::closeAll();
    setFileIo(nullptr);
    // The sinks are locals of the test bodies and gone by now; without this the layer would keep a
    // pointer to one of them into the next test.
    setErrorSink(nullptr);
    TempDirTest::TearDown();
  }

  // Opens qkfee.dta (record length 8) with one record "11111111" written without faults.
  void openWithOneRecord(RecordFile& file) {
    file.open(path("qkfee.dta"), 8, 40);
    leftStore(file.buffer(), 0, 8, "11111111");
    file.write(1);
    // Takes the write just made out of the tallies, so that writes() and calls() start from 0 for
    // the test's own steps.
    faulty_.reset();
  }

  void store(RecordFile& file, const char* text) { leftStore(file.buffer(), 0, 8, text); }

  FaultyFileIo faulty_;
};

TEST_F(FileFaultsTest, AFailingWriteReachesTheSinkWithItsNumber) {
  struct Case {
    int err;
    int number;
  };
  const Case cases[] = {
      {ENOSPC, kErrDiskFull}, {EIO, kErrDiskMedia}, {EACCES, kErrPermissionDenied}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    RecordingSink sink(0);
    setErrorSink(&sink);
    RecordFile file;
    openWithOneRecord(file);
    faulty_.failWrite(1, c.err);
    store(file, "22222222");
    EXPECT_THROW(file.write(2), IoError);
    EXPECT_EQ(sink.numbers, std::vector<int>{c.number});
    EXPECT_EQ(sink.locations, std::vector<int>{40});
    file.close();
    EXPECT_EQ(contents("qkfee.dta"), "11111111");
  }
}

TEST_F(FileFaultsTest, ASinkThatReturnsGetsTheStepTriedAgain) {
  RecordingSink sink(10);
  setErrorSink(&sink);
  RecordFile file;
  openWithOneRecord(file);
  faulty_.failWrite(1, EIO);
  store(file, "22222222");
  file.write(2);
  // failCall also strikes reads and length asks, where failWrite waits for a write; each fault
  // here strikes once, so the second try gets through.
  faulty_.failCall(1, EIO);
  file.read(1);
  EXPECT_EQ(std::string(file.buffer().begin(), file.buffer().end()), "11111111");
  faulty_.failCall(1, ENOSPC);
  EXPECT_EQ(file.physicalCount(), 2u);
  EXPECT_EQ(sink.numbers, (std::vector<int>{kErrDiskMedia, kErrDiskMedia, kErrDiskFull}));
  file.close();
  EXPECT_EQ(contents("qkfee.dta"), "1111111122222222");
}

TEST_F(FileFaultsTest, AShortWriteIsWrittenAgainWhole) {
  RecordingSink sink(10);
  setErrorSink(&sink);
  RecordFile file;
  openWithOneRecord(file);
  faulty_.shortWrite(1, 3);
  store(file, "22222222");
  file.write(1);
  EXPECT_TRUE(sink.numbers.empty());
  // The short write and its repeat: the layer starts the record over by itself and tells the sink
  // nothing.
  EXPECT_EQ(faulty_.writes(), 2u);
  file.close();
  EXPECT_EQ(contents("qkfee.dta"), "22222222");
}

TEST_F(FileFaultsTest, WritesThatStayShortAreADiskFull) {
  RecordingSink sink(0);
  setErrorSink(&sink);
  RecordFile file;
  openWithOneRecord(file);
  faulty_.shortWrite(1, 3, true);
  store(file, "22222222");
  EXPECT_THROW(file.write(2), IoError);
  // The last argument above keeps the fault on, so the repeat is short as well; the layer then
  // reports a full disk, and the sink, with no retries, ends it there.
  EXPECT_EQ(sink.numbers, std::vector<int>{kErrDiskFull});
}

TEST_F(FileFaultsTest, FailedOpenIsRetriedAndThenSucceeds) {
  RecordingSink sink(10);
  setErrorSink(&sink);
  faulty_.failCall(1, EACCES);
  RecordFile file;
  file.open(path("qkfee.dta"), 8, 7);
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(sink.numbers, std::vector<int>{kErrPermissionDenied});
  EXPECT_EQ(sink.locations, std::vector<int>{7});
}

TEST_F(FileFaultsTest, StopAfterAWriteFailsEveryLaterCall) {
  RecordFile file;
  openWithOneRecord(file);
  // The writes of records 2 and 3 are the two that pass; record 4 never reaches the file, which
  // ends at three records of 8 bytes.
  faulty_.stopAfterWrite(2);
  store(file, "22222222");
  file.write(2);
  EXPECT_FALSE(faulty_.stopped());
  store(file, "33333333");
  file.write(3);
  EXPECT_TRUE(faulty_.stopped());
  store(file, "44444444");
  EXPECT_THROW(file.write(4), IoError);
  EXPECT_THROW(file.read(1), IoError);
  EXPECT_THROW(file.physicalCount(), IoError);
  EXPECT_NO_THROW(file.close());
  EXPECT_EQ(contents("qkfee.dta"), "111111112222222233333333");
}

TEST_F(FileFaultsTest, FaultsFromThenOnKeepFailingUntilReset) {
  RecordingSink sink(2);
  setErrorSink(&sink);
  RecordFile file;
  openWithOneRecord(file);
  faulty_.failWrite(1, ENOSPC, true);
  EXPECT_THROW(file.write(1), IoError);
  EXPECT_EQ(sink.numbers, std::vector<int>(3, kErrDiskFull));
  faulty_.reset();
  // The sink holds three numbers already, so a single further failure would throw; silence proves
  // the fault is gone.
  EXPECT_NO_THROW(file.write(1));
}

TEST_F(FileFaultsTest, SyncAllSyncsOnlyTheFilesWrittenSinceTheLastSync) {
  RecordFile written;
  RecordFile untouched;
  openWithOneRecord(written);
  untouched.open(path("qkexp.dta"), 8);
  faulty_.reset();
  RecordFile::syncAll();
  EXPECT_EQ(faulty_.calls(), 1u);
  RecordFile::syncAll();
  EXPECT_EQ(faulty_.calls(), 1u);
  written.write(2);
  faulty_.failCall(1, EIO);  // the sync of the written file
  EXPECT_THROW(RecordFile::syncAll(), IoError);
}

TEST_F(FileFaultsTest, ReplaceFileRetriesAFailedRenameAndLeavesTheTargetPresent) {
  RecordingSink sink(10);
  setErrorSink(&sink);
  createFile("qkfee.dta", "OLD.");
  createFile("qktemp.dta", "NEW.");
  faulty_.failWrite(1, EIO);  // the rename
  replaceFile(path("qktemp.dta"), path("qkfee.dta"), 5);
  EXPECT_EQ(sink.numbers, std::vector<int>{kErrDiskMedia});
  EXPECT_EQ(contents("qkfee.dta"), "NEW.");
  EXPECT_EQ(names(), std::vector<std::string>{"qkfee.dta"});
}

TEST_F(FileFaultsTest, ReplaceFileStoppedAtTheRenameKeepsTheOldTarget) {
  createFile("qkfee.dta", "OLD.");
  createFile("qktemp.dta", "NEW.");
  faulty_.failWrite(1, FaultyFileIo::kStoppedErrno, true);
  EXPECT_THROW(replaceFile(path("qktemp.dta"), path("qkfee.dta")), IoError);
  // The old contents must last until the rename itself succeeds: a target removed beforehand would
  // be missing here.
  EXPECT_EQ(contents("qkfee.dta"), "OLD.");
}

}  // namespace
}  // namespace records
