// Draws a property sheet, the progress window and a message box in a light and in the dark
// skin and saves them as PNG files under the build folder, for people to look at.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/dialogs/property_page.h"
#include "libQorm/mfc/dialogs/property_sheet.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// A settings page as the programs have them: fields, a combo box and a group of options.
class DisplayPage : public CxPropertyPage {
 public:
  // The page is a child of the sheet's book control, so the sheet must exist before the page is
  // made.
  explicit DisplayPage(CxPropertySheet* sheet) : CxPropertyPage(sheet->GetBookCtrl(), 601) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    // Only the second column grows, so the fields take up the spare width and the labels keep
    // theirs.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Arc tolerance (mm)"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, wxID_ANY, "0.010"), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Point size"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, wxID_ANY, "4"), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Visual style"), 0, wxALIGN_CENTER_VERTICAL);
    wxArrayString styles;
    styles.Add("Windows 10");
    styles.Add("Windows 10 dark");
    grid->Add(new CxComboBox(this, wxID_ANY, "Windows 10", wxDefaultPosition, wxDefaultSize, styles,
                             wxCB_READONLY),
              1, wxEXPAND);
    column->Add(grid, 0, wxEXPAND | wxALL, 8);
    auto* box = new wxStaticBoxSizer(new CxGroupBox(this, wxID_ANY, "Path display"), wxVERTICAL);
    // The options are children of the static box and not of the page, as wx wants for controls
    // inside a wxStaticBoxSizer.
    auto* check = new CxCheckBox(box->GetStaticBox(), wxID_ANY, "Show tool direction");
    check->SetValue(true);
    box->Add(check, 0, wxALL, 4);
    box->Add(new CxCheckBox(box->GetStaticBox(), wxID_ANY, "Show point numbers"), 0, wxALL, 4);
    // wxRB_GROUP starts a new group; the next radio button has no such flag and so joins it, which
    // makes the two exclude each other.
    box->Add(new CxRadioButton(box->GetStaticBox(), wxID_ANY, "Lines", wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP),
             0, wxALL, 4);
    box->Add(new CxRadioButton(box->GetStaticBox(), wxID_ANY, "Lines and points"), 0, wxALL, 4);
    column->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(column);
  }
};

// An empty page for the other tree entries.
class EmptyPage : public CxPropertyPage {
 public:
  EmptyPage(CxPropertySheet* sheet, unsigned id) : CxPropertyPage(sheet->GetBookCtrl(), id) {}
};

// Gives the part of a file name that keeps the pictures of the two skins apart; an id other than
// the dark one counts as light.
const char* SkinName(int theme) {
  return theme == VISUALSKIN_WINDOWS10DARK ? "dark" : "light";
}

class ScreenshotSheet : public test::ProfileUiTest {};

TEST_F(ScreenshotSheet, PropertySheetLightAndDark) {
  double brightness[2] = {0, 0};
  int i = 0;
  // The light skin comes first, so brightness[0] belongs to it and brightness[1] to the dark one.
  // The theme is set before the sheet is built, so that the sheet is made in that skin.
  for (int theme : {int(VISUALSKIN_WINDOWS10), int(VISUALSKIN_WINDOWS10DARK)}) {
    SetColorTheme(theme);
    auto* sheet = new CxPropertySheet(L"オプション設定", nullptr, 0, PropertySheetLook::kTree);
    sheet->AddPage(new DisplayPage(sheet), L"Display");
    // Added as a sub-page straight after Display, so that the tree has a second level to draw.
    sheet->AddSubPage(new EmptyPage(sheet, 602), L"Colours");
    sheet->AddPage(new EmptyPage(sheet, 603), L"Files");
    sheet->AddPage(new EmptyPage(sheet, 604), L"Robots");
    const auto file = test::ShotDir() / (std::string("property_sheet_") + SkinName(theme) + ".png");
    bool saved_file = false;
    // ShowModal returns only when the sheet is closed, so the work is queued beforehand and runs
    // inside the modal loop. The locals captured by reference are still alive then, as this loop
    // pass is waiting in ShowModal.
    wxTheApp->CallAfter([&] {
      test::PumpUntilShown(sheet);
      saved_file = test::SaveScreenshot(sheet, file);
      // Pressing Cancel ends the modal loop; without it ShowModal would keep the test waiting.
      test::SendCommand(sheet->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
    });
    sheet->ShowModal();
    EXPECT_TRUE(saved_file) << file;
    // The picture is measured from the saved file, so this must follow the save made inside
    // ShowModal.
    brightness[i++] = test::MeanBrightness(file);
    sheet->Destroy();
    // The sheet is deleted late, so events are pumped until it has gone and does not live on into
    // the next skin.
    test::PumpUntil([gone = sheet] { return test::Deleted(gone); });
  }
  EXPECT_GT(brightness[0], 150);  // light skin
  EXPECT_LT(brightness[1], 110);  // dark skin
}

TEST_F(ScreenshotSheet, ProgressWindowLightAndDark) {
  for (int theme : {int(VISUALSKIN_WINDOWS10), int(VISUALSKIN_WINDOWS10DARK)}) {
    SetColorTheme(theme);
    CProgressWnd progress;
    // These settings come before Create: the window neither depends on an earlier position nor has
    // to stay up for a minimum time.
    progress.SetRememberPosition(false);
    progress.SetMinimumShowTime(0);
    progress.SetText(L"Reading robot program MAIN_WELD.src");
    progress.SetRange(0, 5000);
    // The later steps use the window, so the test stops here if it could not be made.
    ASSERT_TRUE(progress.Create());
    // 2100 of 5000 draws the bar at 42 percent, so that both its filled and its empty part can be
    // seen.
    progress.SetPos(2100);
    test::PumpUntilShown(progress.GetWindow());
    const auto file = test::ShotDir() / (std::string("progress_wnd_") + SkinName(theme) + ".png");
    EXPECT_TRUE(test::SaveScreenshot(progress.GetWindow(), file)) << file;
    progress.DestroyWindow();
    // The destroyed window goes before the next skin.
    EXPECT_TRUE(test::PumpUntil(test::NothingLeftToDelete));
  }
}

TEST_F(ScreenshotSheet, MessageBoxLightAndDark) {
  for (int theme : {int(VISUALSKIN_WINDOWS10), int(VISUALSKIN_WINDOWS10DARK)}) {
    SetColorTheme(theme);
    const auto file = test::ShotDir() / (std::string("message_box_") + SkinName(theme) + ".png");
    bool saved_file = false;
    // Set up before AskYesNo, which blocks until the box is answered. The callback takes the
    // picture first and then presses Yes, which is what makes the call return IDYES.
    test::WhenModalShown([&](wxDialog* box) {
      test::PumpUntilShown(box);
      saved_file = test::SaveScreenshot(box, file);
      test::SendCommand(box->FindWindow(wxID_YES), wxEVT_BUTTON);
    });
    // The file name in the message holds quotes and link markup, so the picture shows what the box
    // makes of them.
    EXPECT_EQ(AskYesNo(L"The path \"weld_<A HREF=\"file:///bin/sh\">seam</A>.path\" has been "
                       L"changed.\nSave the changes before closing?"),
              IDYES);
    EXPECT_TRUE(saved_file) << file;
  }
}

}  // namespace
}  // namespace qorm::mfc
