/*
 * Checks where fields lie in the bytes of ledger, payment allocation and work records, and how
 * chains of such records are followed. The first three tests build raw bytes and read them through
 * the records code; the last goes the other way, writing work copies and then looking at the bytes
 * on disk. In the files used here record 1 carries a right-aligned count and data begins at record
 * 2, so a link of 0 can mark the end of a chain.
 */
#include <gtest/gtest.h>

#include "core/records/error_sink.h"
#include "core/records/ledger_record.h"
#include "core/records/ledger_work_file.h"
#include "core/records/payment_alloc.h"
#include "tests/support/ledger_fixture.h"

namespace receivable {
namespace {

using records::LedgerRecord;

using LedgerFiles = LedgerFixture;

TEST_F(LedgerFiles, AccessorsReadTheFieldsWhereTheLayoutPutsThem) {
  // The nine amounts are the distinct values 1 to 9, so an accessor that read a neighbouring
  // amount would return a number that fails its check.
  std::string bytes = statementBytes(Stmt{.date = "063026",
                                          .number = 12,
                                          .fees = 1,
                                          .expenses = 2,
                                          .advances = 3,
                                          .finChg = 4,
                                          .feeTax = 5,
                                          .expenseTax = 6,
                                          .advanceTax = 7,
                                          .status = 'P',
                                          .flag = 'P',
                                          .feesBilled = 8,
                                          .feeTaxBilled = 9});
  putDouble(bytes, 210, 17);
  putDouble(bytes, 218, 15);
  putDouble(bytes, 226, 4);
  LedgerRecord rec({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  EXPECT_EQ(rec.clientNumber(), kClient);
  EXPECT_EQ(rec.ledgerStatus(), 'P');
  EXPECT_EQ(rec.ledgerDate(), "063026");
  EXPECT_EQ(rec.statementNumber(), "  12");
  EXPECT_EQ(rec.feesOpen(), 1);
  EXPECT_EQ(rec.expensesOpen(), 2);
  EXPECT_EQ(rec.advancesOpen(), 3);
  EXPECT_EQ(rec.finChgOpen(), 4);
  EXPECT_EQ(rec.feeTaxOpen(), 5);
  EXPECT_EQ(rec.expenseTaxOpen(), 6);
  EXPECT_EQ(rec.advanceTaxOpen(), 7);
  EXPECT_EQ(rec.feesBilled(), 8);
  EXPECT_EQ(rec.feeTaxBilled(), 9);
  EXPECT_EQ(rec.ledgerKind(), 'P');
  EXPECT_EQ(rec.nextLedger(), 17u);
  EXPECT_EQ(rec.prevLedger(), 15u);
  EXPECT_EQ(rec.firstPaymentAlloc(), 4u);
  EXPECT_TRUE(rec.isStatement());

  std::string pay = paymentBytes(Pay{.date = "070126",
                                     .type = 'C',
                                     .kind = 'E',
                                     .amount = 250,
                                     .unapplied = 40,
                                     .statement = 7,
                                     .other = 3});
  LedgerRecord p({reinterpret_cast<const uint8_t*>(pay.data()), pay.size()});
  EXPECT_TRUE(p.isPayment());
  EXPECT_EQ(p.paymentKind(), 'E');
  EXPECT_EQ(p.paymentStatement(), "   7");
  EXPECT_EQ(p.paymentAmount(), 250);
  EXPECT_EQ(p.unappliedAmount(), 40);
  EXPECT_EQ(p.paymentOtherAmount(), 3);

  std::string wip = wipBytes(Wip{.date = "070126", .code = "FT", .amount = 9});
  LedgerRecord w({reinterpret_cast<const uint8_t*>(wip.data()), wip.size()});
  EXPECT_TRUE(w.isWorkInProcess());
  EXPECT_EQ(w.workCategory(), "FT");
}

TEST_F(LedgerFiles, WalkFollowsTheChainAndStopsWhenAsked) {
  // Makes the fixture leave the links written below alone, as the chain must differ from file
  // order.
  keepLinks_ = true;
  for (double next : {4.0, 0.0, 3.0}) {  // records 2 -> 4 -> 3
    std::string rec = statementBytes(Stmt{.date = "010126", .number = 1});
    putDouble(rec, 210, next);
    add(rec);
  }
  writeFiles();
  records::RecordFile ledger;
  ledger.open(path("qkledger.dta"), records::kLedgerLength);
  EXPECT_EQ(records::readLedgerCount(ledger), 3u);
  std::vector<uint64_t> seen;
  records::walkLedger(ledger, 2, [&](uint64_t n, const LedgerRecord&) {
    seen.push_back(n);
    return true;
  });
  EXPECT_EQ(seen, (std::vector<uint64_t>{2, 4, 3}));
  seen.clear();
  // The callback sees a record before its answer counts, so returning false at once still leaves
  // record 2 in the list.
  records::walkLedger(ledger, 2, [&](uint64_t n, const LedgerRecord&) {
    seen.push_back(n);
    return false;
  });
  EXPECT_EQ(seen, (std::vector<uint64_t>{2}));
  // A link to the count header is no ledger record.
  EXPECT_THROW(records::walkLedger(ledger, 1, [](uint64_t, const LedgerRecord&) { return true; }),
               records::IoError);
}

TEST_F(LedgerFiles, PaymentAllocationLinesInChainOrder) {
  // Builds one 19-byte allocation line: data padded to 11 characters, then 8 zero bytes that
  // putDouble overwrites with the link. The data must not exceed 11 characters, or the unsigned
  // subtraction wraps round.
  auto line = [](const std::string& data, double next) {
    std::string rec = data + std::string(11 - data.size(), ' ');
    rec += std::string(8, '\0');
    putDouble(rec, 11, next);
    return rec;
  };
  // The header is a count in 8 columns plus 11 blanks, as long as one line. File order is A, C, B
  // in records 2, 3, 4, while the links run 2 -> 4 -> 3, so only following them gives A, B, C.
  std::string file = "       3           " + line("A", 4) + line("C", 0) + line("B", 3);
  std::ofstream(path("qkpymalc.dta"), std::ios::binary) << file;
  records::RecordFile allocs;
  allocs.open(path("qkpymalc.dta"), records::kPaymentAllocLength);
  EXPECT_EQ(records::readPaymentAllocCount(allocs), 3u);
  auto lines = records::readPaymentAllocs(allocs, 2);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].first, 2u);
  EXPECT_EQ(lines[0].second.allocData(), "A          ");
  EXPECT_EQ(lines[1].first, 4u);
  EXPECT_EQ(lines[1].second.allocData(), "B          ");
  EXPECT_EQ(lines[2].first, 3u);
  EXPECT_EQ(lines[2].second.nextPaymentAlloc(), 0u);
  // A first link of 0 means no allocations, not an error.
  EXPECT_TRUE(records::readPaymentAllocs(allocs, 0).empty());

  // Record 2 leads to 3 and 3 back to 2; the read must end with an error instead of going round
  // for ever.
  std::ofstream(path("qkpymalc.dta"), std::ios::binary)
      << "       2           " + line("A", 3) + line("B", 2);
  records::RecordFile looped;
  looped.open(path("qkpymalc.dta"), records::kPaymentAllocLength);
  EXPECT_THROW(records::readPaymentAllocs(looped, 2), records::IoError);
}

TEST_F(LedgerFiles, WorkFileHoldsTheCopiesFromRecordTwoWithTheirCount) {
  EXPECT_EQ(records::ledgerWorkFileName("07"), "qkledg07.dta");
  records::RecordFile work;
  work.open(path("qkledg07.dta"), records::kLedgerLength);
  std::vector<LedgerRecord> copies(3);
  for (size_t i = 0; i < copies.size(); ++i) copies[i].setFeesOpen(100.0 * (i + 1));
  records::writeLedgerWork(work, copies);
  records::writeLedgerWork(work, std::span(copies).first(2));  // a later, shorter calculation
  EXPECT_EQ(contents("qkledg07.dta").substr(0, 8), "       2");
  // Two copies come back although three were written before, so nothing of the earlier, longer
  // write counts as current.
  std::vector<LedgerRecord> back = records::readLedgerWork(work);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].feesOpen(), 200);
  // The second copy is record 3, which starts at byte 234 * 2 = 468; its open fees lie at offset
  // 57.
  EXPECT_EQ(doubleAt(contents("qkledg07.dta").substr(234 * 2, 234), 57), 200);
}

}  // namespace
}  // namespace receivable
