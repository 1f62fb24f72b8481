/*
 * Drives property sheets through their modal loop and checks when pages store their values, how
 * Apply, OK and Cancel behave, and how placement, look and skin are chosen. ShowModal blocks, so
 * each case queues its steps with CallAfter; they run inside the loop, record what they see in
 * local variables and end by closing the sheet. CountPage is the page used throughout, with
 * switches to refuse leaving or applying and counters for its callbacks. Values and placements go
 * to the fixture's profile and are read back from there. Each sheet is destroyed and events are
 * pumped until it is gone, so nothing is left for the next case.
 */
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>
#include <wx/valnum.h>

#include "libQorm/mfc/dialogs/property_page.h"
#include "libQorm/mfc/dialogs/property_sheet.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/platform/window_placement.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// A page with one number field bound to the value "Count" through a validator, so what is
// stored is what the field shows when the page is left.
class CountPage : public CxPropertyPage {
 public:
  // The page is a child of the sheet's book control, so the sheet must exist before its pages.
  CountPage(CxPropertySheet* sheet, unsigned template_id)
      : CxPropertyPage(sheet->GetBookCtrl(), template_id) {
    // The stored value and the validator below share `count`: a value loaded into it reaches the
    // field, and a number typed in the field reaches it before it is stored. 1 is the fallback
    // when nothing is stored.
    BindDialogInt(L"Count", &count, 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, "Count"), 0, wxALL, 6);
    field = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                           wxIntegerValidator<int>(&count));
    column->Add(field, 0, wxEXPAND | wxALL, 6);
    SetSizer(column);
  }

  // The switch is tested first, so a page told to refuse does so whatever its field holds.
  bool Validate() override { return !refuse_leaving && CxPropertyPage::Validate(); }
  bool OnApply() override {
    // Counted before the answer, so refused calls count as well.
    ++apply_calls;
    return accept_apply;
  }

  // Differs from the fallback 1, so a field showing 1 proves that the binding was loaded.
  int count = 0;
  wxTextCtrl* field = nullptr;
  bool refuse_leaving = false;
  bool accept_apply = true;
  int apply_calls = 0;
  int init_ex_calls = 0;

 protected:
  void OnInitDialogEx() override { ++init_ex_calls; }
};

// A sheet with two count pages.
struct TwoPageSheet {
  // Members are initialised in the order they are declared, so `sheet` has to stay declared before
  // the two pages that are built on it.
  TwoPageSheet(const std::wstring& caption, unsigned first_id, unsigned second_id)
      : sheet(new CxPropertySheet(caption, nullptr)),
        first(new CountPage(sheet, first_id)),
        second(new CountPage(sheet, second_id)) {
    sheet->AddPage(first, L"General");
    sheet->AddPage(second, L"View");
  }
  // Plain pointers that the struct does not delete: the pages belong to the sheet's book control,
  // and each test destroys the sheet itself.
  CxPropertySheet* sheet;
  CountPage* first;
  CountPage* second;
};

class PropertySheetUiTest : public test::ProfileUiTest {
 protected:
  void TearDown() override {
    // The default for new sheets is global and some cases change it, so it is set back to skinned
    // here.
    SetDefaultSheetSkinned(true);
    test::ProfileUiTest::TearDown();
  }
  static void Press(wxWindow* sheet, int id) {
    // Sends the button's event straight to it, so no mouse position or focus is involved.
    test::SendCommand(sheet->FindWindow(id), wxEVT_BUTTON);
  }
};

