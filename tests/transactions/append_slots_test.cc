// An append into a file whose count lies below records still in use: the record at count + 1
// (or a description line from count + 1 on) is reached by a chain, and writing it would join
// two chains. The append stops with error 63 naming the file and the record, before any write.
#include <gtest/gtest.h>

#include "core/records/error_sink.h"
#include "core/records/mbf.h"
#include "core/records/number_text.h"
#include "tests/transactions/transaction_fixture.h"

namespace {

using records::TransactionKind;
using txtest::startingDirectory;
using txtest::TransactionDir;

class AppendSlotsTest : public ::testing::TestWithParam<TransactionKind> {
 protected:
  bool fee() const { return GetParam() == TransactionKind::kFee; }
  // Writes text at offset of record n of a file.
  void patch(TransactionDir& t, const std::string& name, size_t length, uint64_t n, size_t offset,
             const std::string& text) {
    rawfiles::patchText(t.file(name), (n - 1) * length + offset, text);
  }
  std::string count(uint64_t n) const {
    const std::string text = records::numberText(static_cast<double>(n));
    return std::string(8 - text.size(), ' ') + text;
  }
};

TEST_P(AppendSlotsTest, ARecordPastTheCountThatAChainReachesIsDamage) {
  const size_t txCount = fee() ? 16 : 32, lineCount = txCount + 8;
  const size_t nextTrans = fee() ? records::kFeeNextTransOffset : records::kCostNextTransOffset;
  const std::string txFile = fee() ? "qkfee.dta" : "qkexp.dta";
  const std::string lineFile = fee() ? "qkfdesc1.dta" : "qkedesc1.dta";
  const size_t txLength = records::transactionLength(GetParam());
  struct Case {
    const char* name;
    size_t offset;  // of the count in record 1 of the client key
    uint64_t value;
    bool danglingLast;  // client 1's chain 1, 3 goes on to a record past the file's end
    std::string file;
    std::string message;
  } cases[] = {
      {"count one low: the last of client 10", txCount, 2, false, txFile,
       "record 3 past the count 2 is in the chain of client 10"},
      {"count two low", txCount, 1, false, txFile,
       "record 2 past the count 1 is one of 2 records there"},
      {"count one low inside a chain", txCount, 2, true, txFile,
       "record 3 past the count 2 is in the chain of client 10"},
      {"line count one low", lineCount, 2, false, lineFile,
       "record 3 past the count 2 is a description line of"},
      {"line count 0", lineCount, 0, false, lineFile,
       "record 2 past the count 0 is a description line of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransactionDir t(GetParam());
    startingDirectory(GetParam()).write(t.dir.path());
    patch(t, "qkclient.key", 256, 1, c.offset, count(c.value));
    if (c.danglingLast) {
      std::array<uint8_t, 8> link{};
      records::encodeMbfDouble(5, link);
      const std::string five(link.begin(), link.end());
      patch(t, "qkclient.dta", 710, 1, 624, five);
      patch(t, txFile, txLength, 3, nextTrans, five);
    }
    const auto files = [&] {
      return std::vector{rawfiles::fileBytes(t.file(txFile)), rawfiles::fileBytes(t.file(lineFile)),
                         rawfiles::fileBytes(t.file("qkclient.dta"))};
    };
    const auto before = files();
    t.open();
    try {
      t.append(3, 999, {"NEW"});
      ADD_FAILURE() << "appended";
    } catch (const records::IoError& e) {
      EXPECT_EQ(e.errorNumber(), records::kErrBadRecordNumber);
      EXPECT_NE(std::string(e.what()).find(c.file + ": " + c.message), std::string::npos)
          << e.what();
    }
    t.close();
    EXPECT_TRUE(files() == before);
  }
}

INSTANTIATE_TEST_SUITE_P(FeesAndCosts, AppendSlotsTest,
                         ::testing::Values(TransactionKind::kFee, TransactionKind::kCost),
                         [](const auto& info) {
                           return info.param == TransactionKind::kFee ? "Fee" : "Cost";
                         });

}  // namespace
