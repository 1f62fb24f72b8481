/*
 * Tests the line filters of the editor, both built-in ones and Python plug-ins, through the filter
 * dialog, the document and file commands, and stored presets. Filters are known by number: the
 * dialog keeps the number as the data of each list row, presets store lists of numbers, and
 * plug-ins report their own. The fixture points the application folders into a temporary tree,
 * where the tests write their plug-ins and preset files. Commands block while their dialogs are
 * open, so the replies are queued, nested in the order the dialogs appear, before the command
 * runs. Tests that need plug-ins start the interpreter first.
 */
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/filter_presets.h"
#include "TorvekRobotEditor/core/plugin_host.h"
#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/filter_commands.h"
#include "TorvekRobotEditor/ui/filter_dialog.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/preview_dialog.h"
#include "TorvekRobotEditor/ui/select_file_dialog.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/string_helpers.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/robot_editor_ui/document_fixture.h"
#include "tests/robot_editor_ui/modal_helpers.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace robot_editor;
using qorm::test::ReadBytes;
using qorm::test::TempDir;
using robot_editor::test::Answer;
using robot_editor::test::Click;
using robot_editor::test::WhenNextModal;

std::wstring& PresetName() {
  static std::wstring name;
  return name;
}

// Turns the ticked rows into filter numbers through the item data, because a row index is only a
// position: row 7 may stand for filter 8100. The result follows the row order of the list, not the
// order in which the filters were ticked.
std::vector<int> Ticked(const CFilterDialog& dialog) {
  std::vector<int> rows;
  dialog.GetList()->GetCheckedItems(rows);
  std::vector<int> ids;
  for (int row : rows) ids.push_back(static_cast<int>(dialog.GetList()->GetItemData(row)));
  return ids;
}

// Plug-ins in the user's plug-in folder of a temporary tree, run by the embedded Python.
class FilterUiTest : public robot_editor::test::EditorDocumentTest {
 protected:
  // The environment overrides are members, so they are already in force when this runs. The
  // plug-in folder has to be created here, since the ofstream in WritePlugin() creates a file but
  // no folders.
  void SetUp() override {
    qorm::test::UiTest::SetUp();
    Settings() = {};
    RegisterFilterCommands([] { return PresetName(); }, [] { return nullptr; });
    manager_ = new CEditorDocManager;
    std::filesystem::create_directories(plugins_);
  }

  // Starts the interpreter only if it is not running yet, so tests sharing a process can all call
  // it. A failed assertion ends this helper only, not the calling test.
  void StartPython() {
    std::wstring error;
    ASSERT_TRUE(IsPluginHostAvailable() || StartPluginHost(&error));
  }

  // Writes a plug-in whose descriptive functions are fixed; only its number and the body of Run()
  // vary. The body is pasted in as it is, so each of its lines needs its own four-space indent and
  // the last one a line end.
  void WritePlugin(const std::string& file, int id, const std::string& run) {
    std::ofstream(plugins_ / file)
        << "def Init():\n    pass\ndef Exit():\n    pass\n"
           "def GetPluginID():\n    return " << id << "\n"
           "def GetPluginName():\n    return '行番号の付け直し'\n"
           "def GetPluginAuthor():\n    return 'QA'\n"
           "def GetPluginRobotType():\n    return 'FANUC LS'\n"
           "def GetPluginComment():\n    return 'テスト用'\n"
           "def Run():\n" << run;
  }

  // Declared first because the members below build their paths from it. plugins_ has to lie under
  // the folder that data_ sets, or the plug-ins written there would not be found.
  TempDir dir_;
  qorm::test::ScopedEnv config_{"QORM_FOLDER_APPDATA", (dir_.path() / "config").c_str()};
  qorm::test::ScopedEnv data_{"QORM_FOLDER_LOCAL_APPDATA", (dir_.path() / "data").c_str()};
  std::filesystem::path plugins_ = dir_.path() / "data" / "Torvek" / "TorvekRobotEditor" / "Plugins";
};

