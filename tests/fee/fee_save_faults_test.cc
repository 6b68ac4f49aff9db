// A fee save meeting failing calls: each write and each sync of one whole save (the lock, the
// lines, the transaction, the counts, the link, the client, the verification list, the release)
// fails once, without a network and on the file-logging network, with a full disk and with a
// media error. Every outcome is either saved and said so, or not saved and said so; after the
// user types the fee again when told it was not saved, the office holds it exactly once and the
// integrity check finds nothing.
#include <functional>
#include <vector>

#include "apps/fee/fee_entry.h"
#include "core/records/faulty_file_io.h"
#include "core/records/file_io.h"
#include "fee_keys.h"
#include "fee_office.h"
#include "office_bytes.h"

namespace feetest {
namespace {

constexpr size_t kFirstFee = 616;

// A new fee of 1.5 hours for client 1001 up to the confirmation; then "Y" and Enter save it, and
// escape and Enter end the run.
const std::string kUpToConfirmation =
    addFor("1001") + upToCode("1") + kEnter + "1.5" + kEnter + kEnter + "SMITH" + kEnter + kEnter;
constexpr size_t kKeysAfterTheSave = 2;  // {ESC}{ENTER}

const std::string kSavedNote = "REFERENCE 2 IS SAVED - DO NOT ENTER IT AGAIN";

struct Outcome {
  bool errorShown = false;
  bool savedShown = false;
};

class SaveFaults : public FeeOffice {
 protected:
  void SetUp() override {
    FeeOffice::SetUp();
    addStoredFee(0, StoredFee{});  // 1001 has fee 1: the save links onto it
  }
  void TearDown() override {
    records::setFileIo(nullptr);
    FeeOffice::TearDown();
  }

  // Runs the add with arm() called when "Y" has been typed and the Enter that saves is next, and
  // done() when the save is over and the program waits for the next key. The screens shown
  // while a key is awaited tell what the user was told.
  Outcome runSave(
      int networkType, const std::function<void()>& arm,
      const std::function<void()>& done = [] {}) {
    console::HandoverValues v = values();
    v.setText(3, std::to_string(networkType));
    console::VirtualConsole screen;
    screen.feedKeys(kUpToConfirmation + "Y" + kEnter + "{ESC}" + kEnter);
    Outcome outcome;
    screen.setKeyWaitObserver([&](const console::VirtualConsole& s) {
      if (s.keysRemaining() == kKeysAfterTheSave + 1) arm();
      if (s.keysRemaining() == kKeysAfterTheSave) done();
      const std::string text = s.dump();
      outcome.errorShown |= text.find("ERROR #") != std::string::npos ||
                            text.find("PRINTER NOT READY") != std::string::npos;
      outcome.savedShown |= text.find(kSavedNote) != std::string::npos;
    });
    console::runInHarness(fee::runFeeEntry, v, std::move(screen));
    return outcome;
  }

  // The fees of client 1001 along its chain (bounded) and as its count says.
  size_t chainLength() const {
    size_t n = 0;
    for (uint64_t r = clientLink(0, kFirstFee); r != 0 && n < 10; r = fee(r).nextTrans()) ++n;
    return n;
  }
};

TEST_F(SaveFaults, EveryWriteAndSyncOfOneSaveFailsOnce) {
  for (int networkType : {0, 1}) {
    // The writes and syncs of one save, counted on a run without faults.
    records::FaultyFileIo counter;
    records::setFileIo(&counter);
    uint64_t writes = 0, syncs = 0;
    runSave(
        networkType, [&] { counter.reset(); },
        [&] {
          writes = counter.writes();
          syncs = counter.syncs();
        });
    records::setFileIo(nullptr);
    ASSERT_GE(writes, 6u);
    ASSERT_GE(syncs, networkType == 1 ? 4u : 0u);

    struct Fault {
      const char* what;
      uint64_t n;
      int err;
    };
    std::vector<Fault> faults;
    for (int err : {ENOSPC, EIO}) {
      faults.push_back({"first call (the lock file's open on a network)", 0, err});
      for (uint64_t n = 1; n <= writes; ++n) faults.push_back({"write", n, err});
      for (uint64_t n = 1; n <= syncs; ++n) faults.push_back({"sync", n, err});
    }
    for (const Fault& f : faults) {
      SCOPED_TRACE(std::string(f.what) + " " + std::to_string(f.n) + " errno " +
                   std::to_string(f.err) + " network " + std::to_string(networkType));
      writeOffice();
      addStoredFee(0, StoredFee{});
      records::FaultyFileIo io;
      records::setFileIo(&io);
      Outcome told = runSave(networkType, [&] {
        io.reset();
        if (f.n == 0) io.failCall(1, f.err);
        if (std::string(f.what) == "write") io.failWrite(f.n, f.err);
        if (std::string(f.what) == "sync") io.failSync(f.n, f.err);
      });
      records::setFileIo(nullptr);
      const bool saved = clientFeeCount(0) == 2;
      EXPECT_EQ(told.savedShown, saved && told.errorShown);
      EXPECT_TRUE(told.errorShown || saved);  // a save that went through
      if (!saved) {
        EXPECT_EQ(clientFeeCount(0), 1);
        told = runSave(networkType, [] {});  // typed again, as the user was told to
        EXPECT_FALSE(told.errorShown);
      }
      EXPECT_EQ(clientFeeCount(0), 2);
      EXPECT_EQ(chainLength(), 2u);
      EXPECT_EQ(check(), std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace feetest
