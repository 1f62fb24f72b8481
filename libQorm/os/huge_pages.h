// Large buffers backed by huge pages, so filling them takes few page faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace qorm::os {

// Asks the system to back the pages of `bytes` bytes at `data` with huge pages (transparent
// huge pages in madvise mode), for a big buffer that is about to be written for the first
// time: filling it then takes one page fault per 2 MiB instead of one per 4 KiB. Only the
// whole huge pages inside the buffer are advised; a buffer under 4 MiB is left alone. A hint
// only: nothing changes where it is not supported. Never fails.
void AdviseHugePages(void* data, std::size_t bytes);

// Has the system back the whole pages inside `bytes` bytes at `data` with memory now, as the
// first write would, without changing what they hold. The clearing of fresh pages then
// happens on the calling thread instead of the one that writes them later. A hint: nothing
// happens where it is not supported or the memory is not mapped. Never fails.
void PopulateForWrite(void* data, std::size_t bytes);

// Pages that a writer on one thread is about to fill, populated by other threads: the writer
// asks for a range ahead of where it writes, a helper thread runs what was asked.
class PagesAhead {
 public:
  // Keeps the pages up to `ahead` bytes past `at` (within [at, end)) populated: asks for the
  // part not asked for before. A new buffer starts afresh.
  void Ask(const void* at, const void* end, std::size_t ahead);
  // Populates what was asked for and not yet run; any thread may call it.
  void Run();

 private:
  std::mutex mutex_;
  std::uintptr_t buffer_end_ = 0;  // the end of the buffer asked for last
  std::uintptr_t asked_ = 0;       // asked for up to here
  std::uintptr_t begin_ = 0, end_ = 0;  // asked for and not yet run
};

}  // namespace qorm::os
