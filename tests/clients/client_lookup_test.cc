// Finding clients by number and by name prefix, stepping along the chains, and the number of key
// records a look-up reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <random>

#include "core/records/client_key.h"
#include "core/records/client_lookup.h"
#include "core/records/error_sink.h"
#include "core/records/file_io.h"
#include "tests/support/raw_files.h"

namespace {

using rawfiles::RawClient;
using rawfiles::RawDirectory;
using records::ClientFiles;
using records::ClientOrder;
using records::ClientRecordView;

// Shared set-up for the look-up tests. Each test writes its raw directory to a temporary folder,
// opens it through an I/O layer that counts reads, and so can check both what a search finds and
// what it cost. The folder is declared first, so it is destroyed last, after the files that lie in
// it.
class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override { records::setFileIo(&io_); }
  // The files are closed while the counting I/O is still installed; only then is it taken out,
  // before the member itself goes away.
  void TearDown() override {
    files_.close();
    records::setFileIo(nullptr);
  }
  // A client's record number is its position in the list, counted from 1, and the tests' expected
  // results rely on that. The counts are cleared after opening, so reads made by the opening
  // itself do not weigh on a test.
  void build(const std::vector<RawClient>& clients) {
    RawDirectory d;
    d.clients = clients;
    d.write(dir_.path());
    files_.open(dir_.path());
    io_.clear();
  }
  // Taken from the shared record buffer, not from a result, so it shows which client a search or
  // step left loaded.
  double number() { return ClientRecordView(files_.master.buffer()).clientNumber(); }
  // Reads of client key records (record 2 and on).
  size_t keyRecordReads(const std::string& name = "qkclient.key") { return io_.readsOf(name, 256); }

  rawfiles::TempDir dir_;
  rawfiles::CountingFileIo io_;
  ClientFiles files_;
};

TEST_F(LookupTest, EmptyKeyFindsNothingWithoutReadingAKeyRecord) {
  build({});
  EXPECT_FALSE(records::findClientByNumber(files_, 1));
  EXPECT_FALSE(records::findClientByNumber(files_, 999999999999.0));
  EXPECT_FALSE(records::findClientByName(files_, "A"));
  EXPECT_EQ(keyRecordReads(), 0u);
  EXPECT_EQ(keyRecordReads("qkname.key"), 0u);
  EXPECT_EQ(io_.readsOf("qkclient.dta"), 0u);
}

// Record 1 is the header, so entry n lies in record (n + 15) / 16 + 1 at offset 16 * ((n - 1) %
// 16). Entry 17 gives 32 / 16 + 1 = 3 and offset 0.
TEST_F(LookupTest, EntriesPackSixteenToARecord) {
  struct Case {
    uint64_t entry, record, offset;
  } cases[] = {{1, 2, 0}, {2, 2, 16}, {16, 2, 240}, {17, 3, 0}, {32, 3, 240}, {33, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(records::keySlot(c.entry).record, c.record);
    EXPECT_EQ(records::keySlot(c.entry).offset, c.offset);
  }
}

TEST_F(LookupTest, SixteenClientsFillRecordTwoAndTheSeventeenthStartsRecordThree) {
  std::vector<RawClient> clients;
  for (uint64_t i = 1; i <= 17; ++i) clients.push_back({100 * i, "N" + std::to_string(i)});
  build(clients);
  records::KeyCursor key(files_.key);
  ASSERT_EQ(key.count(), 17u);
  records::ClientKeyEntry e;
  // Offset 512 is where record 3 begins with records of 256 bytes, so the read counts below tell
  // whether the search had to leave record 2.
  records::entryByNumberIndex(key, 16, e);
  EXPECT_EQ(e.clientNumber, 1600);
  EXPECT_EQ(io_.readsOf("qkclient.key", 512), 0u);  // entry 16 is still in record 2
  records::entryByNumberIndex(key, 17, e);
  EXPECT_EQ(e.clientNumber, 1700);
  EXPECT_EQ(e.recordNumber, 17u);
  EXPECT_EQ(io_.readsOf("qkclient.key", 512), 1u);
  // An index past the count gives a number that marks the end instead of failing; only the number
  // is set, so the record number must not be used then.
  records::entryByNumberIndex(key, 18, e);
  EXPECT_EQ(e.clientNumber, records::kBeyondLastClient);
  EXPECT_EQ(e.recordNumber, 17u);  // left as it was
  for (uint64_t i = 1; i <= 17; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records::findClientByNumber(files_, 100.0 * i), i);
    EXPECT_EQ(number(), 100.0 * i);
    // One above a client's number falls between two entries, or for 1701 after the last, so both
    // kinds of miss are covered.
    EXPECT_FALSE(records::findClientByNumber(files_, 100.0 * i + 1));
  }
  EXPECT_FALSE(records::findClientByNumber(files_, 50));
}

