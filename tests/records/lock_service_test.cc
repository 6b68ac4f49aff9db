/*
 * Checks the lock service within one process and between processes. The fixture points the service
 * at a temporary directory, where the lock files then appear. Tests take and release locks and
 * probe the lock files through a second open file description to see whether others could have
 * them. The last test starts helper processes that take lock 1, and talks to them over pipes.
 * Modes 1 and 2 both lock, but a release in mode 1 gives up all locks while one in mode 2 gives up
 * the named lock.
 */
#include "core/records/lock_service.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include "core/records/field_store.h"
#include "core/records/record_file.h"
#include "tests/support/temp_dir.h"

// POSIX leaves it to the program to declare this; it hands the test's environment on to the
// helper.
extern char** environ;

namespace records {
namespace {

class LockServiceTest : public testsupport::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setLockDirectory(dir_);
  }
  // Locks are released first, while the directory holding their files is still there and still
  // set.
  void TearDown() override {
    releaseAllLocks();
    setLockDirectory("");
    TempDirTest::TearDown();
  }

  // True when another open file description can take the lock file now (nobody holds it).
  bool freeForOthers(const std::string& lockFile) {
    // O_CREAT makes a lock file that does not exist yet, which then counts as free.
    const int fd = ::open(path(lockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    EXPECT_GE(fd, 0);
    // Zeroed in full because open file description locks require l_pid to be 0.
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    // One byte from offset 0. A lock may lie past the end of a file, so an empty lock file will
    // do.
    probe.l_len = 1;
    // Such a lock belongs to the open file description, not the process, so the probe collides
    // even with a lock held by this same process. F_OFD_SETLK fails at once instead of waiting,
    // and the close below drops the probe's own lock.
    const bool free = ::fcntl(fd, F_OFD_SETLK, &probe) == 0;
    ::close(fd);
    return free;
  }
};

TEST_F(LockServiceTest, LockIdsSelectTheirNames) {
  struct Case {
    int id;
    const char* name;
  };
  // Ids outside 1 to 5 get the name of lock 1. The names are eight characters padded with blanks
  // plus a three-letter extension; lockFilePath turns "QXLOCK  DTA" into QXLOCK.DTA.
  const Case cases[] = {{1, "QXLOCK  DTA"}, {2, "WNLOCK  DTA"}, {3, "KVLOCK  DTA"},
                        {4, "PZLOCK  DTA"}, {5, "HMLOCK  DTA"}, {9, "QXLOCK  DTA"},
                        {0, "QXLOCK  DTA"}, {-2, "QXLOCK  DTA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(lockName(c.id), c.name);
  }
  EXPECT_EQ(lockFilePath(9), path("QXLOCK.DTA"));
  EXPECT_EQ(lockFilePath(3), path("KVLOCK.DTA"));
}

TEST_F(LockServiceTest, ModesOtherThanOneAndTwoDoNothing) {
  for (int mode : {0, 3, -1}) {
    SCOPED_TRACE(mode);
    acquireLock(1, mode);
    EXPECT_FALSE(holdsLock(1));
    releaseLock(1, mode);
  }
  // Not even a lock file was created.
  EXPECT_TRUE(names().empty());
}

TEST_F(LockServiceTest, AHeldLockKeepsOthersOut) {
  acquireLock(1, kNetworkFileLogging);
  EXPECT_TRUE(holdsLock(1));
  EXPECT_FALSE(freeForOthers("QXLOCK.DTA"));
  releaseLock(1, kNetworkFileLogging);
  EXPECT_FALSE(holdsLock(1));
  EXPECT_TRUE(freeForOthers("QXLOCK.DTA"));
}

TEST_F(LockServiceTest, ModeOneReleaseGivesUpEveryLockAndModeTwoOnlyTheNamedOne) {
  acquireLock(1, kNetworkLockService);
  acquireLock(3, kNetworkLockService);
  releaseLock(3, kNetworkLockService);
  EXPECT_TRUE(holdsLock(1));
  EXPECT_TRUE(freeForOthers("KVLOCK.DTA"));
  EXPECT_FALSE(freeForOthers("QXLOCK.DTA"));

  // Lock 1 is still held from above, taken in mode 2. Releasing lock 3 in mode 1 gives it up too:
  // the mode of the release decides, not that of the acquire.
  acquireLock(3, kNetworkFileLogging);
  releaseLock(3, kNetworkFileLogging);
  EXPECT_FALSE(holdsLock(1));
  EXPECT_TRUE(freeForOthers("QXLOCK.DTA"));
  EXPECT_TRUE(freeForOthers("KVLOCK.DTA"));
}

TEST_F(LockServiceTest, AnExistingLockFileIsUsedWhateverItsCase) {
  createFile("qxlock.dta", "");
  acquireLock(9, kNetworkFileLogging);
  EXPECT_FALSE(freeForOthers("qxlock.dta"));
  // No second file QXLOCK.DTA appeared. Two spellings would be two files, and stations locking
  // different files would not keep each other out.
  EXPECT_EQ(names(), std::vector<std::string>{"qxlock.dta"});
}

TEST_F(LockServiceTest, ModeOneReleaseSyncsWhatWasWrittenAndKeepsFilesOpen) {
  RecordFile file;
  file.open(path("qkfee.dta"), 4);
  acquireLock(1, kNetworkFileLogging);
  leftStore(file.buffer(), 0, 4, "FEE1");
  file.write(1);
  releaseLock(1, kNetworkFileLogging);
  EXPECT_TRUE(file.isOpen());
  EXPECT_EQ(contents("qkfee.dta"), "FEE1");
}

TEST_F(LockServiceTest, ReleaseAllLocksEndsEveryLock) {
  acquireLock(1, kNetworkLockService);
  acquireLock(4, kNetworkLockService);
  releaseAllLocks();
  EXPECT_TRUE(freeForOthers("QXLOCK.DTA"));
  EXPECT_TRUE(freeForOthers("PZLOCK.DTA"));
}

TEST_F(LockServiceTest, ModeTwoGoesOnWhenTheLockCannotBeHad) {
  // The directory does not exist, so no lock file can be made in it.
  setLockDirectory(path("missing/"));
  acquireLock(1, kNetworkLockService);
  // acquireLock came back without an exception and without the lock; holdsLock is what tells the
  // two outcomes apart. Releasing the lock that was not had is harmless too.
  EXPECT_FALSE(holdsLock(1));
  releaseLock(1, kNetworkLockService);
}

TEST(MachineFactsTest, FreeSpaceIsAByteCountAndTheScreenIsColourText) {
  EXPECT_GT(diskFreeSpace("/tmp"), 0u);
  EXPECT_EQ(diskFreeSpace("/no/such/directory/here"), 0u);
  EXPECT_EQ(videoMode(), 3);
}

// A station process running the lock helper, with pipes to its standard input and output.
class Station {
 public:
  Station(const std::string& dir, const std::string& name) {
    int in[2];
    int out[2];
    // O_CLOEXEC keeps the pipe ends from leaking into this or a later station. The copies made on
    // descriptors 0 and 1 do not carry the flag and so stay open in the helper.
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string helper = std::string(TEST_BIN_DIR) + "/records_lock_helper";
    // posix_spawn wants non-const pointers. With the program name these make the three arguments
    // the helper insists on, ended by a null pointer.
    char* argv[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(dir.c_str()),
                    const_cast<char*>(name.c_str()), nullptr};
    EXPECT_EQ(posix_spawn(&pid_, helper.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The helper's ends are closed here by now, so a read sees end of file once the helper has
    // gone.
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~Station() {
    ::close(toChild_);
    ::close(fromChild_);
    // release sets pid_ to -1 after collecting the process. The test matters: kill with -1 would
    // signal every process this one may signal.
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }

  // True when the station said "held" within the given milliseconds.
  bool saysHeldWithin(int millis) {
    pollfd p = {fromChild_, POLLIN, 0};
    // Zero is a timeout and a negative value an error; both count as not held.
    if (::poll(&p, 1, millis) <= 0) return false;
    char buf[5] = {};
    // If the helper ended without a word, poll still wakes up but read returns 0, which gives
    // false.
    return ::read(fromChild_, buf, 5) == 5 && std::string(buf, 5) == "held\n";
  }
  // Tells the station to release its lock and waits for it to end; true on a clean exit.
  bool release() {
    // The newline ends the helper's getline, which is what it waits on before releasing.
    EXPECT_EQ(::write(toChild_, "\n", 1), 1);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A helper killed by a signal has no exit status and counts as a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
};

TEST_F(LockServiceTest, ASecondStationWaitsUntilTheFirstReleases) {
  Station first(dir_, "first");
  // 30000 is an upper limit, as poll returns as soon as the word arrives. The 300 below is waited
  // out in full when all is well.
  ASSERT_TRUE(first.saysHeldWithin(30000));
  Station second(dir_, "second");
  // The second station is blocked in acquireLock as long as the first holds the lock.
  EXPECT_FALSE(second.saysHeldWithin(300));
  EXPECT_FALSE(freeForOthers("QXLOCK.DTA"));
  EXPECT_TRUE(first.release());
  ASSERT_TRUE(second.saysHeldWithin(30000));
  EXPECT_TRUE(second.release());
  // The helper notes "released" while it still holds the lock, so the second station's "held"
  // cannot come before it.
  EXPECT_EQ(contents("order.txt"), "first held\nfirst released\nsecond held\nsecond released\n");
  EXPECT_TRUE(freeForOthers("QXLOCK.DTA"));
}

}  // namespace
}  // namespace records