TEST_F(FilterUiTest, PluginRowShowsItsFileAndDescription) {
  StartPython();
  WritePlugin("renumber.py", 8100, "    pass\n");
  CFilterDialog dialog(nullptr);
  dialog.SetSavePlacement(false);
  // One built-in filter and the plug-in, set before the dialog opens, so both rows have to be
  // ticked from the start.
  dialog.m_ids = {200, 8100};
  std::wstring label;
  std::vector<int> ticked;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    ticked = Ticked(dialog);
    // Seven built-in filters fill rows 0 to 6, so the one plug-in is row 7.
    dialog.GetList()->SelectItems({7});
    // The label may follow the selection only once events have been handled, so the loop is pumped
    // until the text arrives.
    qorm::test::PumpUntil(
        [&] { return dialog.GetLabelText() == L"renumber.py:\nテスト用 (FANUC LS)"; });
    label = dialog.GetLabelText();
    Click(shown, wxID_CANCEL);
  });
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  ASSERT_EQ(dialog.GetEntries().size(), 8u);
  EXPECT_EQ(dialog.GetList()->GetItemText(7, 0), L"行番号の付け直し");
  EXPECT_EQ(dialog.GetList()->GetItemText(7, 1), L"FANUC LS");
  EXPECT_EQ(ticked, (std::vector<int>{200, 8100}));
  EXPECT_EQ(label, L"renumber.py:\nテスト用 (FANUC LS)");
}

TEST_F(FilterUiTest, UnavailableHostSaysSoInTheLabel) {
  // ctest runs every case in a process of its own, where nothing started the interpreter.
  if (IsPluginHostAvailable()) GTEST_SKIP() << "the interpreter runs in this process";
  WritePlugin("renumber.py", 8100, "    pass\n");
  CFilterDialog dialog(nullptr);
  dialog.SetSavePlacement(false);
  std::wstring label;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    label = dialog.GetLabelText();
    Click(shown, wxID_CANCEL);
  });
  dialog.ShowModal();
  // The plug-in file exists, but without the interpreter it adds no row: just the seven built-in
  // filters are listed.
  EXPECT_EQ(dialog.GetEntries().size(), 7u);
  EXPECT_EQ(label, kPluginsUnavailableText);
}

TEST_F(FilterUiTest, PresetsSavedSelectedAndDeleted) {
  {
    qorm::filesystem::IniFile ini;
    // 9999 belongs to no installed filter; the numbers around it show that the rest of the preset
    // is still used.
    SetFilterPreset(ini, L"old", {201, 9999, 400});
    ASSERT_EQ(SaveFilterPresets(ini, FilterPresetPath()), 0);
  }
  CFilterDialog dialog(nullptr);
  dialog.SetSavePlacement(false);
  dialog.m_ids = {100, 300};
  // The dialog is not shown in this test, so the list is filled by a direct call before rows can
  // be ticked.
  dialog.PrepareList();
  // A preset naming an uninstalled filter ticks the rows that exist.
  dialog.GetPresetCombo()->SetSelection(0);
  // SetSelection() sends no event, so the handler is called by hand. It replaces the ticks rather
  // than adding to them: 100 and 300 are gone afterwards.
  dialog.OnPresetChanged();
  EXPECT_EQ(Ticked(dialog), (std::vector<int>{201, 400}));
  dialog.SavePreset(L" a]b; ");
  // The name becomes an INI section, so the bracket and semicolon, which have a meaning there, are
  // dropped along with the outer blanks.
  EXPECT_EQ(dialog.GetPresetCombo()->GetStringSelection(), L"ab");
  // Saving over an existing name asks first.
  std::wstring question;
  Answer(question, wxID_YES);
  dialog.SavePreset(L"old");
  EXPECT_NE(question.find(L"上書きしますか"), std::wstring::npos);
  Answer(question, wxID_YES);
  // The preset saved last was "old", so "ab" is selected explicitly to be the one deleted.
  dialog.GetPresetCombo()->SetSelection(dialog.GetPresetCombo()->FindString(L"ab"));
  dialog.OnDeletePreset();
  EXPECT_NE(question.find(L"このプリセットを削除します。"), std::wstring::npos);
  EXPECT_EQ(dialog.GetPresetCombo()->GetSelection(), wxNOT_FOUND);
  dialog.Destroy();
  // Read afresh from disk, which shows that saving and deleting each reach the file without a
  // separate step.
  qorm::filesystem::IniFile saved;
  ASSERT_EQ(saved.Load(FilterPresetPath()), 0);
  std::vector<std::wstring> names;
  saved.GetSectionNames(names);
  EXPECT_EQ(names, std::vector<std::wstring>{L"old"});
  // 9999 is gone, because "old" was saved again from the ticked rows, and a filter without a row
  // cannot be ticked.
  EXPECT_EQ(FilterPresetIds(saved, L"old"), (std::vector<int>{201, 400}));
}

