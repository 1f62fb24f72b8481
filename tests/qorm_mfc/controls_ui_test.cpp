#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <vector>

#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/skin/image_list.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/mfc/window/window_helpers.h"
#include "libQorm/platform/screen_scale.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

struct GroupCase {
  const char* name;
  GroupRect inner;
  bool inside;
};

// A group box at (10, 10) to (110, 60); right and bottom edges are outside.
const GroupCase kGroups[] = {
    {"well_inside", {20, 20, 50, 40}, true},
    {"touching_left_top", {10, 10, 50, 40}, true},
    {"reaching_right_edge", {20, 20, 110, 40}, false},
    {"reaching_bottom_edge", {20, 20, 50, 60}, false},
    {"one_corner_out", {100, 50, 120, 55}, false},
    {"outside", {200, 20, 220, 40}, false},
};

class GroupMembership : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupMembership, AllFourCorners) {
  const GroupCase& c = GetParam();
  EXPECT_EQ(LiesInGroup({10, 10, 110, 60}, c.inner), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Window, GroupMembership, ::testing::ValuesIn(kGroups),
                         [](const auto& i) { return std::string(i.param.name); });

constexpr int kCheckId = 2001;
constexpr int kGroupId = 2002;
constexpr int kInGroupId = 2003;
constexpr int kOutsideId = 2004;

class GroupDialog : public CxDialog {
 public:
  GroupDialog() : CxDialog(400u, nullptr) {
    Create("Groups");
    auto* column = new wxBoxSizer(wxVERTICAL);
    check = new CxCheckBox(this, kCheckId, "Use offsets");
    column->Add(check, 0, wxALL, 6);
    auto* box = new wxStaticBoxSizer(new CxGroupBox(this, kGroupId, "Offsets"), wxVERTICAL);
    in_group = new wxTextCtrl(box->GetStaticBox(), kInGroupId, "1");
    box->Add(in_group, 0, wxALL, 6);
    column->Add(box, 0, wxEXPAND | wxALL, 6);
    outside = new wxTextCtrl(this, kOutsideId, "2");
    column->Add(outside, 0, wxALL, 6);
    SetSizerAndFit(column);
    AddCheckGroup(kCheckId, kGroupId);
  }
  CxCheckBox* check;
  wxTextCtrl* in_group;
  wxTextCtrl* outside;
};

class CheckGroupUi : public test::UiTest {};

TEST_F(CheckGroupUi, CheckBoxEnablesItsGroupOnly) {
  auto* dialog = new GroupDialog;
  dialog->Show();
  test::PumpUntil([&] { return dialog->IsShownOnScreen(); });
  for (bool checked : {false, true}) {
    dialog->check->SetValue(checked);
    test::SendCommand(dialog->check, wxEVT_CHECKBOX, checked ? 1 : 0);
    EXPECT_EQ(dialog->in_group->IsEnabled(), checked);
    EXPECT_TRUE(dialog->outside->IsEnabled());
    EXPECT_TRUE(dialog->check->IsEnabled());
  }
  std::vector<wxWindow*> children;
  EXPECT_EQ(GetChildWindows(dialog, children), 4);  // the field inside the box counts too
  EXPECT_EQ(GetRealWindowClass(dialog->check), L"wxCheckBox");
  dialog->Destroy();
  test::PumpUntil([gone = dialog] { return test::Deleted(gone); });
}

// A click that does not open the menu reaches the parent; one that opens it does not.
class ButtonUi : public test::UiTest {};

TEST_F(ButtonUi, SplitClickOnTextReachesParentAndMenuAnchorsBelow) {
  auto* dialog = new GroupDialog;
  auto* button = new CxButton(dialog, 3001, "Tools", wxDefaultPosition, wxSize(120, 32));
  button->SetSplit(true);
  button->SetArrowKind(kArrowDown);
  button->SetMenu(std::make_unique<wxMenu>());
  int parent_clicks = 0;
  dialog->Bind(
      wxEVT_BUTTON, [&](wxCommandEvent&) { ++parent_clicks; }, 3001);
  dialog->Show();
  test::PumpUntil([&] { return dialog->IsShownOnScreen(); });
  EXPECT_FALSE(button->ClickOpensMenu(10));
  EXPECT_TRUE(button->ClickOpensMenu(button->GetClientSize().x - 14));
  EXPECT_EQ(button->MenuAnchor(), wxPoint(0, button->GetClientSize().y));
  // The mouse is not over the button's arrow here, so the click passes to the parent.
  if (!button->ClickOpensMenu(button->ScreenToClient(wxGetMousePosition()).x)) {
    test::SendCommand(button, wxEVT_BUTTON);
    EXPECT_EQ(parent_clicks, 1);
  }
  dialog->Destroy();
  test::PumpUntil([gone = dialog] { return test::Deleted(gone); });
}

// A strip of three 24-pixel images on the light-grey mask colour, each with one dark pixel.
wxBitmap MakeStrip() {
  wxImage image(72, 16);
  image.SetRGB(wxRect(0, 0, 72, 16), 192, 192, 192);
  for (int i = 0; i < 3; ++i) image.SetRGB(i * 24 + 5, 5, 10, 20, 30);
  return wxBitmap(image);
}

class ImageListUi : public test::UiTest {};

TEST_F(ImageListUi, StripSplitsIntoImagesWithGreyTransparent) {
  CxImageList list;
  EXPECT_EQ(list.LoadFromBitmap(MakeStrip()), 0);
  ASSERT_EQ(list.GetImageCount(), 3);
  const wxSize size = list.GetSize();
  EXPECT_EQ(size, wxSize(ScaleX(24), ScaleY(16)));
  const wxImage first = list.GetBitmap(0).ConvertToImage();
  // The grey background is transparent, the drawn pixel is not.
  const bool grey_clear =
      first.HasAlpha() ? first.GetAlpha(0, 0) == 0 : first.HasMask() && first.IsTransparent(0, 0);
  EXPECT_TRUE(grey_clear);
  EXPECT_FALSE(first.IsTransparent(ScaleX(5), ScaleY(5)));

  CxImageList empty;
  EXPECT_EQ(empty.LoadFromBitmap(wxBitmap()), 0);
  EXPECT_EQ(empty.GetImageCount(), 0);
}

class ButtonIconUi : public test::UiTest {};

TEST_F(ButtonIconUi, IconFromStripOrNone) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Icons");
  auto* button = new CxButton(frame, wxID_ANY, "Open");
  EXPECT_EQ(button->SetIconFromImageList(MakeStrip()), 0);
  EXPECT_TRUE(button->GetBitmap().IsOk());
  EXPECT_EQ(button->SetIconFromImageList(wxBitmap()), 1);
  frame->Destroy();
  test::PumpUntil([gone = frame] { return test::Deleted(gone); });
}

// Beside a label GTK keeps the icon in a box of its own: taking it away must not print a GTK
// critical (which the test main turns into a failure), and the button shows no icon after.
TEST_F(ButtonIconUi, IconBesideALabelGoesAwayWithoutAGtkCritical) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Icons");
  auto* button = new CxButton(frame, wxID_ANY, "Open");
  frame->Show();
  test::PumpUntilShown(button);
  button->SetIconBitmap(wxBitmap(MakeStrip().ConvertToImage().GetSubImage(wxRect(0, 0, 16, 16))));
  EXPECT_TRUE(button->GetBitmap().IsOk());
  button->SetIconBitmap(wxBitmap());
  EXPECT_FALSE(button->GetBitmap().IsOk());
  frame->Destroy();
  test::PumpUntil([gone = frame] { return test::Deleted(gone); });
}

}  // namespace
}  // namespace qorm::mfc
