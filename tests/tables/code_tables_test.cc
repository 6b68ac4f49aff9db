/*
 * Builds small record files byte by byte and checks what the readers in records find, decode or
 * refuse in them. A builder such as tcode or descLine lays out one fixed-width record, writeFile
 * stores the records, a RecordFile opens them with the record length, and the reader under test is
 * called on it. That length has to agree with what the builder makes, or records would be cut at
 * the wrong bytes. Record numbers start at 1, and a header, where there is one, is record 1.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/records/client_rates.h"
#include "core/records/code_tables.h"
#include "core/records/error_sink.h"
#include "core/records/record_file.h"
#include "core/records/short_code.h"
#include "tests/tables/table_fixture.h"

namespace tables_test {
namespace {

using records::RecordFile;

// A short-code index: a count header of n and entries of (short code, code number).
std::vector<std::string> shortCodeIndex(int n, const std::vector<std::pair<std::string, int>>& e) {
  // The count n is taken as given and not from e.size(), so a test can make a header that
  // disagrees with the entries. Each entry must come to 6 bytes like the header, so a code needs
  // exactly three characters.
  std::vector<std::string> recs{rjust(std::to_string(n), 6)};
  for (const auto& [code, number] : e) recs.push_back(code + rjust(std::to_string(number), 3));
  return recs;
}

class ShortCodeTest : public TableFiles {
 protected:
  // Writes the index anew for each search. The file stays on disk afterwards, so a test may open
  // it again by name.
  std::optional<int> find(const std::vector<std::string>& index, const std::string& code) {
    writeFile("qktcode.key", index);
    RecordFile file;
    file.open(path("qktcode.key"), 6);
    return records::findShortCode(file, code);
  }
};

TEST_F(ShortCodeTest, FindsEveryEntryAndNothingBetween) {
  const std::vector<std::pair<std::string, int>> entries{{"ABC", 1}, {"DEF", 12}, {"GHI", 3},
                                                         {"JKL", 7}, {"MNO", 25}, {"PQ ", 9}};
  // The codes ascend, as a binary search needs, and trying the first 1 to 6 of them covers odd and
  // even counts.
  for (size_t n = 1; n <= entries.size(); ++n) {
    const std::vector<std::pair<std::string, int>> some(entries.begin(), entries.begin() + n);
    const auto index = shortCodeIndex(static_cast<int>(n), some);
    for (const auto& [code, number] : some) {
      SCOPED_TRACE(code + " of " + std::to_string(n));
      EXPECT_EQ(find(index, code), number);
    }
    // AAA sorts before the first entry and ZZZ after the last; ABD and DEG fall just behind ABC
    // and DEF. PQR differs from "PQ " only in its third character, and abc shows that case counts.
    for (const char* missing : {"AAA", "ABD", "DEG", "ZZZ", "PQR", "abc"}) {
      SCOPED_TRACE(std::string(missing) + " of " + std::to_string(n));
      EXPECT_EQ(find(index, missing), std::nullopt);
    }
  }
}

TEST_F(ShortCodeTest, ShortTextIsFilledWithBlanks) {
  const auto index = shortCodeIndex(2, {{"LC ", 3}, {"MEA", 1}});
  // "LC" matches as "LC ", but "L" becomes "L" and two blanks, which is not on file: the start of
  // a code is not enough.
  EXPECT_EQ(find(index, "LC"), 3);
  EXPECT_EQ(find(index, "L"), std::nullopt);
}

TEST_F(ShortCodeTest, EntriesBeyondTheCountAreNotOnFile) {
  // The file holds four entries but its count says two: the last two are not searched.
  const auto index = shortCodeIndex(2, {{"ABC", 1}, {"DEF", 2}, {"GHI", 3}, {"JKL", 4}});
  EXPECT_EQ(find(index, "DEF"), 2);
  EXPECT_EQ(find(index, "GHI"), std::nullopt);
  EXPECT_EQ(find(index, "JKL"), std::nullopt);
  RecordFile file;
  file.open(path("qktcode.key"), 6);
  // Entry numbers leave the header out, so entry 2 is record 3. Entry 3 is beyond the count of 2
  // and reads as "zzz" although GHI stands there; in byte order that is above any code in
  // capitals.
  EXPECT_EQ(records::shortCodeEntry(file, 3, 2).shortCode(), "zzz");
  EXPECT_EQ(records::shortCodeEntry(file, 2, 2).shortCode(), "DEF");
}

TEST_F(ShortCodeTest, EmptyIndexFindsNothing) {
  EXPECT_EQ(find(shortCodeIndex(0, {{"ABC", 1}}), "ABC"), std::nullopt);
  EXPECT_EQ(find({}, "ABC"), std::nullopt);  // an empty file: no header at all
}

TEST_F(ShortCodeTest, ReturnsTheFirstEntryTheSearchLandsOn) {
  // With equal short codes the probe in the middle is the one found.
  const auto index = shortCodeIndex(3, {{"ABC", 1}, {"ABC", 2}, {"ABC", 3}});
  // Of entries 1 to 3 the middle one is 2; a search for the leftmost equal code would give 1.
  EXPECT_EQ(find(index, "ABC"), 2);
}

// A client-rate record: client number and entries of (code, rate).
std::string clientRates(uint64_t client, const std::vector<std::pair<std::string, uint64_t>>& e) {
  // The client number takes 8 bytes and each entry 7, a code of 3 and a rate of 4, so the second
  // entry has its code at 15 and its rate at 18. The remaining 168 bytes have room for 24 entries;
  // unused ones stay blank.
  std::string rec = blank(176);
  put(rec, 0, mbf8(client));
  for (size_t k = 0; k < e.size(); ++k) {
    put(rec, 8 + 7 * k, e[k].first);
    put(rec, 11 + 7 * k, mbf4(e[k].second));
  }
  return rec;
}

TEST_F(TableFiles, FindClientRatesByBinarySearch) {
  std::vector<std::string> recs{rjust("4", 8) + blank(168)};
  for (uint64_t client : {100u, 250u, 300u, 9000u}) {
    // The first rate is the client number plus 5, 255 for client 250, so a record found for the
    // wrong client shows.
    recs.push_back(clientRates(client, {{"  1", client + 5}, {" 12", 20000}}));
  }
  writeFile("qkclrate.dta", recs);
  RecordFile file;
  file.open(path("qkclrate.dta"), 176);
  for (uint64_t client : {100u, 250u, 300u, 9000u}) {
    SCOPED_TRACE(client);
    const auto found = records::findClientRates(file, static_cast<double>(client));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->clientNumber(), static_cast<double>(client));
    EXPECT_EQ(found->rateKey(1), "  1");
    EXPECT_EQ(found->rateValue(1), static_cast<double>(client + 5));
    EXPECT_EQ(found->rateKey(2), " 12");
    EXPECT_EQ(found->rateValue(2), 20000);
  }
  for (double missing : {1.0, 101.0, 299.0, 9001.0}) {
    EXPECT_FALSE(records::findClientRates(file, missing).has_value()) << missing;
  }
}

TEST_F(TableFiles, ClientRatesCountZeroMeansNotUsed) {
  writeFile("qkclrate.dta", {rjust("0", 8) + blank(168), clientRates(100, {{"  1", 5}})});
  RecordFile file;
  file.open(path("qkclrate.dta"), 176);
  EXPECT_EQ(records::clientRatesCount(file), 0u);
  EXPECT_FALSE(records::findClientRates(file, 100).has_value());
}

// A transaction code with the given type, rate (tenths of a cent) and first description link.
std::string tcode(char type, const std::string& text, uint64_t rate, uint64_t firstDesc) {
  std::string rec = blank(131);
  rec[0] = type;
  put(rec, 1, " 12");
  put(rec, 4, text);
  put(rec, 54, "07");
  put(rec, 56, mbf8(rate));
  put(rec, 64, mbf8(1500));
  // Four totals of 8 bytes, at 72, 80, 88 and 96; the flag follows at 104.
  for (size_t total = 72; total < 104; total += 8) put(rec, total, mbf8(0));
  rec[104] = 'N';
  put(rec, 105, mbf8(1100));
  put(rec, 113, mbf8(4000));
  put(rec, 121, mbf8(firstDesc));
  rec[129] = 'E';
  rec[130] = '2';
  return rec;
}

std::string descLine(const std::string& text, const std::string& column, uint64_t next) {
  // The text has 50 bytes, the cursor column 2 and the link 8. The link is the record number of
  // the following line, and 0 ends the chain.
  std::string rec = blank(60);
  put(rec, 0, text);
  put(rec, 50, column);
  put(rec, 52, mbf8(next));
  return rec;
}

TEST_F(TableFiles, ReadTcodeGivesEveryField) {
  writeFile("qktcode.dta", {tcode('*', "UNUSED", 0, 0), tcode('3', "PAYMENT ON COSTS", 12345, 3)});
  RecordFile file;
  file.open(path("qktcode.dta"), 131);
  EXPECT_FALSE(records::readTcode(file, 1).inUse());
  const records::TcodeRecord t = records::readTcode(file, 2);
  EXPECT_TRUE(t.inUse());
  EXPECT_EQ(t.tcodeType(), '3');
  EXPECT_EQ(t.tcodeNumberText(), " 12");
  EXPECT_EQ(t.tcodeText(), "PAYMENT ON COSTS" + blank(34));
  EXPECT_EQ(t.tcodeCursorColumn(), 7);
  EXPECT_EQ(t.tcodeRate(), 12345);
  // 12345 tenths of a cent are 1234.5 cents; the half cent is not rounded up.
  EXPECT_EQ(t.feeRateCents(), 1234);
  EXPECT_EQ(t.tcodeAmount(), 1500);
  EXPECT_EQ(t.tcodeTotal(4), 0);
  EXPECT_EQ(t.tcodeFlag(), 'N');
  EXPECT_EQ(t.glAccountA(), 1100);
  EXPECT_EQ(t.glAccountB(), 4000);
  EXPECT_EQ(t.firstTcodeDesc(), 3u);
  EXPECT_EQ(t.tcodeClass(), 'E');
  EXPECT_EQ(t.tcodeBillCode(), '2');
}

TEST_F(TableFiles, ReadTcodeLinesFollowsTheChain) {
  // The chain starts at record 3 and goes on to record 2, whose link of 0 ends it. Lines must come
  // in that order, not in file order, and record 4, which nothing links to, must not appear.
  writeFile("qktcdesc.dta", {blank(60), descLine("SECOND LINE", "11", 0),
                             descLine("FIRST LINE", "10", 2), descLine("ORPHAN", "01", 0)});
  RecordFile file;
  file.open(path("qktcdesc.dta"), 60);
  const auto lines =
      records::readTcodeLines(file, records::TcodeRecord(bytesOf(tcode('0', "X", 0, 3))));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].tcodeDescText(), "FIRST LINE" + blank(40));
  EXPECT_EQ(lines[0].tcodeDescCursorColumn(), 10);
  EXPECT_EQ(lines[1].tcodeDescText(), "SECOND LINE" + blank(39));
  EXPECT_TRUE(
      records::readTcodeLines(file, records::TcodeRecord(bytesOf(tcode('0', "X", 0, 0)))).empty());
}

TEST_F(TableFiles, DamagedTcodeChainIsReportedNotFollowed) {
  // 2 -> 3 -> 2 loops; a link of 9 lies past the file; a link of 1 names the header.
  writeFile("qktcdesc.dta", {blank(60), descLine("A", "01", 3), descLine("B", "01", 2),
                             descLine("C", "01", 9), descLine("D", "01", 1)});
  RecordFile file;
  file.open(path("qktcdesc.dta"), 60);
  // Starting at 2 meets the loop, at 4 the link to 9 in a file of five records, and at 5 the link
  // to the header; 9 is past the file from the start.
  for (uint64_t first : {2u, 4u, 5u, 9u}) {
    SCOPED_TRACE(first);
    EXPECT_THROW(
        records::readTcodeLines(file, records::TcodeRecord(bytesOf(tcode('0', "X", 0, first)))),
        records::IoError);
  }
}

TEST_F(TableFiles, ReadTimekeeperAndCategory) {
  std::string keeper = blank(60);
  put(keeper, 0, "ALLEN, MARGARET");
  put(keeper, 20, "MEA");
  // Six rates of 6 characters fill bytes 23 to 58. The fifth is blank and must read as 0; the
  // sixth is negative.
  put(keeper, 23, " 32500 30000 27500  2500      " + rjust("-100", 6));
  keeper[59] = '3';
  writeFile("qkempl.dta", {blank(60), keeper});
  writeFile("qkcat.dta", {"LITIGATION" + blank(20)});
  RecordFile keepers, categories;
  keepers.open(path("qkempl.dta"), 60);
  categories.open(path("qkcat.dta"), 30);
  const records::TimekeeperRecord t = records::readTimekeeper(keepers, 2);
  EXPECT_EQ(t.timekeeperName(), "ALLEN, MARGARET     ");
  EXPECT_EQ(t.timekeeperInitials(), "MEA");
  const std::vector<double> rates{32500, 30000, 27500, 2500, 0, -100};
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(t.levelRate(level), rates[level - 1]);
  EXPECT_EQ(t.timekeeperLevel(), '3');
  EXPECT_EQ(records::readCategory(categories, 1).categoryText(), "LITIGATION" + blank(20));
}

}  // namespace
}  // namespace tables_test
