// An allocator that starts every block on a cache line.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <new>

namespace vog {

// The system's copy of file bytes into memory (read) runs several times slower on some
// processors when the destination does not start on a 32-byte boundary: reading 5 MB from the
// page cache into a buffer from plain new, which is aligned to 16 bytes, took 2.5 ms instead of
// 0.45 ms on AMD Zen. A buffer that files are read into whole takes its memory from here.
template <class T>
struct CacheLineAllocator {
  using value_type = T;
  static constexpr std::align_val_t kAlignment{64};

  CacheLineAllocator() = default;
  template <class U>
  explicit CacheLineAllocator(const CacheLineAllocator<U>& /*other*/) noexcept {}

  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kAlignment)); }
  // Unsized: clang provides the sized form only with -fsized-deallocation.
  void deallocate(T* p, std::size_t /*n*/) noexcept { ::operator delete(p, kAlignment); }

  template <class U>
  bool operator==(const CacheLineAllocator<U>& /*other*/) const noexcept {
    return true;
  }
};

}  // namespace vog
