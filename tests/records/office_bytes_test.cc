// The tests' record builders against the record layer: a record built byte by byte from the
// layouts' offsets reads back field by field through the layer's views, and a key file built by
// hand holds the bytes the layer's own entry writers leave. A field set at the wrong offset, or
// encoded another way, shows here before it can hide in a fixture.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/client_key.h"
#include "core/records/client_record.h"
#include "core/records/cost_transaction.h"
#include "core/records/description_line.h"
#include "core/records/fee_transaction.h"
#include "tests/support/office_bytes.h"

namespace {

// Copies the characters one for one, so that a builder's text can be handed to the views and
// compared with records the layer filled as bytes.
std::vector<uint8_t> bytesOf(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

// A text field as the views give it: the whole width, blanks after the text.
std::string field(const std::string& t, size_t width) {
  // t may not be longer than width: the subtraction is unsigned and would wrap to a huge count of
  // blanks.
  return t + std::string(width - t.size(), ' ');
}

// The builder calls chain into one record, which is then read field by field. The three
// timekeepers, the two budgets and the five links set one by one each get a value of their own
// within their group, so two of them swapped between builder and view do not match by chance.
TEST(OfficeBytes, AClientRecordReadsBackThroughItsView) {
  std::vector<uint8_t> rec = bytesOf(officebytes::ClientRecord()
                                         .number(123456789)
                                         .name("ACME INDUSTRIES")
                                         .search("ACME")
                                         .contact("LEGAL DEPT")
                                         .phone("555-0100")
                                         .name2("SECOND LINE")
                                         .line3("LINE THREE")
                                         .line4("LINE FOUR")
                                         .opened("123125")
                                         .rateCode('9')
                                         .clientRate(20000)
                                         .primary("001")
                                         .secondary("002")
                                         .originating("003")
                                         .category("  3")
                                         .rateKind('R')
                                         .rate(1, 11000)
                                         .rate(9, 19000)
                                         .budgets(4050, 250000)
                                         .billingCodes("NNMNNN  N0N010NNNNNNNNNNN")
                                         .frequency('I')
                                         .taxCode('2')
                                         .nonBillable('N')
                                         .allLinks(0)
                                         .link(records::kClientNextByNumberOffset, 2)
                                         .link(records::kClientPrevByNameOffset, 3)
                                         .link(records::kClientLastCostOffset, 40000)
                                         .link(records::kClientFirstLedgerOffset, 6)
                                         .link(records::kClientFirstBillToOffset, 7)
                                         .feeCount("   12")
                                         .costCount("    3")
                                         .statementCount("  11")
                                         .kept5("KEEPKEEP"));
  // A record of the wrong length stops the test before the view reads offsets that may lie past
  // its end.
  ASSERT_EQ(rec.size(), records::kClientRecordLength);
  const records::ClientRecordView c(rec);
  EXPECT_EQ(c.clientNumber(), 123456789);
  EXPECT_EQ(c.clientName(), field("ACME INDUSTRIES", 50));
  EXPECT_EQ(c.searchName(), field("ACME", 8));
  EXPECT_EQ(c.contactName(), field("LEGAL DEPT", 25));
  EXPECT_EQ(c.phoneNumber(), field("555-0100", 12));
  EXPECT_EQ(c.clientLine4(), field("LINE FOUR", 35));
  // The date is set as one text of six characters and read in three parts; joined again they show
  // that the parts meet without gap or overlap.
  EXPECT_EQ(c.openedMonth() + c.openedDay() + c.openedYear(), "123125");
  EXPECT_EQ(c.clientRateCode(), "9");
  EXPECT_EQ(c.clientRate(), 20000);
  // Set as the text 001 and read as a number; the fee record's timekeeper in the next test stays
  // text.
  EXPECT_EQ(c.primaryTimekeeper(), 1);
  EXPECT_EQ(c.secondaryTimekeeper(), 2);
  EXPECT_EQ(c.originatingTimekeeper(), 3);
  EXPECT_EQ(c.clientCategory(), 3);
  EXPECT_EQ(c.clientRateKind(), 'R');
  EXPECT_EQ(c.clientRates(1), 11000);
  // Rate 9 is checked besides rate 1 because a wrong step between the rates could leave the first
  // one right and move the later ones.
  EXPECT_EQ(c.clientRates(9), 19000);
  EXPECT_EQ(c.hoursBudget(), 4050);
  EXPECT_EQ(c.amountBudget(), 250000);
  EXPECT_EQ(c.billingFrequency(), 'I');
  EXPECT_EQ(c.billingCodeFT(), '2');
  EXPECT_EQ(c.billingCodeNB(), 'N');
  EXPECT_EQ(c.nextByNumber(), 2u);
  // No link call set this one after allLinks(0), so it must still be 0; another link written too
  // wide or at this offset would show here.
  EXPECT_EQ(c.prevByNumber(), 0u);
  EXPECT_EQ(c.prevByName(), 3u);
  // 40000 is above 32767, so a link kept as a signed 16-bit number would not read back.
  EXPECT_EQ(c.lastCost(), 40000u);
  EXPECT_EQ(c.firstLedger(), 6u);
  EXPECT_EQ(c.firstBillTo(), 7u);
  // The counts are set as text, right-aligned behind blanks, and come back as numbers: three
  // blanks and 12 give 12.
  EXPECT_EQ(c.feeCount(), 12);
  EXPECT_EQ(c.costCount(), 3);
  EXPECT_EQ(c.statementCount(), 11);
  // These bytes are compared in the record itself, not through the view: the builder must put them
  // at their offset unchanged.
  EXPECT_EQ(std::string(rec.begin() + records::kClientKept5Offset,
                        rec.begin() + records::kClientKept5Offset + 8),
            "KEEPKEEP");
}

TEST(OfficeBytes, FeeAndCostRecordsReadBackThroughTheirViews) {
  std::vector<uint8_t> fee = bytesOf(officebytes::FeeRecord()
                                         .client(1001)
                                         .timekeeper("003")
                                         .date("061526")
                                         .billCode('2')
                                         .rateCode('4')
                                         .tcode(" 12")
                                         .type('6')
                                         .hours(150)
                                         .amount(-18750)
                                         .hold('H')
                                         .taxCode('3')
                                         .rate(12500)
                                         .category("  2")
                                         .next(70000)
                                         .firstDesc(9)
                                         .clientRecNo(65000)
                                         .deleted('Y')
                                         .source('R'));
  ASSERT_EQ(fee.size(), records::kFeeRecordLength);
  const records::FeeTransactionView f(fee);
  EXPECT_EQ(f.clientNumber(), 1001);
  EXPECT_EQ(f.timekeeper(), "003");
  EXPECT_EQ(f.transDate(), "061526");
  EXPECT_EQ(f.billCode(), '2');
  EXPECT_EQ(f.rateCode(), '4');
  // The code keeps its leading blank: it is compared as text, not turned into a number as the
  // client record's counts are.
  EXPECT_EQ(f.tcode(), " 12");
  EXPECT_EQ(f.transType(), '6');
  EXPECT_EQ(f.hours(), 150);
  EXPECT_EQ(f.amount(), -18750);
  EXPECT_EQ(f.holdStatus(), 'H');
  EXPECT_EQ(f.salesTaxCode(), '3');
  EXPECT_EQ(f.rate(), 12500);
  EXPECT_EQ(f.category(), "  2");
  // 70000 needs more than 16 bits; cut to two bytes it would come back as 70000 - 65536 = 4464.
  EXPECT_EQ(f.nextTrans(), 70000u);
  EXPECT_EQ(f.firstDesc(), 9u);
  // 65000 fits an unsigned 16-bit number but not a signed one, which would give 65000 - 65536 =
  // -536.
  EXPECT_EQ(f.clientRecNo(), 65000u);
  EXPECT_EQ(f.deletedFlag(), 'Y');
  EXPECT_EQ(f.source(), 'R');

  std::vector<uint8_t> cost = bytesOf(officebytes::CostRecord()
                                          .client(2002)
                                          .date("010226")
                                          .billCode('1')
                                          .rateCode('0')
                                          .tcode(" 21")
                                          .type('2')
                                          .amount(2500)
                                          .hold('U')
                                          .taxCode('5')
                                          .next(3)
                                          .firstDesc(4)
                                          .clientRecNo(5)
                                          .deleted(' ')
                                          .statement("  17")
                                          .kind('A')
                                          .source('B')
                                          .enteredAmount(2400));
  ASSERT_EQ(cost.size(), records::kCostRecordLength);
  const records::CostTransactionView e(cost);
  EXPECT_EQ(e.clientNumber(), 2002);
  EXPECT_EQ(e.transDate(), "010226");
  EXPECT_EQ(e.billCode(), '1');
  EXPECT_EQ(e.tcode(), " 21");
  EXPECT_EQ(e.transType(), '2');
  EXPECT_EQ(e.amount(), 2500);
  EXPECT_EQ(e.holdStatus(), 'U');
  EXPECT_EQ(e.salesTaxCode(), '5');
  EXPECT_EQ(e.nextTrans(), 3u);
  EXPECT_EQ(e.firstDesc(), 4u);
  EXPECT_EQ(e.clientRecNo(), 5u);
  EXPECT_EQ(e.statementNumber(), 17);
  EXPECT_EQ(e.costKind(), 'A');
  EXPECT_EQ(e.source(), 'B');
  // Set 100 below the amount checked above, so a view that mixed up the two amounts would fail.
  EXPECT_EQ(e.enteredAmount(), 2400);
}

// Reads a description line and a key header through their views, then makes the same 17 entries
// twice, once with the builders and once with the layer's entry writers, and compares whole
// records byte by byte.
TEST(OfficeBytes, DescriptionLinesAndKeyFilesMatchTheLayer) {
  std::vector<uint8_t> line = bytesOf(officebytes::descLine("CONFERENCE WITH CLIENT", 12));
  ASSERT_EQ(line.size(), records::kFeeDescRecordLength);
  const records::DescriptionLineView d(line);
  EXPECT_EQ(d.descText(), field("CONFERENCE WITH CLIENT", 50));
  EXPECT_EQ(d.nextDesc(), 12u);

  // The six counts all differ, so two of them swapped between builder and view would show.
  std::vector<uint8_t> header = bytesOf(officebytes::clientKeyHeader(
      {.entries = 17, .clients = 18, .fees = 100, .feeLines = 250, .costs = 7, .costLines = 0}));
  const records::KeyHeaderView h(header);
  EXPECT_EQ(h.entryCount(), 17u);
  EXPECT_EQ(h.masterCount(), 18u);
  EXPECT_EQ(h.feeCount(), 100u);
  EXPECT_EQ(h.feeDescCount(), 250u);
  EXPECT_EQ(h.costCount(), 7u);
  EXPECT_EQ(h.costDescCount(), 0u);

  // 17 entries: a full record and one holding a single entry, the rest of it blanks.
  std::vector<std::string> numbers, names;
  // Blank to begin with, as the entry writers fill one slot at a time; what they leave untouched
  // must be blank in the built file too.
  std::vector<uint8_t> full(records::kClientKeyRecordLength, ' '),
      last(records::kClientKeyRecordLength, ' ');
  std::vector<uint8_t> fullNames(records::kClientKeyRecordLength, ' '),
      lastNames(records::kClientKeyRecordLength, ' ');
  for (uint64_t i = 1; i <= 17; ++i) {
    const double number = 1000.0 + static_cast<double>(i);
    const std::string search = "NAME" + std::to_string(i);
    numbers.push_back(officebytes::numberEntry(number, static_cast<double>(i)));
    names.push_back(officebytes::nameEntry(search, static_cast<double>(i)));
    // Slots count from 1: with 16 to a record, entry 16 gives 15 % 16 + 1 = 16 and entry 17 gives
    // 16 % 16 + 1 = 1, the first slot of the next record.
    const size_t slot = (i - 1) % records::kKeyEntriesPerRecord + 1;
    records::putNumberEntry(i <= 16 ? full : last, slot, {number, i});
    records::putNameEntry(i <= 16 ? fullNames : lastNames, slot, {search, i});
  }
  const std::string numberKey =
      officebytes::keyFile(officebytes::clientKeyHeader({.entries = 17}), numbers);
  const std::string nameKey = officebytes::keyFile(officebytes::nameKeyHeader(17), names);
  // Three records: the header, the full one and the one with a single entry, which is filled out
  // to its whole length.
  ASSERT_EQ(numberKey.size(), 3 * records::kClientKeyRecordLength);
  ASSERT_EQ(nameKey.size(), 3 * records::kClientKeyRecordLength);
  // Records count from 1 and the header is record 1, so the entries begin in record 2.
  EXPECT_EQ(bytesOf(officebytes::recordOf(numberKey, records::kClientKeyRecordLength, 2)), full);
  EXPECT_EQ(bytesOf(officebytes::recordOf(numberKey, records::kClientKeyRecordLength, 3)), last);
  EXPECT_EQ(bytesOf(officebytes::recordOf(nameKey, records::kClientKeyRecordLength, 2)), fullNames);
  EXPECT_EQ(bytesOf(officebytes::recordOf(nameKey, records::kClientKeyRecordLength, 3)), lastNames);
  // The name header starts with the entry count, right-aligned in eight characters: six blanks and
  // 17.
  EXPECT_EQ(nameKey.substr(0, 8), "      17");
}

}  // namespace
