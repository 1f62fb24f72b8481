/*
 * Checks that opening for reading accepts regular files only, reached directly or through a link,
 * and returns at once for anything else. A refused file shows as a handle that is not open and as
 * a read that returns false with an emptied buffer.
 */
#include "libQorm/filesystem/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "libQorm/filesystem/text_file.h"
#include "tests/support/temp_dir.h"

namespace {

using qorm::filesystem::OpenRegularFile;
using qorm::filesystem::ReadRegularFile;

// Opening a FIFO for reading used to wait for a writer that never came.
TEST(RegularFile, OnlyRegularFilesOpenAndNothingBlocks) {
  const qorm::test::TempDir dir;
  const std::filesystem::path file = dir.Write("a.txt", "abc\n");
  const std::filesystem::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(file, dir / "link");
  // The kind of file that counts is that of the link's target, so this link is refused while the
  // one to a.txt opens.
  std::filesystem::create_symlink(fifo, dir / "fifo_link");

  std::string bytes;
  EXPECT_TRUE(ReadRegularFile(file, bytes));
  EXPECT_EQ(bytes, "abc\n");
  EXPECT_TRUE(ReadRegularFile(dir / "link", bytes));
  EXPECT_EQ(bytes, "abc\n");
  EXPECT_EQ(OpenRegularFile(file).Size(), 4u);

  // Joining an empty name gives the temporary folder itself, so this entry tests a directory.
  for (const char* refused : {"pipe", "fifo_link", "missing", ""}) {
    bytes = "left over";
    EXPECT_FALSE(OpenRegularFile(dir / refused).IsOpen()) << refused;
    EXPECT_FALSE(ReadRegularFile(dir / refused, bytes)) << refused;
    EXPECT_TRUE(bytes.empty()) << refused;
  }
  EXPECT_FALSE(OpenRegularFile("/dev/null").IsOpen());

  // The text readers go through the same open.
  EXPECT_EQ(qorm::filesystem::DetectTextEncoding(fifo), qorm::filesystem::TextEncoding::kNotText);
  EXPECT_FALSE(qorm::filesystem::IsBinaryFile(fifo));
}

TEST(RegularFile, ReadAllStopsAtTheLimitAndMovesOwnership) {
  const qorm::test::TempDir dir;
  const std::filesystem::path file = dir.Write("b.bin", std::string(100000, 'x'));
  std::string bytes;
  // Reaching the limit counts as success: the first 10 of the 100000 bytes are returned, and the
  // result is still true.
  EXPECT_TRUE(ReadRegularFile(file, bytes, 10));
  EXPECT_EQ(bytes, std::string(10, 'x'));

  qorm::filesystem::RegularFile first = OpenRegularFile(file);
  qorm::filesystem::RegularFile second = std::move(first);
  EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): moved-from is closed
  ASSERT_TRUE(second.IsOpen());
  EXPECT_TRUE(second.ReadAll(bytes));
  EXPECT_EQ(bytes.size(), 100000u);
}

}  // namespace
