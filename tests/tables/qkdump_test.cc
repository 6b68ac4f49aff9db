/*
 * Writes record files of many kinds, runs qkdump::dumpFile on them and looks for the expected
 * texts in what it prints. The tests go through dump of the fixture, which returns the result
 * code, 0 when the file was shown and 2 when it could not be, and leaves the output in out_ and
 * the messages in err_. Both the plain text form and the JSON form are checked, along with raw
 * records of a given length.
 */
#include <sstream>
#include <string>
#include <vector>

#include "tests/tables/table_fixture.h"
#include "tools/qkdump/dump_file.h"

namespace tables_test {
namespace {

// One file to dump. Its name decides the layout, and the number of its records also gives the
// number of record lines expected.
struct DumpCase {
  std::string file;
  std::vector<std::string> records;
  std::vector<std::string> shown;  // texts the dump must hold
};

// The record starts as blanks and the parts are laid over it in the order given. Bytes that no
// part names stay blank, not zero.
std::string withBytes(size_t length, const std::vector<std::pair<size_t, std::string>>& parts) {
  std::string rec = blank(length);
  for (const auto& [offset, bytes] : parts) put(rec, offset, bytes);
  return rec;
}

class QkdumpTest : public TableFiles {
 protected:
  // Empties both streams first, so they hold the texts of the last run only; a test that needs an
  // earlier one must copy it.
  int dump(const std::string& file, qkdump::DumpOptions options = {}) {
    out_.str("");
    err_.str("");
    return qkdump::dumpFile(path(file), options, out_, err_);
  }
  std::ostringstream out_, err_;
};

TEST_F(QkdumpTest, ShowsEveryLayoutByFieldName) {
  // Numbers packed by mbf8 or mbf4 are shown as plain digits, while character fields stand in
  // quotes with their blanks kept, as in codeNumber="  3". Offsets count from the start of the
  // file: at 60 bytes a record, record 2 of qktcdesc.dta is at offset 60. Names with digits or in
  // capitals, such as qksort07.dta and QKEMPL.KEY, must find their layout too.
  const std::vector<DumpCase> cases{
      {"qktcode.dta",
       {withBytes(
           131,
           {{0, "3"}, {1, " 12"}, {4, "PAYMENT"}, {56, mbf8(12345)}, {121, mbf8(3)}, {129, "E"}})},
       {"tcodeType=\"3\"", "tcodeNumberText=\" 12\"", "tcodeRate=12345", "firstTcodeDesc=3",
        "tcodeClass=\"E\""}},
      {"qktcdesc.dta",
       {blank(60), withBytes(60, {{0, "FIRST"}, {50, "10"}, {52, mbf8(2)}})},
       {"record 2 offset 60: tcodeDescText=\"FIRST", "tcodeDescCursorColumn=\"10\"",
        "nextTcodeDesc=2"}},
      {"QKEMPL.KEY",
       {rjust("2", 6), "LC   3", "MEA  1"},
       {"count 2", "record 2 offset 6: shortCode=\"LC \" codeNumber=\"  3\"", "shortCode=\"MEA\""}},
      {"qkempl.dta",
       {withBytes(60, {{0, "ALLEN"}, {20, "MEA"}, {23, " 32500"}, {59, "1"}})},
       {"timekeeperName=\"ALLEN", "timekeeperInitials=\"MEA\"", "levelRate1=\" 32500\"",
        "timekeeperLevel=\"1\""}},
      {"qkcat.dta", {withBytes(30, {{0, "LITIGATION"}})}, {"categoryText=\"LITIGATION"}},
      {"qkclrate.dta",
       {rjust("1", 8) + blank(168), withBytes(176, {{0, mbf8(100)}, {8, "  1"}, {11, mbf4(105)}})},
       {"count 1", "clientNumber=100", "rateKey1=\"  1\"", "rateValue1=105"}},
      {"qklog.dta",
       {withBytes(70, {{0, "11/26"}, {58, "MM/DD/YY"}}), withBytes(70, {{16, "10/31/26"}})},
       {"reportingMonth=\"11/26\"", "lastPurgeDate=\"MM/DD/YY\"",
        "lastCategoryReport=\"10/31/26\""}},
      {"qkpymt.dta",
       {rjust("1", 8) + blank(115), withBytes(123, {{0, mbf8(7)}, {83, mbf8(83)}, {91, mbf8(0)}})},
       {"count 1", "clientNumber=7", "carriedBalance=83", "nextReceiptAlloc=0"}},
      {"qkbillto.dta",
       {rjust("1", 8) + blank(175), withBytes(183, {{0, mbf8(5)}, {8, "DELETE"}})},
       {"count 1", "clientNumber=5", "billToMark=\"DELETE\""}},
      {"qkemplpr.dta",
       {std::string(720, '\0').replace(0, 4, mbf4(5))},
       {"month1Value1=5", "month12Value9=0"}},
      {"qkfarch.dta",
       {rjust("1", 8) + blank(69), withBytes(77, {{0, rjust("1001", 12)}, {34, "  12"}})},
       {"count 1", "archiveClient=\"        1001\"", "archiveTcode=\"  12\""}},
      {"qxheader.dta", {withBytes(62, {{0, "DETAILED"}, {60, " 8"}})}, {"headingUsed=\" 8\""}},
      {"wvmstr.dta",
       {withBytes(231, {{0, mbf8(1001)}, {159, "WV1"}, {162, mbf8(500)}, {178, mbf8(0)}})},
       {"clientNumber=1001", "wvCode=\"WV1\"", "wvAmount1=500", "wvAmount2=0"}},
      {"qksort07.dta", {mbf8(1001) + mbf8(5)}, {"sortKey=1001 sortRecord=5"}},
      {"QKORD12.KEY", {mbf8(3) + "  2"}, {"orderClientRecord=3 orderTimekeeper=\"  2\""}},
      {"qktemp07.dta", {mbf8(150) + std::string(40, '\0')}, {"billableHours=150"}},
      {"qkledger.dta",
       {rjust("1", 8) + blank(226),
        withBytes(234, {{0, mbf8(1001)}, {8, "D"}, {9, "010226"}, {210, mbf8(0)}})},
       {"count 1", "clientNumber=1001", "ledgerStatus=\"D\"", "ledgerDate=\"010226\"",
        "nextLedger=0"}},
      {"zjmstr1.dta",
       {withBytes(430, {{0, mbf8(1100)}, {8, " 1"}, {10, "RECEIVABLES"}, {40, "B"}, {41, "D"}})},
       {"accountNumber=1100", "accountCode=\" 1\"", "accountTitle=\"RECEIVABLES",
        "normalSide=\"D\""}},
      {"zjlog.dta",
       {withBytes(24, {{8, "1126"}, {20, "07"}})},
       {"lastClosedMonth=\"1126\"", "fiscalFirstMonth=\"07\""}},
      {"qkjpnd03.dta",
       {withBytes(183,
                  {{0, "S"}, {86, mbf8(4100)}, {94, mbf8(2)}, {102, mbf8(9)}, {110, mbf8(4)}})},
       {"state=\"S\"", "creditAccount=4100", "clientRecord=2", "lastCostBefore=9",
        "listedBefore=4"}},
      {"qxglredo.dta",
       {withBytes(499, {{0, "P"}, {1, rjust("1", 8)}}),
        withBytes(499,
                  {{0, "G"}, {1, "zjtrans.key"}, {13, rjust("1", 12)}, {25, rjust("128", 4)}})},
       {"state=\"P\" writes=\"       1\"", "root=\"G\" file=\"zjtrans.key \"", "length=\" 128\""}},
      {"qkfver07.dta",
       {rjust("1", 7) + blank(7), "A    1" + mbf8(12)},
       {"count 1", "verifyAction=\"A\"", "verifySequence=\"    1\"", "verifyRecord=12"}},
  };
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.file);
    writeFile(c.file, c.records);
    ASSERT_EQ(dump(c.file), 0) << err_.str();
    const std::string text = out_.str();
    for (const std::string& shown : c.shown)
      EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    // One record a line, after the file line and the count line where there is a count.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    // Looks for the word at the start of a line, since field names such as accountNumber hold the
    // same letters.
    const bool counted = text.find("\ncount ") != std::string::npos;
    // QKEMPL.KEY has a header and two entries: three record lines, the file line and the count
    // line make 5. The header thus gets a record line as well.
    EXPECT_EQ(lines, c.records.size() + 1 + (counted ? 1 : 0));
  }
}

