// The edge cases of the passes as tables: what the reading phase keeps, purges or drops; the
// client order and both keys over 16, 17 and 2500 clients in random order; the space estimate.
#include <algorithm>
#include <numeric>
#include <random>

#include "apps/reorg/record_checks.h"
#include "apps/reorg/reorganize.h"
#include "apps/reorg/space_check.h"
#include "apps/reorg/work_area.h"
#include "core/records/error_sink.h"
#include "core/records/record_file.h"
#include "tests/reorg/messy_office.h"
#include "tools/qkcheck/check_directory.h"

namespace reorgtest {
namespace {

using reorg::Verdict;

TEST(RecordChecks, KeepPurgeOrDrop) {
  struct Case {
    const char* what;
    int file;
    std::string record;
    bool purge;
    Verdict verdict;
    bool keptBilled;
  };
  const long key = reorg::purgeDateKey("01", "05", "99");
  std::string braceName = clientRecord(mbf8(7), "{NAME", "NAME", "001");
  std::string zName = clientRecord(mbf8(7), "zz", "ZZ", "001");
  std::string tooHigh = clientRecord(mbf8(1000000000000), "BIG", "BIG", "001");
  std::string highest = clientRecord(mbf8(999999999999), "BIG", "BIG", "001");
  std::string billed = feeRecord(10, "010599", 'D', ' ', 0);
  std::string cost = costRecord(10, "010599", 'D', ' ');
  // Amounts whose exponent byte is 0xFF (the fee's amount, the cost's entered amount), and one
  // of 0xFE, the largest a sound value may have.
  std::string overflowedFee = feeRecord(10, "010699", 'P', ' ', 0);
  overflowedFee[31 + 7] = '\xFF';
  std::string overflowedCost = costRecord(10, "010699", 'P', ' ');
  overflowedCost[57 + 7] = '\xFF';
  std::string largeFee = feeRecord(10, "010699", 'P', ' ', 0);
  largeFee[31 + 7] = '\xFE';
  // Byte 48 ends a statement's non-billable hours; a payment holds no amount there.
  std::string overflowedStatement = ledgerRecord(10, ' ', 0);
  overflowedStatement[41 + 7] = '\xFF';
  std::string paymentWithFF = overflowedStatement;
  paymentWithFF[33] = 'R';
  const std::vector<Case> cases = {
      {"client kept", 1, clientRecord(mbf8(7), "A", "A", "001"), false, Verdict::kKeep, false},
      {"client without timekeeper", 1, clientRecord(mbf8(7), "A", "A", "000"), false,
       Verdict::kDeleted, false},
      {"name beginning with a brace", 1, braceName, false, Verdict::kError, false},
      {"name of small z", 1, zName, false, Verdict::kKeep, false},
      {"client number 0", 1, clientRecord(mbf8(0), "A", "A", "001"), false, Verdict::kError, false},
      {"client number 5.5", 1, clientRecord(fractionalNumber(), "A", "A", "001"), false,
       Verdict::kError, false},
      {"client number 999999999999", 1, highest, false, Verdict::kKeep, false},
      {"client number 10^12", 1, tooHigh, false, Verdict::kError, false},
      {"fee billed on the purge date", 2, billed, true, Verdict::kPurged, false},
      {"fee billed the day after", 2, feeRecord(10, "010699", 'D', ' ', 0), true, Verdict::kKeep,
       true},
      {"fee billed, no purge asked", 2, billed, false, Verdict::kKeep, true},
      {"fee deleted, no purge asked", 2, feeRecord(10, "010699", 'D', 'Y', 0), false,
       Verdict::kDeleted, false},
      {"fee on hold before the purge date", 2, feeRecord(10, "010199", 'H', ' ', 0), true,
       Verdict::kKeep, false},
      {"cost billed on the purge date", 3, cost, true, Verdict::kPurged, false},
      {"fee amount of exponent FF", 2, overflowedFee, false, Verdict::kError, false},
      {"cost entered amount of exponent FF", 3, overflowedCost, false, Verdict::kError, false},
      {"fee amount of exponent FE", 2, largeFee, false, Verdict::kKeep, false},
      {"ledger record deleted", 4, ledgerRecord(10, 'D', 0), false, Verdict::kDeleted, false},
      {"statement hours of exponent FF", 4, overflowedStatement, false, Verdict::kError, false},
      {"payment with FF outside its amounts", 4, paymentWithFF, false, Verdict::kKeep, false},
      {"receipt allocation deleted", 5, receiptRecord(10, 'D'), false, Verdict::kDeleted, false},
      {"billing address deleted", 6, billToRecord(10, "DELETE", ""), false, Verdict::kDeleted,
       false},
      {"billing address kept", 6, billToRecord(10, "", "ADDR"), false, Verdict::kKeep, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const reorg::Classified got = reorg::classify(
        c.file, {reinterpret_cast<const uint8_t*>(c.record.data()), c.record.size()},
        {c.purge, key});
    EXPECT_EQ(got.verdict, c.verdict);
    EXPECT_EQ(got.keptBilled, c.keptBilled);
  }
  // 12/31/69 belongs to 2069: a transaction of 01/05/99 lies before it.
  const long late = reorg::purgeDateKey("12", "31", "69");
  EXPECT_EQ(late, 1691231);
  std::string early = feeRecord(10, "010599", 'D', ' ', 0);
  EXPECT_EQ(reorg::classify(2, {reinterpret_cast<const uint8_t*>(early.data()), early.size()},
                            {true, late})
                .verdict,
            Verdict::kPurged);
}

// Each test runs reorganizeClients with a client count chosen for where it falls in the key
// records, which hold 16 entries each.
class ReorgClients : public testsupport::TempDirTest {
 protected:
  void TearDown() override {
    records::RecordFile::closeAll();
    TempDirTest::TearDown();
  }

  // Writes clients 1 to n in a shuffled record order (search names in reverse number order,
  // in pairs), runs the reorganization without purge and checks the result.
  void reorganizeClients(uint64_t n) {
    // The generator is seeded with n, so a size that fails can be run again with the same order.
    std::vector<uint64_t> numbers(n);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(static_cast<unsigned>(n)));
    std::vector<std::string> records;
    for (uint64_t number : numbers) {
      records.push_back(clientRecord(mbf8(number), "CLIENT " + std::to_string(number),
                                     searchName(number, n), "001"));
    }
    // Apart from the client file, everything starts empty, both keys included, so the entries
    // checked below can come from the client records alone.
    createFile("qkclient.dta", join(records));
    for (const char* name : {"qkclient.key", "qkname.key", "qkfee.dta", "qkfdesc1.dta", "qkexp.dta",
                             "qkedesc1.dta", "qkledger.dta", "qkpymt.dta", "qkbillto.dta",
                             "qkpymalc.dta", "qktcode.dta", "qktcdesc.dta", "qklog.dta"}) {
      createFile(name, "");
    }
    reorg::ReorgRequest request;
    request.dataPath = dir_;
    request.stationSuffix = "01";
    request.stamp = "x";
    reorg::SilentProgress quiet;
    const reorg::ReorgTotals totals = reorg::reorganize(request, quiet);
    EXPECT_EQ(totals.rows[1].added, n);

    const std::string master = contents("qkclient.dta");
    ASSERT_EQ(master.size(), n * 710);
    // As the numbers run from 1 to n without gaps, ascending order means that record i holds
    // client i, and the name shows that the rest of the record moved along with its number.
    for (uint64_t i = 1; i <= n; ++i) {
      const std::string rec = master.substr((i - 1) * 710, 710);
      ASSERT_EQ(rec.substr(0, 8), mbf8(i)) << "record " << i;
      ASSERT_EQ(rec.substr(8, 50), text("CLIENT " + std::to_string(i), 50));
    }
    const std::string key = contents("qkclient.key");
    // One header record and then n / 16 rounded up: 16 clients give 2 records, 17 give 3 and 2500
    // give 158.
    ASSERT_EQ(key.size(), 256 * (1 + (n + 15) / 16));
    EXPECT_EQ(key.substr(0, 16), count(n, 8) + count(n, 8));
    const std::string names = contents("qkname.key");
    ASSERT_EQ(names.size(), key.size());
    EXPECT_EQ(names.substr(0, 8), count(n, 8));
    for (uint64_t i = 1; i <= n; ++i) {
      // Skips the header, then the full records before the entry: entry 16 is at 496, the end of
      // the second record, and entry 17 at 512, the start of the third.
      const size_t at = 256 * (1 + (i - 1) / 16) + 16 * ((i - 1) % 16);
      ASSERT_EQ(key.substr(at, 16), mbf8(i) + mbf8(i)) << "key entry " << i;
    }
    // The last record of each key is blank after its last entry.
    const size_t used = 16 * (((n - 1) % 16) + 1);
    EXPECT_EQ(key.substr(key.size() - 256 + used), std::string(256 - used, ' '));
    EXPECT_EQ(qkcheck::checkDirectory(dir_), std::vector<std::string>{});
  }

  // Names in reverse number order, two clients to a name.
  static std::string searchName(uint64_t number, uint64_t n) {
    // Integer division makes the pairs: with n = 16, clients 16 and 15 both get N100000 and 14 and
    // 13 get N100001. With an odd n client 1 has a name to itself. Starting from 100000 keeps the
    // digits equal in number, so that text order is number order.
    return "N" + std::to_string(100000 + (n - number) / 2);
  }
};

TEST_F(ReorgClients, SixteenClientsFillOneKeyRecord) {
  reorganizeClients(16);
  // Equal search names stand in client number order: 15 and 16 share the first name.
  const std::string names = contents("qkname.key");
  // An entry is the 8-character name followed by the record number. The highest client numbers
  // come first here because the names run the other way.
  EXPECT_EQ(names.substr(256, 32),
            text(searchName(16, 16), 8) + mbf8(15) + text(searchName(15, 16), 8) + mbf8(16));
}

// The third record counts the header as the first. It holds a single entry, the smallest overflow
// there can be.
TEST_F(ReorgClients, TheSeventeenthClientStartsRecordThree) {
  reorganizeClients(17);
}

// The last key record is partly filled here: 2500 is 156 times 16 and 4 over, so 64 of its bytes
// are used.
TEST_F(ReorgClients, TwentyFiveHundredClientsInRandomOrderComeOutAscending) {
  reorganizeClients(2500);
}

// The work folder renamed away while a run builds in it, a link to another folder put in its
// place: the run stops at its next work file instead of writing through the link.
TEST_F(ReorgClients, AWorkFolderSwappedForALinkStopsTheRun) {
  reorg::WorkArea work(dir_);
  work.create();
  EXPECT_EQ(work.workFile("qkfee.dta"), path("qkreorg.wrk/qkfee.dta"));
  std::filesystem::create_directory(path("elsewhere"));
  std::filesystem::rename(path("qkreorg.wrk"), path("moved"));
  std::filesystem::create_directory_symlink(path("elsewhere"), path("qkreorg.wrk"));
  try {
    (void)work.workFile("qkfee.dta");
    ADD_FAILURE() << "the swapped folder was taken";
  } catch (const records::IoError& e) {
    EXPECT_EQ(e.errorNumber(), records::kErrPathNotFound);
  }
  work.discard();  // the link only, never what it points at
  EXPECT_TRUE(std::filesystem::is_directory(path("elsewhere")));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path("qkreorg.wrk"))));
}

