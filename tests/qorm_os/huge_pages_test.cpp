#include "libQorm/os/huge_pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <thread>
#include <vector>

namespace {

// Making pages ready ahead of a writer never changes what a buffer holds, whatever part of it
// is asked for, from whichever thread it runs.
TEST(PagesAhead, KeepsWhatTheBufferHolds) {
  std::vector<unsigned char> buffer(std::size_t{6} << 20);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<unsigned char>(i * 7);
  qorm::os::PopulateForWrite(buffer.data() + 1, buffer.size() - 2);
  qorm::os::PagesAhead ahead;
  unsigned char* const end = buffer.data() + buffer.size();
  for (std::size_t at = 0; at < buffer.size(); at += std::size_t{1} << 20) {
    ahead.Ask(buffer.data() + at, end, std::size_t{3} << 20);
    std::thread helper([&ahead] { ahead.Run(); });
    helper.join();
  }
  ahead.Ask(end, end, 100);  // nothing left to ask for
  ahead.Run();
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    ASSERT_EQ(buffer[i], static_cast<unsigned char>(i * 7)) << "byte " << i;
  }
}

}  // namespace