TEST_F(LookupTest, PrefixYieldsTheEarliestMatchInNameOrder) {
  // Five entries: the first probe (entry 3) matches "SM" but entries 2 and 3 both do.
  build({{10, "ADAMS"}, {20, "SMITHA"}, {30, "SMITHB"}, {40, "SMITHC"}, {50, "YOUNG"}});
  EXPECT_EQ(records::findClientByName(files_, "SM"), 2u);
  EXPECT_EQ(records::findClientByName(files_, "SMITHC"), 4u);
  EXPECT_EQ(records::findClientByName(files_, "S"), 2u);
  EXPECT_EQ(records::findClientByName(files_, "ADAMS"), 1u);
  EXPECT_EQ(records::findClientByName(files_, "Y"), 5u);
  // The three misses differ in place: B sorts between ADAMS and SMITHA, ZZ after the last name and
  // AAA before the first.
  EXPECT_FALSE(records::findClientByName(files_, "B"));
  EXPECT_FALSE(records::findClientByName(files_, "ZZ"));
  EXPECT_FALSE(records::findClientByName(files_, "AAA"));
}

// Entries 4 to 40 hold the same name and spread over three key records, so a search that stops at
// the first hit of its probing would give a later entry than 4.
TEST_F(LookupTest, EqualSearchNamesYieldTheFirstEntry) {
  std::vector<RawClient> clients;
  for (uint64_t i = 1; i <= 40; ++i) clients.push_back({i, i <= 3 ? "AAA" : "SAME"});
  build(clients);
  EXPECT_EQ(records::findClientByName(files_, "SAME"), 4u);
  EXPECT_EQ(records::findClientByName(files_, "SA"), 4u);
}

TEST_F(LookupTest, PrefixOfMoreThanEightCharactersMatchesNothing) {
  build({{10, "ABCDEFGH"}, {20, "ABCDEFGZ"}});
  EXPECT_EQ(records::findClientByName(files_, "ABCDEFGH"), 1u);
  // The stored name is a full prefix of the nine characters asked for. Comparing only the eight
  // stored ones would wrongly give record 1.
  EXPECT_FALSE(records::findClientByName(files_, "ABCDEFGHI"));
  EXPECT_FALSE(records::findClientByName(files_, "ABCDEFGZZ"));
}

// Only 10, 20 and 30 are in the keys. Client 22, for example, is reached from key entry 20 along
// the number chain, and 40 by going on past the last entry.
TEST_F(LookupTest, ClientsAddedAfterTheKeyRebuildAreFoundThroughTheChains) {
  build({{10, "BAKER"},
         {20, "DAVIS"},
         {30, "FOX"},
         {25, "EVANS", false},
         {40, "HILL", false},
         {5, "ABLE", false},
         {22, "CROSS", false},
         {3, "ABBOT", false}});
  struct Case {
    double number;
    std::optional<uint64_t> record;
  } byNumber[] = {{25, 4},
                  {40, 5},
                  {22, 7},
                  {10, 1},
                  {30, 3},
                  {26, std::nullopt},
                  {41, std::nullopt},
                  // below the first key entry: found walking back
                  {5, 6},
                  {3, 8},
                  {4, std::nullopt},
                  {2, std::nullopt}};
  for (const auto& c : byNumber) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(records::findClientByNumber(files_, c.number), c.record);
    if (c.record) {
      // The client found must also be the one loaded, not just the right record number returned.
      EXPECT_EQ(number(), c.number);
    }
  }
  struct NameCase {
    const char* prefix;
    std::optional<uint64_t> record;
  } byName[] = {{"EVANS", 4},
                {"EV", 4},
                {"HI", 5},
                {"CR", 7},
                {"FOX", 3},
                {"EZ", std::nullopt},
                {"ZED", std::nullopt},
                {"ABLE", 6},
                {"AB", 8},
                {"ABL", 6},
                {"ABBOT", 8},
                {"AA", std::nullopt}};
  for (const auto& c : byName) {
    SCOPED_TRACE(c.prefix);
    EXPECT_EQ(records::findClientByName(files_, c.prefix), c.record);
  }
}

