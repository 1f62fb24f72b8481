// The settings sheet and its advanced editor on a virtual display: range messages, "初期化"
// and Cancel, OK with its hints, the restart caution, pictures in both skins.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Lumivane/ui/dialogs/setup_disp_page.h"
#include "Lumivane/ui/dialogs/setup_sheet.h"
#include "Lumivane/ui/dialogs/setup_system_page.h"
#include "libQord/config_editor.h"
#include "libQorm/mfc/controls/color_button.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/dialogs/property_sheet.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/qord/qord_ui_test_support.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using qorm::test::PumpEvents;
using qorm::test::SaveScreenshot;
using qorm::test::SendCommand;
using qorm::test::ShotDir;
using qorm::test::WhenModalShown;

// Drives the modal settings sheet from inside its own event loop. A test queues a handler, then
// calls RunSetupSheet, which returns only once that handler has pressed OK or Cancel. Boxes opened
// over the sheet need a further handler, queued before the button press that opens them. Results
// are read afterwards from the fixture's profile, which the sheet edits, and from the hints
// recorded through the document's sink. The colour and the path set up here are markers that an OK
// must leave alone.
class SettingsSheetUi : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    ProfileUiTest::SetUp();
    doc_.SetHintSink(&hints_);
    profile_values_.user.ColorModel = 1234;
    profile_values_.user.pathDefault = L"/tmp/lumivane-out";
  }
  CLumivaneDoc doc_;
  test::RecordingHints hints_;
  ViewerProfile profile_values_;
};

// The texts of the static texts below `window`.
std::wstring Texts(wxWindow* window) {
  std::wstring all;
  for (wxWindow* child : window->GetChildren()) {
    // Each label ends in a newline, so a searched phrase cannot match across two neighbouring
    // texts.
    if (dynamic_cast<wxStaticText*>(child)) all += child->GetLabel().ToStdWstring() + L"\n";
    all += Texts(child);
  }
  return all;
}

// Runs `act` on the first modal dialog that is none of `open`, looked for again on each pass
// of the event loop (at most `passes` times).
void WhenNewModalShown(std::vector<wxDialog*> open, std::function<void(wxDialog*)> act,
                       int passes = 2000) {
  // Everything is captured by value because the search can outlive the caller's scope; `mutable`
  // lets the captures be moved on into the next attempt.
  wxTheApp->CallAfter([open = std::move(open), act = std::move(act), passes]() mutable {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      // Dialogs underneath stay modal while another is open over them, so IsModal alone would pick
      // the wrong one; `open` rules those out.
      if (dialog != nullptr && dialog->IsModal() &&
          std::find(open.begin(), open.end(), dialog) == open.end()) {
        act(dialog);
        // Returning at once makes `act` run a single time and stops the walk over the window list,
        // which `act` may change by closing the dialog.
        return;
      }
    }
    if (passes > 0) {
      // The count falls by one per attempt and the look comes before the test, so 0 still looks
      // once and then reports the failure.
      WhenNewModalShown(std::move(open), std::move(act), passes - 1);
    } else {
      ADD_FAILURE() << "no new modal dialog";
    }
  });
}

qorm::mfc::CxPropertySheet* Sheet(wxDialog* shown) {
  auto* sheet = dynamic_cast<qorm::mfc::CxPropertySheet*>(shown);
  EXPECT_NE(sheet, nullptr);
  return sheet;
}

