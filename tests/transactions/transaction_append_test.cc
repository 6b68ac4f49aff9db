// Appending, changing, deleting and reading fee and cost transactions, checked against the
// bytes in the files.
#include <gtest/gtest.h>

#include "core/records/error_sink.h"
#include "core/records/scan_file.h"
#include "tests/transactions/transaction_fixture.h"

namespace {

using rawfiles::mbfDouble;
using rawfiles::mbfSingle;
using records::TransactionKind;
using txtest::asString;
using txtest::bytesOf;
using txtest::TransactionDir;

// The starting office holds two clients and no transactions, so the records and counts expected
// below begin at 1. Client record 1 has the number 10 and record 2 the number 20: an append names
// its client by record, while the stored transaction carries the number.
rawfiles::RawDirectory twoClients() {
  rawfiles::RawDirectory d;
  d.clients = {{10, "ALPHA"}, {20, "BRAVO"}};
  return d;
}

// The first fee of a client is both ends of its chain: the client's first and last links name
// record 1, and the fee's own next link stays zero, which marks the end.
TEST(TransactionAppend, FirstFeeSetsBothLinksAndEveryCount) {
  TransactionDir t(TransactionKind::kFee);
  t.build(twoClients());
  const auto result = t.append(2, 500);
  EXPECT_EQ(result.record, 1u);
  EXPECT_EQ(result.sequence, 1);
  t.close();
  const std::string fee = t.file("qkfee.dta"), client = t.file("qkclient.dta");
  EXPECT_EQ(bytesOf(fee, 74, 1, 0, 8), asString(mbfDouble(20)));  // the client's number
  EXPECT_EQ(bytesOf(fee, 74, 1, 31, 8), asString(mbfDouble(500)));
  EXPECT_EQ(bytesOf(fee, 74, 1, 52, 8), std::string(8, '\0'));  // nextTrans
  EXPECT_EQ(bytesOf(fee, 74, 1, 60, 8), std::string(8, '\0'));  // firstDesc
  EXPECT_EQ(bytesOf(fee, 74, 1, 68, 4), asString(mbfSingle(2)));
  EXPECT_EQ(bytesOf(fee, 74, 1, 73, 1), "B");
  EXPECT_EQ(bytesOf(client, 710, 2, 616, 8), asString(mbfDouble(1)));  // firstFee
  EXPECT_EQ(bytesOf(client, 710, 2, 624, 8), asString(mbfDouble(1)));  // lastFee
  EXPECT_EQ(bytesOf(client, 710, 2, 648, 5), "    1");
  EXPECT_EQ(bytesOf(client, 710, 2, 653, 5), "     ");  // costCount untouched
  EXPECT_EQ(bytesOf(client, 710, 1, 616, 16), std::string(16, '\0'));
  const std::string key = t.file("qkclient.key");
  // Record 1 of the key file holds four counts from offset 16, each right-aligned in 8 characters:
  // fees, fee lines, costs and cost lines. One fee without lines raises the first count alone.
  EXPECT_EQ(bytesOf(key, 256, 1, 16, 8), "       1");
  EXPECT_EQ(bytesOf(key, 256, 1, 24, 8), "       0");  // no lines, no description count
  EXPECT_EQ(bytesOf(key, 256, 1, 32, 16), "       0       0");
  EXPECT_EQ(rawfiles::fileBytes(t.file("qkfdesc1.dta")).size(), 0u);
  // Record 1 of the verification file holds the number of entries in 7 characters, then blanks, so
  // entry n lies in record n + 1. An entry is 14 bytes: the action letter, the sequence in 5
  // characters and the record number as an 8-byte MBF double.
  const std::string ver = t.file("qkfver01.dta");
  EXPECT_EQ(bytesOf(ver, 14, 1, 0, 14), "      1       ");
  EXPECT_EQ(bytesOf(ver, 14, 2, 0, 6), "A    1");
  EXPECT_EQ(bytesOf(ver, 14, 2, 6, 8), asString(mbfDouble(1)));
}

// The four fees fill records 1 to 4, of which client 2 owns 1, 3 and 4. Record numbers run through
// the whole file and sequences through one client's fees, so the last append returns record 4 but
// sequence 3.
TEST(TransactionAppend, LaterFeesJoinTheEndOfTheirClientsChain) {
  TransactionDir t(TransactionKind::kFee);
  t.build(twoClients());
  t.append(2, 100);
  t.append(1, 200);
  t.append(2, 300);
  const auto last = t.append(2, 400);
  EXPECT_EQ(last.record, 4u);
  EXPECT_EQ(last.sequence, 3);
  EXPECT_EQ(t.chainAmounts(2), (std::vector<double>{100, 300, 400}));
  EXPECT_EQ(t.chainAmounts(1), (std::vector<double>{200}));
  t.close();
  // Joining a chain rewrites the link of the fee that was last until then: the third append points
  // record 1 to 3, the fourth points record 3 to 4. The client's first link stays at 1 while its
  // last link moves on to 4.
  EXPECT_EQ(bytesOf(t.file("qkfee.dta"), 74, 1, 52, 8), asString(mbfDouble(3)));
  EXPECT_EQ(bytesOf(t.file("qkfee.dta"), 74, 3, 52, 8), asString(mbfDouble(4)));
  EXPECT_EQ(bytesOf(t.file("qkclient.dta"), 710, 2, 616, 16),
            asString(mbfDouble(1)) + asString(mbfDouble(4)));
  EXPECT_EQ(bytesOf(t.file("qkclient.key"), 256, 1, 16, 8), "       4");
  EXPECT_EQ(bytesOf(t.file("qkfver01.dta"), 14, 1, 0, 7), "      4");
  // The fourth entry, in record 5 behind the count, carries the client's sequence 3 and not the
  // file's count of 4.
  EXPECT_EQ(bytesOf(t.file("qkfver01.dta"), 14, 5, 0, 6), "A    3");
}

TEST(TransactionAppend, TwelveLinesChainFromTheHighestRecordDown) {
  TransactionDir t(TransactionKind::kFee);
  t.build(twoClients());
  std::vector<std::string> lines;
  for (int i = 1; i <= 12; ++i) lines.push_back("LINE " + std::to_string(i));
  t.append(1, 100);  // a first fee without lines
  t.append(1, 200, lines);
  t.close();
  const std::string desc = t.file("qkfdesc1.dta");
  EXPECT_EQ(bytesOf(t.file("qkfee.dta"), 74, 2, 60, 8), asString(mbfDouble(12)));  // firstDesc
  for (int line = 1; line <= 12; ++line) {
    SCOPED_TRACE(line);
    const uint64_t record = 13 - line;  // line 12 was written first, as record 1
    EXPECT_EQ(bytesOf(desc, 58, record, 0, 50).substr(0, 8),
              (lines[line - 1] + "   ").substr(0, 8));
    EXPECT_EQ(bytesOf(desc, 58, record, 50, 8),
              line == 12 ? std::string(8, '\0') : asString(mbfDouble(record - 1)));
  }
  EXPECT_EQ(bytesOf(t.file("qkclient.key"), 256, 1, 24, 8), "      12");
  t.open();
  std::vector<std::vector<std::string>> read;
  EXPECT_EQ(t.chainAmounts(1, &read), (std::vector<double>{100, 200}));
  EXPECT_TRUE(read[0].empty());
  EXPECT_EQ(read[1], lines);
}

TEST(TransactionAppend, CostsUseTheirOwnFieldsCountsAndLinks) {
  TransactionDir t(TransactionKind::kCost);
  t.build(twoClients());
  t.append(1, 750, {"FILING FEE", "COURIER"});
  t.append(1, 20);
  t.close();
  const std::string exp = t.file("qkexp.dta");
  EXPECT_EQ(bytesOf(exp, 65, 1, 57, 8), asString(mbfDouble(750)));  // enteredAmount = amount
  EXPECT_EQ(bytesOf(exp, 65, 1, 30, 8), asString(mbfDouble(2)));    // nextTrans
  EXPECT_EQ(bytesOf(exp, 65, 1, 38, 8), asString(mbfDouble(2)));    // firstDesc: line 1
  EXPECT_EQ(bytesOf(exp, 65, 1, 46, 4), asString(mbfSingle(1)));
  EXPECT_EQ(bytesOf(exp, 65, 2, 56, 1), "B");
  EXPECT_EQ(bytesOf(t.file("qkedesc1.dta"), 58, 2, 0, 10), "FILING FEE");
  // The cost links lie right behind the fee links in the client record, first and last again, and
  // the cost count behind the fee count. The next checks show the fee fields still zero or blank
  // after two costs.
  EXPECT_EQ(bytesOf(t.file("qkclient.dta"), 710, 1, 632, 16),
            asString(mbfDouble(1)) + asString(mbfDouble(2)));
  EXPECT_EQ(bytesOf(t.file("qkclient.dta"), 710, 1, 616, 16), std::string(16, '\0'));
  EXPECT_EQ(bytesOf(t.file("qkclient.dta"), 710, 1, 648, 10), "         2");
  EXPECT_EQ(bytesOf(t.file("qkclient.key"), 256, 1, 16, 32), "       0       0       2       2");
  EXPECT_EQ(bytesOf(t.file("qkever01.dta"), 14, 1, 0, 7), "      2");
}

// The old line records are passed in chain order and refilled in that order: A, B and C go to 3, 2
// and 1. D and E need new records past the count of 3; E is written first, as 4, and D as 5, so
// the chain runs 3, 2, 1, 5, 4.
TEST(TransactionChange, LinesReuseTheirRecordsAndNewOnesAreAppended) {
  TransactionDir t(TransactionKind::kFee);
  t.build(twoClients());
  t.append(1, 100, {"ONE", "TWO", "THREE"});  // lines in records 3, 2, 1
  t.append(1, 200);
  const std::vector<uint64_t> old = {3, 2, 1};
  // A change writes the record as loaded: with its client's number (client record 1 is 10).
  records::rewriteTransaction(t.clients, t.tx, 1, t.transaction(150, 10),
                              std::vector<std::string>{"A", "B", "C", "D", "E"}, old, 1);
  std::vector<std::vector<std::string>> lines;
  EXPECT_EQ(t.chainAmounts(1, &lines), (std::vector<double>{150, 200}));
  EXPECT_EQ(lines[0], (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  auto read = records::readLines(t.tx, 3);
  ASSERT_EQ(read.size(), 5u);
  EXPECT_EQ(read[0].record, 3u);
  EXPECT_EQ(read[1].record, 2u);
  EXPECT_EQ(read[2].record, 1u);
  EXPECT_EQ(read[3].record, 5u);  // new lines past the old count of 3, line 5 written first
  EXPECT_EQ(read[4].record, 4u);
  // Shortening to two lines uses records 3 and 2 and must end the chain at 2, which linked on to 1
  // before. Records 1, 5 and 4 drop out of the chain but stay counted, so the key file still says
  // 5 below.
  records::rewriteTransaction(t.clients, t.tx, 1, t.transaction(150, 10),
                              std::vector<std::string>{"X", "Y"},
                              std::vector<uint64_t>{3, 2, 1, 5, 4}, 1);
  read = records::readLines(t.tx, 3);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].record, 2u);
  t.close();
  EXPECT_EQ(bytesOf(t.file("qkclient.key"), 256, 1, 24, 8), "       5");
  EXPECT_EQ(bytesOf(t.file("qkfee.dta"), 74, 1, 52, 8), asString(mbfDouble(2)));  // link kept
}

// A change with no lines differs from an append with none: the append leaves the description link
// zero, while the change adds one blank line record, links the transaction to it and raises the
// line count to 1.
TEST(TransactionChange, AStandardDescriptionIsStoredAsOneLine) {
  TransactionDir t(TransactionKind::kCost);
  t.build(twoClients());
  t.append(2, 100);
  auto changed = t.transaction(90);
  records::CostTransactionView v(changed);
  v.setStatementNumberText("0007");
  v.setEnteredAmount(90);
  v.setDeletedFlag('?');  // not an edited field: stays as stored
  records::rewriteTransaction(t.clients, t.tx, 1, changed, {}, {}, 2);
  t.close();
  const std::string exp = t.file("qkexp.dta");
  EXPECT_EQ(bytesOf(exp, 65, 1, 38, 8), asString(mbfDouble(1)));  // firstDesc: the blank line
  EXPECT_EQ(bytesOf(t.file("qkedesc1.dta"), 58, 1, 0, 58),
            std::string(50, ' ') + std::string(8, '\0'));
  EXPECT_EQ(bytesOf(exp, 65, 1, 51, 4), "0007");
  EXPECT_EQ(bytesOf(exp, 65, 1, 57, 8), asString(mbfDouble(90)));
  EXPECT_EQ(bytesOf(exp, 65, 1, 50, 1), " ");
  EXPECT_EQ(bytesOf(t.file("qkclient.key"), 256, 1, 40, 8), "       1");
}

// Deleting sets two marks in the record and leaves its link, so the fees behind it stay reachable.
// A walk of the chain still returns the deleted fee's amount, and the client's count stays at 2.
TEST(TransactionDelete, MarksButKeepsTheChainAndTheCount) {
  TransactionDir t(TransactionKind::kFee);
  t.build(twoClients());
  t.append(1, 100);
  t.append(1, 200);
  records::deleteTransaction(t.tx, 1, 1);
  EXPECT_EQ(t.chainAmounts(1), (std::vector<double>{100, 200}));
  t.close();
  EXPECT_EQ(bytesOf(t.file("qkfee.dta"), 74, 1, 39, 1), "D");
  EXPECT_EQ(bytesOf(t.file("qkfee.dta"), 74, 1, 72, 1), "Y");
  EXPECT_EQ(bytesOf(t.file("qkfee.dta"), 74, 1, 52, 8), asString(mbfDouble(2)));
  EXPECT_EQ(bytesOf(t.file("qkclient.dta"), 710, 1, 648, 5), "    2");
}

// Each chain is damaged in two ways, a link back to an earlier record and a link past the end of
// the file. Without a check the first would loop forever. The files stay open while they are
// patched, so the reads have to see the bytes now on disk.
TEST(TransactionRead, DamagedChainsAreReportedNotFollowed) {
  TransactionDir t(TransactionKind::kFee);
  t.build(twoClients());
  t.append(1, 100, {"ONE", "TWO"});  // line 1 in record 2 links to record 1
  t.append(1, 200);
  rawfiles::patch(t.file("qkfdesc1.dta"), 50, mbfDouble(2));  // record 1 back to record 2
  EXPECT_THROW(records::readLines(t.tx, 2), records::IoError);
  rawfiles::patch(t.file("qkfdesc1.dta"), 50, mbfDouble(40));
  EXPECT_THROW(records::readLines(t.tx, 2), records::IoError);
  rawfiles::patch(t.file("qkfee.dta"), 74 + 52, mbfDouble(1));  // the last fee links to the first
  EXPECT_THROW(t.chainAmounts(1), records::IoError);
  rawfiles::patch(t.file("qkfee.dta"), 74 + 52, mbfDouble(1000));
  EXPECT_THROW(t.chainAmounts(1), records::IoError);
}

TEST(TransactionAppend, ACountOrALastLinkAboveTheFileIsDamageAndWritesNothing) {
  struct Case {
    const char* what;
    size_t offset;  // patched in qkclient.key record 1, else in client record 1
    bool inKey;
  } cases[] = {{"fee count 9", 16, true}, {"lastFee 9", 624, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TransactionDir t(TransactionKind::kFee);
    t.build(twoClients());
    t.append(1, 100);
    t.close();
    if (c.inKey) {
      rawfiles::patchText(t.file("qkclient.key"), c.offset, "       9");
    } else {
      rawfiles::patch(t.file("qkclient.dta"), c.offset, mbfDouble(9));
    }
    // Taken after the patch, so the comparison below is with the damaged key file: the append must
    // neither raise the wrong count nor repair it.
    const auto key = rawfiles::fileBytes(t.file("qkclient.key"));
    t.open();
    EXPECT_THROW(t.append(1, 200, {"LINE"}), records::IoError);
    t.close();
    EXPECT_EQ(rawfiles::fileBytes(t.file("qkfee.dta")).size(), 74u);
    EXPECT_EQ(rawfiles::fileBytes(t.file("qkfdesc1.dta")).size(), 0u);
    EXPECT_EQ(rawfiles::fileBytes(t.file("qkclient.key")), key);
  }
}

// A count of five digits fills its 5 characters: the leading blank goes, not the last digit.
TEST(TransactionAppend, FiveDigitCountsKeepEveryDigit) {
  for (TransactionKind kind : {TransactionKind::kFee, TransactionKind::kCost}) {
    const bool fee = kind == TransactionKind::kFee;
    SCOPED_TRACE(fee ? "fee" : "cost");
    TransactionDir t(kind);
    t.build(twoClients());
    t.close();
    const size_t countAt = fee ? 648 : 653;
    // Client record 2 starts at offset 710. It has no transactions yet, so the next sequence, 9999
    // + 1, comes from the stored count and not from walking the chain.
    rawfiles::patchText(t.file("qkclient.dta"), 710 + countAt, " 9999");
    t.open();
    const auto result = t.append(2, 100);
    EXPECT_EQ(result.sequence, 10000);
    t.close();
    EXPECT_EQ(bytesOf(t.file("qkclient.dta"), 710, 2, countAt, 5), "10000");
    // The sequence fills its 5 characters, so the action letter is followed directly by the
    // digits. This is still the first entry, in record 2, because entries are counted by file and
    // not by client.
    EXPECT_EQ(bytesOf(t.file(fee ? "qkfver01.dta" : "qkever01.dta"), 14, 2, 0, 6), "A10000");
    t.open();
    // A second append after opening again shows that the count without a leading blank is also
    // read back whole.
    EXPECT_EQ(t.append(2, 200).sequence, 10001);
  }
}

TEST(TransactionChange, ARecordOutsideTheFileIsDamageAndWritesNothing) {
  for (TransactionKind kind : {TransactionKind::kFee, TransactionKind::kCost}) {
    TransactionDir t(kind);
    t.build(twoClients());
    t.append(1, 100);
    t.append(1, 200);
    // Two transactions are on file, so record 3 is just past the end.
    EXPECT_THROW(records::rewriteTransaction(t.clients, t.tx, 3, t.transaction(5),
                                             std::vector<std::string>{"NEW"}, {}, 1),
                 records::IoError);
    // Here the transaction exists but the old line record 7 does not, as the description file is
    // empty. Writing there would lengthen the file, hence the size checks at the end.
    EXPECT_THROW(
        records::rewriteTransaction(t.clients, t.tx, 1, t.transaction(5),
                                    std::vector<std::string>{"NEW"}, std::vector<uint64_t>{7}, 1),
        records::IoError);
    EXPECT_THROW(records::deleteTransaction(t.tx, 9, 1), records::IoError);
    // Records are numbered from 1, so 0 is outside the file just as 9 is.
    EXPECT_THROW(records::deleteTransaction(t.tx, 0, 1), records::IoError);
    t.close();
    EXPECT_EQ(rawfiles::fileBytes(t.file(t.txFile())).size(), 2 * records::transactionLength(kind));
    EXPECT_EQ(rawfiles::fileBytes(t.file(t.descFile())).size(), 0u);
  }
}

// Entries are written directly, with no fee on file, so the record numbers are stored as given and
// not checked against the fee file. Entry 3 is read by its own number, though it lies in record 4
// behind the count.
TEST(Verification, CountAndEntries) {
  TransactionDir t(TransactionKind::kFee);
  t.build(twoClients());
  records::verifyAppend(t.verification, 'A', 1, 10);
  records::verifyAppend(t.verification, 'C', 12, 7);
  records::verifyAppend(t.verification, 'D', 3, 9999999);
  EXPECT_EQ(records::verifyCount(t.verification), 3u);
  const auto e = records::readVerificationEntry(t.verification, 3);
  EXPECT_EQ(e.action, 'D');
  EXPECT_EQ(e.sequence, 3);
  EXPECT_EQ(e.record, 9999999u);
  t.close();
  EXPECT_EQ(bytesOf(t.file("qkfver01.dta"), 14, 1, 0, 14), "      3       ");
  EXPECT_EQ(bytesOf(t.file("qkfver01.dta"), 14, 3, 0, 6), "C   12");
}

// The second save overwrites the first, so the file stays one record of 65 bytes long. A buffer of
// the fee length, 74, is refused before it can change the file, and opening again shows that the
// saved cost comes from disk.
TEST(ScanFile, HoldsTheLastTransactionInRecordOneOnly) {
  TransactionDir t(TransactionKind::kCost);
  t.build(twoClients());
  records::RecordFile scan;
  scan.open(records::scanFileName(t.dir.path(), TransactionKind::kCost, "07"), 65);
  EXPECT_FALSE(records::readScan(scan));  // nothing saved at the station yet
  records::writeScan(scan, t.transaction(100, 10));
  records::writeScan(scan, t.transaction(250, 20));
  const std::vector<uint8_t> feeSized(74, ' ');
  EXPECT_THROW(records::writeScan(scan, feeSized), std::invalid_argument);
  scan.close();
  EXPECT_EQ(rawfiles::fileBytes(t.file("qkescn07.dta")).size(), 65u);
  scan.open(t.file("qkescn07.dta"), 65);
  ASSERT_TRUE(records::readScan(scan));
  EXPECT_EQ(records::CostTransactionView(scan.buffer()).amount(), 250);
  EXPECT_EQ(records::CostTransactionView(scan.buffer()).clientNumber(), 20);
}

}  // namespace