TEST_F(PropertySheetUiTest, LeavingAPageStoresItsValuesEvenWhenTheSheetIsCancelled) {
  const TwoPageSheet pages(L"Settings", 501, 502);
  CxPropertySheet* sheet = pages.sheet;
  CountPage* general = pages.first;
  CountPage* view = pages.second;

  wxString shown_first;
  bool left_general = false;
  std::wstring stored_on_leaving;
  bool left_refusing_view = true;
  int active_after_refusal = -1;
  int active_after_click = -1;
  // Capturing the locals by reference works because ShowModal returns only after these steps have
  // pressed Cancel.
  wxTheApp->CallAfter([&] {
    // The first page's deferred initialisation runs once the sheet shows.
    test::PumpUntil([&] { return general->init_ex_calls > 0; });
    test::PumpUntilShown(sheet);
    shown_first = general->field->GetValue();
    general->field->ChangeValue("7");
    // Leaving page 501 validates it, moves 7 from the field to `count` and stores it at once,
    // before any OK or Apply.
    left_general = sheet->SetActivePage(1);
    stored_on_leaving = Data(L"Dialog:501:Count");
    view->field->ChangeValue("9");
    view->refuse_leaving = true;
    // The page refuses, so the call returns false and the second page stays active.
    left_refusing_view = sheet->SetActivePage(0);
    active_after_refusal = sheet->GetActiveIndex();
    // SetSelection sends the page-changing event that a click would, so the refusal has to hold on
    // this path too, not just in SetActivePage.
    sheet->GetBookCtrl()->SetSelection(0);  // as a click on the tab: vetoed
    // A fixed time: the vetoed click must NOT change the page, so there is nothing to wait for.
    test::PumpEvents(50);
    active_after_click = sheet->GetActiveIndex();
    Press(sheet, wxID_CANCEL);
  });
  EXPECT_EQ(sheet->ShowModal(), wxID_CANCEL);
  // The deferred initialisation runs once for a page, not again at later events.
  EXPECT_EQ(general->init_ex_calls, 1);
  sheet->Destroy();
  // Destroy only schedules the deletion, so events are pumped until the sheet is really gone.
  test::PumpUntil([gone = sheet] { return test::Deleted(gone); });

  EXPECT_EQ(shown_first, "1");  // the fallback, put into the field on activation
  EXPECT_TRUE(left_general);
  EXPECT_EQ(stored_on_leaving, L"7");
  EXPECT_FALSE(left_refusing_view);
  EXPECT_EQ(active_after_refusal, 1);
  EXPECT_EQ(active_after_click, 1);
  // The page left before Cancel keeps its stored value; the page cancelled stores nothing.
  EXPECT_EQ(Data(L"Dialog:501:Count"), L"7");
  // The 9 typed on the second page is never stored: leaving was refused and then the sheet was
  // cancelled.
  EXPECT_EQ(Data(L"Dialog:502:Count"), L"<missing>");
}

TEST_F(PropertySheetUiTest, ApplyAndOkStoreTheActivePageAndApplyActivatedPages) {
  const TwoPageSheet pages(L"Options", 503, 504);
  CxPropertySheet* sheet = pages.sheet;
  CountPage* general = pages.first;
  CountPage* never_shown = pages.second;

  bool apply_enabled_at_start = true;
  bool apply_enabled_when_modified = false;
  bool apply_enabled_after_apply = true;
  std::wstring stored_by_apply;
  bool open_after_apply = false;
  bool open_after_refused_ok = false;
  wxTheApp->CallAfter([&] {
    apply_enabled_at_start = sheet->GetApplyButton()->IsEnabled();
    general->field->ChangeValue("4");
    // ChangeValue sends no text event, so the page has to report the change itself for Apply to
    // become enabled.
    general->SetModified();
    apply_enabled_when_modified = sheet->GetApplyButton()->IsEnabled();
    Press(sheet, wxID_APPLY);
    stored_by_apply = Data(L"Dialog:503:Count");
    apply_enabled_after_apply = sheet->GetApplyButton()->IsEnabled();
    open_after_apply = sheet->IsModal();
    general->field->ChangeValue("8");
    // With OnApply answering false, OK must leave the sheet open; the second press, with the
    // answer true again, closes it.
    general->accept_apply = false;
    Press(sheet, wxID_OK);
    open_after_refused_ok = sheet->IsModal();
    general->accept_apply = true;
    Press(sheet, wxID_OK);
  });
  EXPECT_EQ(sheet->ShowModal(), wxID_OK);
  // One call each from Apply, the refused OK and the accepted OK.
  EXPECT_EQ(general->apply_calls, 3);
  EXPECT_EQ(never_shown->apply_calls, 0);  // a page never activated has nothing to apply
  sheet->Destroy();
  test::PumpUntil([gone = sheet] { return test::Deleted(gone); });

  EXPECT_FALSE(apply_enabled_at_start);
  EXPECT_TRUE(apply_enabled_when_modified);
  EXPECT_EQ(stored_by_apply, L"4");
  EXPECT_FALSE(apply_enabled_after_apply);
  EXPECT_TRUE(open_after_apply);
  EXPECT_TRUE(open_after_refused_ok);
  EXPECT_EQ(Data(L"Dialog:503:Count"), L"8");
  // The second page was never shown, so OK must not write its value either.
  EXPECT_EQ(Data(L"Dialog:504:Count"), L"<missing>");
}

