/*
 * Tests how lists of action rows pass between memory and .lst files, both as named presets in an
 * IniFile and as one exported list. Most tests build rows with a small helper, write them out,
 * read them back and compare whole rows, so a field lost on the way shows up as a mismatch. The
 * rows of the two sample presets are both the input of the writer and the expected result of the
 * reader, so they must change together with the golden file. Other tests parse small hand-written
 * texts to pin down how damaged or incomplete lists are read.
 */
#include "TorvekRobotEditor/core/action_list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorm/filesystem/ini_file.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

using namespace robot_editor;
using qorm::filesystem::IniFile;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

namespace {

// The three search flags keep their defaults here; a caller that needs one sets it on the returned
// row.
ActionRow Row(const wchar_t* find, int condition, std::vector<ReplaceAction> actions,
              const wchar_t* comment = L"") {
  ActionRow row;
  row.findText = find;
  row.condition = condition;
  row.comment = comment;
  row.actions = std::move(actions);
  return row;
}

// The semicolons, the Japanese comment and the action with an empty text must all come through the
// file unchanged.
std::vector<ActionRow> WeldRows() {
  ActionRow row = Row(L"SPOT;1", 0, {{1, L"SPOT[2]"}, {8, L""}}, L"点 ; 溶接");
  row.matchCase = 1;
  return {row};
}

std::vector<ActionRow> AlphaRows() {
  ActionRow regex = Row(L"P\\[(\\d+)\\]", 2, {{1, L"Q$1"}});
  regex.regex = 1;
  ActionRow word = Row(L"END", 0, {{5, L"! end "}}, L"tail");
  word.wholeWord = 1;
  return {regex, word};
}

TEST(ActionListFile, TwoPresetsGiveTheGoldenBytesAndReadBack) {
  TempDir dir;
  IniFile ini;
  WriteActionList(ini, L"Weld 溶接", WeldRows());
  // The cleaned name is "alpha": the edge blanks, ';' and ']' go, and the preset is looked up
  // under that name below.
  WriteActionList(ini, CleanPresetName(L" al;ph]a "), AlphaRows());
  const auto path = dir / "Action.lst";
  ASSERT_EQ(SaveActionPresets(ini, path), 0);
  // Comparing bytes also fixes the key order, the encoding and the line ends.
  EXPECT_EQ(ReadBytes(path), ReadBytes(qorm::test::DataFile("action_list/two_presets.lst")));

  // Reading the golden file instead of the one just written checks the reader independently of the
  // writer.
  IniFile loaded;
  ASSERT_EQ(loaded.Load(qorm::test::DataFile("action_list/two_presets.lst")), 0);
  EXPECT_EQ(LoadActionListPreset(loaded, L"Weld 溶接"), WeldRows());
  std::vector<ActionRow> alpha = AlphaRows();
  alpha[1].actions[0].text = L"! end";  // edge blanks do not survive a save
  EXPECT_EQ(LoadActionListPreset(loaded, L"alpha"), alpha);
  EXPECT_TRUE(LoadActionListPreset(loaded, L"missing").empty());
}

TEST(ActionListFile, SemicolonsSurviveBothFileForms) {
  TempDir dir;
  const std::vector<ActionRow> rows = {Row(L"a;b", 0, {{3, L"x;y"}}, L";")};
  IniFile ini;
  WriteActionList(ini, L"semi", rows);
  // Nothing here creates "sub", so the save has to make the folder itself.
  ASSERT_EQ(SaveActionPresets(ini, dir / "sub" / "Action.lst"), 0);
  IniFile loaded;
  ASSERT_EQ(loaded.Load(dir / "sub" / "Action.lst"), 0);
  EXPECT_EQ(LoadActionListPreset(loaded, L"semi"), rows);

  ASSERT_EQ(ExportActionList(dir / "out.lst", rows), 0);
  EXPECT_NE(ReadBytes(dir / "out.lst").find("[$$$ExportedAction$$$]\r\n"), std::string::npos);
  EXPECT_EQ(ImportActionList(dir / "out.lst"), rows);

  // A literal "\x3b" in a text reads back as ';'.
  const std::vector<ActionRow> literal = {Row(L"a\\x3bb", 0, {{1, L"c"}})};
  ASSERT_EQ(ExportActionList(dir / "literal.lst", literal), 0);
  // Only two hex digits belong to the escape, so the second 'b' stays as text. Such a find text is
  // therefore not returned as it was exported.
  EXPECT_EQ(ImportActionList(dir / "literal.lst")[0].findText, L"a;b");
}

TEST(ActionListFile, ShorterListSavedOverLongerLeavesNoOldKeys) {
  IniFile ini;
  WriteActionList(ini, L"p", {Row(L"a", 0, {{1, L"b"}, {3, L"c"}}), Row(L"d", 0, {{8, L""}}),
                              Row(L"e", 1, {{2, L"f"}})});
  WriteActionList(ini, L"p", {Row(L"x", 0, {{1, L"y"}})});
  const std::wstring text = ini.Format();
  // The keys are looked for in the formatted text because a reader guided by the new counts could
  // pass over leftovers unnoticed.
  EXPECT_EQ(text.find(L"FindText2"), std::wstring::npos);
  EXPECT_EQ(text.find(L"Actions1_2"), std::wstring::npos);
  EXPECT_EQ(LoadActionListPreset(ini, L"p").size(), 1u);
}

TEST(ActionListFile, ImportWithoutActionsGivesNothing) {
  TempDir dir;
  const auto noCount = dir.Write("nocount.lst", "[$$$ExportedAction$$$]\r\nFindText1=a\r\n");
  const auto zero = dir.Write("zero.lst", "[$$$ExportedAction$$$]\r\nActionListCount=0\r\n");
  // The count and find text are present, but under another section name, which an import does not
  // accept.
  const auto other = dir.Write("other.lst", "[preset]\r\nActionListCount=1\r\nFindText1=a\r\n");
  EXPECT_TRUE(ImportActionList(noCount).empty());
  EXPECT_TRUE(ImportActionList(zero).empty());
  EXPECT_TRUE(ImportActionList(other).empty());
  EXPECT_TRUE(ImportActionList(dir / "missing.lst").empty());
}

TEST(ActionListFile, DamagedCountsAreCutToTheSection) {
  IniFile ini;
  ini.Parse(L"[huge]\nActionListCount=2147483647\nFindText1=a\nActionCount1=2147483647\n"
            L"Actions1_1=1\nText1_1=b\n"
            L"[negative]\nActionListCount=-5\nFindText1=a\n"
            L"[actions]\nActionListCount=1\nFindText1=a\nActionCount1=-5\n",
            true);
  const std::vector<ActionRow> huge = LoadActionListPreset(ini, L"huge");
  // The section holds five keys, so a count of 2147483647 may give at most five rows.
  ASSERT_LE(huge.size(), 5u);
  EXPECT_EQ(huge[0].findText, L"a");
  ASSERT_GE(huge[0].actions.size(), 1u);
  EXPECT_LE(huge[0].actions.size(), 5u);
  EXPECT_EQ(huge[0].actions[0], (ReplaceAction{1, L"b"}));
  EXPECT_TRUE(LoadActionListPreset(ini, L"negative").empty());
  // A negative action count empties the row's actions but keeps the row, while a negative list
  // count gives no rows.
  const std::vector<ActionRow> actions = LoadActionListPreset(ini, L"actions");
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_TRUE(actions[0].actions.empty());
}

TEST(ActionListFile, NamesLoseTheCharactersThatCutThem) {
  EXPECT_EQ(CleanPresetName(L"  a;b]c  "), L"abc");
  IniFile ini;
  WriteActionList(ini, CleanPresetName(L"a"), {Row(L"one", 0, {{1, L"1"}})});
  // The cleaned name is "ab", which stays a section of its own after formatting and parsing
  // instead of running into "a".
  WriteActionList(ini, CleanPresetName(L"a]b"), {Row(L"two", 0, {{1, L"2"}})});
  IniFile again;
  again.Parse(ini.Format(), true);
  std::vector<std::wstring> names;
  again.GetSectionNames(names);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"ab"}));
  EXPECT_EQ(LoadActionListPreset(again, L"a")[0].findText, L"one");
}

TEST(ActionListFile, PresetsLiveInTheUsersConfigFolder) {
  TempDir dir;
  qorm::test::ScopedEnv env("QORM_FOLDER_APPDATA", dir.path().c_str());
  EXPECT_EQ(ActionPresetPath(), dir.path() / "Torvek" / "TorvekRobotEditor" / "Action.lst");
}

}  // namespace