TEST_F(FilterUiTest, DocumentCommandChangesOnlyOnRunAsOneStep) {
  const auto file = dir_.Write("prog.nc", "N1 M29\r\nN2 X1=5\r\n");
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);
  auto* ctrl = view->GetRichEditCtrl();
  const wxString original = ctrl->GetText();
  // Unticks every row first, so that the outcome does not depend on what the dialog ticks by
  // itself. Filter 201 is the one that turns M29 into M30, and FindItemByData() finds its row.
  const auto chooseFilters = [](wxDialog* shown) {
    auto* dialog = dynamic_cast<CFilterDialog*>(shown);
    dialog->GetList()->SetCheckAll(-1, false);
    dialog->GetList()->SetCheckAll(dialog->GetList()->FindItemByData(201), true);
    dynamic_cast<wxCheckBox*>(shown->FindWindow(IDC_FILTER_PREVIEW))->SetValue(true);
  };

  // "< 戻る" in the preview, then キャンセル in the filter dialog shown again.
  qorm::test::WhenModalShown([&](wxDialog* filters) {
    chooseFilters(filters);
    WhenNextModal([](wxDialog* preview) {
      WhenNextModal([](wxDialog* again) { Click(again, wxID_CANCEL); }, preview);
      Click(preview, IDC_PREVIEW_BACK);
    }, filters);
    Click(filters, wxID_OK);
  });
  EXPECT_TRUE(view->RunCommand(ID_TOOL_FILTER_DIALOG));
  EXPECT_EQ(ctrl->GetText(), original);
  // No undo entry exists, so the text was never changed and put back: the preview works on a copy.
  EXPECT_FALSE(ctrl->CanUndo());

  // 実行: the result as one undo step.
  qorm::test::WhenModalShown([&](wxDialog* filters) {
    chooseFilters(filters);
    WhenNextModal([](wxDialog* preview) { Click(preview, wxID_OK); }, filters);
    Click(filters, wxID_OK);
  });
  EXPECT_TRUE(view->RunCommand(ID_TOOL_FILTER_DIALOG));
  EXPECT_EQ(ctrl->GetText(), "N1 M30\nN2 X1=5\n");
  ctrl->Undo();
  EXPECT_EQ(ctrl->GetText(), original);
  // One Undo() gives back the original and leaves nothing more to undo, so the whole replacement
  // was a single step and loading the file added none.
  EXPECT_FALSE(ctrl->CanUndo());
  doc->Modify(false);
}

