/*
 * Checks that a write either puts the whole new content in place of the old file or fails and
 * leaves the old bytes readable. Each test works in a temporary folder of its own and judges the
 * outcome from disk: content, mode bits, and a count of directory entries that shows leftover
 * temporaries. Content arrives as one string or from a producer that pushes pieces into a sink.
 */
#include "libQorm/filesystem/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using qorm::filesystem::WriteFileAtomic;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

TEST(WriteFileAtomic, ReplacesContentKeepsModeAndLeavesNoTemporary) {
  TempDir dir;
  fs::path file = dir.Write("a.txt", "old contents that are longer");
  // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement that
  // lost the old mode would show.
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
  // The link's target is relative to the link's folder, not to the process's current directory, so
  // the writer has to resolve it from there.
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
  // An exception from the producer has to come back as false; the sink has already taken "par" by
  // then.
  EXPECT_FALSE(WriteFileAtomic(file, [](const ByteSink& sink) -> bool {
    sink("par");
    throw std::bad_alloc();
  }));
  EXPECT_EQ(ReadBytes(file), "precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  // An empty piece must report success, or the && chain would stop before "two".
  ASSERT_TRUE(WriteFileAtomic(
      file, [](const ByteSink& sink) { return sink("one ") && sink("") && sink("two"); }));
  EXPECT_EQ(ReadBytes(file), "one two");
}

}  // namespace

namespace {

using qorm::filesystem::IsReadOnlyFile;
using qorm::filesystem::ProcessUmask;

// Learning the mask by setting it to 0 and back let other threads create files meanwhile
// with no mask at all, and could leave the process's mask at 0 for good.
TEST(WriteFileAtomic, EightThreadsWritingNewFilesKeepTheUmaskAndItsModes) {
  // The mask belongs to the whole process. With 027 a new file asked for as 0666 ends as 0640, the
  // mode checked below.
  const mode_t before = ::umask(027);
  EXPECT_EQ(ProcessUmask(), 027u);
  TempDir dir;
  constexpr int kThreads = 8;
  constexpr int kFiles = 40;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&dir, t] {
      const std::string thread_number = std::to_string(t);
      for (int i = 0; i < kFiles; ++i) {
        WriteFileAtomic(dir / ("f" + thread_number + "_" + std::to_string(i)), "x");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // umask can only be read by setting it, so this call restores the old mask and returns the one
  // the threads left, ahead of any assertion that could end the test early.
  const mode_t after = ::umask(before);
  EXPECT_EQ(after, 027u);
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    struct stat st {};
    ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << entry.path();
    ++checked;
  }
  EXPECT_EQ(checked, kThreads * kFiles);
}

TEST(WriteFileAtomic, ReadOnlyFileIsNotReplacedAndTheCauseIsAccessDenied) {
  TempDir dir;
  fs::path file = dir.Write("ro.ls", "precious");
  // Renaming over a file needs write permission on the folder, not on the file, so the refusal
  // takes an explicit check of the target.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_TRUE(IsReadOnlyFile(file));
  std::string error;
  // Cleared so that EACCES below can only come from this write.
  errno = 0;
  EXPECT_FALSE(WriteFileAtomic(file, "new", &error));
  EXPECT_EQ(errno, EACCES);
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(file), "precious");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  // Written once its owner may write it again; a missing file is no read-only file.
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  EXPECT_FALSE(IsReadOnlyFile(file));
  EXPECT_FALSE(IsReadOnlyFile(dir / "missing.ls"));
  EXPECT_TRUE(WriteFileAtomic(file, "new"));
  EXPECT_EQ(ReadBytes(file), "new");
}

}  // namespace