TEST_F(SettingsSheetUi, RangeMessageKeepsThePageOpenThenOkStoresAndSendsHints) {
  for (const int theme : {2, 3}) {
    SCOPED_TRACE(theme);
    qorm::mfc::SetColorTheme(theme);
    // The recorder is shared by both rounds; without this the second would also hold the first
    // round's codes.
    hints_.hints.clear();
    std::wstring message;
    bool openAfterMessage = false;
    std::vector<std::wstring> tree;
    WhenModalShown([&](wxDialog* shown) {
      qorm::mfc::CxPropertySheet* sheet = Sheet(shown);
      auto* book = dynamic_cast<wxTreebook*>(sheet->GetBookCtrl());
      ASSERT_NE(book, nullptr);
      // Title and image index are joined, as in "全般:3", so one comparison checks page order, names
      // and icons.
      for (size_t i = 0; i < book->GetPageCount(); ++i)
        tree.push_back(book->GetPageText(i).ToStdWstring() + L":" +
                       std::to_wstring(book->GetPageImage(i)));
      EXPECT_EQ(sheet->FindWindow(wxID_HELP), nullptr);
      ASSERT_NE(book->GetImageList(), nullptr);
      qorm::test::ExpectEveryImageShows(*book->GetImageList());
      qorm::test::PumpUntilShown(sheet);
      const std::string suffix = theme == 3 ? "_dark.png" : ".png";
      SaveScreenshot(sheet, ShotDir() / ("lumivane_settings_system" + suffix));
      ASSERT_TRUE(sheet->SetActivePage(1));
      qorm::test::PumpUntilShown(sheet);
      SaveScreenshot(sheet, ShotDir() / ("lumivane_settings_display" + suffix));
      // Both pages have an item 1081: the display page's own.
      auto* tolerance =
          dynamic_cast<wxTextCtrl*>(sheet->GetPage(1)->FindWindow(CSetupDispPage::kToleranceId));
      // Half the lower limit of 0.001, so the first OK must be refused.
      tolerance->ChangeValue(L"0.0005");
      // The nested handlers run after this one has returned: they hold pointers, no references.
      qord::test::WhenNestedShown(
          sheet, [m = &message, open = &openAfterMessage, sheet, tolerance](wxDialog* box) {
            *m = Texts(box);
            SendCommand(box->FindWindow(wxID_OK), wxEVT_BUTTON);
            // Queued instead of called directly, so that the box is told to close before the sheet
            // is examined and OK is pressed again, this time with a value inside the range.
            wxTheApp->CallAfter([open, sheet, tolerance] {
              *open = sheet->IsModal();
              tolerance->ChangeValue(L"0.002");
              SendCommand(sheet->FindWindow(wxID_OK), wxEVT_BUTTON);
            });
          });
      SendCommand(sheet->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    EXPECT_EQ(RunSetupSheet(nullptr, doc_, profile_values_), wxID_OK);
    EXPECT_NE(message.find(L"0.001から1の範囲で入力して下さい。"), std::wstring::npos)
        << message;
    EXPECT_TRUE(openAfterMessage);
    EXPECT_EQ(tree, (std::vector<std::wstring>{L"全般:3", L"画面:4"}));
    EXPECT_DOUBLE_EQ(profile_values_.user.Tolerance2DArc, 0.002);
    EXPECT_EQ(profile_values_.user.ColorModel, 1234);
    EXPECT_EQ(profile_values_.user.pathDefault, L"/tmp/lumivane-out");
    // The second round starts with the 0.002 stored by the first and types it again, so these
    // codes are expected even when the tolerance does not change.
    EXPECT_EQ(hints_.Codes(), (std::vector<int>{2, 8, 12}));
  }
}

TEST_F(SettingsSheetUi, ResetColoursThenCancelKeepsTheOldColours) {
  const UserDefaultSettings before = profile_values_.user;
  std::vector<int> shown;
  WhenModalShown([&](wxDialog* dialog) {
    qorm::mfc::CxPropertySheet* sheet = Sheet(dialog);
    ASSERT_TRUE(sheet->SetActivePage(1));
    qorm::test::PumpUntilShown(sheet->GetPage(1));
    // The click is handed straight to the page as a notification event, with no mouse involved.
    wxCommandEvent click(qorm::mfc::EVT_STATIC_NOTIFY, CSetupDispPage::kResetColorsId);
    sheet->GetPage(1)->GetEventHandler()->ProcessEvent(click);
    for (const int id : CSetupDispPage::kColorIds) {
      // Ids repeat between the pages: the display page's own.
      auto* button = dynamic_cast<qorm::mfc::CxColorButton*>(sheet->GetPage(1)->FindWindow(id));
      // -1 marks an id without a colour button, so the list comparison fails instead of a null
      // pointer being read.
      shown.push_back(button ? static_cast<int>(button->GetColor()) : -1);
    }
    SendCommand(sheet->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  EXPECT_EQ(RunSetupSheet(nullptr, doc_, profile_values_), wxID_CANCEL);
  // Packed colours in decimal, in the order of kColorIds: 65280 is 0x00FF00 and 16711935 is
  // 0xFF00FF.
  EXPECT_EQ(shown, (std::vector<int>{65280, 12632256, 65535, 12615680, 2105376, 8421504, 16711935,
                                     12632256, 96}));
  // Compares the whole settings struct, so a reset that leaked past Cancel into another field
  // would show too.
  EXPECT_EQ(profile_values_.user, before);
  EXPECT_TRUE(hints_.hints.empty());
}

TEST_F(SettingsSheetUi, AdvancedChangeIsClampedAndShowsTheCaution) {
  // Starts away from the default of 6, so that resetting the row is a real change; the threshold
  // below is the value that must not move.
  profile_values_.system.WheelDeltaX = 3;
  profile_values_.system.AnimationThreshold = 10;
  std::wstring caution;
  int result = 0;
  WhenModalShown([&](wxDialog* dialog) {
    qorm::mfc::CxPropertySheet* sheet = Sheet(dialog);
    auto* page = dynamic_cast<CSetupSystemPage*>(sheet->GetPage(0));
    ASSERT_NE(page, nullptr);
    // Capturing by reference works here because RunAdvancedEditor below keeps this scope alive
    // until the editor closes.
    qord::test::WhenNestedShown(sheet, [&](wxDialog* shownEditor) {
      qorm::test::PumpUntilShown(shownEditor);
      SaveScreenshot(shownEditor, ShotDir() / "lumivane_settings_advanced.png");
      auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(
          shownEditor->FindWindow(qord::CConfigEditor::kListItem));
      ASSERT_NE(list, nullptr);
      // The init command carries no row of its own, so the selection has to come first.
      list->SelectItem(7);  // "WheelDeltaX" back to its default 6
      wxCommandEvent init(wxEVT_MENU, qord::CConfigEditor::kInitCommand);
      shownEditor->GetEventHandler()->ProcessEvent(init);
      // Queued before OK is pressed, since that press brings up the caution; the sheet and the
      // editor are both still modal then and must be skipped.
      WhenNewModalShown({sheet, shownEditor}, [c = &caution](wxDialog* box) {
        *c = box->GetTitle().ToStdWstring() + L"|" + Texts(box);
        SendCommand(box->FindWindow(wxID_OK), wxEVT_BUTTON);
      });
      SendCommand(shownEditor->FindWindow(wxID_OK), wxEVT_BUTTON);
    });
    result = page->RunAdvancedEditor();
    // The sheet itself is cancelled, yet WheelDeltaX is expected to be 6 afterwards: the editor's
    // OK stores its values independently of the sheet's.
    SendCommand(sheet->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  RunSetupSheet(nullptr, doc_, profile_values_);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(profile_values_.system.WheelDeltaX, 6);
  EXPECT_EQ(profile_values_.system.AnimationThreshold, 10) << "unchanged values stay";
  EXPECT_NE(caution.find(L"再起動する必要があります"), std::wstring::npos) << caution;
}

}  // namespace
}  // namespace lumivane
