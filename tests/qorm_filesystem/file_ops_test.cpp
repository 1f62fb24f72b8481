/*
 * Exercises listing, lookup, removal, size and copy helpers against real temporary trees. The
 * helpers that change the disk return 0 for success and 1 for failure, while the listing returns
 * an entry count and the lookup returns an empty path when nothing matches. The lookup cases share
 * one folder built once for the suite, because they only read it. Several tests rely on symbolic
 * links, letter case and permission bits, so they need a case-sensitive file system with Unix
 * modes.
 */
#include "libQorm/filesystem/file_ops.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using qorm::filesystem::CopyFileOverwrite;
using qorm::filesystem::CreateDirectories;
using qorm::filesystem::FindFileNoCase;
using qorm::filesystem::GetFileSize;
using qorm::filesystem::ListDirectory;
using qorm::filesystem::Path;
using qorm::filesystem::RemoveDirectoryTree;
using qorm::filesystem::RemovePath;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

namespace {

TEST(ListDirectory, SortedByNameWithoutRegardToCase) {
  TempDir dir;
  for (const char* name : {"b.txt", "_c", "A.txt", "a2", "a.txt"}) dir.Write(name, "x");
  fs::create_directory(dir / "C");
  // The stale entry shows that the call replaces the vector's content instead of appending to it.
  std::vector<Path> entries = {Path(L"/stale")};
  ASSERT_EQ(ListDirectory(Path(dir.path()), entries), 6);
  std::vector<std::wstring> names;
  for (const Path& entry : entries) {
    EXPECT_EQ(entry.GetParentPath(), Path(dir.path()));
    names.push_back(entry.GetFileName());
  }
  // Upper-case order puts '_' after the letters; names equal but for case in byte order.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"A.txt", L"a.txt", L"a2", L"b.txt", L"C", L"_c"}));

  // The vector still holds six entries from the first call, so a failed listing has to clear it
  // too.
  EXPECT_EQ(ListDirectory(Path(dir / "missing"), entries), 0);
  EXPECT_TRUE(entries.empty());
}

// ---- finding a file regardless of case -------------------------------------------------

struct FindCase {
  const char* name;
  const wchar_t* wanted;
  const wchar_t* found;  // empty: nothing found
};

// CASE.Txt equals neither spelling on disk, so both variants qualify and CASE.TXT, the lower in
// byte order, is expected. sub/inner.txt does exist, which shows that a name with a separator is
// refused as such and not merely missing.
const FindCase kFind[] = {
    {"exact", L"Prog.SRC", L"Prog.SRC"},
    {"other_case", L"prog.src", L"Prog.SRC"},
    {"sibling_data_file", L"prog.DAT", L"PROG.dat"},
    {"exact_wins_over_case_variant", L"case.txt", L"case.txt"},
    {"first_of_case_variants", L"CASE.Txt", L"CASE.TXT"},
    {"non_ascii_letters", L"\u00E4BC.DAT", L"\u00C4bc.dat"},
    {"backslash_is_part_of_the_name", L"A\\B.TXT", L"a\\b.txt"},
    {"folder_found_too", L"SUB", L"sub"},
    {"missing", L"x.dat", L""},
    {"separator_refused", L"sub/inner.txt", L""},
    {"parent_refused", L"..", L""},
    {"self_refused", L".", L""},
    {"empty_refused", L"", L""},
};

class FindFileNoCaseTest : public ::testing::TestWithParam<FindCase> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    // The literal is split after \xC3\x84, the UTF-8 bytes of U+00C4, because a hex escape would
    // otherwise swallow the following b and c as more digits.
    for (const char* name : {"Prog.SRC", "PROG.dat", "case.txt", "CASE.TXT",
                             "\xC3\x84"
                             "bc.dat",
                             "a\\b.txt", "sub/inner.txt"}) {
      dir_->Write(name, "x");
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  // A static pointer lets the suite hooks decide when the folder is created and destroyed, rather
  // than static initialization order.
  static TempDir* dir_;
};
TempDir* FindFileNoCaseTest::dir_ = nullptr;

TEST_P(FindFileNoCaseTest, FindsTheNameOnDisk) {
  const FindCase& c = GetParam();
  Path folder(dir_->path());
  Path found = FindFileNoCase(folder, c.wanted);
  if (c.found[0] == L'\0') {
    EXPECT_TRUE(found.IsEmpty()) << fs::path(found.ToFsPath());
  } else {
    // The result must carry the spelling on disk, not the wanted one: prog.src has to come back as
    // Prog.SRC.
    EXPECT_EQ(found, folder.Combine(c.found));
    EXPECT_TRUE(fs::exists(found.ToFsPath()));
  }
}

INSTANTIATE_TEST_SUITE_P(Filesystem, FindFileNoCaseTest, ::testing::ValuesIn(kFind),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(FindFileNoCase, NoFolderFindsNothing) {
  EXPECT_TRUE(FindFileNoCase(Path(), L"passwd").IsEmpty());
}

// ---- removing a tree -------------------------------------------------------------------

TEST(RemoveDirectoryTree, RemovesNestedFoldersButNotLinkTargets) {
  TempDir dir;
  fs::path outside_file = dir.Write("outside/keep.txt", "keep");
  fs::path tree = dir / "tree";
  dir.Write("tree/a.txt", "a");
  dir.Write("tree/sub/b.txt", "b");
  dir.Write("tree/sub/deeper/c.txt", "c");
  // Following this link during the walk would delete outside/keep.txt; the link itself has to be
  // unlinked instead.
  fs::create_directory_symlink(dir / "outside", tree / "sub" / "to_outside");
  fs::create_symlink(outside_file, tree / "to_file");
  // An existence test that follows links reports a dangling one as absent. If it were skipped for
  // that, the tree folder would not be empty and could not be removed.
  fs::create_symlink(dir / "nowhere", tree / "dangling");

  EXPECT_EQ(RemoveDirectoryTree(Path(tree)), 0);
  // symlink_status does not follow links, so a link left at this path would still be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
  EXPECT_EQ(ReadBytes(outside_file), "keep");
}

TEST(RemoveDirectoryTree, LinkGivenAsTheFolderIsRemovedAsALink) {
  TempDir dir;
  fs::path kept = dir.Write("real/keep.txt", "keep");
  fs::create_directory_symlink(dir / "real", dir / "link");
  EXPECT_EQ(RemoveDirectoryTree(Path(dir / "link")), 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "link")));
  EXPECT_EQ(ReadBytes(kept), "keep");
}

