/*
 * Gives the kernel advice about the pages of large buffers through madvise. Both free functions
 * shrink the range to whole pages first, since madvise needs an aligned start. PagesAhead splits
 * the work between threads: Ask records a pending range under the mutex, and Run takes it and
 * populates it.
 */
#include "libQorm/os/huge_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace qorm::os {

void AdviseHugePages(void* data, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  if (data == nullptr || bytes < 2 * kHugePage) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  // Rounds the start up and the end down. From 4 MiB on, at least one whole huge page fits,
  // however the buffer is aligned.
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (last <= first) return;
#ifdef MADV_HUGEPAGE
  // A hint: an error (no support, memory not mapped privately) changes nothing.
  [[maybe_unused]] const int advised =
      ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

void PopulateForWrite(void* data, std::size_t bytes) {
  constexpr std::uintptr_t kPage = 4096;
  if (data == nullptr) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t last = (begin + bytes) & ~(kPage - 1);
  if (last <= first) return;
#ifndef MADV_POPULATE_WRITE
  constexpr int MADV_POPULATE_WRITE = 23;
#endif
  // A hint: an error (an older kernel, memory no longer mapped) changes nothing.
  [[maybe_unused]] const int populated =
      ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
}

void PagesAhead::Ask(const void* at, const void* end, std::size_t ahead) {
  const auto from = reinterpret_cast<std::uintptr_t>(at);
  const auto stop = reinterpret_cast<std::uintptr_t>(end);
  if (stop <= from) return;
  const std::uintptr_t until = from + std::min<std::uintptr_t>(ahead, stop - from);
  std::lock_guard lock(mutex_);
  // Starts afresh for another buffer end, or when asked_ lies outside [from, stop], as when the
  // writer has overtaken it. A range still waiting is dropped.
  if (stop != buffer_end_ || asked_ < from || asked_ > stop) {
    buffer_end_ = stop;
    asked_ = from;
    begin_ = end_ = 0;
  }
  if (until <= asked_) return;
  // With ahead 8, Ask at 100 leaves [100, 108) waiting. Ask at 104 extends it to [100, 112), or
  // starts [108, 112) if Run came between.
  if (end_ == asked_ && begin_ < end_) {
    end_ = until;  // grows what is still waiting
  } else {
    begin_ = asked_;
    end_ = until;
  }
  asked_ = until;
}

void PagesAhead::Run() {
  std::uintptr_t begin = 0, end = 0;
  {
    // Taking and clearing the range under the lock hands it to one caller; populating after the
    // lock is released keeps Ask from waiting on it.
    std::lock_guard lock(mutex_);
    begin = begin_;
    end = end_;
    begin_ = end_ = 0;
  }
  if (end > begin) PopulateForWrite(reinterpret_cast<void*>(begin), end - begin);
}

}  // namespace qorm::os