// Random directories, some clients in the keys and some reachable by the chains only, against
// a plain search of all clients: a number is found exactly when it is on file (with at least one
// key entry to start from), and one not on file lies between the nearest clients below and above
// it, chains included; a prefix gives the first matching key entry, or without one the
// first matching client in name order.
TEST_F(LookupTest, RandomDirectoriesAgreeWithAPlainSearch) {
  // The constant seed lets a failing case be repeated.
  std::mt19937 rng(5);
  const std::string letters = "ABC";
  for (size_t size : {1, 2, 3, 15, 16, 17, 18, 33, 60}) {
    std::vector<RawClient> clients;
    // Three times as many numbers as clients are shuffled and the first ones dealt out, so numbers
    // are distinct and two thirds of those searched for are not on file.
    std::vector<uint64_t> numbers(3 * size);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    for (size_t i = 0; i < size; ++i) {
      // One to three letters out of three make equal names and names that begin other names
      // common.
      std::string name(1 + rng() % 3, ' ');
      for (auto& ch : name) ch = letters[rng() % 3];
      clients.push_back({numbers[i], name, rng() % 3 != 0});
    }
    // The files are written anew for each size, so those of the round before are closed first.
    files_.close();
    build(clients);
    rawfiles::RawDirectory d;
    d.clients = clients;
    const auto byName = d.byName();
    // With no client in the keys a search has nowhere to start, so even a client on file is
    // expected not to be found.
    const bool anyKeyed =
        std::any_of(clients.begin(), clients.end(), [](const RawClient& c) { return c.inKeys; });
    // The range runs from one below the lowest possible number to one above the highest, so both
    // ends of the chain are tried.
    for (uint64_t n = 0; n <= 3 * size + 1; ++n) {
      SCOPED_TRACE("size " + std::to_string(size) + " number " + std::to_string(n));
      std::optional<uint64_t> expected;
      records::ClientsAround around;  // the nearest clients below and above n
      for (size_t i = 0; i < size; ++i) {
        const uint64_t m = clients[i].number;
        if (m == n && anyKeyed) expected = i + 1;
        // Zero stands for no neighbour yet, which works because record numbers start at 1.
        if (m < n && (!around.below || m > clients[around.below - 1].number)) around.below = i + 1;
        if (m > n && (!around.above || m < clients[around.above - 1].number)) around.above = i + 1;
      }
      EXPECT_EQ(records::findClientByNumber(files_, double(n)), expected);
      if (!expected && anyKeyed) {
        const records::ClientsAround found = records::clientsAroundNumber(files_, double(n));
        EXPECT_EQ(found.below, around.below);
        EXPECT_EQ(found.above, around.above);
      }
    }
    for (size_t length = 1; length <= 3; ++length) {
      for (size_t code = 0; code < 27; ++code) {
        std::string prefix;
        // The code is read as base 3 digits, lowest first: length 2 and code 5 give C, then B.
        for (size_t k = 0, c = code; k < length; ++k, c /= 3) prefix += letters[c % 3];
        // Codes from 3 for one letter, or 9 for two, would only repeat prefixes already tried.
        if (length < 3 && code >= (length == 1 ? 3u : 9u)) continue;
        SCOPED_TRACE("size " + std::to_string(size) + " prefix " + prefix);
        std::optional<uint64_t> keyed, any;
        for (size_t i : byName) {
          if (RawDirectory::padded(clients[i].searchName).compare(0, length, prefix) != 0) continue;
          if (!any) any = i + 1;
          if (!keyed && clients[i].inKeys) keyed = i + 1;
        }
        // A keyed match wins even when a client on the chain only comes earlier in name order;
        // that one counts only if no key entry fits.
        const auto expected = !anyKeyed ? std::nullopt : (keyed ? keyed : any);
        EXPECT_EQ(records::findClientByName(files_, prefix), expected);
      }
    }
  }
}

