// An append stopped after each of its writes in turn: after the files are opened again and the
// next appends are done, every chain is sound and holds every transaction that was acknowledged.
#include <gtest/gtest.h>

#include "core/records/error_sink.h"
#include "tests/support/faulty_file_io.h"
#include "tests/transactions/transaction_fixture.h"
#include "tools/qkcheck/check_directory.h"

namespace {

using records::TransactionKind;
using txtest::startingDirectory;
using txtest::TransactionDir;

const std::vector<std::string> kStoppedLines = {"STOPPED ONE", "STOPPED TWO"};

class AppendStopTest : public ::testing::TestWithParam<TransactionKind> {
 protected:
  void TearDown() override { records::setFileIo(nullptr); }

  // The writes of a whole append of a transaction with two lines to client 1.
  uint64_t writesOfAnAppend() {
    TransactionDir t(GetParam());
    records::FaultyFileIo io;
    records::setFileIo(&io);
    t.build(startingDirectory(GetParam()));
    io.reset();
    t.append(1, 777, kStoppedLines);
    const uint64_t writes = io.writes();
    t.close();
    records::setFileIo(nullptr);
    return writes;
  }
};

TEST_P(AppendStopTest, EveryStopLeavesSoundChains) {
  const uint64_t total = writesOfAnAppend();
  // The two lines in one write, the transaction, the counts, two links, two list writes.
  ASSERT_GE(total, 7u);
  for (uint64_t stop = 1; stop <= total; ++stop) {
    SCOPED_TRACE("stopped after write " + std::to_string(stop));
    TransactionDir t(GetParam());
    records::FaultyFileIo io;
    records::setFileIo(&io);
    t.build(startingDirectory(GetParam()));
    t.append(1, 13, {"ACKED"});
    io.stopAfterWrite(stop);
    bool acknowledged = false;
    try {
      t.append(1, 777, kStoppedLines);
      acknowledged = true;
    } catch (const records::IoError&) {
    }
    EXPECT_EQ(acknowledged, stop == total);
    t.close();
    records::setFileIo(nullptr);

    // Another client's append first: it must not take a record that client 1's chain reaches.
    t.open();
    t.append(2, 999);
    EXPECT_EQ(t.chainAmounts(2), (std::vector<double>{21, 999}));
    const auto before = t.chainAmounts(1);
    const bool reached = before.size() == 4;  // the stopped one was linked before the stop
    EXPECT_EQ(before,
              reached ? (std::vector<double>{11, 12, 13, 777}) : (std::vector<double>{11, 12, 13}));
    EXPECT_TRUE(reached || !acknowledged);
    t.append(1, 888, {"AFTER"});
    t.append(3, 1000, {"THIRD"});
    t.close();
    EXPECT_EQ(qkcheck::checkDirectory(t.dir.path()), std::vector<std::string>{});

    t.open();
    std::vector<std::vector<std::string>> lines;
    const auto first = t.chainAmounts(1, &lines);
    std::vector<double> expected = {11, 12, 13};
    std::vector<std::vector<std::string>> expectedLines = {{}, {"A ONE", "A TWO"}, {"ACKED"}};
    if (reached) {  // linked before the stop: on file, and the next append finished it
      expected.push_back(777);
      expectedLines.push_back(kStoppedLines);
    }
    expected.push_back(888);
    expectedLines.push_back({"AFTER"});
    EXPECT_EQ(first, expected);
    EXPECT_EQ(lines, expectedLines);
    EXPECT_EQ(t.chainAmounts(2), (std::vector<double>{21, 999}));
    EXPECT_EQ(t.chainAmounts(3), (std::vector<double>{1000}));
  }
}

TEST_P(AppendStopTest, RecordsPastTheCountsAreTakenByTheNextAppend) {
  TransactionDir t(GetParam());
  records::FaultyFileIo io;
  records::setFileIo(&io);
  t.build(startingDirectory(GetParam()));
  io.stopAfterWrite(2);  // the two lines (one write) and the transaction, not the counts
  EXPECT_THROW(t.append(1, 777, kStoppedLines), records::IoError);
  t.close();
  records::setFileIo(nullptr);
  EXPECT_EQ(qkcheck::checkDirectory(t.dir.path()), std::vector<std::string>{});
  const auto sizeOf = [&](const std::string& f) { return rawfiles::fileBytes(t.file(f)).size(); };
  const size_t length = records::transactionLength(GetParam());
  EXPECT_EQ(sizeOf(t.txFile()), 4 * length);  // one record past the count of 3
  EXPECT_EQ(sizeOf(t.descFile()), 5 * 58u);   // two past the count of 3

  t.open();
  const auto again = t.append(2, 555, {"X", "Y"});
  EXPECT_EQ(again.record, 4u);  // the record of the stopped append, overwritten
  t.close();
  EXPECT_EQ(sizeOf(t.txFile()), 4 * length);
  EXPECT_EQ(sizeOf(t.descFile()), 5 * 58u);
  EXPECT_EQ(qkcheck::checkDirectory(t.dir.path()), std::vector<std::string>{});
  t.open();
  EXPECT_EQ(t.chainAmounts(1), (std::vector<double>{11, 12}));
  EXPECT_EQ(t.chainAmounts(2), (std::vector<double>{21, 555}));
}

// A change from one line to three, stopped after each of its four writes (the two new lines, the
// counts, the old line, the transaction): the new line records are counted before the old line
// links to them, so the next append never takes them.
TEST_P(AppendStopTest, EveryStopOfAChangeLeavesSoundChains) {
  const std::vector<std::string> newLines = {"N1", "N2", "N3"};
  for (uint64_t stop = 1; stop <= 4; ++stop) {
    SCOPED_TRACE("stopped after write " + std::to_string(stop));
    TransactionDir t(GetParam());
    records::FaultyFileIo io;
    records::setFileIo(&io);
    t.build(startingDirectory(GetParam()));
    const auto added = t.append(3, 40, {"OLD"});
    records::readTransaction(t.tx, added.record);
    const size_t firstDesc = GetParam() == TransactionKind::kFee ? records::kFeeFirstDescOffset
                                                                 : records::kCostFirstDescOffset;
    const auto lines =
        records::readLines(t.tx, records::getLink(t.tx.transactions.buffer(), firstDesc));
    ASSERT_EQ(lines.size(), 1u);
    io.stopAfterWrite(stop);
    bool done = false;
    try {
      records::rewriteTransaction(t.clients, t.tx, added.record, t.transaction(41, 30), newLines,
                                  std::vector<uint64_t>{lines[0].record}, 3);
      done = true;
    } catch (const records::IoError&) {
    }
    EXPECT_EQ(done, stop == 4);
    t.close();
    records::setFileIo(nullptr);

    t.open();
    t.append(2, 999, {"MINE ONE", "MINE TWO"});
    t.close();
    EXPECT_EQ(qkcheck::checkDirectory(t.dir.path()), std::vector<std::string>{});
    t.open();
    std::vector<std::vector<std::string>> read;
    t.chainAmounts(3, &read);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0] == std::vector<std::string>{"OLD"} || read[0] == newLines);
    if (done) {
      EXPECT_EQ(read[0], newLines);
    }
    read.clear();
    EXPECT_EQ(t.chainAmounts(2, &read), (std::vector<double>{21, 999}));
    EXPECT_EQ(read[1], (std::vector<std::string>{"MINE ONE", "MINE TWO"}));
  }
}

INSTANTIATE_TEST_SUITE_P(FeesAndCosts, AppendStopTest,
                         ::testing::Values(TransactionKind::kFee, TransactionKind::kCost),
                         [](const auto& info) {
                           return info.param == TransactionKind::kFee ? "Fee" : "Cost";
                         });

}  // namespace
