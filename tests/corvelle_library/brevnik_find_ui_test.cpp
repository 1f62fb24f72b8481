// The online search conditions and the work-material dialog on a virtual display.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>

#include <optional>

#include "Corvelle/library/brevnik_find_dialog.h"
#include "Corvelle/library/dimension_pictures.h"
#include "Corvelle/online/brevnik_find_model.h"
#include "Corvelle/online/brevnik_search.h"
#include "libQorm/mfc/controls/check_combo_box.h"
#include "libQorm/mfc/controls/edit.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace Corvelle {
namespace {

using qorm::test::PumpEvents;
using qorm::test::SendCommand;
using qorm::test::WhenModalShown;

// Lets the tests name controls by their template numbers while FindWindow gets the shifted id. The
// dialog's own k...Id constants are passed without it.
constexpr int Id(int template_id) { return template_id - kBrevnikIdOffset; }

class BrevnikFindUiTest : public qorm::test::ProfileUiTest {
 protected:
  // ASSERT_NE returns from this helper only: a missing button is reported with its id and the
  // calling test goes on.
  static void Press(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    SendCommand(control, wxEVT_BUTTON);
  }
};

TEST_F(BrevnikFindUiTest, LayoutsHintResetAndSearchOutcomes) {
  CBrevnikFindDialog dialog;
  int searches = 0;
  BrevnikFindCondition seen;
  // Stands in for the real search: it copies the condition for later checks and picks its outcome
  // by the number of calls so far.
  dialog.result_runner = [&](wxWindow*, const BrevnikFindCondition& condition,
                             std::optional<BrevnikLib::ToolRecord>& picked) {
    seen = condition;
    ++searches;
    if (searches == 1) return wxID_CANCEL;  // a failed search: the conditions stay
    if (searches == 2) return wxID_OK;      // OK without a record
    BrevnikLib::ToolRecord record;
    record.NAME = L"picked";
    record.TYPE = 402;
    picked = record;
    return wxID_OK;
  };
  // Registered before DoModal, which blocks until the dialog ends; all the checks below run inside
  // its modal loop.
  WhenModalShown([&](wxDialog* d) {
    auto* keyword = dynamic_cast<qorm::mfc::CxEdit*>(d->FindWindow(CBrevnikFindDialog::kKeywordId));
    ASSERT_NE(keyword, nullptr);
    EXPECT_TRUE(keyword->IsShowingHint());
    auto* types = dynamic_cast<qorm::mfc::CxCheckComboBox*>(d->FindWindow(Id(61033)));
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->GetDisplayText(), L"すべて");
    // Simple: row 1 only, no picture.
    EXPECT_TRUE(d->FindWindow(Id(61061))->IsShown());
    EXPECT_FALSE(d->FindWindow(Id(61069))->IsShown());
    EXPECT_FALSE(d->FindWindow(CBrevnikFindDialog::kPictureId)->IsShown());
    EXPECT_FALSE(d->FindWindow(Id(61062))->IsEnabled());
    qorm::test::SaveScreenshot(d, qorm::test::ShotDir() / "brevnik_find_simple.png");
    // Kept to show later that the detailed layout makes the dialog taller.
    const int simple_height = d->GetSize().y;

    Press(d, CBrevnikFindDialog::kDetailId);
    d->Refresh();
    // Pumps events until the new layout is in place. The result is ignored, as the expectations
    // that follow report a layout that never came.
    qorm::test::PumpUntil([&] { return d->FindWindow(Id(61069))->IsShown(); });
    qorm::test::PumpUntilShown(d);
    EXPECT_TRUE(d->FindWindow(Id(61069))->IsShown());
    EXPECT_TRUE(d->FindWindow(Id(61094))->IsShown());
    EXPECT_TRUE(d->FindWindow(CBrevnikFindDialog::kPictureId)->IsShown());
    EXPECT_FALSE(d->FindWindow(CBrevnikFindDialog::kDetailId)->IsShown());
    EXPECT_GT(d->GetSize().y, simple_height);
    qorm::test::SaveScreenshot(d, qorm::test::ShotDir() / "brevnik_find_detailed.png");

    // Mode "～" enables the second edit of its row.
    auto* mode = dynamic_cast<wxChoice*>(d->FindWindow(Id(61071)));
    mode->SetSelection(1);
    // SetSelection sends no event of its own, so the dialog learns of the new mode only through
    // this command.
    SendCommand(mode, wxEVT_CHOICE, 1);
    EXPECT_TRUE(d->FindWindow(Id(61087))->IsEnabled());

    // Reset keeps the detailed layout.
    Press(d, CBrevnikFindDialog::kResetId);
    // The edit that the mode change enabled is off again, so the reset reaches the enabled state
    // of the rows as well.
    EXPECT_FALSE(d->FindWindow(Id(61087))->IsEnabled());
    EXPECT_TRUE(d->FindWindow(Id(61069))->IsShown());
    EXPECT_FALSE(d->FindWindow(CBrevnikFindDialog::kDetailId)->IsShown());

    // Leaves item 1 as the only ticked type, which the search must then pass on as the single
    // value 200.
    types->SetCheckAll(0);
    types->SetCheck(1, 1);
    SendCommand(types, wxEVT_COMBOBOX);
    Press(d, CBrevnikFindDialog::kSearchId);  // cancelled: stays open
    EXPECT_TRUE(seen.keyword.empty());
    EXPECT_EQ(seen.tool_types, std::vector<int>{200});
    // The makers were not touched, so this is the selection the dialog opened with.
    EXPECT_EQ(seen.makers.size(), 7u);
    EXPECT_TRUE(d->IsModal());
    int warnings = 0;
    // Queued before the press, because the press does not return while the warning is open. The
    // warning's own modal loop runs this, finds the modal dialog that is not `d`, counts it and
    // closes it.
    wxTheApp->CallAfter([d, &warnings] {
      for (wxWindow* window : wxTopLevelWindows) {
        auto* other = dynamic_cast<wxDialog*>(window);
        if (other == nullptr || other == d || !other->IsModal()) continue;
        ++warnings;
        other->EndModal(wxID_OK);
      }
    });
    Press(d, CBrevnikFindDialog::kSearchId);  // OK without a record: warning, stays open
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(d->IsModal());
    Press(d, CBrevnikFindDialog::kSearchId);  // picked: ends with OK
  });
  EXPECT_EQ(dialog.DoModal(), wxID_OK);
  EXPECT_EQ(searches, 3);
  EXPECT_EQ(dialog.result_tool.NAME, L"picked");
  // The runner supplied type 402; the dialog hands out 102, so the record is not passed through
  // unchanged.
  EXPECT_EQ(dialog.result_tool.TYPE, 102);
}

