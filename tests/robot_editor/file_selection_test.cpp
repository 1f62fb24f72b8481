/*
 * Pins how a list of chosen files grows and shrinks. Adding, from paths or from a folder, skips
 * what is already listed and returns how many entries were new. Removing takes row indices and
 * returns the row to select next, or -1. Names and counts are read back from the same selection,
 * so the order of calls within a test matters.
 */
#include "TorvekRobotEditor/core/file_selection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/temp_dir.h"

using namespace robot_editor;
using qorm::filesystem::Path;

namespace {

std::vector<std::wstring> Names(const FileSelection& selection) {
  std::vector<std::wstring> names;
  for (const Path& path : selection.GetFiles()) names.push_back(path.GetFileName());
  return names;
}

TEST(FileSelection, AddKeepsOneOfEachPathAndCaseMatters) {
  qorm::test::TempDir dir;
  const Path a = dir.Write("a.ls", "x");
  const Path upper = dir.Write("A.ls", "x");
  FileSelection selection;
  EXPECT_EQ(selection.Add({a, upper, a}), 2);  // two files here, not one
  EXPECT_EQ(selection.Add({a}), 0);
  EXPECT_EQ(Names(selection), (std::vector<std::wstring>{L"a.ls", L"A.ls"}));
  EXPECT_EQ(selection.CountText(), L"ファイル数:2");

  // A folder holding listed files adds only the new ones, sub-folders included.
  dir.Write("sub/c.ls", "x");
  EXPECT_EQ(selection.AddFolder(Path(dir.path())), 1);
  EXPECT_EQ(selection.GetFiles().back().GetFileName(), L"c.ls");
}

TEST(FileSelection, FolderWithAnExtensionAddsOnlyThoseFiles) {
  qorm::test::TempDir dir;
  dir.Write("a.LS", "x");
  dir.Write("b.ls.bak", "x");
  dir.Write("c.txt", "x");
  dir.Write("sub/d.ls", "x");
  dir.Write("ls", "x");
  FileSelection selection;
  // The extension is given without a dot and matched without regard to case. The last one decides,
  // so b.ls.bak stays out, as does the file named just ls.
  EXPECT_EQ(selection.AddFolder(Path(dir.path()), {}, L"ls"), 2);
  std::vector<std::wstring> names = Names(selection);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.LS", L"d.ls"}));
}

TEST(FileSelection, EscStopsAdding) {
  FileSelection selection;
  int asked = 0;
  // The callback answers true on its third call, after two paths went in, and those two stay.
  EXPECT_EQ(selection.Add({Path(L"/x/1"), Path(L"/x/2"), Path(L"/x/3")},
                          [&] { return ++asked == 3; }),
            2);
  EXPECT_EQ(selection.GetFiles().size(), 2u);
}

TEST(FileSelection, RemoveSelectsTheRowAtTheFirstIndexOrTheNewLast) {
  FileSelection selection;
  selection.Add({Path(L"/x/1"), Path(L"/x/2"), Path(L"/x/3"), Path(L"/x/4")});
  // The lowest index decides, not the first one given: 2 would be cut to the new last row, 1.
  EXPECT_EQ(selection.Remove({2, 0}), 0);  // rows 1 and 3 gone, the new row 0 selected
  EXPECT_EQ(Names(selection), (std::vector<std::wstring>{L"2", L"4"}));
  EXPECT_EQ(selection.Remove({1}), 0);  // the last row: the new last row
  EXPECT_EQ(selection.Remove({}), -1);
  EXPECT_EQ(selection.Remove({0}), -1);  // all gone
  EXPECT_EQ(selection.CountText(), L"ファイル数:0");
}

}  // namespace
