// The 2D shape commands started from the view's command table on the virtual display: the
// sheet with the pick page, Escape and Enter on the pages, and the buffer page's range check.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <string>

#include "Lumivane/doc/commands/command_base.h"
#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/ui/command_sheet.h"
#include "libQorm/mfc/dialogs/property_page.h"
#include "tests/lumivane_ui/ui_clicks.h"
#include "tests/lumivane_ui/view_frame_fixture.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using ModellingCommandsUi = test::ViewFrameTest;

// The texts of every label below `window`.
std::wstring Labels(wxWindow* window) {
  // Goes depth first: a child's own text comes before those of the windows below it, and all run
  // together without a separator. Search the result for a substring, don't compare it whole.
  std::wstring out;
  for (wxWindow* child : window->GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) out += label->GetLabel().ToStdWstring();
    out += Labels(child);
  }
  return out;
}

// Closes the next modal dialog that shows (looked for every 20 ms), keeping its texts.
void CloseNextModal(std::wstring& texts) {
  // Call this before the step that opens the dialog, since that step doesn't return until the
  // dialog is closed. The timer is on the heap because it must outlive this function, and `texts`
  // is held by reference, so the caller's string must still exist when the dialog shows.
  auto* timer = new wxTimer;
  timer->Bind(wxEVT_TIMER, [timer, &texts](wxTimerEvent&) {
    wxDialog* dialog = qorm::test::ShownModalDialog();
    if (dialog == nullptr) return;
    // Until a dialog shows, the timer keeps ticking; once one is found, it stops so that a later
    // dialog is left alone.
    timer->Stop();
    texts = Labels(dialog);
    dialog->EndModal(wxID_OK);
    // The timer can't be deleted here, inside its own handler, so the deletion waits until the
    // handler has returned.
    wxTheApp->CallAfter([timer] { delete timer; });
  });
  timer->Start(20);
}

// The cases pick by index: entity 0 is the open line, entities 1 to 4 are the sides of the closed
// square. Each case calls AddShapes before Make, so the view starts on a filled document.
class ShapeLayerUi : public ModellingCommandsUi {
 protected:
  // One layer with the line (0, 0)–(100, 0) and the square (0, 20)–(60, 80).
  void AddShapes() {
    ShapeObject layer;
    layer.uuID = L"L";
    layer.name = L"1";
    const auto line = [](Point3 a, Point3 b) { return ShapeLine(a, b); };
    layer.entities.emplace_back(line({0, 0, 0}, {100, 0, 0}));
    // Each side starts exactly where the one before it ends, and the last returns to (0, 20), so
    // the four form a closed contour. The square begins 20 above the open line and doesn't touch
    // it.
    layer.entities.emplace_back(line({0, 20, 0}, {60, 20, 0}));
    layer.entities.emplace_back(line({60, 20, 0}, {60, 80, 0}));
    layer.entities.emplace_back(line({60, 80, 0}, {0, 80, 0}));
    layer.entities.emplace_back(line({0, 80, 0}, {0, 20, 0}));
    layer.CalcBoundsBox();
    doc_.AppendShape(layer);
    doc_.RenumberShapeEntities();
    doc_.CalcBoundsBox();
  }
};

TEST_F(ShapeLayerUi, RibbonStartsTheCommandWhoseSheetIgnoresCloseAndEndsOnEscape) {
  AddShapes();
  CLumivaneVw& view = Make();
  // The click arrives at the frame, so the routing must be in place first. The other cases call
  // OnViewCommand on the view and do without it.
  RouteFrameToView();
  ASSERT_TRUE(test::ClickRibbonButton(*frame_->ribbon(), kUnionCommandId));
  qorm::test::PumpUntil([&] { return view.CommandSheet() != nullptr; });
  CCommandSheet* sheet = view.CommandSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetTitle(), L"ブーリアン演算 結合");
  ASSERT_EQ(sheet->GetPageCount(), 1u);
  EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(0), L"チェイン");
  EXPECT_FALSE(sheet->GetWindowStyleFlag() & wxCLOSE_BOX);
  for (const int id : {1141, 1142, 1138, 1137, 1135, 1136}) {
    auto* button = dynamic_cast<wxButton*>(Page(view)->FindWindow(id));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(qorm::test::ShowsSomething(button->GetBitmap())) << id;
  }
  EXPECT_EQ(view.Selection().GetPickState().mode, 2);
  EXPECT_EQ(view.Selection().GetPickState().kindMask, 6);
  qorm::test::SaveScreenshot(sheet, qorm::test::ShotDir() / "lumivane_command_chain_page.png");

  // Close() returns false when the window refuses to close.
  EXPECT_FALSE(sheet->Close());
  // A fixed time: the refused close must NOT take the sheet, so there is nothing to wait for.
  qorm::test::PumpEvents(50);
  EXPECT_EQ(view.CommandSheet(), sheet);

  // One pick on the square's lower side gives one polyline, which Escape has to drop again further
  // down.
  PickEntity(view, 1);
  EXPECT_EQ(view.Selection().ChainPolylines().polys.size(), 1u);
  Shot("lumivane_command_chained_contour.png");

  // The checks follow without pumping events, so the command must have ended by the time SendKey
  // returns. `sheet` isn't used after this.
  qorm::test::SendKey(Page(view), WXK_ESCAPE);
  EXPECT_EQ(view.Selection().ActiveCommand(), nullptr);
  EXPECT_EQ(view.CommandSheet(), nullptr);
  EXPECT_TRUE(view.Selection().ChainPolylines().polys.empty());
  EXPECT_EQ(view.Selection().GetPickState().mode, 0);
  // The ended command's windows go before the case ends.
  EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
}