TEST_F(FilterUiTest, FailingPluginChangesNothingAndSaysWhy) {
  StartPython();
  // Run() does some work before it raises, and filter 201 would change the M29 line. Had a
  // half-finished result been written back, the text comparison below would notice it.
  WritePlugin("broken.py", 8101, "    reDeleteAll()\n    raise ValueError('kaputt')\n");
  const auto file = dir_.Write("prog.nc", "N1 M29\r\n");
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);
  auto* ctrl = view->GetRichEditCtrl();
  const wxString original = ctrl->GetText();
  std::wstring caution;
  qorm::test::WhenModalShown([&](wxDialog* filters) {
    auto* dialog = dynamic_cast<CFilterDialog*>(filters);
    dialog->GetList()->SetCheckAll(-1, false);
    dialog->GetList()->SetCheckAll(dialog->GetList()->FindItemByData(201), true);
    dialog->GetList()->SetCheckAll(dialog->GetList()->FindItemByData(8101), true);
    WhenNextModal([&](wxDialog* box) {
      caution = robot_editor::test::AllTexts(box);
      Click(box, wxID_OK);
    }, filters);
    Click(filters, wxID_OK);
  });
  // The dialog command counts as handled even when a filter fails, whereas OnRunFilterPreset()
  // below reports the same failure as false.
  EXPECT_TRUE(view->RunCommand(ID_TOOL_FILTER_DIALOG));
  EXPECT_NE(caution.find(L"スクリプトの実行に失敗しました"), std::wstring::npos);
  EXPECT_NE(caution.find(L"ValueError: kaputt"), std::wstring::npos);
  EXPECT_EQ(ctrl->GetText(), original);
  EXPECT_FALSE(ctrl->CanUndo());

  // The preset command fails with the same text and leaves the document.
  {
    qorm::filesystem::IniFile ini;
    SetFilterPreset(ini, L"p", {201, 8101});
    // 8999 is not installed. The dialog would tick what it can from such a preset, but running it
    // by name is refused as a whole, so not even 201 is applied.
    SetFilterPreset(ini, L"missing", {201, 8999});
    ASSERT_EQ(SaveFilterPresets(ini, FilterPresetPath()), 0);
  }
  EXPECT_FALSE(OnRunFilterPreset(*view, L"p"));
  // rfind() with position 0 can only match at the very start, so this checks that the error text
  // begins with the phrase.
  EXPECT_EQ(LastFilterPresetError().rfind(L"スクリプトの実行に失敗しました", 0), 0u);
  EXPECT_FALSE(OnRunFilterPreset(*view, L"missing"));
  EXPECT_EQ(ctrl->GetText(), original);
  EXPECT_FALSE(ctrl->CanUndo());
}

TEST_F(FilterUiTest, FilesCommandWritesBacksUpAndListsFailures) {
  // Three files for three outcomes: one that filter 201 changes, one it leaves alone, and one that
  // cannot be processed.
  const auto changed = dir_.Write("a.nc", "N1 M29\r\nN2\r\n");
  const auto same = dir_.Write("b.nc", "N1 M30\r\n");
  // "M29" in big-endian UTF-16 after its byte order mark. The length 8 is given because the text
  // contains zero bytes, and the literal is split because "\0" directly followed by "2" would be
  // read as one octal escape.
  const auto bigEndian = dir_.Write("c.nc", std::string("\xFE\xFF\0M\0" "2\0" "9", 8));
  CTorvekRobotEditorDoc* doc = Open(changed);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);
  std::wstring done;
  std::wstring failed;
  qorm::test::WhenModalShown([&](wxDialog* select) {
    dynamic_cast<CSelectFileDialog*>(select)->AddFiles(
        {qorm::filesystem::Path(changed), qorm::filesystem::Path(same),
         qorm::filesystem::Path(bigEndian)});
    // The dialogs come in the order file selection, filters, information, warning. Each handler
    // queues the next one before its own click, as the click lets the command go on to that
    // dialog.
    WhenNextModal([&](wxDialog* filters) {
      auto* dialog = dynamic_cast<CFilterDialog*>(filters);
      dialog->GetList()->SetCheckAll(-1, false);
      dialog->GetList()->SetCheckAll(dialog->GetList()->FindItemByData(201), true);
      dynamic_cast<wxCheckBox*>(filters->FindWindow(IDC_FILTER_BACKUP))->SetValue(true);
      WhenNextModal([&](wxDialog* information) {
        done = robot_editor::test::AllTexts(information);
        WhenNextModal([&](wxDialog* warning) {
          failed = robot_editor::test::AllTexts(warning);
          Click(warning, wxID_OK);
        }, information);
        Click(information, wxID_OK);
      }, filters);
      Click(filters, wxID_OK);
    }, select);
    Click(select, wxID_OK);
  });
  EXPECT_TRUE(view->RunCommand(ID_TOOL_BATFILTER));
  // The count is 1 and not 2: b.nc has no M29 and stays unchanged, and c.nc fails and is listed in
  // the warning instead.
  EXPECT_NE(done.find(L"1 個のファイルを処理しました。"), std::wstring::npos);
  EXPECT_NE(failed.find(L"次のファイルは処理できませんでした。"), std::wstring::npos);
  EXPECT_NE(failed.find(bigEndian.wstring()), std::wstring::npos);
  EXPECT_EQ(ReadBytes(changed), "N1 M30\r\nN2\r\n");
  EXPECT_EQ(ReadBytes(std::filesystem::path(changed).concat(".bak")), "N1 M29\r\nN2\r\n");
  // A file that the filters leave unchanged is not rewritten, so it gets no backup although the
  // backup box is ticked.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(same).concat(".bak")));
}

