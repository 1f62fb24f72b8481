// The recursive file listing.
#include <gtest/gtest.h>

#include <vector>

#include "libQorm/filesystem/file_ops.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace qorm::filesystem;
using qorm::test::TempDir;

namespace {

// The order of the paths is kept, so the comparisons below also check the order of the listing.
std::vector<std::wstring> Texts(const std::vector<Path>& paths) {
  std::vector<std::wstring> out;
  for (const Path& p : paths) out.push_back(p.GetText());
  return out;
}

TEST(ListFilesRecursive, FilesOfSubFoldersAppendedWithoutTheFolders) {
  TempDir dir;
  dir.Write("f", "");
  dir.Write("s/g", "");
  const Path root(dir.path());
  std::vector<Path> files{Path(L"/kept")};
  // The expected 3 is the size of the whole vector afterwards: the entry already there plus the
  // two files found.
  EXPECT_EQ(ListFilesRecursive(root, files), 3);
  EXPECT_EQ(Texts(files), (std::vector<std::wstring>{L"/kept", root.Combine(L"f").GetText(),
                                                     root.Combine(L"s/g").GetText()}));
}

// Nothing below s/up is expected, so the walk must not enter a linked folder; otherwise s/up/f and
// s/up/s/g would follow. A link to a file is listed under its own name, and so is a link whose
// target is missing.
TEST(ListFilesRecursive, LinkLoopEndsAndLinkedFilesAreListed) {
  TempDir dir;
  dir.Write("f", "");
  dir.Write("s/g", "");
  // A relative target is resolved from the folder that holds the link, so ".." here means the
  // root.
  fs::create_directory_symlink("..", dir / "s" / "up");  // s/up leads back to the root
  fs::create_symlink("../f", dir / "s" / "lf");
  fs::create_symlink("nowhere", dir / "s" / "broken");
  const Path root(dir.path());
  std::vector<Path> files;
  ListFilesRecursive(root, files);
  EXPECT_EQ(Texts(files), (std::vector<std::wstring>{
                              root.Combine(L"f").GetText(), root.Combine(L"s/broken").GetText(),
                              root.Combine(L"s/g").GetText(), root.Combine(L"s/lf").GetText()}));
}

TEST(ListFilesRecursive, MissingFolderAddsNothing) {
  TempDir dir;
  std::vector<Path> files;
  EXPECT_EQ(ListFilesRecursive(Path(dir / "missing"), files), 0);
}

}  // namespace
