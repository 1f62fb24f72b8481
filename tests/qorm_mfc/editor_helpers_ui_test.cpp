// The window members the program editor adds: message shortcuts, list rows with check
// boxes, scrolling, the wait window's steps and the small dialog helpers.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/image_list.h"
#include "libQorm/mfc/window/window_helpers.h"
#include "libQorm/platform/profile.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// Gives each test an in-memory profile and a frame to act as parent. The frame is created hidden;
// MakeList or the test itself shows it.
class EditorHelpersUiTest : public test::UiTest {
 protected:
  void SetUp() override {
    test::UiTest::SetUp();
    platform::SetApplicationProfile(&profile_);
    frame_ = new wxFrame(nullptr, wxID_ANY, "Editor", wxDefaultPosition, wxSize(420, 320));
  }
  void TearDown() override {
    frame_->Destroy();
    platform::SetApplicationProfile(nullptr);
    // Destroy only schedules the deletion of a top-level window, so the loop is pumped until the
    // frame is really gone and cannot reach into the next test.
    test::PumpUntil([gone = frame_] { return test::Deleted(gone); });
  }
  // A shown list of `count` rows "0", "1", ... in one column.
  CxListCtrl* MakeList(int count) {
    auto* list = new CxListCtrl(frame_, wxID_ANY);
    list->AddColumn(L"No", wxLIST_FORMAT_LEFT, 80);
    // Each row's data is its own index, and -1 gives it no image.
    for (int i = 0; i < count; ++i) list->AddItem(std::to_wstring(i), -1, i);
    frame_->Show();
    // Makes the frame lay out the list in its client area, so that page counts and scroll
    // positions rest on a real size.
    frame_->SendSizeEvent();
    test::PumpUntil([&] { return frame_->IsShownOnScreen(); });
    return list;
  }

  platform::MemoryProfile profile_;
  wxFrame* frame_ = nullptr;
};

// What a shown message offers.
struct Shown {
  wxString title;
  // Kept in the order of the dialog's children, which the tests compare as well.
  std::vector<int> buttons;  // wx ids of its buttons
  int default_id = wxID_NONE;
  std::vector<std::wstring> texts;
};

// Records the shown message, then presses the button `press` (a wx id).
void RecordThenPress(Shown& shown, int press) {
  test::WhenModalShown([&shown, press](wxDialog* d) {
    shown.title = d->GetTitle();
    for (wxWindow* child : d->GetChildren()) {
      // Looks at direct children only; a button or label nested in a panel would not be recorded.
      if (auto* button = dynamic_cast<wxButton*>(child)) shown.buttons.push_back(button->GetId());
      if (auto* label = dynamic_cast<wxStaticText*>(child)) {
        shown.texts.push_back(label->GetLabelText().ToStdWstring());
      }
    }
    if (wxWindow* item = d->GetDefaultItem()) shown.default_id = item->GetId();
    auto* button = dynamic_cast<wxButton*>(d->FindWindow(press));
    ASSERT_NE(button, nullptr);
    test::SendCommand(button, wxEVT_BUTTON);
  });
}

TEST_F(EditorHelpersUiTest, MessageShortcutsCaptionsButtonsAndDefaults) {
  Shown info;
  RecordThenPress(info, wxID_OK);
  EXPECT_EQ(ShowInformation(L"Saved.", frame_), IDOK);
  EXPECT_EQ(info.title, wxString(L"確認"));
  EXPECT_EQ(info.buttons, std::vector<int>{wxID_OK});
  EXPECT_EQ(info.default_id, wxID_OK);

  Shown error;
  RecordThenPress(error, wxID_OK);
  EXPECT_EQ(ShowError(L"Cannot connect.", frame_, L"FTP"), IDOK);
  EXPECT_EQ(error.title, wxString(L"警告"));
  EXPECT_EQ(error.buttons, std::vector<int>{wxID_OK});
  // The third argument must appear as a label of its own, as whole label texts are compared.
  EXPECT_NE(std::find(error.texts.begin(), error.texts.end(), L"FTP"), error.texts.end());

  Shown ask;
  RecordThenPress(ask, wxID_NO);
  // The last argument picks the default button. No is both default and pressed here; the next
  // message repeats the question with Yes, to show that the default follows the argument.
  EXPECT_EQ(AskYesNoCaution(L"Overwrite?", frame_, IDNO), IDNO);
  EXPECT_EQ(ask.title, wxString(L"注意"));
  EXPECT_EQ(ask.buttons, (std::vector<int>{wxID_YES, wxID_NO}));
  EXPECT_EQ(ask.default_id, wxID_NO);

  Shown ask_yes;
  RecordThenPress(ask_yes, wxID_YES);
  EXPECT_EQ(AskYesNoCaution(L"Overwrite?", frame_, IDYES), IDYES);
  EXPECT_EQ(ask_yes.default_id, wxID_YES);
}

