// The difference viewer on screen: keys and buttons jump between blocks, the two lists select
// and scroll together, close mode and go-to-index, the start options, and a long record
// asked for only the rows in view.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <set>
#include <string>
#include <vector>

#include "libQord/diff_dialog.h"
#include "libQord/diff_view_rules.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/diff_producer.h"
#include "tests/support/scoped_env.h"

namespace qord {
namespace {

using qorm::mfc::CxListCtrl;
using qorm::test::PumpEvents;
using qorm::test::WhenModalShown;

// Drives a real viewer through its modal loop. A test typically builds a comparison record, gives
// the viewer a pointer to it, queues a callback with WhenModalShown and then enters DoModal, where
// the callback runs. The callback sends keys or selections to the two lists, reads their state and
// ends the dialog, because DoModal does not return before that. The result code and the last side
// and row are then read from the viewer itself. The record is a local declared before the viewer,
// so it outlives every use of the pointer.
class DiffViewer : public qorm::test::ProfileUiTest {};

// 60 lines "line N"; the right text changes line 10, deletes line 30 and inserts a line
// after line 50: blocks at rows 10, 30 and 51.
qorm::util::DiffDetail SampleDetail() {
  std::vector<std::wstring> left;
  for (int i = 0; i < 60; ++i) left.push_back(L"line " + std::to_wstring(i));
  std::vector<std::wstring> right = left;
  right[10] = L"changed";
  right.insert(right.begin() + 51, L"inserted");
  right.erase(right.begin() + 30);
  qorm::util::DiffDetail detail;
  qorm::test::MakeDiffDetail(left, right, detail);
  return detail;
}

// Gives null when the id is absent or belongs to a control of another class.
CxListCtrl* List(wxDialog* dialog, int item) {
  return dynamic_cast<CxListCtrl*>(dialog->FindWindow(item));
}

// Sends a key to the viewer's key hook; true when the viewer consumed it.
bool Press(wxDialog* dialog, int key, bool control = false) {
  // The answer is read from the event's skip flag: a handler that calls Skip lets the key go on,
  // and this returns false. ProcessEvent runs the handlers before it returns, so a caller can
  // check the selection at once.
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.m_controlDown = control;
  event.SetEventObject(dialog);
  dialog->GetEventHandler()->ProcessEvent(event);
  return !event.GetSkipped();
}

TEST_F(DiffViewer, CtrlDownAndNReachTheSameRowAndAreConsumed) {
  const qorm::util::DiffDetail detail = SampleDetail();
  // The row numbers expected below hold only for these three blocks, so a different record stops
  // the test here.
  ASSERT_EQ(detail.block_starts, (std::vector<int>{10, 30, 51}));
  for (const bool letter : {false, true}) {
    SCOPED_TRACE(letter ? "N" : "Ctrl+Down");
    // A new viewer for each pass, so that both keys start with no row selected.
    CDiffDialog viewer;
    viewer.SetSavePlacement(false);
    viewer.SetDiffDetail(&detail);
    std::vector<int> rows;
    std::vector<bool> consumed;
    WhenModalShown([&](wxDialog* dialog) {
      CxListCtrl* left = List(dialog, CDiffDialog::kLeftListItem);
      CxListCtrl* right = List(dialog, CDiffDialog::kRightListItem);
      // With nothing selected the search starts at row 0, so the presses give 10, 30 and 51. The
      // fourth finds no later block and must leave row 51 selected.
      for (int i = 0; i < 4; ++i) {  // the fourth has nothing to do
        consumed.push_back(letter ? Press(dialog, 'N') : Press(dialog, WXK_DOWN, true));
        rows.push_back(left->GetSelectedIndex());
      }
      EXPECT_EQ(right->GetSelectedIndex(), 51);
      // Ctrl+T goes back to row 10. The lower-case b is taken as Prev and finds no block before
      // 10, yet it must still count as consumed.
      consumed.push_back(Press(dialog, 'T', true));
      consumed.push_back(Press(dialog, 'b'));
      EXPECT_EQ(left->GetSelectedIndex(), 10) << "Top, then Prev refused at the first block";
      EXPECT_FALSE(Press(dialog, 'X')) << "other keys go on";
      dialog->EndModal(wxID_CANCEL);
    });
    // DoModal reports 2 for Cancel and 1 for OK, not the toolkit ids passed to EndModal.
    EXPECT_EQ(viewer.DoModal(), 2);
    EXPECT_EQ(rows, (std::vector<int>{10, 30, 51, 51}));
    // Six keys: four jumps forward, Top and Prev. A refused jump is consumed just like one that
    // moves.
    EXPECT_EQ(consumed, std::vector<bool>(6, true));
    // The pair is the side, 0 for left and 1 for right, and the row. It is still readable after
    // the dialog has closed.
    EXPECT_EQ(viewer.GetCurrentPos(), (std::pair<int, int>{0, 10}));
  }
}

TEST_F(DiffViewer, RightSelectionSelectsTheSameLeftRow) {
  const qorm::util::DiffDetail detail = SampleDetail();
  CDiffDialog viewer;
  viewer.SetSavePlacement(false);
  viewer.SetDiffDetail(&detail);
  WhenModalShown([&](wxDialog* dialog) {
    CxListCtrl* left = List(dialog, CDiffDialog::kLeftListItem);
    CxListCtrl* right = List(dialog, CDiffDialog::kRightListItem);
    right->SelectItem(5);
    EXPECT_EQ(left->GetSelectedIndex(), 5);
    // Each list passes its selection to the other, so the list that began the change is checked
    // too: an echo must not move it.
    EXPECT_EQ(right->GetSelectedIndex(), 5);
    left->SelectItem(7);
    EXPECT_EQ(right->GetSelectedIndex(), 7);
    // The last selection is made on the right, and the position read after closing must name that
    // side: {1, 5}.
    right->SelectItem(5);
    dialog->EndModal(wxID_CANCEL);
  });
  viewer.DoModal();
  EXPECT_EQ(viewer.GetCurrentPos(), (std::pair<int, int>{1, 5}));
}

TEST_F(DiffViewer, CloseModeShowsOneButtonNamedByTheLanguage) {
  struct Case {
    const char* language;
    const wchar_t* label;
  };
  for (const Case& c : {Case{"ja_JP.UTF-8", L"閉じる"}, Case{"en_US.UTF-8", L"Close"}}) {
    SCOPED_TRACE(c.language);
    // Declared before the viewer, so the language is in place when the viewer is built and stays
    // until the viewer is destroyed.
    qorm::test::ScopedEnv language("LC_ALL", c.language);
    CDiffDialog viewer;
    viewer.SetSavePlacement(false);
    viewer.SetCancelButtonToCloseButton(TRUE);
    WhenModalShown([&](wxDialog* dialog) {
      // The OK button is hidden, not removed: FindWindow must still find it.
      EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsShown());
      EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetLabel(), wxString(c.label));
      // The dialog is closed through the button itself, which shows that the renamed button still
      // ends with the Cancel result.
      qorm::test::SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
    });
    EXPECT_EQ(viewer.DoModal(), 2);
  }
}