TEST_F(LookupTest, SteppingFollowsBothOrdersAndStopsAtTheEnds) {
  build({{30, "ALPHA"}, {10, "CHARLIE"}, {20, "BRAVO"}});
  // Number order: records 2 (10), 3 (20), 1 (30); name order: 1, 3, 2.
  EXPECT_EQ(records::nextClient(files_, 2, ClientOrder::kByNumber), 3u);
  EXPECT_EQ(number(), 20);
  EXPECT_EQ(records::nextClient(files_, 3, ClientOrder::kByNumber), 1u);
  // A step past the end returns 0 and loads nothing.
  EXPECT_EQ(records::nextClient(files_, 1, ClientOrder::kByNumber), 0u);
  EXPECT_EQ(number(), 30);  // the current client stays
  EXPECT_EQ(records::previousClient(files_, 1, ClientOrder::kByNumber), 3u);
  // Each call names the record it starts from, so the steps need not follow one another: this one
  // starts at record 2 though the last step led to 3.
  EXPECT_EQ(records::previousClient(files_, 2, ClientOrder::kByNumber), 0u);
  EXPECT_EQ(records::nextClient(files_, 1, ClientOrder::kByName), 3u);
  EXPECT_EQ(records::nextClient(files_, 3, ClientOrder::kByName), 2u);
  EXPECT_EQ(records::nextClient(files_, 2, ClientOrder::kByName), 0u);
  EXPECT_EQ(records::previousClient(files_, 2, ClientOrder::kByName), 3u);
  EXPECT_EQ(records::previousClient(files_, 1, ClientOrder::kByName), 0u);
}

TEST_F(LookupTest, CountsComeFromTheKeyHeaders) {
  build({{10, "A"}, {20, "B"}, {30, "C", false}});
  // The third client is on file but not in the keys, so the count is 2, not 3.
  EXPECT_EQ(records::clientCount(files_), 2u);
  EXPECT_EQ(records::nameCount(files_), 2u);
}

TEST_F(LookupTest, AChangedClientKeepsEveryOtherByte) {
  build({{10, "A"}});
  // Random bytes fill the whole record, so a write that rebuilt or blanked any field it does not
  // know would show up.
  std::vector<uint8_t> original(710);
  std::mt19937 rng(7);
  for (auto& b : original) b = static_cast<uint8_t>(rng());
  rawfiles::patch(dir_.file("qkclient.dta"), 0, original);
  records::readClient(files_, 1);
  ClientRecordView(files_.master.buffer()).setLastFee(12);
  ClientRecordView(files_.master.buffer()).setFeeCount(3);
  records::writeClient(files_, 1);
  // Closed before the file is read back, so that the comparison sees what was written out.
  files_.close();
  const auto now = rawfiles::fileBytes(dir_.file("qkclient.dta"));
  ASSERT_EQ(now.size(), 710u);
  for (size_t i = 0; i < 710; ++i) {
    // Only the two fields set may differ: the last fee link in bytes 624 to 631 and the fee count
    // in 648 to 652.
    if ((i >= 624 && i < 632) || (i >= 648 && i < 653)) continue;
    ASSERT_EQ(now[i], original[i]) << "byte " << i;
  }
  const auto link = rawfiles::mbfDouble(12);
  EXPECT_TRUE(std::equal(link.begin(), link.end(), now.begin() + 624));
  EXPECT_EQ(std::string(now.begin() + 648, now.begin() + 653), "    3");
}

// The three characters at offset 411 count as a number, so blanks and a zero on either side read
// as 0, while 001 and 100 show that a nonzero digit in any place is enough.
TEST(ClientRecord, APrimaryTimekeeperThatReadsAsZeroMarksADeletedClient) {
  struct Case {
    const char* timekeeper;
    bool deleted;
  } cases[] = {{"000", true},  {"   ", true},  {"  0", true}, {"0  ", true},
               {"001", false}, {"  7", false}, {"100", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timekeeper);
    std::vector<uint8_t> rec(710, ' ');
    std::copy_n(c.timekeeper, 3, rec.begin() + 411);
    EXPECT_EQ(ClientRecordView(rec).isDeleted(), c.deleted);
  }
}

