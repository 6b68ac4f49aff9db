/*
 * Tests client::appendClient on small office files written to disk, checking the number chain, the
 * name chain, the key header and the lookups. Appends go through add(), which builds the record,
 * opens the files, appends and closes them again, so the checks that follow read what reached the
 * disk. Clients are records numbered from 1 in the order written. The last tests cover refusals
 * and damaged files, where the append must return nothing or throw.
 */
#include "apps/client/client_append.h"

#include <gtest/gtest.h>

#include "core/records/client_lookup.h"
#include "core/records/error_sink.h"
#include "core/records/mbf.h"
#include "tests/menu/office_fixture.h"

namespace menu_test {
namespace {

class ClientAppendTest : public OfficeTest {
 protected:
  // Appends client n with search name name; the record number, or 0 when refused.
  uint64_t add(double n, const std::string& name) {
    std::vector<uint8_t> rec(records::kClientRecordLength);
    client::initNewClient(rec, n);
    records::ClientRecordView c(rec);
    c.setSearchName(name);
    c.setClientName(name + " NEW");
    c.setPrimaryTimekeeper("001");
    records::ClientFiles files;
    files.open(dir_);
    const std::optional<uint64_t> r = client::appendClient(files, rec);
    files.close();
    // A refusal comes back as 0, which can't be mistaken for a client: record numbers start at 1.
    return r.value_or(0);
  }

  std::optional<uint64_t> byNumber(double n) {
    records::ClientFiles files;
    files.open(dir_);
    return records::findClientByNumber(files, n);
  }

