// The path-point editor window and its dialogs on a virtual display: keys and navigation,
// modify by Enter and double click, the detail dialog's type lock, sliders, spins and
// previews, the variable list, the find dialog's text mode; screenshots.
#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "Lumivane/ui/dialogs/path_point_edit_feed_override_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_find_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_section_divide_dialog.h"
#include "Lumivane/ui/dialogs/path_point_edit_touchup_dialog.h"
#include "Lumivane/ui/path_point_edit_dialog.h"
#include "libQord/text_editor.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "tests/lumivane_edit/point_editor_samples.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using T = CPathPointEditTouchupDialog;
using test::Pt;

// The fixture adds nothing of its own; each case builds its scene or dialogs itself. A modal call
// blocks until its dialog ends, so the cases queue the checks with WhenModalShown before the call
// that opens the dialog, and the queued code must close that dialog, or the case would hang there.
class PathPointEditorUi : public qorm::test::ProfileUiTest {};

// Rapid, linear, an arc, a statement and a disabled linear point.
std::vector<PathPoint> Sample() {
  // The cases address these points by index and rely on their values: 1 is the point at x = 10
  // that gets edited, 3 the arc point at (30, 10, 0), 5 the one holding 8500. Adding or reordering
  // points changes the expected rows below.
  std::vector<PathPoint> points{Pt(0, 0, 0, 50),
                                Pt(1, 10, 0, 0, 0, 0, 0, 200),
                                Pt(2, 20, 0, 0),
                                Pt(3, 30, 10, 0),
                                Pt(4, 40, 0, 0),
                                Pt(5, 0, 0, 0, 0, 0, 0, 8500),
                                Pt(1, 50, 0, 0, 15, 0, 0, 300)};
  points[1].SetComment(L"approach");
  // The empty middle field is deliberate: the variable list case expects it to be gone after the
  // list is accepted.
  points[1].SetVariable(L"P1,,P2");
  points[6].flags = kPointDisabledFlag;
  return points;
}

// Null when no child has the id or the child is not a text control. Callers use the result
// unchecked, so pass only ids of text controls.
wxTextCtrl* Text(wxWindow* window, int id) {
  return dynamic_cast<wxTextCtrl*>(window->FindWindow(id));
}

// Hands the arrow event straight to the control's handler instead of clicking. ProcessEvent
// returns after the handlers have run, so the caller can read the changed text on the next line.
void Spin(wxWindow* dialog, int id, bool up) {
  wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, id);
  event.SetEventObject(dialog->FindWindow(id));
  dialog->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

// The modal dialog of class D that shows, or null (dialogs may be nested).
template <class D>
D* ShownModal() {
  // The class picks one dialog out of a nested stack, and IsModal skips dialogs that exist but are
  // not running. With two of the same class, the first in the list is returned.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<D*>(window);
    if (dialog != nullptr && dialog->IsModal()) return dialog;
  }
  return nullptr;
}

