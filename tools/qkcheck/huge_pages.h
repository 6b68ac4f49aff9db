// Memory for the large arrays of the integrity check (an entry a record of a file of millions):
// the chain walks read them at random, so each read would otherwise miss the address cache of
// its 4 KiB page as well. Arrays of 2 MiB and more ask the kernel for huge pages, where it
// grants them; smaller ones come from the heap. The memory comes zeroed, and elements made
// without a value are left as they lie (default-initialized), so that an array of a plain
// struct is zero without a pass over it: its pages are first touched, and cleared by the
// kernel, by the thread that fills them.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace qkcheck {

template <class T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) {}  // NOLINT: rebinding, as allocators do

  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kHugePage) {
      void* p = std::calloc(n, sizeof(T));
      if (p == nullptr && n != 0) throw std::bad_alloc();
      return static_cast<T*>(p);
    }
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    ::madvise(p, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the array works the same
    return static_cast<T*>(p);
  }

  void deallocate(T* p, size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kHugePage) {
      std::free(p);
    } else {
      ::munmap(p, bytes);
    }
  }

  template <class U>
  void construct(U* p) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const HugePageAllocator<U>&) const {
    return true;
  }

  static constexpr size_t kHugePage = 2 * 1024 * 1024;
};

template <class T>
using BigArray = std::vector<T, HugePageAllocator<T>>;

}  // namespace qkcheck