TEST(RemoveDirectoryTree, FailureIsReportedAndTheRestRemoved) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may remove from a read-only folder";
  TempDir dir;
  dir.Write("tree/locked/x.txt", "x");
  dir.Write("tree/free.txt", "y");
  // Read and execute allow the folder to be listed, but unlinking x.txt needs write permission on
  // the folder, so that one removal fails.
  fs::permissions(dir / "tree/locked", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(RemoveDirectoryTree(Path(dir / "tree")), 1);
  EXPECT_FALSE(fs::exists(dir / "tree/free.txt"));
  EXPECT_TRUE(fs::exists(dir / "tree/locked/x.txt"));
  // Write permission is given back so that the temporary tree can be deleted afterwards.
  fs::permissions(dir / "tree/locked", fs::perms::owner_all);
}

TEST(RemoveDirectoryTree, NoPathIsRefused) {
  EXPECT_EQ(RemoveDirectoryTree(Path()), 1);
}

// ---- sizes, folders, removal and copies ------------------------------------------------

TEST(GetFileSize, SizesPast4GiB) {
  TempDir dir;
  fs::path big = dir / "big.stl";
  // The size is 5368709123; cut to 32 bits it would read 1073741827. The shift is done on a 64-bit
  // value because 5 << 30 does not fit an int.
  const std::uint64_t size = (std::uint64_t{5} << 30) + 3;  // sparse: no disk space taken
  int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
  EXPECT_EQ(GetFileSize(Path(big)), size);
  // Zero also stands for a missing path and for a folder, so a caller cannot tell these from an
  // empty file by the size alone.
  EXPECT_EQ(GetFileSize(Path(dir / "missing")), 0u);
  EXPECT_EQ(GetFileSize(Path(dir.path())), 0u);
}

TEST(FileHelpers, CreateAndRemovePaths) {
  TempDir dir;
  Path nested(dir / "a/b/c");
  EXPECT_EQ(CreateDirectories(nested), 0);
  EXPECT_TRUE(fs::is_directory(nested.ToFsPath()));
  EXPECT_EQ(CreateDirectories(nested), 0) << "an existing folder is success";
  fs::path file = dir.Write("file.txt", "x");
  EXPECT_EQ(CreateDirectories(Path(file)), 1);
  EXPECT_EQ(CreateDirectories(Path()), 1);

  // Removal of a single path is not recursive: a still holds b/c, while the innermost folder is
  // empty and can go.
  EXPECT_EQ(RemovePath(Path(dir / "a")), 1) << "a folder that is not empty stays";
  EXPECT_EQ(RemovePath(nested), 0);
  EXPECT_EQ(RemovePath(Path(file)), 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(RemovePath(Path(file)), 0) << "nothing there is the wanted state";
}

TEST(FileHelpers, CopyFileOverwrite) {
  TempDir dir;
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // after "a".
  fs::path source = dir.Write("source.bin", std::string("a\0b", 3));
  // The old content is longer than the source, so a copy that did not truncate would leave a tail
  // behind.
  fs::path target = dir.Write("target.bin", "older and longer");
  EXPECT_EQ(CopyFileOverwrite(Path(source), Path(target)), 0);
  EXPECT_EQ(ReadBytes(target), std::string("a\0b", 3));
  EXPECT_EQ(CopyFileOverwrite(Path(dir / "missing"), Path(target)), 1);
  EXPECT_EQ(CopyFileOverwrite(Path(source), Path(dir / "no/folder.bin")), 1);
  // Neither failed copy, from a missing source or into a missing folder, may have touched the
  // earlier target.
  EXPECT_EQ(ReadBytes(target), std::string("a\0b", 3));
}

}  // namespace
