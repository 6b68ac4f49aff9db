/*
 * Checks the record classes of the smaller data files byte for byte against records that the
 * fixture's helpers build independently. The TableFiles tests write a whole file, open it as a
 * RecordFile with its record length and follow counts, runs and chains through the read functions,
 * including starts that must throw IoError. The SideFileRecords tests need no file: they wrap
 * bytes or start from a fresh record, call setters and compare the result with the expected
 * layout. Offsets in the tests count from 0, while record numbers count from 1.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/records/archive_record.h"
#include "core/records/billing_address.h"
#include "core/records/control_record.h"
#include "core/records/error_sink.h"
#include "core/records/heading_file.h"
#include "core/records/productivity_totals.h"
#include "core/records/receipt_allocation.h"
#include "core/records/record_file.h"
#include "core/records/report_work_files.h"
#include "core/records/short_code.h"
#include "core/records/tcode_record.h"
#include "core/records/timekeeper_record.h"
#include "tests/tables/table_fixture.h"

namespace tables_test {
namespace {

using records::RecordFile;

std::string asText(std::span<const uint8_t> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(TableFiles, ControlDatesNeverAndSetRoundTrip) {
  std::string main = blank(70);
  put(main, 0, "11/26");
  // KEEP5 and KEEP fill bytes that the test does not set through the record, to show that a
  // rewrite carries them over unchanged.
  put(main, 5, "KEEP5");
  put(main, 16, rjust("42", 8));
  put(main, 32, "01/02/26");
  put(main, 58, "MM/DD/YY");
  put(main, 66, "KEEP");
  std::string reports = blank(70);
  // Offset 16 has a different meaning by record: in record 1 it is the kept billed count, in
  // record 2 the date of the last category report.
  put(reports, 16, "10/31/26");
  writeFile("qklog.dta", {main, reports, reports});
  RecordFile file;
  file.open(path("qklog.dta"), 70);
  records::ControlRecord r1 = records::readControl(file, 1);
  EXPECT_EQ(r1.reportingMonth(), "11/26");
  EXPECT_EQ(r1.reportingMonthNumber(), 11);
  EXPECT_EQ(r1.keptBilledCount(), 42);
  EXPECT_EQ(r1.mtdClearedDate(), std::nullopt);  // eight blanks
  // A blank date and the placeholder both read as "no date", but dateShown gives the placeholder
  // text even where the file holds blanks.
  EXPECT_EQ(r1.dateShown(records::kMtdClearedDateOffset), "MM/DD/YY");
  EXPECT_EQ(r1.ytdClearedDate(), "01/02/26");
  EXPECT_EQ(r1.lastPurgeDate(), std::nullopt);  // the placeholder itself
  const records::ControlRecord r2 = records::readControl(file, 2);
  EXPECT_EQ(r2.lastProductivityReport(), std::nullopt);
  EXPECT_EQ(r2.lastCategoryReport(), "10/31/26");

  r1.setMtdClearedDate("12/01/26");
  // Clearing a date writes the placeholder MM/DD/YY into the field, not blanks, as the expected
  // bytes below show.
  r1.setYtdClearedDate(std::nullopt);
  records::writeControl(file, 1, r1);
  std::string expected = main;
  put(expected, 24, "12/01/26");
  put(expected, 32, "MM/DD/YY");
  EXPECT_EQ(readFile("qklog.dta").substr(0, 70), expected);
  // Records 2 and 3 must stay as they were: writing record 1 touches its own 70 bytes only.
  EXPECT_EQ(readFile("qklog.dta").substr(70), reports + reports);
  const records::ControlRecord again = records::readControl(file, 1);
  EXPECT_EQ(again.mtdClearedDate(), "12/01/26");
  EXPECT_EQ(again.ytdClearedDate(), std::nullopt);
}

// No qklog.dta is written first, so record 3 does not exist. The read must not throw, but act like
// a record with no dates and month 0.
TEST_F(TableFiles, ControlRecordOfAnEmptyFileIsNever) {
  RecordFile file;
  file.open(path("qklog.dta"), 70);
  const records::ControlRecord r = records::readControl(file, 3);
  EXPECT_EQ(r.lastReceiptAllocReport(), std::nullopt);
  EXPECT_EQ(r.reportingMonthNumber(), 0);
}

// Builds one billing address: the client number in bytes 0 to 7, a mark of up to six characters at
// 8 ("DELETE" fills it) and the address data from 14.
std::string billTo(uint64_t client, const std::string& mark, const std::string& data) {
  std::string rec = blank(183);
  put(rec, 0, mbf8(client));
  put(rec, 8, mark);
  put(rec, 14, data);
  return rec;
}

TEST_F(TableFiles, ReadBillToTakesTheClientsRunAndSkipsDeleted) {
  // Record 1 holds the count, 5, so records 2 to 6 are counted and record 7 is not. From record 3,
  // client 5 gives 3, skips the deleted 4, gives 5 and stops at 6, which belongs to client 6.
  writeFile("qkbillto.dta",
            {rjust("5", 8) + blank(175), billTo(4, "", "OTHER"), billTo(5, "", "FIRST"),
             billTo(5, "DELETE", "GONE"), billTo(5, "", "SECOND"), billTo(6, "", "NEXT CLIENT"),
             billTo(5, "", "PAST THE COUNT")});
  RecordFile file;
  file.open(path("qkbillto.dta"), 183);
  const auto found = records::readBillTo(file, 3, 5);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].record, 3u);
  EXPECT_EQ(found[0].address.addressData().substr(0, 5), "FIRST");
  EXPECT_EQ(found[1].record, 5u);
  // A start of 0 means that the client has no addresses; it is a normal case and gives an empty
  // list.
  EXPECT_TRUE(records::readBillTo(file, 0, 5).empty());
  // A run that reaches the last counted record stops there.
  EXPECT_EQ(records::readBillTo(file, 6, 6).size(), 1u);
  // Record 7 is in the file and belongs to client 5, but lies past the count, so starting there is
  // an error. So is record 1, which holds the count.
  EXPECT_THROW(records::readBillTo(file, 7, 5), records::IoError);
  EXPECT_THROW(records::readBillTo(file, 1, 5), records::IoError);
}

std::string receipt(uint64_t client, char status, uint64_t next) {
  std::string rec = blank(123);
  put(rec, 0, mbf8(client));
  rec[8] = status;
  put(rec, 9, "k9");
  // Each amount holds its own offset as its value, so a getter that reads the wrong field returns
  // a number that names the field it read.
  for (size_t o : {11u, 19u, 27u, 35u, 43u, 51u, 83u, 99u, 107u}) put(rec, o, mbf8(o));
  put(rec, 91, mbf8(next));
  return rec;
}

TEST_F(TableFiles, ReceiptAllocationWalk) {
  // The link in bytes 91 to 98 leads from 2 to 4 to 5, where 0 ends the chain. Record 3 belongs to
  // client 8 and is passed over because no link points to it.
  writeFile("qkpymt.dta", {rjust("4", 8) + blank(115), receipt(7, ' ', 4), receipt(8, ' ', 0),
                           receipt(7, 'D', 5), receipt(7, ' ', 0)});
  RecordFile file;
  file.open(path("qkpymt.dta"), 123);
  const auto chain = records::walkReceiptAllocs(file, 2);
  ASSERT_EQ(chain.size(), 3u);
  EXPECT_EQ(chain[0].record, 2u);
  EXPECT_EQ(chain[1].record, 4u);
  // Unlike the billing addresses, a deleted allocation stays in the result with its mark, and its
  // link is still followed to record 5.
  EXPECT_TRUE(chain[1].alloc.deleted());
  EXPECT_EQ(chain[2].record, 5u);
  const records::ReceiptAlloc& a = chain[0].alloc;
  EXPECT_EQ(a.clientNumber(), 7);
  EXPECT_EQ(a.mtdTotal1(), 11);
  EXPECT_EQ(a.mtdTotal2(), 19);
  EXPECT_EQ(a.mtdBase(), 27);
  EXPECT_EQ(a.ytdTotal1(), 35);
  EXPECT_EQ(a.ytdTotal2(), 43);
  EXPECT_EQ(a.ytdBase(), 51);
  EXPECT_EQ(a.carriedBalance(), 83);
  EXPECT_EQ(a.mtdTotal3(), 99);
  EXPECT_EQ(a.ytdTotal3(), 107);
  EXPECT_TRUE(records::walkReceiptAllocs(file, 0).empty());
}

TEST_F(TableFiles, DamagedReceiptChainIsReported) {
  // The count of 2 covers records 2 and 3, which point at each other; record 4 exists but is not
  // counted. The walk must end with an error in both cases instead of circling or reading on.
  writeFile("qkpymt.dta", {rjust("2", 8) + blank(115), receipt(7, ' ', 3), receipt(7, ' ', 2),
                           receipt(7, ' ', 0)});
  RecordFile file;
  file.open(path("qkpymt.dta"), 123);
  EXPECT_THROW(records::walkReceiptAllocs(file, 2), records::IoError);  // 2 -> 3 -> 2
  EXPECT_THROW(records::walkReceiptAllocs(file, 4), records::IoError);  // past the count
}

TEST(SideFileRecords, HeadingLabelIsTheUsedPart) {
  std::string rec = blank(62);
  put(rec, 0, "DETAILED FORMAT");
  // The last two bytes tell how many of the 60 label characters are in use: 8 of "DETAILED FORMAT"
  // leaves "DETAILED".
  put(rec, 60, " 8");
  records::HeadingRecord h(bytesOf(rec));
  EXPECT_EQ(h.label(), "DETAILED");
  // A stored length beyond the field is cut to 60, so the label cannot run into the length bytes.
  put(rec, 60, "99");
  EXPECT_EQ(records::HeadingRecord(bytesOf(rec)).label().size(), 60u);
  h.setLabel("SUMMARY");
  // Setting a shorter label blanks the rest of the 60 characters and stores the new length, so
  // nothing of the old text remains.
  EXPECT_EQ(asText(h.bytes()), "SUMMARY" + blank(53) + " 7");
}

TEST(SideFileRecords, ArchiveFieldsAndRemovalMark) {
  std::string rec = blank(77);
  put(rec, 0, rjust("1001", 12));
  put(rec, 12, rjust("3", 4));
  // Dates are seven characters wide: 1260115 is 15 January 2026, the leading 1 marking the 2000s,
  // and a blank in that place, as in " 991231", leaves a date of the 1900s.
  put(rec, 16, "1260115");
  put(rec, 23, " 991231");
  put(rec, 30, "KEEP");
  put(rec, 34, rjust("12", 4));
  put(rec, 69, rjust("6", 4));
  records::ArchiveRecord a(bytesOf(rec));
  EXPECT_FALSE(a.removed());
  EXPECT_EQ(a.archiveClient(), 1001);
  EXPECT_EQ(a.archiveTimekeeper(), 3);
  EXPECT_EQ(a.archiveTransDate(), 1260115);
  EXPECT_EQ(a.archiveStatementDate(), 991231);
  EXPECT_EQ(a.archiveTcode(), 12);
  EXPECT_EQ(a.archiveCategory(), 6);
  a.markRemoved();
  EXPECT_TRUE(a.removed());
  // Removal overwrites only the first two bytes with "-1". The digits 1001 at the right end of the
  // twelve-character client field and all other fields stay in place.
  put(rec, 0, "-1");
  EXPECT_EQ(asText(a.bytes()), rec);
}

TEST(SideFileRecords, ProductivityValuesAndClearing) {
  records::ProductivityTotals p;
  p.setValue(1, 1, 5);    // single at 0
  p.setValue(1, 2, 100);  // double at 4
  // This value ends the block: 712 + 8 = 720 bytes.
  p.setValue(12, 9, 1);   // double at 712
  const std::string bytes = asText(p.bytes());
  EXPECT_EQ(bytes.substr(0, 4), mbf4(5));
  EXPECT_EQ(bytes.substr(4, 8), mbf8(100));
  EXPECT_EQ(bytes.substr(712, 8), mbf8(1));
  EXPECT_EQ(p.value(12, 9), 1);
  p.clear();
  // All bytes zero is also how MBF writes the number 0, so cleared totals read as zeros.
  EXPECT_EQ(asText(p.bytes()), std::string(720, '\0'));
}

TEST(SideFileRecords, TcodeWritersGiveTheLayoutsBytes) {
  records::TcodeRecord t;
  t.setTcodeType('0');
  t.setTcodeNumberText("7");
  t.setTcodeText("RESEARCH");
  t.setTcodeCursorColumn(8);
  // The remainder keeps the number within the 24 bits that mbf8 can encode; 1500000 is below
  // 16777216 and passes unchanged.
  t.setTcodeRate(1500000 % (1 << 24));
  t.setTcodeAmount(0);
  for (int k = 1; k <= 4; ++k) t.setTcodeTotal(k, 0);
  t.setTcodeFlag(' ');
  t.setGlAccountA(1100);
  t.setGlAccountB(4000);
  t.setFirstTcodeDesc(0);
  t.setTcodeClass('F');
  t.setTcodeBillCode('1');
  std::string expected = blank(131);
  expected[0] = '0';
  put(expected, 1, "7  ");
  put(expected, 4, "RESEARCH");
  put(expected, 54, " 8");
  put(expected, 56, mbf8(1500000 % (1 << 24)));
  // These 40 bytes are the amount and the four totals, five doubles of 8 bytes. Zeros must be
  // written as zero bytes, since blanks would not encode 0; byte 104 after them is the flag and
  // stays blank.
  put(expected, 64, std::string(40, '\0'));
  put(expected, 105, mbf8(1100));
  put(expected, 113, mbf8(4000));
  put(expected, 121, mbf8(0));
  expected[129] = 'F';
  expected[130] = '1';
  EXPECT_EQ(asText(t.bytes()), expected);
}

// A number with as many digits as its field keeps them all (the sign blank goes); smaller ones are
// right-justified with blanks, and a negative one keeps its sign.
TEST(SideFileRecords, NumberFieldsKeepEveryDigit) {
  // Each case runs one setter and returns the raw field, so a new field needs only a new entry
  // here.
  struct Case {
    const char* name;
    std::function<std::string()> write;
    std::string bytes;
  } cases[] = {
      {"tcode cursor column 29",
       [] {
         records::TcodeRecord t;
         t.setTcodeCursorColumn(29);
         return asText(t.bytes()).substr(54, 2);
       },
       "29"},
      {"description cursor column 48",
       [] {
         records::TcodeDescLine l;
         l.setTcodeDescCursorColumn(48);
         return asText(l.bytes()).substr(50, 2);
       },
       "48"},
      {"short code of code 123",
       [] {
         records::ShortCodeEntry e;
         e.setCodeNumber(123);
         // The raw bytes and the number read back are joined, so one comparison covers both the
         // writer and the reader.
         return asText(e.bytes()).substr(3, 3) + std::to_string(e.codeNumber());
       },
       "123123"},
      {"short code of code 7",
       [] {
         records::ShortCodeEntry e;
         e.setCodeNumber(7);
         return asText(e.bytes()).substr(3, 3);
       },
       "  7"},
      {"level rate 1000.00",
       [] {
         records::TimekeeperRecord t;
         // The rate is in cents, six characters per level from offset 23; level 6 therefore starts
         // at 23 + 5 * 6 = 53, and 100000 fills its field completely.
         t.setLevelRate(6, 100000);
         return asText(t.bytes()).substr(53, 6);
       },
       "100000"},
      {"negative level rate",
       [] {
         records::TimekeeperRecord t;
         t.setLevelRate(1, -100);
         return asText(t.bytes()).substr(23, 6);
       },
       "  -100"},
      {"heading of 17 characters",
       [] {
         records::HeadingRecord h;
         h.setLabel("INSURANCE DEFENSE");
         return asText(h.bytes()).substr(60, 2) + h.label();
       },
       "17INSURANCE DEFENSE"},
      {"archive dates of the 2000s and 1900s",
       [] {
         records::ArchiveRecord a;
         a.setArchiveTransDate(1260115);
         a.setArchiveStatementDate(991231);
         return asText(a.bytes()).substr(16, 14);
       },
       "1260115 991231"},
      {"archive client of twelve digits",
       [] {
         records::ArchiveRecord a;
         // Twelve digits fill the field and exceed 32 bits, so a narrower number on the way would
         // show up here.
         a.setArchiveClient(999999999999);
         return asText(a.bytes()).substr(0, 12);
       },
       "999999999999"},
      {"report order timekeeper 123",
       [] {
         records::OrderEntry o;
         o.setOrderTimekeeper(123);
         return asText(o.bytes()).substr(8, 3);
       },
       "123"},
      {"kept billed count",
       [] {
         records::ControlRecord c;
         c.setKeptBilledCount(42);
         return asText(c.bytes()).substr(16, 8);
       },
       "      42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.write(), c.bytes);
  }
}

}  // namespace
}  // namespace tables_test
