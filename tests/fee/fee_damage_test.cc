// Damaged files met by the fee entry: a last-fee link into another client's chain, a chain that
// loops, a key count above its file, a link that is no record number. Each ends the run through
// the trap as error 63 before anything is written, so the damage never reaches another client.
#include <map>

#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/office_bytes.h"

namespace feetest {
namespace {

constexpr size_t kFirstFee = 616, kLastFee = 624, kNextTrans = 52, kFeeLength = 74;
constexpr size_t kClientLength = 710;

// A new fee of 1.5 hours for client 1001, ended by "Y" at the confirmation.
const std::string kAddForAcme =
    addFor("1001") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter + "SMITH" + kEnter + kEnter;

class Damage : public FeeOffice {
 protected:
  void SetUp() override {
    FeeOffice::SetUp();
    addStoredFee(2, threeLineFee());  // client 1003: fees 1 and 2
    addStoredFee(2, StoredFee{});
    addStoredFee(0, StoredFee{});  // client 1001: fee 3
  }

  // Writes bytes at offset of record n of a file of records of length.
  void patch(const std::string& name, size_t length, uint64_t n, size_t offset,
             const std::string& bytes) {
    std::string all = contents(name);
    put(all, (n - 1) * length + offset, bytes);
    createFile(name, all);
  }

  // The files that hold anything (opening creates the station's empty verification list).
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : names()) {
      if (!contents(name).empty()) files[name] = contents(name);
    }
    return files;
  }

  // Runs keys, which end at the error screen; the run shows error 63 and writes nothing.
  void expectDamage(const std::string& keys) {
    const auto before = snapshot();
    console::HarnessResult r = run(keys);
    EXPECT_TRUE(r.keysRanOut);
    EXPECT_EQ(r.row(2).substr(0, 10), "ERROR # 63") << r.row(2) << "\n" << r.row(5);
    const auto after = snapshot();
    for (const auto& [name, bytes] : before) EXPECT_TRUE(after.at(name) == bytes) << name;
    EXPECT_EQ(after.size(), before.size());
  }
};

TEST_F(Damage, LastFeeIntoAnotherClientsChainIsRefusedBeforeTheSave) {
  patch("qkclient.dta", kClientLength, 1, kLastFee, mbf8(1));  // 1001's last fee: 1003's first
  expectDamage(kAddForAcme + "Y" + kEnter);
}

TEST_F(Damage, LastFeeThatDoesNotEndTheChainIsRefused) {
  struct Case {
    const char* name;
    size_t offset;
    std::string bytes;
  } cases[] = {
      {"last fee links on twice", kLastFee, mbf8(1)},
      {"first fee without a last", kLastFee, mbf8(0)},
      {"last fee negative", kLastFee, mbf8(-3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeOffice();
    addStoredFee(2, threeLineFee());
    addStoredFee(2, StoredFee{});
    addStoredFee(2, StoredFee{});
    patch("qkclient.dta", kClientLength, 3, c.offset, c.bytes);
    expectDamage(addFor("1003") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter + "SMITH" +
                 kEnter + kEnter + "Y" + kEnter);
  }
}

TEST_F(Damage, AStoppedAppendReachedFromTheChainIsFinished) {
  // A stop between the link of 1001's last fee and the client write left record 4 counted and
  // linked from fee 3, while the client still names fee 3 as its last and counts one fee. The
  // next start finishes it, and so does the next save when no start came between.
  struct Case {
    const char* name;
    std::string keys;
    uint64_t last;
    double count;
  } cases[] = {
      {"a start", "{ESC}" + kEnter, 4, 2},
      {"a save", kAddForAcme + kSaveAndLeave, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeOffice();
    addStoredFee(2, threeLineFee());
    addStoredFee(2, StoredFee{});
    addStoredFee(0, StoredFee{});
    addStoredFee(0, StoredFee{});
    patch("qkclient.dta", kClientLength, 1, kLastFee, mbf8(3));
    patch("qkclient.dta", kClientLength, 1, 648, rightNumber(1, 5));
    console::HarnessResult r = run(c.keys);
    ASSERT_TRUE(r.ended);
    EXPECT_EQ(r.end.errorNumber, 0);
    EXPECT_EQ(fee(3).nextTrans(), 4u);
    EXPECT_EQ(clientLink(0, kLastFee), c.last);
    EXPECT_EQ(clientFeeCount(0), c.count);
    EXPECT_EQ(check(), std::vector<std::string>{});
  }
}

TEST_F(Damage, ACountBelowALiveRecordIsRefusedBeforeTheSave) {
  // Fees 1 and 2 of 1003 (fee 1 with lines 1 to 3), fee 3 of 1001.
  struct Case {
    const char* name;
    size_t offset;  // in record 1 of the client key
    uint64_t count;
  } cases[] = {
      {"fee count one low: 1001's last fee", 16, 2},
      {"fee count two low", 16, 1},
      {"description count one low: 1003's first fee's first line", 24, 2},
      {"description count 0", 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    patch("qkclient.key", 256, 1, c.offset, rightNumber(c.count, 8));
    expectDamage(addFor("1003") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter + "SMITH" +
                 kEnter + kEnter + "Y" + kEnter);
    patch("qkclient.key", 256, 1, c.offset, rightNumber(3, 8));
  }
}

TEST_F(Damage, BrowsingALoopingChainStopsAtTheLoop) {
  patch("qkfee.dta", kFeeLength, 2, kNextTrans, mbf8(2));  // 1003's fee 2 links to itself
  put(clientRecords_[2], 648, rightNumber(5, 5));          // and the client counts five
  patch("qkclient.dta", kClientLength, 3, 648, rightNumber(5, 5));
  expectDamage("1003" + kEnter + "{F4}{F4}{F4}");
}

TEST_F(Damage, ANegativeLinkEndsNoChainSilently) {
  patch("qkfee.dta", kFeeLength, 1, kNextTrans, mbf8(-2));
  expectDamage("1003" + kEnter + "{F4}{F4}");
}

TEST_F(Damage, AKeyCountAboveItsFileIsNoMissingClient) {
  patch("qkclient.key", 256, 1, 0, rightNumber(40, 8));  // 40 entries in one key record
  expectDamage("1003" + kEnter);
}

}  // namespace
}  // namespace feetest