// Opens a sheet with one page, runs `act` while it shows, cancels it and returns where it
// was shown.
wxRect ShowSheetOnce(const std::wstring& caption, std::function<void(CxPropertySheet*)> act) {
  auto* sheet = new CxPropertySheet(caption, nullptr);
  sheet->AddPage(new CountPage(sheet, 505), L"General");
  wxRect shown_at;
  wxTheApp->CallAfter([&] {
    test::PumpUntilShown(sheet);
    // Read before `act` runs, so a move made there shows up only at the next opening.
    shown_at = sheet->GetScreenRect();
    act(sheet);
    test::SendCommand(sheet->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  sheet->ShowModal();
  sheet->Destroy();
  test::PumpUntil([gone = sheet] { return test::Deleted(gone); });
  return shown_at;
}

TEST_F(PropertySheetUiTest, PlacementIsKeptByCaptionAndMalformedTextOpensCentred) {
  // The text has no rectangle in it, so it must count as nothing stored. The key is made from the
  // caption, which is why both openings below use the same one.
  profile_.WriteString(kWindowPlacementSection, L"Property:Placement", L"flags(1),showCmd(0)");
  const wxRect first = ShowSheetOnce(L"Placement", [](CxPropertySheet* s) { s->Move(130, 80); });
  const wxRect display = wxDisplay(0u).GetGeometry();
  // Centred when it is placed; GTK may still settle the notebook's height by a few pixels.
  EXPECT_NEAR(first.x + first.width / 2, display.x + display.width / 2, 8);
  EXPECT_NEAR(first.y + first.height / 2, display.y + display.height / 2, 8);

  // The first sheet was moved to (130, 80) and then cancelled, so this also shows that Cancel
  // keeps the placement.
  const wxRect second = ShowSheetOnce(L"Placement", [](CxPropertySheet*) {});
  EXPECT_EQ(second.GetTopLeft(), wxPoint(130, 80));
  EXPECT_EQ(second.GetSize(), first.GetSize());
}

TEST_F(PropertySheetUiTest, DarkTreeLookIsColouredAndNeverCollapses) {
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  SetDefaultSheetSkinned(true);
  auto* sheet = new CxPropertySheet(L"Tree", nullptr, 0, PropertySheetLook::kTree);
  auto* display = new CountPage(sheet, 506);
  sheet->AddPage(display, L"Display");
  // The sub-page goes under the page added last, Display, which gives node 0 a child and so
  // something to collapse.
  EXPECT_TRUE(sheet->AddSubPage(new CountPage(sheet, 507), L"Colours"));
  sheet->AddPage(new CountPage(sheet, 508), L"Files");
  sheet->RemoveHelpButton();

  auto* tree_book = dynamic_cast<wxTreebook*>(sheet->GetBookCtrl());
  ASSERT_NE(tree_book, nullptr);
  bool expanded_at_start = false;
  bool expanded_after_collapse = false;
  wxTheApp->CallAfter([&] {
    expanded_at_start = tree_book->IsNodeExpanded(0);
    // The node must still be expanded right after this call.
    tree_book->CollapseNode(0);
    expanded_after_collapse = tree_book->IsNodeExpanded(0);
    Press(sheet, wxID_CANCEL);
  });
  sheet->ShowModal();
  EXPECT_TRUE(expanded_at_start);
  EXPECT_TRUE(expanded_after_collapse);
  EXPECT_FALSE(sheet->ShowsHelpButton());
  // Removing the help button must leave no control with its id, not just one that is hidden.
  EXPECT_EQ(sheet->FindWindow(wxID_HELP), nullptr);
  EXPECT_TRUE(display->IsSkinned());
  // ShowModal has returned, but the sheet lives until Destroy, so its colours can still be read.
  EXPECT_EQ(tree_book->GetTreeCtrl()->GetForegroundColour(), ThemeColour(101));
  EXPECT_EQ(tree_book->GetTreeCtrl()->GetBackgroundColour(), ThemeColour(202));
  EXPECT_EQ(display->GetBackgroundColour(), ThemeColour(901));
  sheet->Destroy();
  test::PumpUntil([gone = sheet] { return test::Deleted(gone); });
}

TEST_F(PropertySheetUiTest, SheetsStartWithTheDefaultForSheets) {
  SetColorTheme(VISUALSKIN_WINDOWS10DARK);
  // Set before the sheet is built, since a sheet takes the default when it is created and passes
  // it to its pages.
  SetDefaultSheetSkinned(false);
  auto* sheet = new CxPropertySheet(L"Plain", nullptr);
  auto* page = new CountPage(sheet, 509);
  sheet->AddPage(page, L"General");
  wxTheApp->CallAfter([&] { Press(sheet, wxID_CANCEL); });
  sheet->ShowModal();
  EXPECT_FALSE(page->IsSkinned());
  // The dark theme is on, so a page that was skinned after all would show this colour.
  EXPECT_NE(page->GetBackgroundColour(), ThemeColour(901));
  sheet->Destroy();
  test::PumpUntil([gone = sheet] { return test::Deleted(gone); });
}

}  // namespace
}  // namespace qorm::mfc
