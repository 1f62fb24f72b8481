// The view's commands as the user reaches them in the main frame: the modelling page's
// buttons clicked on their bar, and context menu 119 opened by the right button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Lumivane/doc/view/view_command_table.h"
#include "Lumivane/doc/view/view_input.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/ui/command_sheet.h"
#include "Lumivane/ui/viewer_solid_dialogs.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/lumivane_ui/ui_clicks.h"
#include "tests/lumivane_ui/view_frame_fixture.h"

namespace lumivane {
namespace {

class ViewerClicksUi : public test::ViewFrameTest {
 protected:
  CLumivaneVw& MakeRouted() {
    CLumivaneVw& view = Make();
    RouteFrameToView();
    return view;
  }
  // One layer with a square, for the commands that chain.
  void AddShapes() {
    doc_.AppendShape(test::MakeLayer(
        L"L", {test::Line({0, 20, 0}, {60, 20, 0}), test::Line({60, 20, 0}, {60, 80, 0}),
               test::Line({60, 80, 0}, {0, 80, 0}), test::Line({0, 80, 0}, {0, 20, 0})}));
    doc_.RenumberShapeEntities();
    doc_.CalcBoundsBox();
  }
};

// Every button of the modelling page takes a click: the solids open their dialog (closed
// here as Cancel), the shape commands become the view's active command with their sheet.
TEST_F(ViewerClicksUi, ModellingButtonsStartTheirCommandsFromTheRibbon) {
  AddShapes();
  CViewerSolidDialogs dialogs(nullptr);
  SetSolidDialogs(&dialogs);
  CLumivaneVw& view = MakeRouted();
  struct Case {
    int id;
    bool dialog;
  };
  const Case cases[] = {{33000, true},  {33001, true},  {33002, true},  {33003, true},
                        {33006, false}, {33050, false}, {33051, false}, {33052, false},
                        {33047, false}, {33048, false}, {33049, false}};
  for (const Case& c : cases) {
    std::wstring title;
    if (c.dialog) {
      qorm::test::WhenModalShown([&title](wxDialog* dialog) {
        title = dialog->GetTitle().ToStdWstring();
        dialog->EndModal(wxID_CANCEL);
      });
    }
    ASSERT_TRUE(test::ClickRibbonButton(*frame_->ribbon(), c.id)) << c.id << " stays greyed";
    if (c.dialog) {
      EXPECT_TRUE(qorm::test::PumpUntil([&] { return !title.empty(); })) << c.id;
      EXPECT_NE(title.find(L"モデル作成"), std::wstring::npos) << c.id;
      continue;
    }
    EXPECT_NE(view.Selection().ActiveCommand(), nullptr) << c.id;
    EXPECT_NE(view.CommandSheet(), nullptr) << c.id;
    view.Input().KeyDown(ViewKey::kEscape, {});
    EXPECT_EQ(view.Selection().ActiveCommand(), nullptr) << c.id;
  }
  SetSolidDialogs(nullptr);
}

// The right button opens menu 119 with its eighteen entries (no toolkit assertion, which
// fails the case), and the chosen entry reaches the view under its own command.
TEST_F(ViewerClicksUi, RightClickOpensMenu119AndRunsTheChosenEntry) {
  doc_.AppendPath(test::MakePath(L"P", 20));
  doc_.CalcBoundsBox();
  CLumivaneVw& view = MakeRouted();
  const double scale = view.Camera().Scale();
  test::PopupMenuWatch watch(view, [](const std::vector<test::ShownMenuItem>& items) {
    return test::ItemLabelled(items, L"画面アンズーム");
  });
  Mouse(wxEVT_RIGHT_DOWN, Middle());
  Mouse(wxEVT_RIGHT_UP, Middle());
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return view.Camera().Scale() != scale; }));
  ASSERT_EQ(watch.seen.size(), ContextMenu119().size());
  EXPECT_EQ(watch.opened, 1);
  for (std::size_t i = 0; i < watch.seen.size(); ++i) {
    EXPECT_EQ(watch.seen[i].label, FindViewCommand(ContextMenu119()[i])->caption) << i;
  }
  // Nothing selected: the view commands of the selection are greyed, the camera's are not.
  EXPECT_TRUE(watch.seen[1].enabled);
  EXPECT_FALSE(watch.seen[9].enabled);  // オブジェクトを移動
}

}  // namespace
}  // namespace lumivane
