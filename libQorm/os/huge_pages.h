// Large buffers backed by huge pages, so filling them takes few page faults.
#pragma once

#include <cstddef>

namespace qorm::os {

// Asks the system to back the pages of `bytes` bytes at `data` with huge pages (transparent
// huge pages in madvise mode), for a big buffer that is about to be written for the first
// time: filling it then takes one page fault per 2 MiB instead of one per 4 KiB. Only the
// whole huge pages inside the buffer are advised; a buffer under 4 MiB is left alone. A hint
// only: nothing changes where it is not supported. Never fails.
void AdviseHugePages(void* data, std::size_t bytes);

}  // namespace qorm::os
