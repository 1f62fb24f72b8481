#include "libQorm/filesystem/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <new>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using qorm::filesystem::WriteFileAtomic;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

TEST(WriteFileAtomic, ReplacesContentKeepsModeAndLeavesNoTemporary) {
  TempDir dir;
  fs::path file = dir.Write("a.txt", "old contents that are longer");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomic(file, "new"));
  EXPECT_EQ(ReadBytes(file), "new");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomic, WritesThroughSymbolicLink) {
  TempDir dir;
  fs::path real = dir.Write("sub/real.txt", "old");
  fs::path link = dir / "link.txt";
  fs::create_symlink("sub/real.txt", link);
  ASSERT_TRUE(WriteFileAtomic(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), "new");
}

TEST(WriteFileAtomic, FailureLeavesOldFileIntact) {
  TempDir dir;
  fs::path folder = dir / "ro";
  fs::create_directories(folder);
  fs::path file = dir.Write("ro/keep.txt", "precious");
  // A directory in the target's place cannot be replaced by a file.
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(folder, "x", &error));
  EXPECT_FALSE(error.empty());
  // A folder that does not exist gives an error, not a stray file.
  EXPECT_FALSE(WriteFileAtomic(dir / "missing/none.txt", "x", &error));
  EXPECT_EQ(ReadBytes(file), "precious");
}

namespace {

using qorm::filesystem::ByteSink;

TEST(WriteFileAtomic, PiecesJoinAndAnUnfinishedProducerReplacesNothing) {
  TempDir dir;
  fs::path file = dir.Write("keep.txt", "precious");
  EXPECT_FALSE(WriteFileAtomic(file, [](const ByteSink& sink) { return sink("par") && false; }));
  EXPECT_FALSE(WriteFileAtomic(file, [](const ByteSink& sink) -> bool {
    sink("par");
    throw std::bad_alloc();
  }));
  EXPECT_EQ(ReadBytes(file), "precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  ASSERT_TRUE(WriteFileAtomic(
      file, [](const ByteSink& sink) { return sink("one ") && sink("") && sink("two"); }));
  EXPECT_EQ(ReadBytes(file), "one two");
}

}  // namespace
