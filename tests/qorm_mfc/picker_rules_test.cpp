/*
 * Checks the rules behind the file and folder pickers without showing a window: filter conversion,
 * default extensions, titles, the split of an edit's rectangle, the starting folder and the
 * trimming of history text. Filters and extensions are tables of input and expected output, the
 * other rules are single calls. The file dialog is tested by handing it chosen paths directly and
 * reading them back through its getters.
 */
#include "libQorm/mfc/controls/picker_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "tests/support/case_table.h"

namespace qorm::mfc {
namespace {

struct FilterCase {
  const char* name;
  const wchar_t* filter;
  // Selects the language of the label that is made up when the filter is blank; labels given in
  // the filter stay as they are.
  bool japanese;
  const wchar_t* wildcard;
};

// A pattern with letters gets a second form that matches either case: *.stl is followed by
// *.[sS][tT][lL]. In *.stl;*.STL both patterns yield the same second form, so it appears once. *.*
// turns into * because it would otherwise miss names without a point.
const FilterCase kFilters[] = {
    {"empty_gives_all_files_english", L"", false, L"All Files (*.*)|*"},
    {"blank_gives_all_files_japanese", L"  ", true, L"すべてのファイル (*.*)|*"},
    {"text_and_all", L"Text (*.txt)|*.txt|All (*.*)|*.*||", false,
     L"Text (*.txt)|*.txt;*.[tT][xX][tT]|All (*.*)|*"},
    {"upper_case_pattern_matches_lower_too", L"STL (*.STL)|*.STL||", false,
     L"STL (*.STL)|*.STL;*.[sS][tT][lL]"},
    {"several_patterns_with_blanks", L"Models|*.stl; *.obj||", false,
     L"Models|*.stl;*.[sS][tT][lL];*.obj;*.[oO][bB][jJ]"},
    {"both_cases_written_variant_kept_once", L"STL|*.stl;*.STL||", false,
     L"STL|*.stl;*.[sS][tT][lL];*.STL"},
    {"star_dot_star_inside_a_list", L"Data|*.dat;*.*||", false, L"Data|*.dat;*.[dD][aA][tT];*"},
    {"digits_need_no_variant", L"Backups|*.001||", false, L"Backups|*.001"},
    {"name_pattern_with_letters", L"Font|Glyvex.dat||", false,
     L"Font|Glyvex.dat;[gG][lL][yY][vV][eE][xX].[dD][aA][tT]"},
    {"without_closing_bars", L"Paths|*.path", false, L"Paths|*.path;*.[pP][aA][tT][hH]"},
    {"label_without_patterns_dropped", L"A|*.a|B||", false, L"A|*.a;*.[aA]"},
    {"list_ends_at_double_bar", L"A|*.a||B|*.b||", false, L"A|*.a;*.[aA]"},
};

class FileFilterConversion : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterConversion, GivesWxWildcard) {
  const FilterCase& c = GetParam();
  EXPECT_EQ(FileFilterToWildcard(c.filter, c.japanese), c.wildcard);
}

INSTANTIATE_TEST_SUITE_P(Pickers, FileFilterConversion, ::testing::ValuesIn(kFilters),
                         CaseName<FilterCase>);

struct ExtensionCase {
  const char* name;
  const wchar_t* path;
  const wchar_t* extension;
  const wchar_t* expected;
};

// Only a point in the last part of the path counts as an extension, so /d.v2/part still gets .stl,
// while the bare point that ends /d/part. is enough to leave the name alone.
const ExtensionCase kExtensions[] = {
    {"added_to_bare_name", L"/d/part", L"stl", L"/d/part.stl"},
    {"leading_point_ignored", L"/d/part", L".stl", L"/d/part.stl"},
    {"existing_extension_kept", L"/d/part.STL", L"stl", L"/d/part.STL"},
    {"point_in_folder_only", L"/d.v2/part", L"stl", L"/d.v2/part.stl"},
    {"trailing_point_counts", L"/d/part.", L"stl", L"/d/part."},
    {"no_default_extension", L"/d/part", L"", L"/d/part"},
};

class DefaultExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtension, AddedOnlyToNamesWithout) {
  const ExtensionCase& c = GetParam();
  EXPECT_EQ(WithDefaultExtension(c.path, c.extension), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pickers, DefaultExtension, ::testing::ValuesIn(kExtensions),
                         CaseName<ExtensionCase>);

TEST(PickerRules, FolderTitleByLanguage) {
  EXPECT_EQ(DefaultFolderTitle(false), L"Select Folder");
  EXPECT_EQ(DefaultFolderTitle(true), L"フォルダを選択して下さい");
}

TEST(PickerRules, FolderButtonSharesTheEditRectangle) {
  // The rectangle is left, top, right, bottom. A button 30 wide takes the right end, so the edit
  // stops at 210 - 30 = 180, and the button reaches one pixel above and below it, from 19 to 45.
  const FolderEditLayout wide = LayoutFolderEdit({10, 20, 210, 44}, 30);
  EXPECT_EQ(wide.edit.left, 10);
  EXPECT_EQ(wide.edit.right, 180);
  EXPECT_EQ(wide.edit.top, 20);
  EXPECT_EQ(wide.edit.bottom, 44);
  EXPECT_EQ(wide.button.left, 180);
  EXPECT_EQ(wide.button.right, 210);
  EXPECT_EQ(wide.button.top, 19);
  EXPECT_EQ(wide.button.bottom, 45);

  // An edit narrower than the button keeps zero width rather than turning inside out.
  const FolderEditLayout narrow = LayoutFolderEdit({10, 20, 30, 44}, 30);
  // Only 20 wide, the slot cannot hold the button: its left edge is 30 - 30 = 0, which lies
  // outside the slot, and the edit's right edge is held at its own left edge, 10.
  EXPECT_EQ(narrow.edit.right, 10);
  EXPECT_EQ(narrow.button.left, 0);
  EXPECT_EQ(narrow.button.right, 30);
}

// Feeds the dialog's result in without showing it.
class ChosenFileDialog : public CxSelectFileDialog {
 public:
  ChosenFileDialog() : CxSelectFileDialog(true) {}
  using CxSelectFileDialog::SetChosenPaths;
};

TEST(PickerRules, FileEditStartsInThePathsFolderWithItsName) {
  const FileEditStart held = FileEditDialogStart(L"/home/u/a/b.ls", L"/default");
  EXPECT_EQ(held.folder, L"/home/u/a");
  EXPECT_EQ(held.file_name, L"b.ls");
  const FileEditStart empty = FileEditDialogStart(L"", L"/default");
  EXPECT_EQ(empty.folder, L"/default");
  EXPECT_EQ(empty.file_name, L"");
  // For a file directly under the root the folder must stay / and not become empty. A bare name
  // has no folder at all, so the default applies.
  EXPECT_EQ(FileEditDialogStart(L"/b.ls", L"/default").folder, L"/");
  EXPECT_EQ(FileEditDialogStart(L"b.ls", L"/default").folder, L"/default");
}

TEST(PickerRules, HistoryDropsItsFirst511OnceFull) {
  // A full history of 2048 loses 511 and then takes 100 more: 2048 - 511 + 100 = 1637. One
  // character below 2048 nothing is dropped.
  EXPECT_EQ(2048 - HistoryDropCount(2048) + 100, 1637);
  EXPECT_EQ(HistoryDropCount(2047), 0);
  EXPECT_EQ(HistoryDropCount(5000), 511);  // grown by a long insertion: still 511
}

TEST(SelectFileDialog, PathNamesAppendedWithoutMultiSelectReplacedWithIt) {
  const std::vector<std::wstring> chosen = {L"/d/a.stl", L"/d/b.stl", L"/d/c.stl"};
  // Two paths are already held, which makes appending and replacing distinguishable.
  std::vector<filesystem::Path> paths = {filesystem::Path(L"/x/1"), filesystem::Path(L"/x/2")};

  ChosenFileDialog single;
  single.SetChosenPaths(chosen);
  EXPECT_EQ(single.GetPathName().GetText(), L"/d/a.stl");
  // Without multi-select only the first chosen path is added, and 2 held + 1 added gives 3.
  EXPECT_EQ(single.GetPathNames(paths), 3);
  EXPECT_EQ(paths.back().GetText(), L"/d/a.stl");

  ChosenFileDialog multi;
  multi.EnableMultiSelect();
  multi.SetChosenPaths(chosen);
  // Here the three chosen paths replace the three held ones; appending would give 6.
  EXPECT_EQ(multi.GetPathNames(paths), 3);
  ASSERT_EQ(paths.size(), 3u);
  for (size_t i = 0; i < chosen.size(); ++i) EXPECT_EQ(paths[i].GetText(), chosen[i]);

  // Nothing chosen changes nothing.
  multi.SetChosenPaths({});
  // The result is the size of the caller's vector, still 3, and not the number of paths chosen,
  // which is now zero.
  EXPECT_EQ(multi.GetPathNames(paths), 3);
}

}  // namespace
}  // namespace qorm::mfc
