// The log viewer on screen: its columns, the severity colours of whole rows, the last row in
// view, and saving through the file chooser, also when the file cannot be written.
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <filesystem>

#include "libQord/log_message_dialog.h"
#include "libQord/skin.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace qord {
namespace {

using qorm::mfc::CxListCtrl;
using qorm::test::PumpEvents;
using qorm::test::WhenModalShown;

// Opens the real log dialog and drives it from inside its own modal loop. A test fills a log, sets
// up the viewer and registers a callback with WhenModalShown before it calls DoModal, because
// DoModal returns only after the callback has closed the dialog. The callback reads the list or
// presses Save, and what must outlive the dialog is captured by reference and checked afterwards.
class LogViewer : public qorm::test::ProfileUiTest {};

qorm::util::CLog SampleLog(int count) {
  qorm::util::CLog log;
  for (int i = 0; i < count; ++i) {
    qorm::util::LogEntry entry;
    // The kinds repeat after seven entries: entry 6 gets 10007 and entry 7 gets 10001 again.
    entry.kind = 10001 + i % 7;
    entry.message = L"message " + std::to_wstring(i);
    // The remainder keeps the milliseconds within 0 to 999 for long logs, and the cast is needed
    // because braces refuse a narrowing int.
    entry.time = {2021, 3, 5, 5, 7, 8, 9, static_cast<std::uint16_t>(i % 1000)};
    log.entries.push_back(entry);
  }
  return log;
}

CxListCtrl* List(wxDialog* dialog) {
  // Gives null when the dialog has no child with this id or the child is another kind of control.
  return dynamic_cast<CxListCtrl*>(dialog->FindWindow(CLogMessageDialog::kListItem));
}

std::wstring Heading(wxListCtrl* list, int index) {
  wxListItem column;
  // The mask names the fields GetColumn should fill in; without it the text may stay empty.
  column.SetMask(wxLIST_MASK_TEXT);
  list->GetColumn(index, column);
  return column.GetText().ToStdWstring();
}

TEST_F(LogViewer, DefaultColumnsAndErrorRowsRedInEveryColumn) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // The skin is one state for the whole process, so it is set before each viewer is built and
    // put back to light after the loop.
    SetVisualSkin(dark ? qorm::VISUALSKIN_WINDOWS10DARK : qorm::VISUALSKIN_WINDOWS10);
    CLogMessageDialog viewer;
    viewer.SetSavePlacement(false);
    viewer.SetLog(SampleLog(7));  // kinds 10001 to 10007; row 5 is an error
    WhenModalShown([&](wxDialog* dialog) {
      qorm::test::PumpUntilShown(dialog);
      CxListCtrl* list = List(dialog);
      ASSERT_EQ(list->GetColumnCount(), 3);
      EXPECT_EQ(Heading(list, 0), L"No");
      EXPECT_EQ(Heading(list, 1), L"重要度");
      EXPECT_EQ(Heading(list, 2), L"内容");
      EXPECT_EQ(list->GetItemText(5, 1), L"エラー");
      for (int column = 0; column < 3; ++column) {
        // Colours are 0xBBGGRR, so 0x0000FF is pure red. Row 5 has kind 10006, an error; row 2 has
        // kind 10003 and shows the ordinary text colour. Checking each column proves that the
        // whole row is coloured, not just the severity cell.
        EXPECT_EQ(list->GetCellColors(5, column).text, dark ? 0x0000D2u : 0x0000FFu) << column;
        EXPECT_EQ(list->GetCellColors(2, column).text, dark ? 0xAAAAAAu : 0x000000u) << column;
      }
      dialog->EndModal(wxID_OK);
    });
    // DoModal gives its own result numbers, not the wx ids: 1 after wxID_OK here, and 2 after
    // Escape in the next test.
    EXPECT_EQ(viewer.DoModal(), 1);
  }
  SetVisualSkin(qorm::VISUALSKIN_WINDOWS10);
}

