#include "core/records/file_map.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace records {
namespace {

// The range a copy is reading at this moment, and whether a page of it was past the file's end.
// Copies run on one thread at a time (a record file is never shared between threads).
std::atomic<uintptr_t> copyBegin{0};
std::atomic<uintptr_t> copyEnd{0};
std::atomic<bool> copyFaulted{false};
struct sigaction previousBusAction;

void onBusError(int signal, siginfo_t* info, void* context) {
  const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
  if (at >= copyBegin.load() && at < copyEnd.load()) {
    // The file ends before this page now: read zeros here and let the copy report it.
    const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    void* start = reinterpret_cast<void*>(at & ~(page - 1));
    if (::mmap(start, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
        MAP_FAILED) {
      copyFaulted.store(true);
      return;
    }
  }
  // Not a map's copy: what the program did before the guard.
  if (previousBusAction.sa_flags & SA_SIGINFO) {
    previousBusAction.sa_sigaction(signal, info, context);
  } else if (previousBusAction.sa_handler != SIG_IGN && previousBusAction.sa_handler != SIG_DFL) {
    previousBusAction.sa_handler(signal);
  } else {
    ::signal(SIGBUS, SIG_DFL);  // the fault comes again on return and ends the program
  }
}

void installGuard() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &previousBusAction);
  });
}

}  // namespace

bool FileMap::map(int fd, uint64_t length) {
  unmap();
  if (length == 0) return false;
  installGuard();
  void* base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (base == MAP_FAILED) return false;
  base_ = static_cast<const unsigned char*>(base);
  length_ = length;
  return true;
}

void FileMap::unmap() {
  if (base_ != nullptr) ::munmap(const_cast<unsigned char*>(base_), length_);
  base_ = nullptr;
  length_ = 0;
}

bool FileMap::copy(uint64_t offset, void* out, size_t n) {
  if (base_ == nullptr || offset > length_ || n > length_ - offset) return false;
  const unsigned char* from = base_ + offset;
  copyFaulted.store(false, std::memory_order_relaxed);
  copyBegin.store(reinterpret_cast<uintptr_t>(from), std::memory_order_relaxed);
  copyEnd.store(reinterpret_cast<uintptr_t>(from + n), std::memory_order_relaxed);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(out, from, n);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  copyEnd.store(0, std::memory_order_relaxed);
  if (!copyFaulted.load(std::memory_order_relaxed)) return true;
  unmap();
  return false;
}

}  // namespace records
