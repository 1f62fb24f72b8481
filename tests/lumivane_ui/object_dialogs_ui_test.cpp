// The property, move, rotate and angle-fix dialogs on a virtual display: what each shows,
// what OK gives back, and a picture of each.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Lumivane/doc/import_dialog_values.h"
#include "Lumivane/edit/object_transform_values.h"
#include "Lumivane/ui/dialogs/object_property_dialog.h"
#include "Lumivane/ui/dialogs/path_error_angle_fix_dialog.h"
#include "Lumivane/ui/viewer_edit_dialogs.h"
#include "Lumivane/ui/viewer_ui_sink.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "tests/lumivane_edit/object_samples.h"
#include "tests/qord/qord_ui_test_support.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using qorm::test::PumpEvents;
using qorm::test::SaveScreenshot;
using qorm::test::SendCommand;
using qorm::test::ShotDir;
using qorm::test::WhenModalShown;

// The cases share no members. What outlasts a dialog is the last move, the last rotation and the
// stored angle-fix answer, so a case that depends on starting values has to set them itself.
class ObjectDialogsUi : public qorm::test::ProfileUiTest {};

// Comes last in each handler, because an accepted dialog ends its modal loop.
void ClickOk(wxDialog* dialog) {
  SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
}

// The label of any static text below `window` that contains `text`.
bool ShowsText(wxWindow* window, const std::wstring& text) {
  // Searches depth first and stops at the first hit. The label of `window` itself isn't looked at,
  // and an empty `text` would match the first static text found.
  for (wxWindow* child : window->GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) &&
        child->GetLabel().ToStdWstring().find(text) != std::wstring::npos)
      return true;
    if (ShowsText(child, text)) return true;
  }
  return false;
}

