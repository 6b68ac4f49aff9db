#include "tools/qkshare/share_trial.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "core/records/field_store.h"
#include "core/records/file_io.h"
#include "core/records/number_text.h"
#include "core/records/record_file.h"

namespace qkshare {
namespace {

// QKSHARE.DTA: record 1 is the marker (the id of the workstation inside the lock, blank when
// none); record k + 1 is entry k: its number (8) and the id of the workstation that wrote it.
constexpr size_t kEntryLength = 64;
constexpr size_t kNumberWidth = 8;
constexpr const char* kListName = "QKSHARE.DTA";
constexpr const char* kLockName = "QKSHARE.LCK";

bool lockFile(int fd, short type) {
  struct flock request = {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_len = 1;
  while (::fcntl(fd, F_OFD_SETLKW, &request) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

std::string text(records::RecordFile& list, uint64_t n) {
  list.read(n);
  const auto b = list.buffer();
  std::string t(b.begin(), b.end());
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

void put(records::RecordFile& list, uint64_t n, const std::string& value) {
  records::leftStore(list.buffer(), 0, kEntryLength, value);
  list.write(n);
}

// One turn under the lock: checks, then appends entry count + 1; mine is the number of the
// entry written at the turn before (0 before the first).
void turn(records::RecordFile& list, const std::string& id, uint64_t& mine, TrialResult& result) {
  list.refresh();
  const uint64_t records = list.physicalCount();
  const uint64_t count = records == 0 ? 0 : records - 1;
  const std::string inside = records == 0 ? "" : text(list, 1);
  if (!inside.empty() && result.lockProblem.empty()) {
    result.lockProblem = "workstation " + inside + " held the lock at the same time";
  }
  if (count < mine && result.viewProblem.empty()) {
    result.viewProblem = "the list read " + std::to_string(count) + " entries after this " +
                         "workstation wrote entry " + std::to_string(mine);
  }
  if (mine > 0 && mine <= count && text(list, mine + 1).find(id) == std::string::npos &&
      result.viewProblem.empty()) {
    result.viewProblem = "entry " + std::to_string(mine) + " of this workstation was written over";
  }
  if (count > 0) {
    const std::string last = text(list, count + 1);
    if (records::parseNumberText(last.substr(0, kNumberWidth)) != static_cast<double>(count) &&
        result.viewProblem.empty()) {
      result.viewProblem = "the list's length (" + std::to_string(count) +
                           " entries) disagrees with its last entry \"" + last + "\"";
    }
  }
  // Entries on file before the first turn may be of an earlier trial: only those written since
  // count as met.
  for (uint64_t k = mine + 1; mine > 0 && k <= count; ++k) {
    if (text(list, k + 1).find(id) == std::string::npos) ++result.othersSeen;
  }
  put(list, 1, id);
  list.sync();
  mine = count + 1;
  put(list, mine + 1, records::numberTextFixed(static_cast<double>(mine), kNumberWidth) + " " + id);
  put(list, 1, "");
  list.sync();
  ++result.turns;
}

}  // namespace

TrialResult runTrial(const std::string& directory, const std::string& id, double seconds) {
  TrialResult result;
  const int lock =
      ::open((directory + kLockName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (lock < 0) {
    result.lockProblem = std::string("the lock file cannot be opened: ") + std::strerror(errno);
    return result;
  }
  records::RecordFile list;
  list.open(directory + kListName, kEntryLength);
  std::mt19937 random(std::random_device{}());
  uint64_t mine = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (!lockFile(lock, F_WRLCK)) {
      result.lockProblem = std::string("the lock is refused: ") + std::strerror(errno);
      break;
    }
    turn(list, id, mine, result);
    lockFile(lock, F_UNLCK);
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 20)(random)));
  }
  list.close();
  ::close(lock);
  return result;
}

}  // namespace qkshare