TEST(ClientRecord, CountsAreRightJustifiedInTheirFullWidth) {
  // The filler shows up any byte written outside a field; the bytes just before the fee count and
  // just after the statement count are checked at the end.
  std::vector<uint8_t> rec(710, '#');
  ClientRecordView client(rec);
  // Five digits fill the field completely, leaving no blank between it and its neighbour.
  client.setFeeCount(12345);
  client.setCostCount(7);
  client.setStatementCount(1234);
  EXPECT_EQ(std::string(rec.begin() + 648, rec.begin() + 658), "12345    7");
  EXPECT_EQ(std::string(rec.begin() + 690, rec.begin() + 694), "1234");
  EXPECT_EQ(client.feeCount(), 12345);
  EXPECT_EQ(client.statementCount(), 1234);
  EXPECT_EQ(rec[647], '#');
  EXPECT_EQ(rec[694], '#');
}

TEST_F(LookupTest, ALoopingOrBrokenNumberChainIsReportedAsDamage) {
  build({{10, "A"}, {20, "B"}, {30, "C", false}, {40, "D", false}});
  // Record 4 (client 40) links back to record 3 (client 30), and 3 to 4: a walk for 45 loops.
  rawfiles::patch(dir_.file("qkclient.dta"), 3 * 710 + 584, rawfiles::mbfDouble(3));
  EXPECT_THROW(records::findClientByNumber(files_, 45), records::IoError);
  // The office has four records, so 99 points past the end of the client file.
  rawfiles::patch(dir_.file("qkclient.dta"), 3 * 710 + 584, rawfiles::mbfDouble(99));
  try {
    records::findClientByNumber(files_, 45);
    FAIL() << "a link past the end was followed";
  } catch (const records::IoError& e) {
    EXPECT_EQ(e.errorNumber(), records::kErrBadRecordNumber);
  }
  // Stepping follows the same broken link as the search and must fail too, rather than report the
  // end of the chain.
  EXPECT_THROW(records::nextClient(files_, 4, ClientOrder::kByNumber), records::IoError);
}

// 100 000 key entries written straight into the key file; the client file is a sparse file of
// that many records, since only the key reads are counted.
TEST_F(LookupTest, NumberLookUpReadsAtMostLogNPlusTwoKeyRecords) {
  constexpr uint64_t kClients = 100000;
  rawfiles::Image key(256);
  key.count(1, 0, 8, kClients);
  key.count(1, 8, 8, kClients);
  for (uint64_t i = 1; i <= kClients; ++i) {
    // The same packing as in the entry test above, with the client number in the first eight bytes
    // and the record number in the next eight.
    const uint64_t rec = (i + 15) / 16 + 1;
    // Numbers are multiples of 3, so a number is on file exactly when 3 divides it, and its record
    // is a third of it.
    key.link(rec, 16 * ((i - 1) % 16), 3 * i);
    key.link(rec, 16 * ((i - 1) % 16) + 8, i);
  }
  key.save(dir_.file("qkclient.key"));
  { std::ofstream(dir_.file("qkclient.dta")); }
  std::filesystem::resize_file(dir_.file("qkclient.dta"), kClients * 710);
  files_.open(dir_.path());
  // For 100000 entries log2 is about 16.6, so the bound is 16 + 2 = 18 reads, out of 6250 records
  // of entries.
  const size_t bound = static_cast<size_t>(std::floor(std::log2(double(kClients)))) + 2;
  std::mt19937 rng(11);
  // 385 and 1777: the last probes alternate between two key records.
  std::vector<uint64_t> wanted = {1,      2,         3,   3 * kClients, 3 * kClients - 3,
                                  150000, 3 * 50000, 385, 386,          1777};
  for (int k = 0; k < 300; ++k) wanted.push_back(1 + rng() % (3 * kClients));
  for (uint64_t n : wanted) {
    SCOPED_TRACE(n);
    // Cleared for each number, so the bound holds for a single search and not for their sum.
    io_.clear();
    const auto found = records::findClientByNumber(files_, double(n));
    EXPECT_EQ(found.has_value(), n % 3 == 0);
    if (found) {
      EXPECT_EQ(*found, n / 3);
    }
    EXPECT_LE(io_.readsOf("qkclient.key"), bound);
  }
}

}  // namespace