// Three openings work on the same `values`: the first gives the path a colour, the second takes it
// away, the third is cancelled. Each handler is set before the Edit call, which blocks until the
// handler has answered the dialog; what the handler saw is kept in locals and checked afterwards.
TEST_F(ObjectDialogsUi, PathDialogColourRowReadOnlyRowsAndQuarterCaptionColumn) {
  CViewerEditDialogs dialogs(nullptr);
  PathProperties values = test::SamplePathProperties();
  std::wstring shownColor;
  std::vector<std::string> editableReadOnlyRows;
  int splitter = 0, gridWidth = 0;
  WhenModalShown([&](wxDialog* shown) {
    auto* dialog = dynamic_cast<CObjectPathPropertyDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    qorm::mfc::CxPropertyGridCtrl* grid = dialog->GetGrid();
    EXPECT_EQ(grid->GetId(), CObjectPropertyDialogBase::kGridId);
    // Read before SetRowColor below changes the row.
    shownColor = dialog->FindRow(L"色")->GetValueAsString().ToStdWstring();
    for (const wchar_t* caption : {L"パス", L"WCS", L"Toolpath Group", L"Variables"}) {
      wxPGProperty* row = dialog->FindRow(caption);
      // The grid has an editor control just for the selected row, so each row must be selected
      // before its editor can be examined.
      grid->SelectProperty(row, true);
      auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
      // A row counts as editable if it lacks the read-only flag or if its text control accepts
      // typing; having no text control at all is fine.
      if (!row->HasFlag(wxPG_PROP_READONLY) || (editor && editor->IsEditable()))
        editableReadOnlyRows.push_back(wxString(caption).utf8_string());
    }
    grid->SetPropertyValueString(dialog->FindRow(L"工具番号"), "abc");
    grid->SetPropertyValueString(dialog->FindRow(L"回転数"), "8000");
    dialog->SetRowColor(255);
    // The loop above left its last row selected. Selecting the name row and scrolling to the top
    // gives the picture a fixed starting state.
    grid->SelectProperty(dialog->FindRow(L"名前"));
    grid->Scroll(0, 0);
    qorm::test::PumpUntilShown(dialog);
    SaveScreenshot(dialog, ShotDir() / "lumivane_path_properties.png");
    // The old width is kept so that the wait below can tell when the grid has followed the larger
    // dialog. Measured earlier, the splitter would still belong to the old layout.
    const int narrower = grid->GetSize().x;
    dialog->SetSize(dialog->GetSize() + wxSize(200, 40));
    qorm::test::PumpUntil([&] { return grid->GetSize().x != narrower; });
    splitter = grid->GetSplitterPosition();
    gridWidth = grid->GetSize().x;
    ClickOk(dialog);
  });
  ASSERT_TRUE(dialogs.EditPathProperties(values));
  EXPECT_EQ(shownColor, L"設定に従う");
  // The message is evaluated only on failure, so front() isn't called on an empty vector.
  EXPECT_TRUE(editableReadOnlyRows.empty()) << editableReadOnlyRows.front();
  // The division drops the remainder, hence the tolerance of one pixel: a width of 402 gives 100,
  // and 99 to 101 pass.
  EXPECT_NEAR(splitter, gridWidth / 4, 1) << "the caption column stays a quarter of the grid";
  EXPECT_EQ(values.toolNumber, 0) << "abc gives 0";
  EXPECT_EQ(values.spindleSpeed, 8000);
  EXPECT_TRUE(values.hasColor);
  EXPECT_EQ(values.color, 255);

  // The own colour again, then "設定に従う": the path has no colour of its own any more.
  WhenModalShown([&](wxDialog* shown) {
    auto* dialog = dynamic_cast<CObjectPathPropertyDialog*>(shown);
    shownColor = dialog->FindRow(L"色")->GetValueAsString().ToStdWstring();
    // -1 stands for no colour of its own, so hasColor comes back false.
    dialog->SetRowColor(-1);
    ClickOk(dialog);
  });
  ASSERT_TRUE(dialogs.EditPathProperties(values));
  // The 255 set in the first round reads back as pure red: red is in the lowest byte of the
  // number.
  EXPECT_EQ(shownColor, L"(255,0,0)");
  EXPECT_FALSE(values.hasColor);

  // Cancel leaves the values as the caller set them.
  const PathProperties before = values;
  WhenModalShown([&](wxDialog* shown) {
    auto* dialog = dynamic_cast<CObjectPathPropertyDialog*>(shown);
    // The edit reaches the grid's row, but Cancel must keep it out of `values`.
    dialog->GetGrid()->SetPropertyValueString(dialog->FindRow(L"名前"), "changed");
    SendCommand(shown->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_FALSE(dialogs.EditPathProperties(values));
  EXPECT_EQ(values.name, before.name);
}

TEST_F(ObjectDialogsUi, ToolTypeOffersTwoChoicesAndModelTakesItsName) {
  CViewerEditDialogs dialogs(nullptr);
  // Both numbers start as something other than 0, so a partFlag of 0 at the end must come from the
  // choice made in the dialog.
  ToolProperties tool{L"EM10", "/t/em10.stl", 3, 1};
  std::vector<std::wstring> choices;
  bool choiceEditor = false;
  WhenModalShown([&](wxDialog* shown) {
    auto* dialog = dynamic_cast<CObjectToolPropertyDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    wxPGProperty* type = dialog->FindRow(L"タイプ");
    for (unsigned i = 0; i < type->GetChoices().GetCount(); ++i)
      choices.push_back(type->GetChoices().GetLabel(i).ToStdWstring());
    choiceEditor = type->GetEditorClass() == wxPGEditor_Choice;
    // This label is second in the list, at index 1, yet partFlag must become 0: the number in the
    // label counts, not the position.
    dialog->GetGrid()->SetPropertyValueString(type, L"0: ホルダー");
    qorm::test::PumpUntilShown(dialog);
    SaveScreenshot(dialog, ShotDir() / "lumivane_tool_properties.png");
    ClickOk(dialog);
  });
  ASSERT_TRUE(dialogs.EditToolProperties(tool));
  EXPECT_EQ(choices, (std::vector<std::wstring>{L"1: 工具", L"0: ホルダー"}));
  EXPECT_TRUE(choiceEditor) << "a choice, no free text";
  EXPECT_EQ(tool.partFlag, 0);

  ModelProperties model{L"ワーク", "/m/work.stl"};
  WhenModalShown([&](wxDialog* shown) {
    auto* dialog = dynamic_cast<CObjectModelPropertyDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    dialog->GetGrid()->SetPropertyValueString(dialog->FindRow(L"名前"), L"治具");
    qorm::test::PumpUntilShown(dialog);
    SaveScreenshot(dialog, ShotDir() / "lumivane_model_properties.png");
    ClickOk(dialog);
  });
  ASSERT_TRUE(dialogs.EditModelProperties(model));
  EXPECT_EQ(model.name, L"治具");
}

TEST_F(ObjectDialogsUi, MoveEvaluatesExpressionsAndOffersTheLastValuesAgain) {
  // The last values are shared by the whole program. Without this reset, the first "0" and the
  // untouched angle checked at the end would depend on the cases run before.
  LastObjectMove() = {};
  LastObjectRotation() = {};
  CViewerEditDialogs dialogs(nullptr);
  WhenModalShown([&](wxDialog* shown) {
    EXPECT_EQ(shown->GetTitle(), L"オブジェクトを移動");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(shown->FindWindow(1007))->GetValue(), L"0");
    // The field is evaluated on OK: 10*2 gives an x of 20.
    dynamic_cast<wxTextCtrl*>(shown->FindWindow(1007))->ChangeValue(L"10*2");
    dynamic_cast<wxTextCtrl*>(shown->FindWindow(1009))->ChangeValue(L"-1.5");
    qorm::test::PumpUntilShown(shown);
    SaveScreenshot(shown, ShotDir() / "lumivane_object_move.png");
    ClickOk(shown);
  });
  const auto offset = dialogs.AskMoveOffset();
  ASSERT_TRUE(offset);
  EXPECT_DOUBLE_EQ(offset->x, 20.0);
  EXPECT_DOUBLE_EQ(offset->z, -1.5);

  std::wstring shownX;
  WhenModalShown([&](wxDialog* shown) {
    // The second opening shows the result, 20, and not the expression 10*2 that was typed.
    shownX = dynamic_cast<wxTextCtrl*>(shown->FindWindow(1007))->GetValue().ToStdWstring();
    dynamic_cast<wxTextCtrl*>(shown->FindWindow(1007))->ChangeValue(L"99");
    SendCommand(shown->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  // Cancel gives an empty result, and the 99 typed meanwhile doesn't replace the remembered 20.
  EXPECT_FALSE(dialogs.AskMoveOffset());
  EXPECT_EQ(shownX, L"20");
  EXPECT_DOUBLE_EQ(LastObjectMove().x, 20.0) << "Cancel keeps the values";

  WhenModalShown([&](wxDialog* shown) {
    EXPECT_EQ(shown->GetTitle(), L"オブジェクトを回転");
    // Here 1009 is the angle about z, where the move dialog had its z offset under the same id.
    // 90/2 gives 45, and 1023 is the x of the centre.
    dynamic_cast<wxTextCtrl*>(shown->FindWindow(1009))->ChangeValue(L"90/2");
    dynamic_cast<wxTextCtrl*>(shown->FindWindow(1023))->ChangeValue(L"5");
    qorm::test::PumpUntilShown(shown);
    SaveScreenshot(shown, ShotDir() / "lumivane_object_rotation.png");
    ClickOk(shown);
  });
  const auto rotation = dialogs.AskRotation();
  ASSERT_TRUE(rotation);
  EXPECT_DOUBLE_EQ(rotation->angles.z, 45.0);
  EXPECT_DOUBLE_EQ(rotation->centre.x(), 5.0);
  EXPECT_DOUBLE_EQ(rotation->angles.x, 0.0);
}

// The first opening is cancelled, answered No, changed and accepted; the second is cancelled and
// answered Yes. The second also shows that the accepted answer was stored.
TEST_F(ObjectDialogsUi, AngleFixCancelAsksAndOnlyYesSkipsThePath) {
  CViewerUiSink sink(nullptr);
  bool openAfterNo = false;
  std::wstring question;
  WhenModalShown([&](wxDialog* shown) {
    EXPECT_EQ(shown->GetTitle(), L"パス補正");
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(shown->FindWindow(1005))->GetValue());
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(shown->FindWindow(1006))->GetValue());
    qorm::test::PumpUntilShown(shown);
    SaveScreenshot(shown, ShotDir() / "lumivane_path_angle_fix.png");
    // The nested handlers run after this one has returned: they hold pointers, no references.
    qord::test::WhenNestedShown(shown, [q = &question, open = &openAfterNo, shown](wxDialog* box) {
      *q = ShowsText(box, L"スキップします") ? L"asked" : L"other";
      SendCommand(box->FindWindow(wxID_NO), wxEVT_BUTTON);
      // Put off until the question box has closed and the Cancel handler has finished; IsModal
      // then tells whether the dialog really stayed open.
      wxTheApp->CallAfter([open, shown] {
        *open = shown->IsModal();
        // Another choice, then OK.
        auto* keep = dynamic_cast<wxRadioButton*>(shown->FindWindow(1004));
        // Both controls are turned away from their starting state: 1004 gives fixType 1, and the
        // cleared box gives keepFixedMark 0.
        keep->SetValue(true);
        dynamic_cast<wxCheckBox*>(shown->FindWindow(1006))->SetValue(false);
        ClickOk(shown);
      });
    });
    // Cancel opens the question, so the nested handler above has to be set first.
    SendCommand(shown->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  const auto choice = sink.AskAngleFix();
  EXPECT_EQ(question, L"asked");
  EXPECT_TRUE(openAfterNo) << "No keeps the dialog";
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->fixType, 1);
  EXPECT_EQ(choice->keepFixedMark, 0);
  EXPECT_EQ(Data(L"Dialog:321:FixType"), L"1") << "the answer is offered again next time";

  WhenModalShown([&](wxDialog* shown) {
    // 1005 was chosen at the first opening; now the stored answer selects 1004.
    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(shown->FindWindow(1004))->GetValue());
    qord::test::WhenNestedShown(
        shown, [](wxDialog* box) { SendCommand(box->FindWindow(wxID_YES), wxEVT_BUTTON); });
    SendCommand(shown->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_FALSE(sink.AskAngleFix()) << "Yes skips the path";
  // Skipping the path leaves the stored answer as it was.
  EXPECT_EQ(AngleFixValues::Load().fixType, 1);
}

}  // namespace
}  // namespace lumivane