TEST_F(DiffViewer, DoubleClickWithGotoIndexEndsWithOk) {
  const qorm::util::DiffDetail detail = SampleDetail();
  for (const bool go_to_index : {false, true}) {
    CDiffDialog viewer;
    viewer.SetSavePlacement(false);
    viewer.SetDiffDetail(&detail);
    // Close mode hides OK, so in the second pass a result of 1 can come only from the double
    // click.
    viewer.SetCancelButtonToCloseButton(TRUE);
    viewer.EnableGotoIndex(go_to_index);
    WhenModalShown([&](wxDialog* dialog) {
      CxListCtrl* right = List(dialog, CDiffDialog::kRightListItem);
      right->SelectItem(12);
      // A double click reaches the list as an item-activated event. It is built by hand here, so
      // the row has to be filled in as well.
      wxListEvent click(wxEVT_LIST_ITEM_ACTIVATED, CDiffDialog::kRightListItem);
      click.m_itemIndex = 12;
      click.SetEventObject(right);
      right->GetEventHandler()->ProcessEvent(click);
      // With go-to-index off the double click leaves the dialog open, and it must be ended here.
      // With it on the dialog has already ended, and a second EndModal would be an error.
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(viewer.DoModal(), go_to_index ? 1 : 2);
    EXPECT_EQ(viewer.GetCurrentPos(), (std::pair<int, int>{1, 12}));
  }
}

TEST_F(DiffViewer, FirstDifferenceStartCentresTheBlockAndSelectsNothing) {
  std::vector<std::wstring> left;
  for (int i = 0; i < 300; ++i) left.push_back(L"line " + std::to_wstring(i));
  std::vector<std::wstring> right = left;
  // Both edits replace a line in place, so display rows equal line numbers and the blocks start at
  // 150 and 200.
  right[150] = L"changed";
  right[200] = L"changed too";
  qorm::util::DiffDetail detail;
  qorm::test::MakeDiffDetail(left, right, detail);
  CDiffDialog viewer;
  viewer.SetSavePlacement(false);
  viewer.SetDiffDetail(&detail);
  viewer.EnableGotoFirstDiff(TRUE);
  WhenModalShown([&](wxDialog* dialog) {
    qorm::test::PumpUntilShown(dialog);  // the start runs once the viewer is on screen
    CxListCtrl* left_list = List(dialog, CDiffDialog::kLeftListItem);
    CxListCtrl* right_list = List(dialog, CDiffDialog::kRightListItem);
    EXPECT_EQ(left_list->GetSelectedIndex(), -1);
    EXPECT_EQ(right_list->GetSelectedIndex(), -1);
    // Half a page above the block puts it mid-list: with 20 rows to a page the top row would be
    // 140. The page size depends on font and window, so it is asked of the list.
    const long half = left_list->GetCountPerPage() / 2;
    EXPECT_EQ(left_list->GetTopItem(), 150 - half);
    EXPECT_EQ(right_list->GetTopItem(), 150 - half);
    EXPECT_EQ(dynamic_cast<wxStaticText*>(dialog->FindWindow(CDiffDialog::kTotalItem))
                  ->GetLabel(),
              wxString(L"2個の相違点があります"));
    EXPECT_EQ(dialog->FindWindow(CDiffDialog::kChangedItem)->GetLabel(), wxString(L" 変更 2"));
    // Next from nothing current counts as row 0: the first block.
    Press(dialog, 'N');
    EXPECT_EQ(left_list->GetSelectedIndex(), 150);
    dialog->EndModal(wxID_CANCEL);
  });
  viewer.DoModal();
}

TEST_F(DiffViewer, StartRowOutsideItsListIsIgnored) {
  // A record whose right texts stop after two rows: the right list has two rows.
  qorm::util::DiffDetail detail;
  detail.left_texts = {L"a", L"b", L"c", L"d"};
  detail.right_texts = {L"a", L"b"};
  detail.rows = {{1, 0, 0}, {1, 1, 1}, {4, 2, 1}, {4, 3, 1}};
  struct Case {
    std::pair<int, int> start;
    int left_selected;
  };
  // The row is checked against the list named by the side: row 3 is valid on the left, which has
  // four rows, but not on the right, which has two. A valid right start selects the same left row.
  for (const Case& c : {Case{{1, 1}, 1}, Case{{0, 3}, 3}, Case{{1, 3}, -1}, Case{{0, -1}, -1}}) {
    CDiffDialog viewer;
    viewer.SetSavePlacement(false);
    viewer.SetDiffDetail(&detail);
    viewer.SetInitPos(c.start);
    // Neither a row nor the -1 of an empty selection, so a callback that never ran cannot pass for
    // an ignored start.
    int selected = -2;
    WhenModalShown([&](wxDialog* dialog) {
      qorm::test::PumpUntilShown(dialog);
      selected = List(dialog, CDiffDialog::kLeftListItem)->GetSelectedIndex();
      dialog->EndModal(wxID_CANCEL);
    });
    viewer.DoModal();
    EXPECT_EQ(selected, c.left_selected) << c.start.first << "," << c.start.second;
  }
}

TEST_F(DiffViewer, NoRecordShowsEmptyListsAndRefuses) {
  CDiffDialog viewer;
  viewer.SetSavePlacement(false);
  WhenModalShown([&](wxDialog* dialog) {
    qorm::test::PumpUntilShown(dialog);
    EXPECT_EQ(List(dialog, CDiffDialog::kLeftListItem)->GetItemCount(), 0);
    // Jump keys are consumed even when there is no block to go to.
    EXPECT_TRUE(Press(dialog, WXK_END, true));
    EXPECT_TRUE(Press(dialog, 'L'));
    EXPECT_EQ(dialog->FindWindow(CDiffDialog::kTotalItem)->GetLabel(),
              wxString(L"0個の相違点があります"));
    dialog->EndModal(wxID_CANCEL);
  });
  viewer.DoModal();
  // Without a selection both side and row stay -1.
  EXPECT_EQ(viewer.GetCurrentPos(), (std::pair<int, int>{-1, -1}));
}

TEST_F(DiffViewer, LongRecordIsAskedOnlyForTheRowsInView) {
  constexpr int kRows = 100000;
  qorm::util::DiffDetail detail;
  for (int i = 0; i < kRows; ++i) {
    detail.left_texts.push_back(L"left " + std::to_wstring(i));
    detail.right_texts.push_back(L"right " + std::to_wstring(i));
    // Every hundredth row is a changed one and forms a block of its own; the last starts at row
    // 99900.
    detail.rows.push_back({i % 100 == 0 ? 2 : 1, i, i});
    if (i % 100 == 0) detail.block_starts.push_back(i);
  }
  CDiffDialog viewer;
  viewer.SetSavePlacement(false);
  viewer.SetDiffDetail(&detail);
  WhenModalShown([&](wxDialog* dialog) {
    qorm::test::PumpUntilShown(dialog);
    CxListCtrl* left = List(dialog, CDiffDialog::kLeftListItem);
    std::set<int> asked;
    // Put in place after the first display, so the rows asked for while opening are not counted.
    // It returns the text of the record and notes each row number.
    left->SetTextCallback([&](int row, std::intptr_t, int column) {
      asked.insert(row);
      return column == 0 ? DiffNumberText(detail, DiffSide::kLeft, row)
                         : DiffRowText(detail, DiffSide::kLeft, row);
    });
    Press(dialog, WXK_END, true);
    left->Refresh();
    left->Update();
    // Painting may come later than Update, so events are pumped until a row has been asked for.
    // The set must not be empty before its first and last elements are read.
    qorm::test::PumpUntil([&] { return !asked.empty(); });
    ASSERT_FALSE(asked.empty());
    const int top = static_cast<int>(left->GetTopItem());
    // The set is sorted, so its two ends bound all rows asked for. One row of slack on each side
    // allows for partly visible rows.
    EXPECT_GE(*asked.begin(), top - 1);
    EXPECT_LE(*asked.rbegin(), top + left->GetCountPerPage() + 1);
    EXPECT_EQ(left->GetSelectedIndex(), kRows - 100);
    dialog->EndModal(wxID_CANCEL);
  });
  viewer.DoModal();
}

// The four jump buttons, the message icon and the window icon show pictures in both skins.
TEST_F(DiffViewer, JumpButtonsAndIconsShowPicturesInBothSkins) {
  const qorm::util::DiffDetail detail = SampleDetail();
  for (const int theme : {0, qorm::mfc::kDarkThemeId}) {
    // The theme is chosen before the viewer is built, so its pictures are made for that skin.
    qorm::mfc::SetColorTheme(theme);
    SCOPED_TRACE(theme);
    CDiffDialog viewer;
    viewer.SetSavePlacement(false);
    viewer.SetDiffDetail(&detail);
    WhenModalShown([&](wxDialog* dialog) {
      for (const int item : {CDiffDialog::kTopItem, CDiffDialog::kPrevItem, CDiffDialog::kNextItem,
                             CDiffDialog::kLastItem}) {
        auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(item));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(qorm::test::ShowsSomething(button->GetBitmap())) << item;
      }
      EXPECT_TRUE(qorm::test::ShowsSomething(dialog->GetIcon()));
      // The message icon is the only static picture in the dialog; the jump buttons are checked
      // above.
      EXPECT_EQ(qorm::test::ExpectEveryStaticPictureShows(*dialog), 1);
      dialog->EndModal(wxID_CANCEL);
    });
    viewer.DoModal();
  }
  // The theme is shared by the whole program, so later tests need it set back.
  qorm::mfc::SetColorTheme(0);
}

}  // namespace
}  // namespace qord
