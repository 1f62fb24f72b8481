// Work split into parts that run side by side, one thread each.
#pragma once

#include <functional>

namespace qorm::os {

// Runs job(t) for t = 0 .. parts-1: part 0 on the calling thread, each other part on a
// thread of its own, and returns when all have returned. When no more threads can be started,
// the parts left run on the calling thread after part 0. An exception thrown by a part
// ends the program (the parts must not throw).
void RunParts(unsigned parts, const std::function<void(unsigned)>& job);

}  // namespace qorm::os