TEST_F(FilterUiTest, PresetCommandWarnsWhenNothingRuns) {
  const auto file = dir_.Write("prog.nc", "N1 M29\r\n");
  CTorvekRobotEditorDoc* doc = Open(file);
  ASSERT_NE(doc, nullptr);
  CTorvekRobotEditorView* view = ViewOf(doc);
  std::wstring warning;
  Answer(warning, wxID_OK);
  // The temporary folder holds no preset file yet, so the warning is about the file and not about
  // the name "any".
  EXPECT_FALSE(OnRunFilterPreset(*view, L"any"));
  EXPECT_NE(warning.find(L"プリセットファイルが存在しません。"), std::wstring::npos);
  {
    qorm::filesystem::IniFile ini;
    SetFilterPreset(ini, L"empty", {});
    SetFilterPreset(ini, L"m30", {201});
    ASSERT_EQ(SaveFilterPresets(ini, FilterPresetPath()), 0);
  }
  Answer(warning, wxID_OK);
  // This preset exists but lists no filters, which has its own warning.
  EXPECT_FALSE(OnRunFilterPreset(*view, L"empty"));
  EXPECT_NE(warning.find(L"実行可能なフィルターが設定されていません"), std::wstring::npos);
  EXPECT_TRUE(OnRunFilterPreset(*view, L"m30"));
  EXPECT_EQ(view->GetRichEditCtrl()->GetText(), "N1 M30\n");
  doc->Modify(false);
}

}  // namespace

namespace {

using robot_editor::test::Shoot;

TEST_F(FilterUiTest, Screenshots) {
  StartPython();
  WritePlugin("renumber.py", 8100, "    pass\n");
  {
    CFilterDialog dialog(nullptr);
    dialog.SetSavePlacement(false);
    dialog.m_ids = {202, 400, 8100};
    dialog.m_backupAvailable = false;
    Shoot(&dialog, "filter_dialog.png");
  }
  {
    std::vector<std::wstring> lines = {L"/PROG  MAIN", L"/MN"};
    for (int i = 0; i < 12; ++i) lines.push_back(L"  " + std::to_wstring(i * 5) + L":  J P[1] 100% FINE ;");
    // With two header lines in front, index 6 lies between the lines numbered 15 and 20, so the
    // line without a number sits among numbered ones.
    lines.insert(lines.begin() + 6, L"    :  DO[100:OFF] AND DI[2] ;");
    lines.push_back(L"/POS");
    std::vector<int> changed;
    // Works on lines in place and reports in changed which of them it altered; the preview below
    // receives both.
    RunFilters({400}, lines, changed);
    CPreviewDialog preview(nullptr);
    preview.SetSavePlacement(false);
    preview.m_text = qorm::string::JoinLines(lines);
    preview.m_lines = changed;
    Shoot(&preview, "filter_preview.png");
  }
  {
    bool saved = false;
    const auto file = qorm::test::ShotDir() / "filter_plugin_failure.png";
    qorm::test::WhenModalShown([&](wxDialog* box) {
      qorm::test::PumpUntilShown(box);
      saved = qorm::test::SaveScreenshot(box, file);
      Click(box, wxID_OK);
    });
    // Blocks until the box is closed, so the handler that takes the picture and clicks OK is
    // queued above. The text is built from a fixed path and error, which keeps the picture free of
    // temporary folder names.
    qorm::mfc::ShowCautionMessage(
        ScriptRunFailedMessage(L"/home/user/.local/share/Torvek/TorvekRobotEditor/Plugins/broken.py",
                               L"ValueError: kaputt\nFile \"/home/user/.local/share/Torvek/"
                               L"TorvekRobotEditor/Plugins/broken.py\", line 17, in Run"),
        nullptr);
    EXPECT_TRUE(saved) << file;
  }
}

}  // namespace