TEST_F(LogViewer, ChosenColumnsNumberFromOneAndNoColumnsShowNoRows) {
  struct Case {
    const char* name;
    std::vector<CLogMessageDialog::COLUMN> columns;
    int column_count;
    int row_count;
  };
  const Case cases[] = {
      {"severity_number_message",
       {CLogMessageDialog::SEVERITY, CLogMessageDialog::NUMBER, CLogMessageDialog::MESSAGE},
       3,
       4},
      {"no_columns", {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLogMessageDialog viewer;
    viewer.SetSavePlacement(false);
    viewer.SetLog(SampleLog(4));
    // Drops the three default columns, so that the list shows just what is added next, in that
    // order. With nothing added it stays without columns, and the four entries then give no rows.
    viewer.InitColumns();
    for (const auto column : c.columns) viewer.AddColumn(column);
    WhenModalShown([&](wxDialog* dialog) {
      qorm::test::PumpUntilShown(dialog);
      CxListCtrl* list = List(dialog);
      EXPECT_EQ(list->GetColumnCount(), c.column_count);
      EXPECT_EQ(list->GetItemCount(), c.row_count);
      if (c.row_count > 0) {
        // The number column was added second, so it has index 1; the first entry shows 1 although
        // its row index is 0.
        EXPECT_EQ(list->GetItemText(0, 1), L"1");
      }
      qorm::test::SendKey(dialog, WXK_ESCAPE);
    });
    EXPECT_EQ(viewer.DoModal(), 2);
  }
}

TEST_F(LogViewer, LastRowIsInViewOnOpen) {
  CLogMessageDialog viewer;
  viewer.SetSavePlacement(false);
  viewer.SetLog(SampleLog(500));
  WhenModalShown([&](wxDialog* dialog) {
    qorm::test::PumpUntilShown(dialog);
    // Being shown does not yet mean being scrolled, so events are pumped until the end is reached.
    // The last of 500 rows has index 499, and the sum leaves one row of slack: with 20 rows to a
    // page, a top row of 479 or 480 passes.
    qorm::test::PumpUntil(
        [&] { return List(dialog)->GetTopItem() + List(dialog)->GetCountPerPage() >= 499; });
    CxListCtrl* list = List(dialog);
    // The wait's outcome is not looked at, so the condition is checked again here to make a list
    // that never scrolled fail.
    EXPECT_GE(list->GetTopItem() + list->GetCountPerPage(), 499);
    // Rules out a list that passes merely because every row fits on the page.
    EXPECT_GT(list->GetTopItem(), 0);
    dialog->EndModal(wxID_OK);
  });
  viewer.DoModal();
}

// The viewer with its file chooser answering `file` (or cancelling when empty).
class ChosenFileViewer : public CLogMessageDialog {
 public:
  explicit ChosenFileViewer(std::filesystem::path file) : file_(std::move(file)) {}

 protected:
  // Takes the place of the real file chooser, so no second dialog has to be driven. Returning
  // false means cancelled.
  bool ChooseLogFile(std::filesystem::path& file) override {
    file = file_;
    return !file_.empty();
  }

 private:
  std::filesystem::path file_;
};

TEST_F(LogViewer, SavesThroughTheChooserAndReportsAFailedWrite) {
  qorm::test::TempDir dir;
  const auto good = dir / "log.txt";
  const auto blocked = dir.Write("plain", "old");  // a file where a folder should be
  struct Case {
    const char* name;
    std::filesystem::path file;
    bool message;
  };
  // Only the first case writes to the good path, so the bytes read after the loop are those of its
  // two entries.
  for (const Case& c : {Case{"saved", good, false}, Case{"cannot_write", blocked / "log.txt", true},
                        Case{"cancelled", {}, false}}) {
    SCOPED_TRACE(c.name);
    ChosenFileViewer viewer(c.file);
    viewer.SetSavePlacement(false);
    viewer.EnableSaveLog(TRUE);
    viewer.SetLog(SampleLog(2));
    std::wstring shown;
    WhenModalShown([&](wxDialog* dialog) {
      wxWindow* save = dialog->FindWindow(CLogMessageDialog::kSaveItem);
      EXPECT_TRUE(save->IsShown());
      // The closing step must be queued before Save is pressed: the message box runs its own modal
      // loop inside the button's handler, and that loop is what runs the queued call. Queued after
      // SendCommand, it would come too late, as the handler returns only once the box is closed.
      if (c.message) {
        // The message box is the modal dialog that is not the viewer.
        wxTheApp->CallAfter([&shown, dialog] {
          for (wxWindow* window : wxTopLevelWindows) {
            auto* box = dynamic_cast<wxDialog*>(window);
            if (box == nullptr || box == dialog || !box->IsModal()) continue;
            for (wxWindow* child : box->GetChildren()) {
              if (child->GetLabel().Contains(L"ログの保存時にエラーが発生しました")) {
                shown = child->GetLabel().ToStdWstring();
              }
            }
            // Ends the box's loop, so that the Save handler can return and the viewer can be
            // closed in turn.
            box->EndModal(wxID_OK);
          }
        });
      }
      qorm::test::SendCommand(save, wxEVT_BUTTON);
      dialog->EndModal(wxID_OK);
    });
    viewer.DoModal();
    EXPECT_EQ(!shown.empty(), c.message);
  }
  const std::string bytes = qorm::test::ReadBytes(good);
  // The first sample entry has 0 milliseconds, hence .000.
  EXPECT_EQ(bytes.rfind("2021/0305,07:08:09.000,", 0), 0u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(qorm::test::ReadBytes(blocked), "old");
}

}  // namespace
}  // namespace qord
