// The object pane on the virtual display: boxes toggled by a click and by Space, a round trip
// through the real clipboard, and pictures of the pane beside the view in both skins.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/clipbrd.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/view/simulation_cursor.h"
#include "Lumivane/doc/view_hint.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/main_frame.h"
#include "Lumivane/ui/object_view.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

class ObjectViewUi : public qorm::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GetViewerProfile() = ViewerProfile{};
    doc_.AppendPath(test::MakePath(L"P1", 12));
    doc_.AppendPath(test::MakePath(L"P2", 40, 3.0));
    doc_.AppendModel(test::MakeModel(L"M1", 4));
    doc_.AppendShape(test::MakeLayer(L"S1", {test::Line({0, 0, 0}, {5, 5, 0})}));
    doc_.CalcBoundsBox();
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
    GetViewerProfile() = ViewerProfile{};
    qorm::mfc::SetColorTheme(0);
  }
  // The frame with the pane; with the 3D view when `withView`, else hints are recorded.
  CObjectView& Make(bool withView, int theme = 0) {
    qorm::mfc::SetColorTheme(theme);
    frame_ = new CMainFrame({}, L"Version 1.00 (Build:0)", 0);
    if (withView) {
      view_ = CLumivaneVw::Create(frame_->viewArea(), &doc_);
      EXPECT_NE(view_, nullptr);
      frame_->viewArea()->GetSizer()->Add(view_, 1, wxEXPAND);
      frame_->viewArea()->Layout();
    } else {
      doc_.SetHintSink(&hints_);
    }
    pane_ = new CObjectView(frame_->objectPane(), doc_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane_, 1, wxEXPAND);
    frame_->objectPane()->SetSizer(sizer);
    frame_->objectPane()->Layout();
    frame_->Show();
    qorm::test::PumpUntilShown(frame_);
    if (view_) view_->OnInitialUpdate();
    return *pane_;
  }

  CLumivaneDoc doc_;
  test::RecordingHints hints_;
  CMainFrame* frame_ = nullptr;
  CLumivaneVw* view_ = nullptr;
  CObjectView* pane_ = nullptr;
};

TEST_F(ObjectViewUi, ClickOnTheBoxHidesSpaceShowsAgain) {
  CObjectView& pane = Make(false);
  CQuadStateTreeCtrl& tree = *pane.tree();
  const wxTreeItemId item = pane.TreeItemOf(pane.model().FindItem(L"P2"));
  ASSERT_TRUE(item.IsOk());
  EXPECT_EQ(tree.GetItemState(item), 1);
  EXPECT_EQ(tree.GetItemText(item), L"工具番号(0)/座標数(40)");
  tree.EnsureVisible(item);
  ASSERT_TRUE(qorm::test::PumpUntil([&] {
    wxRect shown;
    return tree.GetBoundingRect(item, shown);
  }));
  wxRect rect;
  ASSERT_TRUE(tree.GetBoundingRect(item, rect));
  // The box lies left of the item image; find it by hit-testing along the row.
  wxPoint box(-1, -1);
  for (int x = rect.x; x < rect.GetRight() && box.x < 0; ++x) {
    int flags = 0;
    const wxPoint at(x, rect.y + rect.height / 2);
    if (tree.HitTest(at, flags) == item && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) box = at;
  }
  ASSERT_GE(box.x, 0) << "no state image on the row";
  hints_.hints.clear();
  wxUIActionSimulator sim;
  sim.MouseMove(tree.ClientToScreen(box));
  ASSERT_TRUE(
      qorm::test::PumpUntil([&] { return wxGetMousePosition() == tree.ClientToScreen(box); }));
  sim.MouseClick();
  EXPECT_TRUE(qorm::test::PumpUntil([&] { return !doc_.IsItemChecked(L"P2"); }));
  EXPECT_FALSE(doc_.IsItemChecked(L"P2"));
  EXPECT_EQ(tree.GetItemState(item), 0);
  EXPECT_EQ(hints_.Codes(), (std::vector<int>{2, 12}));

  tree.SetFocus();
  tree.SetFocusedItem(item);
  ASSERT_TRUE(qorm::test::PumpUntil([&] {
    for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent())
      if (w == &tree) return true;
    return false;
  }));
  hints_.hints.clear();
  sim.Char(WXK_SPACE);
  EXPECT_TRUE(qorm::test::PumpUntil([&] { return doc_.IsItemChecked(L"P2"); }));
  EXPECT_TRUE(doc_.IsItemChecked(L"P2"));
  EXPECT_EQ(tree.GetItemState(item), 1);
  EXPECT_EQ(hints_.Codes(), (std::vector<int>{2, 12}));
}

