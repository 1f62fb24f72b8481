/*
 * These tests check the per-process temporary folders of the viewer: a process claims a folder
 * named after its pid below a common base, and clean-up removes folders whose process no longer
 * runs. They work on real folders, links and a real second process, since the rules depend on what
 * the system reports. Each test gets its own base folder, so folders of a viewer running on the
 * same machine are not touched.
 */
#include "Lumivane/doc/viewer_temp_root.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;
using qorm::test::ScopedEnv;
using qorm::test::TempDir;

// A private temporary folder (and with it the lock folder) of the test's own.
class TempRoots : public ::testing::Test {
 protected:
  // The private folder is created before the variable names it, and base_ is derived from it last;
  // the members are declared in that order.
  TempRoots()
      : private_(Private(dir_.path() / "tmp")),
        temp_("QORM_FOLDER_TEMP", private_.c_str()),
        runtime_("XDG_RUNTIME_DIR", nullptr),
        base_(private_ / "Lumivane") {}

  // Permissions are set explicitly because create_directories leaves them to the umask, which
  // usually lets others read the folder.
  static fs::path Private(const fs::path& dir) {
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms::owner_all);
    return dir;
  }
  fs::path Folder(int pid) const { return base_ / std::to_string(pid); }

  TempDir dir_;
  fs::path private_;
  ScopedEnv temp_;
  ScopedEnv runtime_;
  fs::path base_;
};

TEST_F(TempRoots, ClaimEmptiesAFolderLeftUnderTheSamePid) {
  // Pids are reused, so a new process can find a folder that an earlier one left under its own
  // number. Claim has to empty it, or old unpacked files would mix with new ones.
  const int pid = static_cast<int>(::getpid());
  fs::create_directories(Folder(pid) / "old package");
  dir_.Write("tmp/Lumivane/" + std::to_string(pid) + "/old package/part.stl", "solid x\n");
  ViewerTempRoots roots(base_);
  std::string error;
  ASSERT_TRUE(roots.Claim(pid, &error)) << error;
  EXPECT_EQ(roots.root().ToFsPath(), Folder(pid));
  EXPECT_TRUE(fs::is_directory(Folder(pid)));
  EXPECT_TRUE(fs::is_empty(Folder(pid)));
}

// A second instance leaves the first one's folder alone while it runs, and removes it once
// the first was killed.
TEST_F(TempRoots, RunningInstanceKeepsItsFolderAKilledOneLosesIt) {
  // The pipe tells the parent when the child has finished claiming. Without it, the clean-up below
  // could run before the folder exists.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must never leave this block, or it would go on running the test and remove the
  // shared temporary folder in its own teardown.
  if (child == 0) {
    ViewerTempRoots first(base_);
    const bool ok = first.Claim(static_cast<int>(::getpid()));
    if (ok) ::close(::open((first.root().ToFsPath() / "unpacked").c_str(), O_CREAT | O_WRONLY, 0600));
    const char byte = ok ? '1' : '0';
    (void)!::write(ready[1], &byte, 1);
    // A single pause returns after a handled signal, hence the loop; the child stays alive until
    // it is killed.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(byte, '1');

  ViewerTempRoots second(base_);
  ASSERT_TRUE(second.Claim(static_cast<int>(::getpid())));
  // Nothing is removed while the first process is alive, and the second instance's own folder is
  // not counted either.
  EXPECT_EQ(second.RemoveStale(), 0);
  EXPECT_TRUE(fs::exists(Folder(child) / "unpacked"));

  ::kill(child, SIGKILL);
  // Sending the signal does not wait for its effect. Only after waitpid has the child surely
  // ended, so that its folder can count as stale.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(second.RemoveStale(), 1);
  EXPECT_FALSE(fs::exists(Folder(child)));
  EXPECT_TRUE(fs::is_directory(second.root().ToFsPath()));  // its own folder stays
}

TEST_F(TempRoots, CleaningFollowsNoLinkAndSkipsOtherNames) {
  dir_.Write("outside/keep.txt", "mine");
  // Linux pids do not go above 4194304, so no running process can own the folders 7654321 and
  // 7654322.
  fs::create_directories(Folder(7654321));
  fs::create_directory_symlink(dir_.path() / "outside", Folder(7654321) / "link");
  fs::create_directory_symlink(dir_.path() / "outside", Folder(7654322));
  fs::create_directories(base_ / "TorvekCorbane");
  // All digits, but too large for a 32-bit pid, so the name is treated like any other foreign name
  // and stays.
  fs::create_directories(base_ / "99999999999");

  ViewerTempRoots roots(base_);
  // The two removed entries are the real folder and the link that stands in a pid folder's place.
  // The link goes, while its target keeps its file.
  EXPECT_EQ(roots.RemoveStale(), 2);
  EXPECT_FALSE(fs::exists(Folder(7654321)));
  // Looks at the link itself; a plain exists would follow it and report on the target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Folder(7654322))));
  EXPECT_TRUE(fs::exists(dir_.path() / "outside" / "keep.txt"));
  EXPECT_TRUE(fs::exists(base_ / "TorvekCorbane"));
  EXPECT_TRUE(fs::exists(base_ / "99999999999"));
}

TEST_F(TempRoots, ProcessRootIsClaimedOnceAndReleased) {
  EXPECT_TRUE(ViewerTempRoot().IsEmpty());
  std::string error;
  // The process-wide root takes its base from the redirected temporary folder and its name from
  // the current pid. Releasing it makes the root empty again, so later tests do not see it.
  ASSERT_TRUE(ClaimViewerTempRoot(&error)) << error;
  EXPECT_EQ(ViewerTempRoot().ToFsPath(), Folder(static_cast<int>(::getpid())));
  ReleaseViewerTempRoot();
  EXPECT_TRUE(ViewerTempRoot().IsEmpty());
}

TEST_F(TempRoots, BaseThatIsALinkIsRefused) {
  fs::create_directories(dir_.path() / "elsewhere");
  fs::create_directory_symlink(dir_.path() / "elsewhere", base_);
  // Claiming through a linked base would create folders wherever the link points. The claim fails
  // with a message, the root stays empty and the target folder remains untouched.
  ViewerTempRoots roots(base_);
  std::string error;
  EXPECT_FALSE(roots.Claim(static_cast<int>(::getpid()), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(roots.root().IsEmpty());
  EXPECT_TRUE(fs::is_empty(dir_.path() / "elsewhere"));
}

}  // namespace
}  // namespace lumivane