TEST(SpaceCheck, FamiliesAndTheirSum) {
  struct Case {
    reorg::OfficeCounts counts;
    uint64_t clients, needed;
  };
  // The empty office's name key header (256), bill-to header (183), allocation header (19).
  constexpr uint64_t kEmptyClients = 1024 + 256 + 183, kEmptyLedger = 234 + 19;
  const std::vector<Case> cases = {
      {{}, kEmptyClients, kEmptyClients + kEmptyLedger + 123 + 102400},
      // Each client: 710, its sort entry 726 and its name sort entry 28.
      {{.clients = 15},
       15 * (710 + 726 + 28) + kEmptyClients,
       15 * 1464 + kEmptyClients + kEmptyLedger + 123 + 102400},
      {{.clients = 16},
       16 * 1464 + 512 + 256 + kEmptyClients,
       16 * 1464 + 512 + 256 + kEmptyClients + kEmptyLedger + 123 + 102400},
      // Fees 74 + 90 sorted, lines 58 + 82 sorted; a ledger record 234 + 250 sorted.
      {{.fees = 2, .feeLines = 3, .ledger = 1},
       kEmptyClients,
       2 * 164 + 3 * 140 + kEmptyClients + 484 + kEmptyLedger + 123 + 102400},
      // A billing address 183 + 199 sorted; an allocation line 19 + 43 sorted.
      {{.billTo = 2, .allocLines = 4},
       kEmptyClients + 2 * 382,
       kEmptyClients + 2 * 382 + kEmptyLedger + 4 * 62 + 123 + 102400},
  };
  for (const Case& c : cases) {
    const reorg::SpaceNeed need = reorg::spaceNeeded(c.counts);
    EXPECT_EQ(need.clients, c.clients);
    EXPECT_EQ(need.needed, c.needed);
  }
}

}  // namespace
}  // namespace reorgtest