TEST_F(EditorHelpersUiTest, SelectItemWithoutSelectionAndCentred) {
  CxListCtrl* list = MakeList(200);
  EXPECT_EQ(list->SelectItem(-1), -1);
  EXPECT_EQ(list->GetSelectedIndex(), -1);
  const int per_page = list->GetCountPerPage();
  // Centring can only be told apart from plain scrolling when several rows fit on a page.
  ASSERT_GT(per_page, 2);
  EXPECT_EQ(list->SelectItem(100, true), 100);
  EXPECT_EQ(list->GetSelectedIndex(), 100);
  // The row lands half a page below the top: with 11 rows per page, the top row would be 100 - 5 =
  // 95.
  EXPECT_EQ(list->GetTopItem(), 100 - per_page / 2);
  EXPECT_EQ(list->SelectItem(-1), 100);  // -1: the selected row
  // 150 can become the top row because more than a page of rows follows it; near the end of the
  // list the scroll range would stop earlier.
  list->ScrollItemToTop(150);
  EXPECT_EQ(list->GetTopItem(), 150);
  list->SelectAll();
  std::vector<int> selected;
  EXPECT_EQ(list->GetSelectedIndices(selected), 200);
  CxListCtrl* empty = MakeList(0);
  empty->ScrollToCenter(5);  // nothing to scroll, nothing fails
  empty->ScrollItemToTop(0);
  EXPECT_EQ(empty->GetTopItem(), 0);
}

TEST_F(EditorHelpersUiTest, CheckBoxesKeptByTheVirtualListAndAppended) {
  CxListCtrl* list = MakeList(5);
  ASSERT_TRUE(list->EnableCheckBoxes(true));
  int events = 0;
  // Bound on the frame and not on the list, so the count also shows that the event travels on to
  // the parent.
  frame_->Bind(wxEVT_LIST_ITEM_CHECKED, [&](wxListEvent&) { ++events; });
  list->CheckItem(3, true);  // what a click on the box does
  EXPECT_TRUE(list->IsItemChecked(3));
  EXPECT_EQ(events, 1);  // the owner still hears of it
  // The first argument is a row, and -1 stands for all rows. Here only row 1 is ticked, in
  // addition to row 3.
  list->SetCheckAll(1, true);
  std::vector<int> rows{99};
  // Found rows are appended, and the result is the size of the whole vector: the 99 already in it
  // plus rows 1 and 3 make 3. The vector is cleared before the later calls, so there the result
  // equals the number of ticked rows.
  EXPECT_EQ(list->GetCheckedItems(rows), 3);
  EXPECT_EQ(rows, (std::vector<int>{99, 1, 3}));
  list->SetCheckAll(-1, true);
  rows.clear();
  EXPECT_EQ(list->GetCheckedItems(rows), 5);
  list->SetCheckAll(-1, false);
  rows.clear();
  EXPECT_EQ(list->GetCheckedItems(rows), 0);
  EXPECT_FALSE(list->IsItemChecked(3));
}

TEST_F(EditorHelpersUiTest, AddItemKeepsTextImageAndData) {
  CxListCtrl* list = MakeList(2);
  // The result is the index of the new row, 2 after the existing rows 0 and 1.
  EXPECT_EQ(list->AddItem(L"third", 4, 77), 2);
  EXPECT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetItemText(2, 0), L"third");
  EXPECT_EQ(list->GetItemData(2), 77);
}

