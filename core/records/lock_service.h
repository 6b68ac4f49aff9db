// The named locks that order the stations sharing one data directory, and two facts about the
// machine. A lock is an open-file-description lock on a file named for it in the data directory;
// network mode 1 or 2 takes it, any other mode does nothing. Only a lock file that cannot be had is
// reported, in mode 1, and the wait goes on.
#pragma once

#include <cstdint>
#include <string>

namespace records {

// Network modes of the hand-over value networkType.
inline constexpr int kNetworkNone = 0;
inline constexpr int kNetworkFileLogging = 1;  // release gives up every lock and syncs the files
inline constexpr int kNetworkLockService = 2;  // release gives up the named lock only

// Lock ids the programs use.
inline constexpr int kLockSuiteData = 1;   // "QXLOCK  DTA"
inline constexpr int kLockLedgerData = 3;  // "KVLOCK  DTA", the general-ledger product's files
inline constexpr int kLockWvMaster = 4;    // "PZLOCK  DTA", the wv product's master files

// The directory that holds the lock files (the data directory, as handed over: it is mapped like
// every other file name); set once at start. Without it the lock files live in the current
// directory.
void setLockDirectory(const std::string& dataPath);

// The 11-character name of a lock id: 8 of name padded with blanks, 3 of extension.
std::string lockName(int lockId);
// The lock file of a lock id in the lock directory ("QXLOCK.DTA" for "QXLOCK  DTA").
std::string lockFilePath(int lockId);

// Takes the lock, waiting as long as another station holds it (modes 1 and 2); while it waits the
// error sink hears of the wait at every try (lockBusy), so that the user is told and may give up.
// Mode 1 also asks again while the lock file cannot be opened, and every 2 seconds of that tells
// the error sink (waitFailure) which lock file it is; mode 2 asks once and goes on whatever the
// answer.
void acquireLock(int lockId, int networkMode);
// Mode 1: syncs every file written, then releases every lock held. Mode 2: the named lock only.
void releaseLock(int lockId, int networkMode);
// Releases every lock held, without syncing (the error trap's way out).
void releaseAllLocks();
// True while this program holds the lock.
bool holdsLock(int lockId);

// Sets the network's shareable attribute on the matching files. The file systems used here need
// no such mark, so this does nothing.
void markFilesShareable(const std::string& drive, const std::string& directory,
                        const std::string& pattern);

// Free bytes on the file system that holds path; 0 when it cannot be asked.
uint64_t diskFreeSpace(const std::string& path);

// The PC video mode: always 3, colour text.
int videoMode();

}  // namespace records