TEST_F(QkdumpTest, TransactionFilesTakeTheirCountFromTheClientKey) {
  // The count for qkfee.dta is the third number of 8 characters in this header, so qkclient.key
  // must be there before the dump runs.
  writeFile("qkclient.key", {rjust("0", 8) + rjust("0", 8) + rjust("2", 8) + blank(232)});
  writeFile("qkfee.dta", {withBytes(74, {{0, mbf8(1001)}, {8, "001"}, {52, mbf8(2)}}),
                          withBytes(74, {{0, mbf8(1001)}, {8, "002"}}), blank(74)});
  ASSERT_EQ(dump("qkfee.dta"), 0);
  // The file holds three records but only 2 are counted; the dump shows both numbers.
  EXPECT_NE(out_.str().find("records 3\ncount 2\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("clientNumber=1001 timekeeper=\"001\""), std::string::npos);
  EXPECT_NE(out_.str().find("nextTrans=2"), std::string::npos);
}

TEST_F(QkdumpTest, RawRecordsAndUnknownFiles) {
  writeFile("mystery.bin", {"ABCD", "EF\"\x01"});
  // No layout goes with this name, so without a record length the dump ends with 2, and its
  // message names the option that gives one.
  EXPECT_EQ(dump("mystery.bin"), 2);
  EXPECT_NE(err_.str().find("--reclen"), std::string::npos);
  qkdump::DumpOptions raw;
  raw.recordLength = 4;
  ASSERT_EQ(dump("mystery.bin", raw), 0);
  EXPECT_NE(out_.str().find("record 1 offset 0: hex=\"41424344\" text=\"ABCD\""),
            std::string::npos);
  // The bytes are 45 46 22 01. In the text the quote gets a backslash and byte 01 is written as an
  // escape, while the hex form shows them unchanged.
  EXPECT_NE(out_.str().find("record 2 offset 4: hex=\"45462201\" text=\"EF\\\"\\u0001\""),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(dump("missing.dta"), 2);
}

TEST_F(QkdumpTest, JsonHoldsTheSameFields) {
  writeFile("qktcode.key", {rjust("1", 6), "OFC  1"});
  qkdump::DumpOptions json;
  json.json = true;
  ASSERT_EQ(dump("qktcode.key", json), 0);
  const std::string text = out_.str();
  EXPECT_EQ(text.front(), '{');
  // The list of records closes last, then the object, then one line break.
  EXPECT_EQ(text.substr(text.size() - 3), "]}\n");
  EXPECT_NE(text.find("\"count\":1"), std::string::npos);
  // Character fields keep their blanks in JSON too, so codeNumber is a text of three characters,
  // while the count is a number.
  EXPECT_NE(text.find("{\"record\":2,\"offset\":6,\"fields\":{\"shortCode\":\"OFC\","
                      "\"codeNumber\":\"  1\"}}"),
            std::string::npos)
      << text;
}

// The JSON form says the unit of every amount, hours and rate field, and of no other field.
TEST_F(QkdumpTest, JsonNamesTheUnitOfEveryAmountHoursAndRate) {
  const struct {
    const char* file;
    size_t length;
    // A piece of the output that must appear. For qkfee.dta and qkexp.dta it runs from the opening
    // to the closing brace and so fixes the whole list; for qkcat.dta the empty braces say that no
    // field has a unit.
    const char* units;
  } cases[] = {
      {"qkfee.dta", 74,
       "\"units\":{\"hours\":\"hundredths of an hour\",\"amount\":\"cents\","
       "\"rate\":\"cents per hour\"}"},
      {"qkexp.dta", 65, "\"units\":{\"amount\":\"cents\",\"enteredAmount\":\"cents\"}"},
      {"qkfscn03.dta", 74, "\"rate\":\"cents per hour\"}"},
      {"qktcode.dta", 131,
       "\"units\":{\"tcodeRate\":\"tenths of a cent per hour\",\"tcodeAmount\":\"cents\","},
      {"qkclrate.dta", 176, "\"rateValue24\":\"cents per hour\"}"},
      {"qkledger.dta", 234, "\"billableHours\":\"hundredths of an hour\",\"nonBillableHours\""},
      {"qkcat.dta", 30, "\"units\":{}"},
  };
  qkdump::DumpOptions json;
  json.json = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The same two records serve each case: the first begins with a 1 in 8 characters, which can
    // be read as a count where the layout has one. A length below 8 would wrap round in the
    // unsigned subtraction.
    writeFile(c.file, {rjust("1", 8) + blank(c.length - 8), blank(c.length)});
    ASSERT_EQ(dump(c.file, json), 0) << err_.str();
    EXPECT_NE(out_.str().find(c.units), std::string::npos) << out_.str().substr(0, 400);
  }
}

}  // namespace
}  // namespace tables_test
