// A fee save meeting failing calls: each write and each sync of one whole save (the lock, the
// lines, the transaction, the counts, the link, the client, the verification list, the release)
// fails once, without a network, on the file-logging network and on the lock service, with a full
// disk and with a media error. Every outcome is either saved and said so, or not saved and said so
// (what is saved is what the next start leaves on file); after the user types the fee again when
// told it was not saved, the office holds it exactly once and the integrity check finds nothing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "apps/fee/fee_entry.h"
#include "core/records/file_io.h"
#include "tests/support/faulty_file_io.h"
#include "tests/support/fee_keys.h"
#include "tests/support/fee_office.h"
#include "tests/support/office_bytes.h"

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
  std::string screens;  // every screen shown while a key was awaited
  console::ProgramEnd end;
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
      outcome.screens += text;
    });
    outcome.end = console::runInHarness(fee::runFeeEntry, v, std::move(screen)).end;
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
  for (int networkType : {0, 1, 2}) {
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
      // The round before left its verification entries, which name records of its own files.
      std::filesystem::remove(path("qkfver01.dta"));
      records::FaultyFileIo io;
      records::setFileIo(&io);
      Outcome told = runSave(networkType, [&] {
        io.reset();
        if (f.n == 0) io.failCall(1, f.err);
        if (std::string(f.what) == "write") io.failWrite(f.n, f.err);
        if (std::string(f.what) == "sync") io.failSync(f.n, f.err);
      });
      records::setFileIo(nullptr);
      // The next start finishes a save broken off once the fee was reachable.
      ASSERT_TRUE(run("{ESC}" + kEnter).ended);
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

// The data directory renamed away while the fee is typed, and in one case replaced by a copy: on
// the file-logging network the lock file cannot be opened, which after a while is said with its
// name, and escape leaves; without a network the files held open are no longer the office's, so
// the save stops before it writes into them.
TEST_F(SaveFaults, DataDirectoryVanishingWhileAFeeIsTyped) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(dir_).parent_path();
  const fs::path moved = data.string() + ".moved";
  struct Case {
    const char* name;
    int networkType;
    bool replaced;
    std::string shown;
  } cases[] = {
      {"network, removed", 1, false, "CANNOT OPEN THE LOCK FILE " + dir_ + "QXLOCK.DTA"},
      {"no network, removed", 0, false, "ERROR # 76 "},
      {"no network, replaced", 0, true, "ERROR # 76 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeOffice();
    addStoredFee(0, StoredFee{});
    const std::string fees = contents("qkfee.dta");
    Outcome told = runSave(c.networkType, [&] {
      fs::rename(data, moved);
      if (c.replaced) fs::copy(moved, data);
    });
    EXPECT_NE(told.screens.find(c.shown), std::string::npos) << told.screens;
    EXPECT_EQ(told.end.exitStatus, 1);
    EXPECT_FALSE(told.savedShown);
    std::ifstream in(moved / "qkfee.dta", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), fees);
    fs::remove_all(data);
    fs::rename(moved, data);
  }
}

// A real full disk: the office on a small tmpfs with every free page taken, so that the save's
// lines still fit into the page the description file has but the transaction needs a new one.
class FullDisk : public SaveFaults {
 protected:
  void SetUp() override {
    SaveFaults::SetUp();
    if (HasFatalFailure()) return;
    const std::string mount = "mount -t tmpfs -o size=256k tmpfs " + dir_ + " 2>/dev/null";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "cannot mount a tmpfs on " << dir_;
    mounted_ = true;
    // 55 fees of 74 bytes end 26 bytes before a page boundary.
    writeOffice();
    for (int k = 0; k < 54; ++k) addStoredFee(2, StoredFee{});
    addStoredFee(0, StoredFee{});
    ASSERT_EQ(feeRecords(), 55u);
    fillDisk();
  }
  void TearDown() override {
    if (mounted_) std::system(("umount " + dir_).c_str());
    SaveFaults::TearDown();
  }

  void fillDisk() {
    std::FILE* filler = std::fopen(path("filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string page(4096, 'x');
    while (std::fwrite(page.data(), 1, page.size(), filler) == page.size()) {
    }
    std::fclose(filler);
  }

  bool mounted_ = false;
};

TEST_F(FullDisk, SaveFailsWholeAndTheRetrySavesOnce) {
  Outcome told = runSave(0, [] {});
  EXPECT_NE(told.screens.find("ERROR # 61 "), std::string::npos) << told.screens;
  EXPECT_FALSE(told.savedShown);
  EXPECT_EQ(told.end.exitStatus, 1);
  EXPECT_EQ(clientFeeCount(0), 1);
  EXPECT_EQ(keyCount(16), 55u);
  EXPECT_EQ(check(), std::vector<std::string>{});

  std::filesystem::remove(path("filler"));
  told = runSave(0, [] {});
  EXPECT_FALSE(told.errorShown) << told.screens;
  EXPECT_EQ(clientFeeCount(0), 2);
  EXPECT_EQ(chainLength(), 2u);
  EXPECT_EQ(keyCount(16), 56u);
  EXPECT_EQ(check(), std::vector<std::string>{});
}

}  // namespace
}  // namespace feetest