TEST_F(PathPointEditorUi, KeysMoveTheSelectionAndEnterOrDoubleClickModify) {
  test::EditorScene s(Sample());
  auto* window = new CPathPointEditDialog(nullptr, s.doc, L"P");
  ASSERT_TRUE(window->CreateWindow());
  EXPECT_EQ(window->GetTitle(), L"パスポイント編集 path");
  EXPECT_EQ(window->list()->GetItemCount(), 7);
  EXPECT_EQ(window->SelectedIndices(), (std::vector<int>{0}));
  qorm::test::PumpUntilShown(window);
  qorm::test::SaveScreenshot(window, qorm::test::ShotDir() / "lumivane_point_editor.png");

  const auto keys = [&](std::initializer_list<int> codes) {
    for (int code : codes) qorm::test::SendKey(window, code);
    return window->SelectedIndices();
  };
  EXPECT_EQ(keys({'S', 'S'}), (std::vector<int>{2}));
  // The slider counts from one: row 2 stands at 3.
  EXPECT_EQ(window->slider()->GetValue(), 3);
  EXPECT_EQ(keys({'B'}), (std::vector<int>{1}));
  EXPECT_EQ(keys({'R'}), (std::vector<int>{0}));
  EXPECT_EQ(keys({'F', WXK_F3}), (std::vector<int>{0}));  // no search yet
  // The search is set on the editor directly, without the find dialog. F3 then repeats it and
  // lands on row 5, the only sample point given 8500.
  PointFindDialogValues find;
  find.target = PointFindState::kFeed;
  find.value = 8500;
  window->editor().Find(find, {});
  EXPECT_EQ(keys({WXK_F3}), (std::vector<int>{5}));

  // Enter on the statement asks for its value; Enter on a point opens the detail dialog.
  window->RunCommand(32957);
  // Both edits below are checked on point 1, so this key has to leave row 1 selected.
  qorm::test::SendKey(window, 'S');
  qorm::test::WhenModalShown([](wxDialog* shown) {
    Text(shown, T::kZId)->SetValue(L"7");
    qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  qorm::test::SendKey(window, WXK_RETURN);
  EXPECT_EQ(s.points()[1].position.z(), 7.0);
  // Queued anew because the double click opens a second dialog, after the one from Enter has
  // closed.
  qorm::test::WhenModalShown([](wxDialog* shown) {
    Text(shown, T::kFeedId)->SetValue(L"8100");
    qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  // Stands in for the double click; the row comes from m_itemIndex, so it has to be set by hand.
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, CPathPointEditDialog::kListId);
  activated.SetEventObject(window->list());
  activated.m_itemIndex = 1;
  window->list()->GetEventHandler()->ProcessEvent(activated);
  // Entering 8100 as the feed turned the linear point into a statement, and its type cell now
  // shows S.
  EXPECT_EQ(s.points()[1].type, PathPoint::kStatement);
  EXPECT_EQ(window->editor().CellText(1, 1), L"S");
  // One undo entry for each accepted dialog, the Z change and the feed change; moving through the
  // rows and searching added none.
  EXPECT_EQ(s.doc.GetUndoHistory().size(), 2u);
  // The toolbar's undo is the frame's; the column fitting of menu 332 has no handler.
  EXPECT_FALSE(window->HasHandler(57643));
  std::vector<int> frameCommands;
  // A command without a handler in the window is passed on to this callback, once, and RunCommand
  // still returns true.
  window->runFrameCommand = [&](int id) { frameCommands.push_back(id); };
  EXPECT_TRUE(window->RunCommand(57643));
  EXPECT_EQ(frameCommands, (std::vector<int>{57643}));
  EXPECT_FALSE(window->HasHandler(33039));
  // Destroy only schedules the deletion. Pumping until the window is gone keeps it from outliving
  // the scene and document it was built on.
  window->Destroy();
  qorm::test::PumpUntil([&] { return qorm::test::Deleted(window); });
}

TEST_F(PathPointEditorUi, HostClosesTheEditorWhenAnUndoTakesItsPath) {
  test::EditorScene s(Sample());
  PathPointEditorWindowHost host;
  s.doc.SetEditorHost(&host);
  // The undo state is taken before path Q is added, so the Undo below removes Q while its editor
  // is open.
  s.doc.PushUndoState({});
  s.doc.AppendPath(test::MakePath(L"Q", 4));
  ASSERT_EQ(s.doc.OpenPathPointEditor(L"Q"), 1);
  ASSERT_TRUE(host.IsOpen());
  // Four rows show that the editor is on Q; P has seven points.
  EXPECT_EQ(host.window()->list()->GetItemCount(), 4);
  s.doc.Undo();
  // The closing may need events to be handled, so the loop runs until the host reports it.
  // DestroyPathPointEditor further down is checked without pumping.
  qorm::test::PumpUntil([&] { return !host.IsOpen(); });
  EXPECT_FALSE(host.IsOpen());
  // A new editor on a path that is there opens; destroying the document's editor closes it.
  ASSERT_EQ(s.doc.OpenPathPointEditor(L"P"), 1);
  s.doc.DestroyPathPointEditor();
  EXPECT_FALSE(host.IsOpen());
  // The host is declared after the scene and so is destroyed first; the document must not keep a
  // pointer to it.
  s.doc.SetEditorHost(nullptr);
  // The closed editor's window goes before the case ends.
  EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
}

TEST_F(PathPointEditorUi, DetailDialogTypeLockSliderSpinAndPreview) {
  test::EditorScene s(Sample());
  {
    T dialog(nullptr, &s.editor);
    dialog.values = s.editor.DetailForModify({3});  // a C2
    qorm::test::WhenModalShown([&](wxDialog* shown) {
      // With this single arc point the type is locked: none of the five type buttons can be
      // chosen.
      for (int id : {T::kJointId, T::kLinearId, T::kC1Id, T::kC2Id, T::kC3Id})
        EXPECT_FALSE(shown->FindWindow(id)->IsEnabled()) << id;
      // Cleared so that the hints checked next come from the typed angle and not from opening the
      // dialog.
      s.hints.hints.clear();
      Text(shown, T::kIId)->SetValue(L"15");
      // The slider position is the angle plus 180, so 15 gives 195.
      EXPECT_EQ(dynamic_cast<wxSlider*>(shown->FindWindow(T::kISliderId))->GetValue(), 195);
      ASSERT_FALSE(s.hints.hints.empty());
      EXPECT_EQ(s.hints.hints.back().code, 16);
      EXPECT_EQ(s.hints.hints.back().i, 15.0);
      EXPECT_EQ(s.hints.hints.back().position, qorm::math::Point3(30, 10, 0));
      // 180 is the upper limit: the up arrow leaves it there, and the down arrow takes one step of
      // 0.1 to 179.9.
      Text(shown, T::kIId)->SetValue(L"180");
      Spin(shown, T::kISpinId, true);
      EXPECT_EQ(Text(shown, T::kIId)->GetValue(), L"180");
      Spin(shown, T::kISpinId, false);
      EXPECT_EQ(Text(shown, T::kIId)->GetValue(), L"179.9");
      qorm::test::PumpUntilShown(shown);
      qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / "lumivane_point_detail_one.png");
      shown->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
  }
  T dialog(nullptr, &s.editor);
  // Two points at once: the type buttons are free here, but the variable list is not available.
  dialog.values = s.editor.DetailForModify({0, 1});
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    EXPECT_TRUE(shown->FindWindow(T::kJointId)->IsEnabled());
    EXPECT_FALSE(shown->FindWindow(T::kVariableButtonId)->IsEnabled());
    s.hints.hints.clear();
    // With several points selected, typing a Z draws no preview, while typing an angle draws
    // exactly one.
    Text(shown, T::kZId)->SetValue(L"5");
    EXPECT_TRUE(s.hints.hints.empty());
    Text(shown, T::kKId)->SetValue(L"30");
    ASSERT_EQ(s.hints.hints.size(), 1u);
    // The preview sits at point 1's stored position; the 5 typed into Z is not part of it.
    EXPECT_EQ(s.hints.hints[0].position, qorm::math::Point3(10, 0, 0));  // the last point's
    EXPECT_EQ(s.hints.hints[0].k, 30.0);
    qorm::test::PumpUntilShown(shown);
    qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / "lumivane_point_detail_several.png");
    qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog.DoModal(), wxID_OK);
  EXPECT_EQ(dialog.values.z, L"5");
  // A field nobody typed into comes back empty, here X, which is 0 in one point and 10 in the
  // other.
  EXPECT_EQ(dialog.values.x, L"");
}

TEST_F(PathPointEditorUi, VariableEditorDropsEmptyFields) {
  test::EditorScene s(Sample());
  T dialog(nullptr, &s.editor);
  dialog.values = s.editor.DetailForModify({1});
  std::vector<std::wstring> shownLines;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    // The button click below blocks in the list editor's own modal loop. This call is therefore
    // queued first, runs inside that nested loop, and closes the editor so that the click can
    // return.
    wxTheApp->CallAfter([&] {
      auto* editor = ShownModal<qord::CTextEditor>();
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->GetTitle(), kVariableEditorTitle);
      qorm::test::SendCommand(editor->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    qorm::test::SendCommand(shown->FindWindow(T::kVariableButtonId), wxEVT_BUTTON);
    // The list was accepted unchanged, yet "P1,,P2" came back as "P1,P2": the empty field is
    // dropped on the way through the editor.
    EXPECT_EQ(Text(shown, T::kVariableId)->GetValue(), L"P1,P2");
    shown->EndModal(wxID_CANCEL);
  });
  dialog.DoModal();
}

TEST_F(PathPointEditorUi, FindDialogTurnsToTextForComment) {
  using F = CPathPointEditFindDialog;
  F dialog(nullptr);
  qorm::test::WhenModalShown([](wxDialog* shown) {
    auto* value = dynamic_cast<qorm::mfc::CxEdit*>(shown->FindWindow(F::kValueId));
    EXPECT_TRUE(value->IsNumeric());
    EXPECT_TRUE(shown->FindWindow(F::kToleranceId)->IsEnabled());
    qorm::test::PumpUntilShown(shown);
    qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / "lumivane_point_find.png");
    auto* comment = dynamic_cast<wxRadioButton*>(shown->FindWindow(F::kCommentId));
    comment->SetValue(true);
    // Setting a radio button from code sends no event, so the event is sent by hand to make the
    // dialog switch its value field to text and disable the tolerance.
    qorm::test::SendCommand(comment, wxEVT_RADIOBUTTON);
    EXPECT_FALSE(value->IsNumeric());
    EXPECT_FALSE(shown->FindWindow(F::kToleranceId)->IsEnabled());
    value->SetValue(L"Probe");
    qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog.DoModal(), wxID_OK);
  EXPECT_EQ(dialog.values.target, PointFindState::kComment);
  EXPECT_EQ(dialog.values.text, L"Probe");
}

TEST_F(PathPointEditorUi, FeedOverrideAndDivisionDialogs) {
  {
    using F = CPathPointEditFeedOverrideDialog;
    F dialog(nullptr);
    qorm::test::WhenModalShown([](wxDialog* shown) {
      Text(shown, F::kPercentId)->SetValue(L"50");
      // Typing the percentage moves the slider along with it.
      EXPECT_EQ(dynamic_cast<wxSlider*>(shown->FindWindow(F::kSliderId))->GetValue(), 50);
      qorm::test::PumpUntilShown(shown);
      qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / "lumivane_point_feed_override.png");
      qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    EXPECT_EQ(dialog.DoModal(), wxID_OK);
    EXPECT_EQ(dialog.values.percent, 50.0);
  }
  using D = CPathPointEditSectionDivideDialog;
  // The 10 is the length to divide. A pitch of 10 leaves nothing to divide, so the count shows
  // "---" and OK keeps the dialog open; a pitch of 3 gives 10 / 3 = 3.33, rounded up to 4 parts.
  D dialog(nullptr, 10);
  bool stayed = false;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    Text(shown, D::kPitchId)->SetValue(L"10");
    EXPECT_EQ(shown->FindWindow(D::kCountId)->GetLabel(), L"---");
    qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
    // Read right after the first OK, while the dialog is still up; checked once DoModal has
    // returned.
    stayed = shown->IsModal();
    Text(shown, D::kPitchId)->SetValue(L"3");
    EXPECT_EQ(shown->FindWindow(D::kCountId)->GetLabel(), L"4");
    qorm::test::PumpUntilShown(shown);
    qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / "lumivane_point_division.png");
    qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog.DoModal(), wxID_OK);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(dialog.count, 4);
  // The accepted pitch is kept in the profile as text with six decimals.
  EXPECT_EQ(Data(L"Dialog:372:Pitch"), L"3.000000");
}

}  // namespace
}  // namespace lumivane
