#include "libQorm/filesystem/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "libQorm/filesystem/mapped_file.h"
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
  std::filesystem::create_symlink(fifo, dir / "fifo_link");

  std::string bytes;
  EXPECT_TRUE(ReadRegularFile(file, bytes));
  EXPECT_EQ(bytes, "abc\n");
  EXPECT_TRUE(ReadRegularFile(dir / "link", bytes));
  EXPECT_EQ(bytes, "abc\n");
  EXPECT_EQ(OpenRegularFile(file).Size(), 4u);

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

namespace {

// A mapping holds the file's bytes as they were, outlives the file's descriptor and moves with
// its owner; an empty or unopened file maps nothing (its reader reads it instead).
TEST(MappedFile, MapsTheWholeFileOrNothing) {
  const qorm::test::TempDir dir;
  std::string text(3 * 4096 + 17, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
  const std::filesystem::path file = dir.Write("図面/加工.nc", text);

  qorm::filesystem::MappedFile mapped;
  {
    const qorm::filesystem::RegularFile opened = OpenRegularFile(file);
    mapped = qorm::filesystem::MapRegularFile(opened);
  }
  ASSERT_TRUE(mapped.IsMapped());
  EXPECT_EQ(mapped.Bytes(), text);
  const qorm::filesystem::MappedFile moved = std::move(mapped);
  EXPECT_FALSE(mapped.IsMapped());
  EXPECT_EQ(moved.Bytes(), text);

  const std::filesystem::path empty = dir.Write("空.nc", "");
  EXPECT_FALSE(qorm::filesystem::MapRegularFile(OpenRegularFile(empty)).IsMapped());
  EXPECT_FALSE(qorm::filesystem::MapRegularFile(OpenRegularFile(dir / "missing")).IsMapped());
  EXPECT_TRUE(qorm::filesystem::MapRegularFile(OpenRegularFile(empty)).Bytes().empty());
}

}  // namespace
