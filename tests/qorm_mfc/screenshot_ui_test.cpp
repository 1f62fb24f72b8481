// Draws a sample dialog in a light and in the dark skin and saves both as PNG files under the
// build folder, for people to look at; the test checks that the dark one is dark.
#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>

#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/color_button.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/skin/skinned_controls.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

class ToolDialog : public CxDialog {
 public:
  ToolDialog() : CxDialog(356u, nullptr) {
    // Turned off before Create, because the test chooses the position itself.
    SetSavePlacement(false);
    // The window has to exist before the controls below can be made as its children.
    Create("Tool");
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Diameter"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(this, wxID_ANY, "10.5"), 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Kind"), 0, wxALIGN_CENTER_VERTICAL);
    wxArrayString kinds;
    kinds.Add("Flat end mill");
    kinds.Add("Ball end mill");
    grid->Add(new CxComboBox(this, wxID_ANY, "Flat end mill", wxDefaultPosition, wxDefaultSize,
                             kinds, wxCB_READONLY),
              1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, "Colour"), 0, wxALIGN_CENTER_VERTICAL);
    auto* colour = new CxColorButton(this, wxID_ANY);
    colour->SetColor(Rgb(25, 121, 202));
    grid->Add(colour);
    column->Add(grid, 0, wxEXPAND | wxALL, 8);
    auto* box = new wxStaticBoxSizer(new CxGroupBox(this, wxID_ANY, "Holder"), wxVERTICAL);
    // The static box is the parent of the controls inside it, as wx wants for a wxStaticBoxSizer.
    box->Add(new CxCheckBox(box->GetStaticBox(), wxID_ANY, "Use holder"), 0, wxALL, 4);
    // Starts the radio group that the next button, without the flag, belongs to.
    box->Add(new CxRadioButton(box->GetStaticBox(), wxID_ANY, "Short", wxDefaultPosition,
                               wxDefaultSize, wxRB_GROUP),
             0, wxALL, 4);
    box->Add(new CxRadioButton(box->GetStaticBox(), wxID_ANY, "Long"), 0, wxALL, 4);
    column->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* more = new CxButton(this, wxID_ANY, "More");
    more->SetArrowKind(kArrowDown);
    more->SetSplit(true);
    buttons->Add(more, 0, wxALL, 6);
    // The spacer takes up the free width, which leaves More at the left edge and pushes OK and
    // Cancel to the right.
    buttons->AddStretchSpacer();
    buttons->Add(new CxButton(this, wxID_OK, "OK"), 0, wxALL, 6);
    buttons->Add(new CxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
    column->Add(buttons, 0, wxEXPAND | wxALL, 2);
    // Comes last, since the dialog is sized to fit the controls that the sizer holds by then.
    SetSizerAndFit(column);
  }
};

using test::MeanBrightness;
using test::ShotDir;

class Screenshot : public test::UiTest {};

TEST_F(Screenshot, SampleDialogLightAndDark) {
  // The theme is global, so it is kept here and put back after the loop for the tests that follow.
  const int saved = GetColorTheme();
  double brightness[2] = {0, 0};
  int i = 0;
  for (int theme : {int(VISUALSKIN_WINDOWS10), int(VISUALSKIN_WINDOWS10DARK)}) {
    SetColorTheme(theme);
    auto* dialog = new ToolDialog;
    // The first dialog goes to x = 40 and the second to x = 440.
    dialog->Move(40 + 400 * i, 40);  // never where the previous one was
    // The name hangs on the number 3 and not on the constant, so it fits the skin only while the
    // dark skin has that id.
    const auto file =
        ShotDir() / (theme == 3 ? "sample_dialog_dark.png" : "sample_dialog_light.png");
    bool saved_file = false;
    // Shown modally, so the dialog's own event loop paints it before the picture is taken.
    wxTheApp->CallAfter([&] {
      test::PumpUntilShown(dialog);
      saved_file = test::SaveScreenshot(dialog, file);
      // Ends the modal loop once the picture has been taken; ShowModal below returns only after
      // this.
      dialog->EndModal(wxID_CANCEL);
    });
    dialog->ShowModal();
    EXPECT_TRUE(saved_file) << file;
    // Light is drawn first, so index 0 is the light picture and index 1 the dark one, as the two
    // limits after the loop expect.
    brightness[i++] = MeanBrightness(file);
    dialog->Destroy();
    // Destroy only queues the dialog for deletion; pumping until it has gone keeps it out of the
    // next picture.
    test::PumpUntil([gone = dialog] { return test::Deleted(gone); });
  }
  SetColorTheme(saved);
  EXPECT_GT(brightness[0], 150);  // light skin
  EXPECT_LT(brightness[1], 110);  // dark skin
}

}  // namespace
}  // namespace qorm::mfc

namespace qorm::mfc {
namespace {

// The ribbon of a frame in the dark skin and in Office blue, with a page and a panel.
TEST_F(Screenshot, RibbonDarkAndOfficeBlue) {
  const int saved = GetColorTheme();
  wxBitmap logo(32, 32);
  {
    // The inner block ends the life of the memory DC, which lets go of the bitmap; a bitmap still
    // selected into a DC should not be used elsewhere.
    wxMemoryDC dc(logo);
    dc.SetBackground(wxBrush(wxColour(25, 121, 202)));
    dc.Clear();
  }
  // The dark skin is drawn first here, unlike in the dialog test, and no brightness is compared.
  for (int theme : {int(VISUALSKIN_WINDOWS10DARK), int(VISUALSKIN_OFFICEBLUE)}) {
    SetColorTheme(theme);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Ribbon", wxPoint(40, 40), wxSize(520, 160));
    auto* bar = new CxRibbonBar(frame);
    auto* page = new wxRibbonPage(bar, wxID_ANY, "Home");
    auto* panel = new wxRibbonPanel(page, wxID_ANY, "View");
    auto* buttons = new wxRibbonButtonBar(panel);
    buttons->AddButton(wxID_ANY, "Fit", wxArtProvider::GetBitmap(wxART_FIND, wxART_TOOLBAR));
    // A second page without panels, there only so that the picture shows a tab that is not
    // selected.
    new wxRibbonPage(bar, wxID_ANY, "Edit");
    // Called after the pages and the panel exist, so that the skin is applied to the whole ribbon,
    // with the plain blue square as the logo.
    bar->ApplyVisualStyle(logo);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(bar, 0, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    // The sizer is set before the frame is shown and laid out, so the bar already spans the frame
    // when the picture is taken.
    frame->Layout();
    test::PumpUntilShown(frame);
    const auto file = ShotDir() / (theme == 3 ? "ribbon_dark.png" : "ribbon_office_blue.png");
    // Only the saving is checked; whether the ribbon looks right is left to the person who opens
    // the file.
    EXPECT_TRUE(test::SaveScreenshot(frame, file)) << file;
    frame->Destroy();
    // The frame has to be gone before the next one is made, as both are placed at the same spot.
    test::PumpUntil([gone = frame] { return test::Deleted(gone); });
  }
  SetColorTheme(saved);
}

}  // namespace
}  // namespace qorm::mfc