// With every type ticked, as the dialog opens, or several, the picture shows a taper mill,
// not an empty frame.
TEST_F(BrevnikFindUiTest, TaperPictureForAllOrSeveralTypesShowsATool) {
  const auto bodyPixels = [](int id) {
    const wxImage image = DrawDimensionPicture(id, wxSize(160, 200)).ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
      for (int x = 0; x < image.GetWidth(); ++x) {
        // An exact match on red and green, with blue left out, so blended edge pixels of another
        // shade are not counted.
        if (image.GetRed(x, y) == 150 && image.GetGreen(x, y) == 185) ++count;
      }
    }
    return count;
  };
  // The picture has 160 x 200 = 32000 pixels, so 200 is well under one per cent: enough to tell a
  // drawn body from an empty frame without fixing its shape.
  EXPECT_GT(bodyPixels(BrevnikLib::kPictureOther), 200);
  EXPECT_NE(bodyPixels(BrevnikLib::kPictureOther), bodyPixels(BrevnikLib::kPictureFlat));
}

TEST_F(BrevnikFindUiTest, WorkDialogReadsLevelsAndKeepsItsHiddenButtonsHidden) {
  CBrevnikUsefullWorkDialog dialog;
  // Two levels far apart are preset, to show that values go into the dialog and come back out.
  dialog.levels[0] = 2;
  dialog.levels[16] = 1;
  WhenModalShown([](wxDialog* d) {
    EXPECT_FALSE(d->FindWindow(CBrevnikUsefullWorkDialog::kAllAcceptableId)->IsShown());
    EXPECT_FALSE(d->FindWindow(CBrevnikUsefullWorkDialog::kAllOptimalId)->IsShown());
    auto* first = dynamic_cast<wxChoice*>(d->FindWindow(CBrevnikUsefullWorkDialog::kFirstBoxId));
    // The selected index equals the level, and box n sits at kFirstBoxId + n.
    EXPECT_EQ(first->GetSelection(), 2);
    EXPECT_EQ(first->GetString(1), L"可～最適");
    qorm::test::SaveScreenshot(d, qorm::test::ShotDir() / "brevnik_usefull_work.png");
    auto* box = dynamic_cast<wxChoice*>(d->FindWindow(CBrevnikUsefullWorkDialog::kFirstBoxId + 4));
    // No choice event is sent, so levels[4] becomes 2 only if the dialog reads its boxes when it
    // closes.
    box->SetSelection(2);
    SendCommand(d->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  EXPECT_EQ(dialog.DoModal(), wxID_OK);
  EXPECT_EQ(dialog.levels[0], 2);
  EXPECT_EQ(dialog.levels[4], 2);
  EXPECT_EQ(dialog.levels[16], 1);
}

}  // namespace
}  // namespace Corvelle