TEST_F(ShapeLayerUi, EnterExecutesAndAWidthOutOfRangeKeepsTheBufferPageOpen) {
  AddShapes();
  // The parameters are shared by the whole program. They are reset here as well as at the end,
  // because a failed ASSERT leaves the case before its last line.
  CommandBuffer::Parameters() = BufferParameters{};
  CLumivaneVw& view = Make();
  ASSERT_TRUE(view.OnViewCommand(kBufferCommandId));
  PickEntity(view, 0);
  qorm::test::SendKey(Page(view), WXK_RETURN);
  qorm::test::PumpUntil([&] {
    // A sheet is already there for the pick page, so its presence alone proves nothing; the page
    // title shows that the buffer page has replaced it.
    return view.CommandSheet() != nullptr &&
           view.CommandSheet()->GetBookCtrl()->GetPageText(0) == L"複線化";
  });
  CCommandSheet* sheet = view.CommandSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(0), L"複線化");
  wxWindow* page = Page(view);
  qorm::test::SaveScreenshot(sheet, qorm::test::ShotDir() / "lumivane_command_buffer_page.png");

  auto* left = dynamic_cast<wxTextCtrl*>(page->FindWindow(kLeftWidthItem));
  ASSERT_NE(left, nullptr);
  // Just above the upper limit of 999999.999.
  left->ChangeValue(L"1000000");
  std::wstring message;
  // Must be armed before Enter is sent: the message box holds up SendKey until the timer closes
  // it, and `message` is filled by then.
  CloseNextModal(message);
  qorm::test::SendKey(page, WXK_RETURN);
  EXPECT_NE(message.find(L"0から999999.999の範囲で入力して下さい。"), std::wstring::npos)
      << message;
  // The refused Enter leaves the same sheet and all five lines in place, so `page` and `left` can
  // be used again below.
  EXPECT_EQ(view.CommandSheet(), sheet);
  EXPECT_EQ(doc_.GetShapes()[0].object->entities.size(), 5u);

  // The field takes an expression: 4/2 is stored as 2. The entity count then goes from 5 to 8, as
  // the picked line goes and four new ones come.
  left->ChangeValue(L"4/2");
  qorm::test::SendKey(page, WXK_RETURN);
  qorm::test::PumpUntil([&] { return CommandBuffer::Parameters().leftWidth == 2.0; });
  EXPECT_DOUBLE_EQ(CommandBuffer::Parameters().leftWidth, 2.0);
  // The line became a band of four lines beside the square; the command starts over.
  EXPECT_EQ(doc_.GetShapes()[0].object->entities.size(), 8u);
  ASSERT_NE(view.CommandSheet(), nullptr);
  EXPECT_EQ(view.CommandSheet()->GetBookCtrl()->GetPageText(0), L"チェイン");
  // The refused Enter has added no undo step of its own.
  EXPECT_EQ(doc_.GetUndoHistory().size(), 1u);
  CommandBuffer::Parameters() = BufferParameters{};
}

TEST_F(ShapeLayerUi, OffsetPageAsksWidthsCountAndCorners) {
  AddShapes();
  CLumivaneVw& view = Make();
  ASSERT_TRUE(view.OnViewCommand(kOffsetCommandId));
  PickEntity(view, 1);
  // Button 1 leads on from the pick page, as Enter does in the buffer case.
  qorm::test::SendCommand(Page(view)->FindWindow(1), wxEVT_BUTTON);
  qorm::test::PumpUntil([&] {
    return view.CommandSheet() != nullptr &&
           view.CommandSheet()->GetBookCtrl()->GetPageText(0) == L"オフセット";
  });
  CCommandSheet* sheet = view.CommandSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(0), L"オフセット");
  for (const int id : {kLeftWidthItem, kRightWidthItem, kOffsetCountItem, 1147, 1005})
    EXPECT_NE(Page(view)->FindWindow(id), nullptr) << id;
  qorm::test::SaveScreenshot(sheet, qorm::test::ShotDir() / "lumivane_command_offset_page.png");
  // Cancel ends the command.
  qorm::test::SendCommand(Page(view)->FindWindow(2), wxEVT_BUTTON);
  EXPECT_EQ(view.Selection().ActiveCommand(), nullptr);
  // The ended command's windows go before the case ends.
  EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
}

}  // namespace
}  // namespace lumivane