// Boxes changed by a command, not by a click, show their new state in the tree too.
TEST_F(ObjectViewUi, AllOffAndOnShowInTheTree) {
  CObjectView& pane = Make(false);
  CQuadStateTreeCtrl& tree = *pane.tree();
  pane.model().SetCaret(pane.model().GetRoot(ObjectKind::kPath));
  for (const int state : {0, 1}) {
    ASSERT_TRUE(pane.pane().Execute(state ? pane_cmd::kAllOn : pane_cmd::kAllOff));
    for (const wchar_t* uuID : {L"P1", L"P2"}) {
      EXPECT_EQ(tree.GetItemState(pane.TreeItemOf(pane.model().FindItem(uuID))), state) << uuID;
      EXPECT_EQ(doc_.IsItemChecked(uuID), state == 1);
    }
  }
}

TEST_F(ObjectViewUi, CopyAndPasteThroughTheRealClipboard) {
  CObjectView& pane = Make(false);
  pane.model().SelectItemById(L"M1");
  ASSERT_TRUE(pane.pane().Execute(pane_cmd::kCopy));
  {
    wxClipboardLocker lock;
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    EXPECT_EQ(data.GetText(), L"Lumivane:M1,");
  }
  ASSERT_TRUE(pane.pane().IsEnabled(pane_cmd::kPaste));
  ASSERT_TRUE(pane.pane().Execute(pane_cmd::kPaste));
  ASSERT_EQ(doc_.GetModels().size(), 2u);
  const auto& copy = *doc_.GetModels()[1].object;
  const wxTreeItemId item = pane.TreeItemOf(pane.model().FindItem(copy.uuID));
  ASSERT_TRUE(item.IsOk());
  EXPECT_EQ(pane.tree()->GetItemText(item), copy.name + L" : 頂点数(12)");
  wxTheClipboard->Clear();
}

TEST_F(ObjectViewUi, PropertiesAndMoveRunTheirDialogsFromThePane) {
  CObjectView& pane = Make(false);
  pane.model().SelectItemById(L"P1");
  for (const int id : {pane_cmd::kProperties, pane_cmd::kMove, pane_cmd::kRotate})
    EXPECT_TRUE(pane.pane().IsEnabled(id)) << id;
  qorm::test::WhenModalShown([](wxDialog* dialog) {
    auto* x = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1007));
    ASSERT_NE(x, nullptr);
    x->ChangeValue(L"2+3");
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  const double before = doc_.FindPathById(L"P1")->points[1].position.x();
  ASSERT_TRUE(pane.pane().Execute(pane_cmd::kMove));
  EXPECT_DOUBLE_EQ(doc_.FindPathById(L"P1")->points[1].position.x(), before + 5.0);
  qorm::test::WhenModalShown([](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), L"パスのプロパティ");
    auto* grid = dynamic_cast<wxPropertyGrid*>(dialog->FindWindow(1002));
    ASSERT_NE(grid, nullptr);
    grid->SetPropertyValueString(grid->GetProperty(L"名前"), L"仕上げ");
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  ASSERT_TRUE(pane.pane().Execute(pane_cmd::kProperties));
  EXPECT_EQ(doc_.FindPathById(L"P1")->name, L"仕上げ");
}

TEST_F(ObjectViewUi, StartedRunMovesTheReadOutTickByTick) {
  Make(true);
  view_->simulationStep = [] { return 3; };
  wxStatusBar* status = frame_->GetStatusBar();
  ASSERT_TRUE(view_->OnViewCommand(32845));
  qorm::test::PumpUntil([&] {
    return status->GetStatusText(1) == L"X:0.000 Y:0.000 Z:0.000  I:0.000 J:0.000 K:0.000  F:0.000";
  });
  EXPECT_EQ(status->GetStatusText(1), L"X:0.000 Y:0.000 Z:0.000  I:0.000 J:0.000 K:0.000  F:0.000");
  ASSERT_EQ(view_->IsViewCommandEnabled(32849), true);
  // Each tick redraws at once, so every tick finds the read-out the tick before it left.
  std::vector<wxString> seen;
  view_->Bind(wxEVT_TIMER, [&](wxTimerEvent& event) {
    if (seen.size() < 4) seen.push_back(status->GetStatusText(1));
    event.Skip();
  });
  ASSERT_TRUE(view_->OnViewCommand(32849));
  EXPECT_TRUE(view_->Simulation().IsRunning());
  qorm::test::PumpUntil([&] { return seen.size() >= 4; });
  ASSERT_EQ(seen.size(), 4u);
  for (int n = 0; n < 4; ++n)
    EXPECT_TRUE(seen[n].StartsWith(wxString::Format("X:%d.000 ", 3 * n))) << seen[n];
  // Start/stop stops a run that has not reached the end of the paths yet.
  if (view_->Simulation().IsRunning()) {
    ASSERT_TRUE(view_->OnViewCommand(32849));
  }
  EXPECT_FALSE(view_->Simulation().IsRunning());

  // Without a visible path a reset leaves nothing to step.
  doc_.SetItemChecked(L"P1", 0);
  doc_.SetItemChecked(L"P2", 0);
  ASSERT_TRUE(view_->OnViewCommand(32845));
  for (int id : {32849, 32872, 32873}) EXPECT_EQ(view_->IsViewCommandEnabled(id), false) << id;
  EXPECT_EQ(view_->IsViewCommandEnabled(32845), true);
}

