// The dialog base's label looks and number text, and the About box.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/ui/dialogs/base_dialog.h"
#include "libQorm/mfc/controls/static.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

class BaseDialogUi : public qorm::test::UiTest {};

// The id lists are filled before InitLabels, which wraps what they name. Of the five controls,
// 1003 and 1004 stand in no list and keep their plain static text.
TEST_F(BaseDialogUi, LabelsWrappedOnceAndNumbersShort) {
  baseDialog dialog(500, nullptr);
  dialog.Create(L"test");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  for (int id = 1001; id <= 1004; ++id) {
    sizer->Add(new wxStaticText(&dialog, id, wxString::Format("label %d", id)));
  }
  auto* own = new qorm::mfc::CxStatic(&dialog, 1005, L"own");
  sizer->Add(own);
  dialog.SetSizer(sizer);
  dialog.AddControlId(kHeadingLabels, 1001);
  dialog.AddControlId(kRedLabels, 1001);  // listed twice: the heading look stays
  dialog.AddControlId(kLinkLabels, 1002);
  dialog.AddControlId(kOrangeLabels, 1005);
  dialog.AddControlId(kOrangeLabels, 1999);  // no such control
  dialog.InitLabels();
  dialog.InitLabels();  // wrapping again changes nothing

  ASSERT_NE(dialog.GetWrappedLabel(1001), nullptr);
  // The wrapped label takes over the id of the text it replaces, so a lookup by id finds the new
  // control.
  EXPECT_EQ(dialog.FindWindow(1001), dialog.GetWrappedLabel(1001));
  EXPECT_EQ(dialog.GetWrappedLabel(1001)->GetLabel(), L"label 1001");
  EXPECT_NE(dialog.GetWrappedLabel(1002), nullptr);
  EXPECT_EQ(dialog.GetWrappedLabel(1003), nullptr);
  EXPECT_EQ(dialog.GetWrappedLabel(1005), own);  // already a label of ours: left alone
  EXPECT_EQ(dialog.GetWrappedLabel(1999), nullptr);
  // Four texts and the own label: wrapping puts the new control in the old one's sizer place and
  // adds no item.
  EXPECT_EQ(sizer->GetItemCount(), 5u);

  // A field rounds once to the places it shows (not 0.12345 -> 0.1235 -> 0.124).
  const std::pair<double, const wchar_t*> numbers[] = {
      {1.5, L"1.5"}, {2.0, L"2"}, {0.12344, L"0.123"}, {0.12345, L"0.123"}, {0.1235, L"0.124"}};
  for (const auto& [value, text] : numbers) {
    // 1003 is an unwrapped text, so numbers reach plain controls as well; the page test below
    // writes to a wrapped one.
    dialog.SetDlgItemDouble(1003, value);
    EXPECT_EQ(dialog.FindWindow(1003)->GetLabel(), text);
  }
  dialog.Destroy();
}

// The labels are created after the page has joined the notebook but before InitLabels, which looks
// them up by id among the page's children.
TEST_F(BaseDialogUi, PropertyPageWrapsItsLabelsToo) {
  wxFrame frame(nullptr, wxID_ANY, L"pages");
  wxNotebook book(&frame, wxID_ANY);
  auto* page = new basePropertyPage(&book, 600);
  book.AddPage(page, L"page");
  new wxStaticText(page, 1001, L"heading");
  page->AddControlId(kHeadingLabels, 1001);
  page->InitLabels();
  EXPECT_NE(page->GetWrappedLabel(1001), nullptr);
  EXPECT_EQ(page->FindWindow(1001), page->GetWrappedLabel(1001));
  page->SetDlgItemDouble(1001, 2.0);
  EXPECT_EQ(page->FindWindow(1001)->GetLabel(), L"2");
}

TEST_F(BaseDialogUi, AboutBoxShowsNameAndVersion) {
  auto* about = new CAboutDlg(nullptr);
  wxWindow* version = about->FindWindow(CAboutDlg::kVersionLabelId);
  ASSERT_NE(version, nullptr);
  // "Lumivane " has nine characters; the version behind it is left out of the comparison, so a new
  // version number does not break the test.
  EXPECT_EQ(version->GetLabel().Left(9), L"Lumivane ");
  EXPECT_EQ(about->GetTitle(), L"バージョン情報");
  EXPECT_EQ(qorm::test::ExpectEveryStaticPictureShows(*about), 1);
  about->Show();
  EXPECT_TRUE(qorm::test::PumpUntilShown(about));
  qorm::test::SaveScreenshot(about, qorm::test::ShotDir() / "lumivane_about.png");
  // The box lives on the heap and is handed to wxWidgets for deletion, which lets events still
  // pending for it be dealt with first.
  about->Destroy();
}

}  // namespace
}  // namespace lumivane