TEST_F(EditorHelpersUiTest, StepItMovesByTheScale) {
  frame_->Show();
  CxWaitDialog wait(frame_, L"Transfer");
  EXPECT_EQ(wait.GetTitle(), L"Transfer");
  wait.SetRange(250);  // 250 steps: scale 10
  wait.StepIt();       // no window yet: the bar stays
  EXPECT_EQ(wait.GetPos(), 0);
  wait.Start();
  ASSERT_TRUE(wait.Exists());
  // The bar's upper end is the range times the scale, 250 * 10 = 2500, so one step moves it by 10
  // and the two steps below by 20.
  EXPECT_EQ(wait.model().upper(), 2500);
  wait.StepIt();
  wait.StepIt();
  EXPECT_EQ(wait.GetPos(), 20);
  // A new range also starts the position again: one step of 100 gives 100, not 120. The upper end
  // becomes 50 * 100 = 5000.
  wait.SetRange(50);  // up to 100 steps: scale 100
  wait.StepIt();
  EXPECT_EQ(wait.GetPos(), 100);
  EXPECT_EQ(wait.model().upper(), 5000);
  // Without a minimum time the window has no reason to stay up, so the test does not wait when it
  // closes.
  wait.SetMinimumShowTime(0);
  wait.DestroyWindow();
}

TEST_F(EditorHelpersUiTest, DialogHelpers) {
  CxDialog dialog(1040u, frame_);
  ASSERT_TRUE(dialog.Create("Connect"));
  EXPECT_EQ(dialog.GetComboSelection(), 0);  // no item 1053
  auto* choice = new wxChoice(&dialog, 1053);
  choice->Append("a");
  choice->Append("b");
  // A combo without a selection gives -1, unlike the 0 returned above when the control does not
  // exist. A caller cannot tell that 0 from a selected first item.
  EXPECT_EQ(dialog.GetComboSelection(), -1);
  choice->SetSelection(1);
  EXPECT_EQ(dialog.GetComboSelection(), 1);
  dialog.SetDialogIcon(wxBitmap(16, 16));
  ASSERT_EQ(dialog.GetIcons().GetIconCount(), 1u);
  EXPECT_EQ(dialog.GetIcons().GetIconByIndex(0).GetWidth(), 16);
  auto* label = new wxStaticText(&dialog, wxID_ANY, "old");
  // The window passed in is handed back, and a null window gives null without any text being set.
  EXPECT_EQ(SetWindowTextNow(label, L"new"), label);
  EXPECT_EQ(label->GetLabel(), wxString("new"));
  EXPECT_EQ(SetWindowTextNow(nullptr, L"x"), nullptr);
  dialog.Destroy();
}

TEST_F(EditorHelpersUiTest, ImageListFromAStripOf16PixelImages) {
  CxImageList images;
  // The image width is fixed at 16, so 48 pixels give three images, while the height of 20 is
  // taken from the strip. A strip without a valid bitmap is reported as 1.
  EXPECT_EQ(images.CreateFromBitmap(wxBitmap(48, 20)), 0);
  EXPECT_EQ(images.GetImageCount(), 3);
  int width = 0, height = 0;
  images.GetSize(0, width, height);
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 20);
  EXPECT_EQ(CxImageList().CreateFromBitmap(wxBitmap()), 1);
}

TEST_F(EditorHelpersUiTest, OpenDocumentsOfTheFirstTemplateInOrder) {
  EXPECT_TRUE(GetOpenDocuments().empty());  // no document manager
  // wxWidgets keeps the manager as the program's current one, which is how GetOpenDocuments finds
  // it without an argument.
  wxDocManager manager;
  EXPECT_TRUE(GetOpenDocuments().empty());  // no template
  // A template adds itself to the manager when constructed, so this order makes "Programs" the
  // first template.
  auto* first = new wxDocTemplate(&manager, "Programs", "*.ls", "", "ls", "Program", "View",
                                  CLASSINFO(wxDocument), CLASSINFO(wxView));
  auto* other = new wxDocTemplate(&manager, "Other", "*.txt", "", "txt", "Text", "TextView",
                                  CLASSINFO(wxDocument), CLASSINFO(wxView));
  std::vector<wxDocument*> made;
  // The document of the other template sits in the middle, so the result must skip made[1] and
  // still keep made[0] before made[2].
  for (wxDocTemplate* t : {first, other, first}) {
    auto* document = new wxDocument;
    document->SetDocumentTemplate(t);
    manager.AddDocument(document);
    made.push_back(document);
  }
  EXPECT_EQ(GetOpenDocuments(), (std::vector<wxDocument*>{made[0], made[2]}));
}

}  // namespace
}  // namespace qorm::mfc