// Item texts wider than the pane scroll sideways under a horizontal bar that stays shown
// (and so takes its room from the tree), rather than seeming cut off.
TEST_F(ObjectViewUi, WideItemTextsScrollSideways) {
  CObjectView& pane = Make(false);
  CQuadStateTreeCtrl& tree = *pane.tree();
  tree.Expand(pane.TreeItemOf(pane.model().FindItem(L"P2")));
  qorm::test::PumpUntil([&] {
    return tree.GetVirtualSize().x > tree.GetClientSize().x &&
           tree.GetScrollRange(wxHORIZONTAL) > tree.GetScrollThumb(wxHORIZONTAL);
  });
  EXPECT_GT(tree.GetVirtualSize().x, tree.GetClientSize().x);
  EXPECT_GT(tree.GetScrollRange(wxHORIZONTAL), tree.GetScrollThumb(wxHORIZONTAL));
  EXPECT_LT(tree.GetClientSize().y, tree.GetSize().y - 5);
}

// Pictures to look at: the pane beside the view, with boxes in every state, in both skins.
// The toolbars follow the skin as the tree does: dark under the dark skin.
TEST_F(ObjectViewUi, PicturesOfThePaneBesideTheView) {
  for (int theme : {0, qorm::mfc::kDarkThemeId}) {
    CObjectView& pane = Make(true, theme);
    pane.model().States().SetCheck(pane.model().FindItem(L"P1"), 0);
    pane.model().SelectItemById(L"P2");
    qorm::test::PumpUntilShown(frame_);
    const std::string name = theme == 0 ? "light" : "dark";
    int bars = 0;
    for (wxWindow* child : pane.GetChildren()) {
      if (dynamic_cast<wxAuiToolBar*>(child) == nullptr) continue;
      const auto shot = qorm::test::ShotDir() /
                        ("lumivane_object_pane_bar" + std::to_string(++bars) + "_" + name + ".png");
      ASSERT_TRUE(qorm::test::SaveScreenshot(child, shot));
      const double brightness = qorm::test::MeanBrightness(shot);
      if (theme == 0) {
        EXPECT_GT(brightness, 150) << shot;
      } else {
        EXPECT_LT(brightness, 110) << shot;
      }
    }
    EXPECT_EQ(bars, 2);
    // Every item image of the tree shows a picture.
    ASSERT_NE(pane.tree()->GetImageList(), nullptr);
    EXPECT_EQ(pane.tree()->GetImageList()->GetImageCount(), 11);
    qorm::test::ExpectEveryImageShows(*pane.tree()->GetImageList());
    EXPECT_TRUE(qorm::test::SaveScreenshot(
        frame_, qorm::test::ShotDir() / ("lumivane_object_pane_" + name + ".png")));
    frame_->Destroy();
    frame_ = nullptr;
    view_ = nullptr;
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
  }
}

}  // namespace
}  // namespace lumivane

namespace lumivane {
namespace {

// Runs `act` on the modal dialog titled `title` once it shows, looking every 20 ms (the
// dialogs of one command open one after another, between them the wait window pumps).
void WhenShownTitled(const wxString& title, std::function<void(wxDialog*)> act) {
  auto* timer = new wxTimer;
  timer->Bind(wxEVT_TIMER, [timer, title, act](wxTimerEvent&) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog == nullptr || !dialog->IsModal() || dialog->GetTitle() != title) continue;
      timer->Stop();
      act(dialog);
      wxTheApp->CallAfter([timer] { delete timer; });
      return;
    }
  });
  timer->Start(20);
}

// The pane's optimise command in the program: the settings dialog, the run in the wait
// window, the result dialog, one undo step.
TEST_F(ObjectViewUi, OptimiseOnePathThroughItsDialogs) {
  for (PathPoint& p : doc_.EditPath(L"P2")->points) p.feed = 100;
  CObjectView& pane = Make(false);
  pane.model().SetCaret(pane.model().FindItem(L"P2"));
  ASSERT_TRUE(pane.pane().IsEnabled(pane_cmd::kOptimize));
  std::wstring sentence;
  WhenShownTitled(L"パスポイント最適化", [](wxDialog* dialog) {
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  WhenShownTitled(L"最適化結果", [&sentence](wxDialog* dialog) {
    sentence = dialog->FindWindow(1041)->GetLabel().ToStdWstring();
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  ASSERT_TRUE(pane.pane().Execute(pane_cmd::kOptimize));
  EXPECT_EQ(sentence, L"40 個のパスポイントが 2 個へ 95% 削減されました。");
  EXPECT_EQ(doc_.FindPathById(L"P2")->points.size(), 2u);
  EXPECT_EQ(doc_.GetUndoHistory().size(), 1u);
  EXPECT_EQ(qorm::mfc::GetCurrentWaitDialog(), nullptr);
}

}  // namespace
}  // namespace lumivane