  std::optional<uint64_t> byName(const std::string& prefix) {
    records::ClientFiles files;
    files.open(dir_);
    return records::findClientByName(files, prefix);
  }
};

TEST_F(ClientAppendTest, NewClientBetweenTwoSitsAtItsPlaceInBothChains) {
  writeClients({{100, "BAKER"}, {300, "DAVIS"}});
  const std::vector<uint8_t> headerBefore = keyHeader();
  ASSERT_EQ(add(200, "CARTER"), 3u);

  std::vector<uint8_t> rec = client(3);
  records::ClientRecordView added(rec);
  EXPECT_EQ(added.prevByNumber(), 1u);
  EXPECT_EQ(added.nextByNumber(), 2u);
  EXPECT_EQ(added.prevByName(), 1u);
  EXPECT_EQ(added.nextByName(), 2u);
  // Both neighbours must point at the new record too; with only its own links set, a walk from 100
  // would go straight on to 300.
  EXPECT_EQ(clientField(1, [](auto c) { return c.nextByNumber(); }), 3u);
  EXPECT_EQ(clientField(2, [](auto c) { return c.prevByNumber(); }), 3u);
  EXPECT_EQ(chain(true), (std::vector<std::string>{"100", "200", "300"}));
  EXPECT_EQ(chain(false), (std::vector<std::string>{"BAKER   ", "CARTER  ", "DAVIS   "}));

  // The key stays the snapshot: two entries; only the count of client records grows.
  std::vector<uint8_t> header = keyHeader();
  EXPECT_EQ(records::KeyHeaderView(header).entryCount(), 2u);
  EXPECT_EQ(records::KeyHeaderView(header).masterCount(), 3u);
  // The count that grew from 2 to 3 lies before byte 16, so the comparison starts there and
  // demands that the rest of the key is unchanged.
  EXPECT_EQ(std::string(header.begin() + 16, header.end()),
            std::string(headerBefore.begin() + 16, headerBefore.end()));
  // The key lists only 100 and 300, so these lookups must reach record 3 through the chains.
  EXPECT_EQ(byNumber(200), 3u);
  EXPECT_EQ(byName("CART"), 3u);
  EXPECT_TRUE(findings().empty()) << findings().front();
}

TEST_F(ClientAppendTest, NewClientHasBlanksAndZeroNumbersEverywhereElse) {
  writeClients({{100, "BAKER"}});
  ASSERT_EQ(add(200, "CARTER"), 2u);
  std::vector<uint8_t> rec = client(2);
  // Starts from blanks, fills in the known fields and compares the whole record, so a stray byte
  // anywhere fails the test.
  std::vector<uint8_t> expected(records::kClientRecordLength, ' ');
  records::setMbfDouble(expected, records::kClientNumberOffset, 200);
  records::leftStore(expected, records::kClientNameOffset, 50, "CARTER NEW");
  records::leftStore(expected, records::kClientSearchNameOffset, 8, "CARTER");
  records::leftStore(expected, records::kClientPrimaryTimekeeperOffset, 3, "001");
  for (size_t off = records::kClientRatesOffset; off < records::kClientRatesOffset + 72; ++off)
    expected[off] = 0;
  for (size_t off : {records::kClientRateOffset, records::kClientHoursBudgetOffset,
                     records::kClientAmountBudgetOffset}) {
    records::setMbfDouble(expected, off, 0);
  }
  // Stops short of the fee count, which stays blank in a new record.
  for (size_t off = records::kClientNextByNumberOffset; off < records::kClientFeeCountOffset; ++off)
    expected[off] = 0;
  for (size_t off = records::kClientFirstReceiptAllocOffset;
       off < records::kClientStatementCountOffset; ++off) {
    expected[off] = 0;
  }
  records::setMbfDouble(expected, records::kClientFirstBillToOffset, 0);
  // Set after the zeroing loops so that they can't wipe these. 200 CARTER follows 100 BAKER in
  // both orders, so both previous links name record 1.
  records::setLink(expected, records::kClientPrevByNumberOffset, 1);
  records::setLink(expected, records::kClientPrevByNameOffset, 1);
  EXPECT_EQ(rec, expected);
}

TEST_F(ClientAppendTest, PlacesInBothChainsFoundByNumberAndName) {
  struct Case {
    const char* label;
    // A false as a client's third value keeps it out of the key, as if added after the last
    // rebuild.
    std::vector<FixtureClient> office;
    double number;
    std::string name;
    std::vector<std::string> numbers;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"above every client",
       {{100, "BAKER"}, {300, "DAVIS"}},
       400,
       "EVANS",
       {"100", "300", "400"},
       {"BAKER   ", "DAVIS   ", "EVANS   "}},
      {"below the first key entry",
       {{100, "BAKER"}, {300, "DAVIS"}},
       50,
       "ADAMS",
       {"50", "100", "300"},
       {"ADAMS   ", "BAKER   ", "DAVIS   "}},
      {"next to a client added since the rebuild",
       {{100, "BAKER"}, {300, "DAVIS"}, {200, "CARTER", false}},
       250,
       "CROSS",
       {"100", "200", "250", "300"},
       {"BAKER   ", "CARTER  ", "CROSS   ", "DAVIS   "}},
      {"before a client added below the key",
       {{100, "BAKER"}, {300, "DAVIS"}, {50, "ADAMS", false}},
       20,
       "AARON",
       {"20", "50", "100", "300"},
       {"AARON   ", "ADAMS   ", "BAKER   ", "DAVIS   "}},
      {"equal search names in number order",
       {{100, "SMITH"}, {300, "SMITH"}},
       200,
       "SMITH",
       {"100", "200", "300"},
       {"SMITH   ", "SMITH   ", "SMITH   "}},
      {"an empty office", {}, 10, "FIRST", {"10"}, {"FIRST   "}},
      {"an office whose key is empty",
       {{100, "BAKER", false}},
       50,
       "ZORN",
       {"50", "100"},
       {"BAKER   ", "ZORN    "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    writeClients(c.office);
    const uint64_t r = add(c.number, c.name);
    // The record goes at the end of the file whatever its place in the chains: with three clients
    // on file, number 20 becomes record 4 yet heads the number chain.
    ASSERT_EQ(r, c.office.size() + 1);
    EXPECT_EQ(chain(true), c.numbers);
    EXPECT_EQ(chain(false), c.names);
    EXPECT_EQ(byNumber(c.number), r);
    // Three clients share SMITH, so the name alone doesn't single out the new record.
    if (c.name != "SMITH") {
      EXPECT_EQ(byName(c.name), r);
    }
    const std::vector<std::string> found = findings();
    EXPECT_TRUE(found.empty()) << found.front();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directory(dir_);
  }
}

TEST_F(ClientAppendTest, NumberOnFileIsRefusedAndNothingWritten) {
  writeClients({{100, "BAKER"}, {300, "DAVIS"}, {200, "CARTER", false}});
  const std::string master = contents("qkclient.dta");
  const std::string key = contents("qkclient.key");
  // 200 is on file but not in the key, 300 is in both: a duplicate must be noticed either way.
  EXPECT_EQ(add(200, "OTHER"), 0u);
  EXPECT_EQ(add(300, "OTHER"), 0u);
  EXPECT_EQ(contents("qkclient.dta"), master);
  EXPECT_EQ(contents("qkclient.key"), key);
}

TEST_F(ClientAppendTest, ClientCountAboveTheClientFileIsADamagedFile) {
  writeClients({{100, "BAKER"}, {300, "DAVIS"}});
  std::string key = contents("qkclient.key");
  // The count takes bytes 8 to 15, right-justified. It now claims 9 clients where the file holds
  // 2, which must stop the append before it writes to the client file.
  key.replace(8, 8, "       9");
  createFile("qkclient.key", key);
  const std::string master = contents("qkclient.dta");
  EXPECT_THROW(add(200, "CARTER"), records::IoError);
  EXPECT_EQ(contents("qkclient.dta"), master);
}

TEST_F(ClientAppendTest, ChainThatLoopsIsADamagedFileNotAHang) {
  writeClients({{100, "BAKER"}, {200, "CARTER", false}});
  records::RecordFile master;
  master.open(path("qkclient.dta"), records::kClientRecordLength);
  master.read(2);
  // Record 1 leads to 2 and 2 now leads back to 1, so a walk looking for the place of 300 meets no
  // end. The append must notice this and throw.
  records::ClientRecordView(master.buffer()).setNextByNumber(1);
  master.write(2);
  master.close();
  EXPECT_THROW(add(300, "DAVIS"), records::IoError);
}

}  // namespace
}  // namespace menu_test
