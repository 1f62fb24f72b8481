// Advice to the kernel on large blocks of memory that are about to be filled.
#pragma once

#include <cstddef>

namespace qorm::platform {

// Asks the kernel to back the whole 2 MiB pages inside [data, data + bytes) with huge pages
// when it first touches them (madvise MADV_HUGEPAGE), which saves one page fault in 512 when
// hundreds of megabytes of points or facets are written in one go. Blocks below 8 MiB are
// left alone. Only advice: nothing changes when the kernel does not take it. Never fails.
void AdviseHugePages(const void* data, std::size_t bytes);

}  // namespace qorm::platform
