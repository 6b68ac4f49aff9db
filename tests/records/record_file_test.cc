#include "core/records/record_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <vector>

#include "core/records/chain_walk.h"
#include "core/records/error_sink.h"
#include "core/records/field_store.h"
#include "core/records/file_map.h"
#include "tests/support/forwarding_file_io.h"
#include "tests/support/temp_dir.h"

namespace records {
namespace {

class RecordFileTest : public testsupport::TempDirTest {
 protected:
  // Opens name with record length 4 and writes the given records from record 1 on.
  void writeRecords(RecordFile& file, const std::string& name,
                    std::initializer_list<const char*> recs) {
    file.open(path(name), 4);
    uint64_t n = 0;
    for (const char* r : recs) {
      leftStore(file.buffer(), 0, 4, r);
      file.write(++n);
    }
  }

  // The buffer is one record long, so trailing blanks are part of the text.
  std::string bufferText(const RecordFile& file) {
    return std::string(file.buffer().begin(), file.buffer().end());
  }
};

TEST_F(RecordFileTest, RecordsLieBackToBackWithoutHeader) {
  RecordFile file;
  writeRecords(file, "a.dta", {"AAAA", "BBBB", "CCCC"});
  EXPECT_EQ(file.physicalCount(), 3u);
  file.close();
  // Record n starts at byte (n - 1) * 4; there is no header and no separator.
  EXPECT_EQ(contents("a.dta"), "AAAABBBBCCCC");

  file.open(path("a.dta"), 4);
  file.read(2);
  EXPECT_EQ(bufferText(file), "BBBB");
  // The buffer keeps its contents and may be written under another number.
  file.write(1);
  file.close();
  EXPECT_EQ(contents("a.dta"), "BBBBBBBBCCCC");
}

TEST_F(RecordFileTest, WriteRecordsPlacesARunOfWholeRecordsInOneCall) {
  RecordFile file;
  writeRecords(file, "run.dta", {"AAAA", "BBBB"});
  const std::string run = "XXXXYYYYZZZZ";
  // Three records from number 2 on: the first replaces BBBB, the others extend the file to four
  // records.
  file.writeRecords(2, std::span(reinterpret_cast<const uint8_t*>(run.data()), run.size()));
  EXPECT_EQ(bufferText(file), "BBBB");  // the record buffer is left alone
  // Five bytes are not a whole number of four-byte records. The call is refused before anything is
  // written, and record 1 is still AAAA at the end.
  const std::string part = "QQQQQ";
  EXPECT_THROW(
      file.writeRecords(1, std::span(reinterpret_cast<const uint8_t*>(part.data()), part.size())),
      std::invalid_argument);
  file.close();
  EXPECT_EQ(contents("run.dta"), "AAAAXXXXYYYYZZZZ");
}

TEST_F(RecordFileTest, ReadRecordsFillsARunOfWholeRecordsBlankPastTheEnd) {
  createFile("run.dta", "AAAABBBBCC");  // two whole records and half of the third
  RecordFile file;
  file.open(path("run.dta"), 4);
  file.read(1);
  std::vector<uint8_t> run(12, 'x');
  file.readRecords(2, run);
  EXPECT_EQ(std::string(run.begin(), run.end()), "BBBBCC      ");
  EXPECT_EQ(bufferText(file), "AAAA");  // the record buffer is left alone
  std::vector<uint8_t> part(5);
  EXPECT_THROW(file.readRecords(1, part), std::invalid_argument);
}

TEST_F(RecordFileTest, OpenCreatesAMissingFileEmpty) {
  RecordFile file;
  file.open(path("new.dta"), 10);
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(file.physicalCount(), 0u);
  EXPECT_TRUE(fileExists(path("new.dta")));
}

TEST_F(RecordFileTest, WritingCountPlusOneExtendsTheFileByOneRecord) {
  RecordFile file;
  writeRecords(file, "a.dta", {"AAAA", "BBBB"});
  const uint64_t count = file.physicalCount();
  leftStore(file.buffer(), 0, 4, "NEW!");
  // Appending has no call of its own: it is a write at the count plus one, and the count follows
  // from the file's size.
  file.write(count + 1);
  EXPECT_EQ(file.physicalCount(), count + 1);
  EXPECT_EQ(std::filesystem::file_size(path("a.dta")), (count + 1) * 4);
}

TEST_F(RecordFileTest, ReadingPastTheEndFillsWithBlanks) {
  createFile("short.dta", "AAAABB");  // one whole record and half of the next
  RecordFile file;
  file.open(path("short.dta"), 4);
  // Six bytes make 6 / 4 = 1 whole record. The half record is not counted, though reading record 2
  // still delivers its two bytes.
  EXPECT_EQ(file.physicalCount(), 1u);
  file.read(2);
  EXPECT_EQ(bufferText(file), "BB  ");
  file.read(9);
  EXPECT_EQ(bufferText(file), "    ");
}

TEST_F(RecordFileTest, AnExistingFileIsFoundWhateverTheCaseOfItsName) {
  createFile("QKCLIENT.DTA", "ABCD");
  // The result is the name as it stands on disk, not as it was asked for.
  EXPECT_EQ(resolveFileName(path("qkclient.dta")), path("QKCLIENT.DTA"));
  EXPECT_TRUE(fileExists(path("qkclient.dta")));
  RecordFile file;
  file.open(path("qkclient.dta"), 4);
  file.read(1);
  EXPECT_EQ(bufferText(file), "ABCD");
  file.close();
  // Opening did not create a second file in lower case.
  EXPECT_EQ(names(), std::vector<std::string>{"QKCLIENT.DTA"});
  // A missing file keeps the name as given and is created under it.
  EXPECT_EQ(resolveFileName(path("qkfee.dta")), path("qkfee.dta"));
  EXPECT_FALSE(fileExists(path("qkfee.dta")));
}

TEST_F(RecordFileTest, ExactNameWinsOverOtherCases) {
  // Two names that differ in case alone can stand side by side because the file system tells them
  // apart.
  createFile("qkfee.dta", "lowr");
  createFile("QKFEE.DTA", "UPPR");
  EXPECT_EQ(resolveFileName(path("qkfee.dta")), path("qkfee.dta"));
  EXPECT_EQ(resolveFileName(path("QKFEE.DTA")), path("QKFEE.DTA"));
}

TEST_F(RecordFileTest, MissingDirectoryReportsPathNotFound) {
  RecordFile file;
  try {
    // 12 is the location, which comes back in the error.
    file.open(path("nowhere/qkfee.dta"), 74, 12);
    FAIL() << "open of a file in a missing directory succeeded";
  } catch (const IoError& e) {
    EXPECT_EQ(e.errorNumber(), kErrPathNotFound);
    EXPECT_EQ(e.location(), 12);
  }
  // A failed open leaves the object closed.
  EXPECT_FALSE(file.isOpen());
}

TEST_F(RecordFileTest, ReplaceFilePutsTheWorkFileInPlaceUnderTheTargetsName) {
  createFile("QKFEE.DTA", "OLD.");
  createFile("qktemp.dta", "NEW.NEW.");
  // The target is looked up without regard to case, so the new contents appear as QKFEE.DTA and no
  // qkfee.dta is added.
  replaceFile(path("qktemp.dta"), path("qkfee.dta"));
  EXPECT_EQ(contents("QKFEE.DTA"), "NEW.NEW.");
  EXPECT_EQ(names(), std::vector<std::string>{"QKFEE.DTA"});
}

TEST_F(RecordFileTest, ReplaceFileWithoutItsWorkFileLeavesTheTargetAlone) {
  createFile("qkfee.dta", "OLD.");
  try {
    replaceFile(path("qktemp.dta"), path("qkfee.dta"), 3);
    FAIL() << "replaced by a missing work file";
  } catch (const IoError& e) {
    // The missing work file is noticed while the old target is still whole.
    EXPECT_EQ(e.errorNumber(), kErrFileNotFound);
  }
  EXPECT_EQ(names(), std::vector<std::string>{"qkfee.dta"});
  EXPECT_EQ(contents("qkfee.dta"), "OLD.");
}

TEST_F(RecordFileTest, RemoveAndRenameFollowTheNameOnDisk) {
  createFile("QKTEMP.DTA", "x");
  renameFile(path("qktemp.dta"), path("qkwork.dta"));
  EXPECT_EQ(contents("qkwork.dta"), "x");
  // The name on disk is qkwork.dta by now; removal finds it whatever the case.
  removeFile(path("QKWORK.DTA"));
  EXPECT_FALSE(fileExists(path("qkwork.dta")));
  EXPECT_NO_THROW(removeFile(path("qkwork.dta")));  // already gone: not an error
}

TEST_F(RecordFileTest, ReadAheadServesRecordsAndSeesItsOwnWrites) {
  RecordFile file;
  file.open(path("walk.dta"), 4);
  for (uint64_t n = 1; n <= 50; ++n) {
    storeNumber(file.buffer(), 0, 4, static_cast<double>(n));
    file.write(n);
  }
  file.setReadAhead(64);  // 16 records a block
  // 1 and 2 share a block, 16 and 17 lie on either side of the first block's end, 50 is the last
  // record, and then the order jumps back and forth.
  for (uint64_t n : {1, 2, 16, 17, 50, 3, 49}) {
    file.read(n);
    EXPECT_EQ(getNumber(file.buffer(), 0, 4), static_cast<double>(n)) << n;
  }
  file.read(2);
  storeNumber(file.buffer(), 0, 4, 999);
  // Record 3 lies in the same 64 bytes as record 2, just read. The write must also reach or
  // discard what was read ahead, or the next read would return the old 3.
  file.write(3);
  file.read(3);
  EXPECT_EQ(getNumber(file.buffer(), 0, 4), 999);
  // One past the last record: blanks, just as without read-ahead.
  file.read(51);
  EXPECT_EQ(bufferText(file), "    ");
}

// On a local disk a refresh keeps the file open (its buffer stays as it was) while the name
// names it, and opens the name again once another file took it; what another program writes is
// seen either way.
TEST_F(RecordFileTest, RefreshOpensTheNameAgainOnlyWhenAnotherFileTookIt) {
  RecordFile file, other;
  writeRecords(file, "a.dta", {"AAAA"});
  // A.DTA resolves to the existing a.dta, so both objects work on one file, and record 2 is
  // written behind the back of the first.
  writeRecords(other, "A.DTA", {"AAAA", "BBBB"});
  file.read(1);
  file.refresh();
  EXPECT_EQ(bufferText(file), "AAAA");
  file.read(2);
  EXPECT_EQ(bufferText(file), "BBBB");

  RecordFile work;
  writeRecords(work, "a.new", {"CCCC"});
  // The rename puts a new file under the name, while the descriptor held by file still refers to
  // the old one.
  std::filesystem::rename(path("a.new"), path("a.dta"));
  file.read(1);
  EXPECT_EQ(bufferText(file), "AAAA");  // still the file that lost the name
  EXPECT_FALSE(file.stillNamed());
  file.refresh();
  EXPECT_TRUE(file.stillNamed());
  file.read(1);
  EXPECT_EQ(bufferText(file), "CCCC");
  leftStore(file.buffer(), 0, 4, "DDDD");
  file.write(2);
  // The write after the refresh went to the new file, and it is visible although the file is still
  // open.
  EXPECT_EQ(contents("a.dta"), "CCCCDDDD");
}

// Counts the bytes the preads of the record layer ask for.
class ByteCountingIo : public ForwardingFileIo {
 public:
  // Counts the bytes asked for, not those delivered, so a read cut off by the end of the file
  // counts in full.
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
    bytes += n;
    ++calls;
    return ForwardingFileIo::pread(fd, buf, n, offset);
  }
  size_t bytes = 0;
  size_t calls = 0;
};

// A walk forward reads block by block; a chain that jumps about reads only its own records, not
// a block for each of them.
TEST_F(RecordFileTest, ReadAheadFillsBlocksOnlyForWalksForward) {
  RecordFile file;
  file.open(path("chain.dta"), 4);
  for (uint64_t n = 1; n <= 400; ++n) {
    storeNumber(file.buffer(), 0, 4, static_cast<double>(n));
    file.write(n);
  }
  file.close();
  struct Case {
    const char* label;
    std::vector<uint64_t> order;
    size_t mostCalls, mostBytes;
  };
  std::vector<uint64_t> forward, forwardWithGaps, jumping;
  for (uint64_t n = 1; n <= 400; ++n) forward.push_back(n);
  // A step of 3 records is shorter than a block of 16, so a walk with these gaps still touches
  // each block.
  for (uint64_t n = 1; n <= 400; n += 3) forwardWithGaps.push_back(n);
  // Steps of 197 modulo 400 give 1, 198, 395, 192, 389 and so on: far jumps in both directions.
  for (uint64_t i = 0; i < 20; ++i) jumping.push_back(1 + (i * 197) % 400);
  // 400 records of 4 bytes fill 1600 / 64 = 25 blocks. The 20 jumps may cost one record of 4 bytes
  // each, against 64 if each fetched a block.
  const Case cases[] = {{"forward", forward, 25, 25 * 64},
                        {"forward with gaps", forwardWithGaps, 25, 25 * 64},
                        {"jumping", jumping, 20, 20 * 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ByteCountingIo io;
    // Set before the open so that all reads are counted. The file is closed before the layer is
    // taken away, as io lives for one pass.
    setFileIo(&io);
    file.open(path("chain.dta"), 4);
    file.setReadAhead(64);  // 16 records a block
    for (uint64_t n : c.order) {
      file.read(n);
      EXPECT_EQ(getNumber(file.buffer(), 0, 4), static_cast<double>(n)) << n;
    }
    file.close();
    setFileIo(nullptr);
    EXPECT_LE(io.calls, c.mostCalls);
    EXPECT_LE(io.bytes, c.mostBytes);
  }
}

// Counts the reads and the length asks of the record layer.
class CallCountingIo : public ForwardingFileIo {
 public:
  ssize_t pread(int fd, void* buf, size_t n, off_t offset) override {
    ++reads;
    return ForwardingFileIo::pread(fd, buf, n, offset);
  }
  off_t size(int fd) override {
    ++lengthAsks;
    return ForwardingFileIo::size(fd);
  }
  size_t reads = 0;
  size_t lengthAsks = 0;
};

// A file kept for its sole writer asks its length once and reads again no record it wrote or
// read lately; a record changed in the buffer and not written reads back as stored.
TEST_F(RecordFileTest, AKeptFileServesItsLengthAndLatestRecordsFromMemory) {
  RecordFile seed;
  writeRecords(seed, "kept.dta", {"AAAA", "BBBB"});
  seed.close();
  CallCountingIo io;
  setFileIo(&io);
  RecordFile file;
  file.open(path("kept.dta"), 4);
  file.keepAsSoleWriter();
  EXPECT_EQ(file.physicalCount(), 2u);
  file.read(1);
  leftStore(file.buffer(), 0, 4, "CCCC");
  file.write(3);
  leftStore(file.buffer(), 0, 4, "XXXX");  // not written
  EXPECT_EQ(file.physicalCount(), 3u);
  for (const auto& [n, text] : {std::pair{1, "AAAA"}, {3, "CCCC"}, {1, "AAAA"}}) {
    file.read(n);
    EXPECT_EQ(bufferText(file), text) << n;
  }
  EXPECT_EQ(io.lengthAsks, 1u);
  EXPECT_EQ(io.reads, 1u);
  file.read(2);  // never held: read from the file
  EXPECT_EQ(bufferText(file), "BBBB");
  EXPECT_EQ(io.reads, 2u);
  file.close();
  setFileIo(nullptr);
  EXPECT_EQ(contents("kept.dta"), "AAAABBBBCCCC");
}

// What a kept file holds goes when the program writes the same file through another RecordFile
// or the file is refreshed: the length and the records are then read from the file again.
TEST_F(RecordFileTest, AKeptFileForgetsWhatAnotherWriterOrARefreshChanged) {
  RecordFile kept, other;
  writeRecords(kept, "shared.dta", {"AAAA", "BBBB"});
  kept.keepAsSoleWriter();
  kept.read(2);
  EXPECT_EQ(kept.physicalCount(), 2u);
  other.open(path("shared.dta"), 4);
  leftStore(other.buffer(), 0, 4, "DDDD");
  other.write(2);
  other.write(4);
  kept.read(2);
  EXPECT_EQ(bufferText(kept), "DDDD");
  EXPECT_EQ(kept.physicalCount(), 4u);

  kept.read(1);
  int fd = ::open(path("shared.dta").c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, "EEEEFFFF", 8, 16), 8);
  ::close(fd);
  kept.refresh();
  kept.read(1);
  EXPECT_EQ(bufferText(kept), "AAAA");
  EXPECT_EQ(kept.physicalCount(), 6u);
  kept.read(5);
  EXPECT_EQ(bufferText(kept), "EEEE");
}

// A walk through the map sees what the file holds now: records written after the map was made,
// records past its old end once the file grew, and blanks past the end of a file shortened
// under the map, where a read through the map would have stopped the program.
TEST_F(RecordFileTest, AWalkThroughTheMapSeesTheFileAsItNowStands) {
  constexpr size_t kLength = 1024;  // four records a page
  const auto text = [](char c, size_t n = 1024) {
    return std::string(n, c) + std::string(1024 - n, ' ');
  };
  RecordFile writer;
  writer.open(path("m.dta"), kLength);
  for (uint64_t n = 1; n <= 9; ++n) {
    leftStore(writer.buffer(), 0, kLength, text(static_cast<char>('A' + n - 1)));
    writer.write(n);
  }
  RecordFile walk;
  walk.open(path("m.dta"), kLength);
  walk.mapForWalk();
  walk.read(2);
  EXPECT_EQ(bufferText(walk), text('B'));
  leftStore(writer.buffer(), 0, kLength, text('X'));
  writer.write(3);
  writer.write(10);
  walk.read(3);
  EXPECT_EQ(bufferText(walk), text('X'));
  walk.read(10);
  EXPECT_EQ(bufferText(walk), text('X'));
  EXPECT_EQ(walk.countCovering(10), 10u);
  std::filesystem::resize_file(path("m.dta"), 4 * kLength + 6);
  walk.read(9);
  EXPECT_EQ(bufferText(walk), text(' '));
  walk.read(5);
  EXPECT_EQ(bufferText(walk), text('E', 6));
  walk.read(1);
  EXPECT_EQ(bufferText(walk), text('A'));
}

// The map's own guard: a copy from pages past a shortened file's end fails instead of stopping
// the program, and the map is dropped.
TEST_F(RecordFileTest, AMapCopyPastAShortenedFileFails) {
  const std::string bytes(3 * 4096, 'M');
  createFile("g.dta", bytes);
  FileMap map;
  const int fd = ::open(path("g.dta").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_TRUE(map.map(fd, bytes.size()));
  ::close(fd);  // the map stays
  std::filesystem::resize_file(path("g.dta"), 4096);
  char out[8];
  EXPECT_TRUE(map.copy(100, out, sizeof out));
  EXPECT_EQ(std::string(out, sizeof out), "MMMMMMMM");
  EXPECT_FALSE(map.copy(2 * 4096 + 10, out, sizeof out));
  EXPECT_EQ(map.length(), 0u);
  EXPECT_FALSE(map.copy(100, out, sizeof out));
}

// A peek copies a record (or its first bytes) out of the map and leaves the buffer as it was;
// it answers false, without a read, for a file not mapped, a record past the map, a record
// longer than asked of it, and once a shortened file has dropped the map.
TEST_F(RecordFileTest, APeekReadsThroughTheMapAloneAndLeavesTheBuffer) {
  RecordFile writer;
  writeRecords(writer, "p.dta", {"AAAA", "BBBB", "CCCC"});
  RecordFile walk;
  walk.open(path("p.dta"), 4);
  std::array<uint8_t, 4> out{};
  EXPECT_FALSE(walk.peek(1, out));  // not mapped yet
  walk.mapForWalk();
  walk.read(1);
  EXPECT_TRUE(walk.peek(3, out));
  EXPECT_EQ(std::string(out.begin(), out.end()), "CCCC");
  EXPECT_EQ(bufferText(walk), "AAAA");
  std::array<uint8_t, 2> front{};
  EXPECT_TRUE(walk.peek(2, front));
  EXPECT_EQ(std::string(front.begin(), front.end()), "BB");
  std::array<uint8_t, 5> tooLong{};
  EXPECT_FALSE(walk.peek(2, tooLong));
  EXPECT_FALSE(walk.peek(0, out));
  EXPECT_FALSE(walk.peek(4, out));
  std::filesystem::resize_file(path("p.dta"), 0);
  EXPECT_FALSE(walk.peek(3, out));
  EXPECT_FALSE(walk.peek(1, out));
}

TEST_F(RecordFileTest, CloseAllClosesEveryOpenFile) {
  RecordFile a;
  RecordFile b;
  a.open(path("a.dta"), 4);
  b.open(path("b.dta"), 8);
  leftStore(a.buffer(), 0, 4, "AAAA");
  a.write(1);
  RecordFile::syncAll();
  // Static, yet it reaches both objects: the record layer itself keeps track of the files that are
  // open.
  RecordFile::closeAll();
  EXPECT_FALSE(a.isOpen());
  EXPECT_FALSE(b.isOpen());
  EXPECT_EQ(contents("a.dta"), "AAAA");
  a.open(path("a.dta"), 4);  // a closed file opens again
  EXPECT_EQ(a.physicalCount(), 1u);
}

// A chain walked while another station appends: the link to a record appended after the guard
// counted the file is followed, a link past the file as counted again is still damage.
TEST_F(RecordFileTest, AChainGuardOfAFileCountsItAgainBeforeCallingALinkDamage) {
  RecordFile walked, appender;
  writeRecords(walked, "chain.dta", {"AAAA", "BBBB"});
  ChainGuard guard(walked, 1, 0, "chain.dta");
  writeRecords(appender, "chain.dta", {"AAAA", "BBBB", "CCCC"});
  EXPECT_NO_THROW(guard.check(3));
  EXPECT_THROW(guard.check(4), IoError);
  ChainGuard counted(2, 0, "chain.dta");
  EXPECT_THROW(counted.check(3), IoError);
}

}  // namespace
}  // namespace records
