// The online tool property dialog, opened from the result list against the PostgreSQL
// fixture: the cutting-condition grid, its last column following the dialog's width, and the
// failed reads that keep it closed.
#include <gtest/gtest.h>
#include <wx/display.h>

#include "Corvelle/library/brevnik_property_dialog.h"
#include "Corvelle/library/brevnik_result_dialog.h"
#include "Corvelle/online/brevnik_search.h"
#include "libQorm/mfc/controls/grid_ctrl.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "tests/corvelle_library/brevnik_ui_support.h"
#include "tests/corvelle_library/editor_ui_support.h"

namespace Corvelle {
namespace {

using qorm::test::PumpEvents;
using test::BrevnikResultUiTest;

class BrevnikPropertyUiTest : public BrevnikResultUiTest {
 protected:
  // Seeds one tool with three low-carbon rows and one stainless row. Their ADAPTATION values 2, 3,
  // 5 and 0 cover levels with a text, one without, and one that blanks the row.
  void SeedToolWithConditions() {
    seeder_->Exec("INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS, "
                  "URL, COMMENT) VALUES ('A', 1, 'flat 6', 100, 1, 1, '', 'for steel')");
    seeder_->Exec("INSERT INTO TOOL_PARAMETER (ID, DIA, LENGTH, FLUTE_LENGTH, SHANK_DIA, FLUTE) "
                  "VALUES ('A', 6, 60, 12, 6, 4)");
    seeder_->Exec("INSERT INTO TOOL_ADAPTATION (ID, LOWCARBON, STAINLESS) VALUES ('A', 3, 2)");
    seeder_->Exec("INSERT INTO WORK VALUES (1, '低炭素鋼', 'Low carbon', '')");
    const std::string insert =
        "(ID, TOOL_ID, ADAPTATION, SPINDLE, FEED, PITCH_Z, PITCH, COMMENT, WORKCODE, FEED_Z) "
        "VALUES ";
    // The E prefix makes PostgreSQL turn each \n in the comment into a real line break, which
    // gives the second row three lines of text.
    seeder_->Exec("INSERT INTO WORK_LOWCARBON " + insert +
                  "('L1', 'A', 2, 8000, 600, 0.1, 0.5, 'dry', 1, 300), "
                  "('L2', 'A', 3, 12000, 900, 0.25, 0.5, E'wet\\nslot\\nfinish', 1, 400), "
                  "('L3', 'A', 5, 13000, 1000, 0.3, 0.6, '', 1, 500)");
    seeder_->Exec("INSERT INTO WORK_STAINLESS " + insert +
                  "('S1', 'A', 0, 4000, 200, 0.1, 0.2, 'no', 10, 100)");
  }

  // Runs the result dialog over the seeded tool and `act` on it once the row is selected.
  void WithResult(std::function<void(wxDialog*)> act) {
    CBrevnikFindResultDialog dialog(nullptr, db_.get());
    BrevnikFindCondition condition;
    dialog.condition = &condition;
    // Registered first because DoModal blocks. `act` is copied into the callback, which runs
    // inside the modal loop.
    qorm::test::WhenModalShown([act](wxDialog* d) {
      auto* list =
          dynamic_cast<qorm::mfc::CxListCtrl*>(d->FindWindow(CBrevnikFindResultDialog::kListId));
      ASSERT_NE(list, nullptr);
      // The list may fill after the dialog appears, so events are pumped until the row is there;
      // the assertion then also rules out extra rows.
      qorm::test::PumpUntil([&] { return list->GetItemCount() >= 1; });
      ASSERT_EQ(list->GetItemCount(), 1);
      list->SelectItem(0);
      qorm::test::PumpUntil([&] { return list->GetSelectedItemCount() == 1; });
      act(d);
      // Ends the result dialog so that DoModal returns. `act` must therefore have closed whatever
      // it opened.
      test::Press(d, wxID_CANCEL);
    });
    dialog.DoModal();
  }
};

TEST_F(BrevnikPropertyUiTest, ShowsTheConditionsAndWideningWidensTheLastColumn) {
  SeedToolWithConditions();
  WithResult([](wxDialog* result) {
    bool shown = false;
    // Set up before the command that opens the property dialog, since that dialog is answered from
    // its own modal loop. The helper deletes itself after answering, so no pointer is kept.
    new test::WhenNestedShown(result, [&shown](wxDialog* p) {
      shown = true;
      qorm::test::PumpUntilShown(p);
      EXPECT_EQ(p->GetTitle(), L"Brevnik 工具プロパティ");
      auto* grid = dynamic_cast<qorm::mfc::CxGridCtrl*>(
          p->FindWindow(CBrevnikPropertyDialog::kConditionGridId));
      ASSERT_NE(grid, nullptr);
      // Three rows of low-carbon steel, then one row for each other material.
      ASSERT_EQ(grid->GetNumberRows(), 3 + 16);
      EXPECT_EQ(grid->GetColLabelValue(7), L"備考");
      EXPECT_EQ(grid->GetCellValue(0, 0), L"低炭素綱");
      // The material's name stands only in the first of its rows.
      EXPECT_EQ(grid->GetCellValue(1, 0), L"");
      EXPECT_EQ(grid->GetCellValue(0, 1), L"可");
      // Three decimals, padded on the left to six characters.
      EXPECT_EQ(grid->GetCellValue(0, 5), L" 0.500");
      EXPECT_EQ(grid->GetCellValue(1, 2), L"12000");
      EXPECT_EQ(grid->GetCellValue(1, 7), L"wet\nslot\nfinish");
      // Row 0 has the one-line comment 'dry' and row 1 has three lines, so row heights follow the
      // number of lines.
      EXPECT_EQ(grid->GetRowSize(1), 3 * grid->GetRowSize(0));
      // The pale yellow reaches the last column but not the name column, checked on a row without
      // conditions.
      EXPECT_EQ(grid->GetCellBackgroundColour(5, 7), wxColour(255, 255, 224));
      EXPECT_NE(grid->GetCellBackgroundColour(5, 0), wxColour(255, 255, 224));
      EXPECT_EQ(grid->GetCellValue(2, 1), L"");  // level 5 has no text
      EXPECT_EQ(grid->GetCellValue(2, 2), L"13000");
      // Row 3 is the first after the three low-carbon rows; nothing was seeded for it, so it has a
      // name and no values.
      EXPECT_EQ(grid->GetCellValue(3, 0), L"炭素鋼");
      EXPECT_EQ(grid->GetCellValue(3, 2), L"");
      // Stainless: level 0 leaves the row empty but for the name.
      EXPECT_EQ(grid->GetCellValue(3 + 8, 0), L"ステンレス鋼");
      // A spindle speed of 4000 was seeded for this material, so the empty cell comes from its
      // level and not from missing data.
      EXPECT_EQ(grid->GetCellValue(3 + 8, 2), L"");
      auto* properties = dynamic_cast<qorm::mfc::CxPropertyGridCtrl*>(
          p->FindWindow(CBrevnikPropertyDialog::kGridId));
      EXPECT_EQ(properties->GetPropertyValueAsString(L"基本情報.3"), L"flat 6");
      EXPECT_EQ(p->FindWindow(CBrevnikPropertyDialog::kCommentId)->GetLabel(), L"for steel");
      // The whole dialog has to lie inside the usable area of the first display.
      EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(p->GetScreenRect()));

      // The columns fill the grid, and keep filling it when the dialog grows.
      const auto columns_width = [grid] {
        int total = 0;
        for (int c = 0; c < grid->GetNumberCols(); ++c) total += grid->GetColSize(c);
        return total;
      };
      // Two pixels are allowed for rounding when the width is shared out among the columns.
      EXPECT_NEAR(columns_width(), grid->GetGridWindow()->GetClientSize().x, 2);
      qorm::test::SaveScreenshot(p, qorm::test::ShotDir() / "brevnik_property.png");
      const int last = grid->GetColSize(7);
      const wxSize size = p->GetSize();
      p->SetSize(size.x + 160, size.y);
      // Layout follows the resize through events, so wait for it. Seventy per cent of 160 is 112
      // pixels, which leaves a margin above the 80 asked for.
      qorm::test::PumpUntil([&] { return grid->GetColSize(7) > last + 80; });
      EXPECT_GT(grid->GetColSize(7), last + 80);  // 70 per cent of the change
      EXPECT_NEAR(columns_width(), grid->GetGridWindow()->GetClientSize().x, 2);
      // Shrinking back must restore the old width, so growth does not pile up over repeated
      // resizes.
      p->SetSize(size);
      qorm::test::PumpUntil([&] { return std::abs(grid->GetColSize(7) - last) <= 2; });
      EXPECT_NEAR(grid->GetColSize(7), last, 2);
      test::Press(p, wxID_CANCEL);
    });
    test::Command(result, CBrevnikFindResultDialog::kPropertyCommand);
    // Without this, a dialog that never opened would skip every check in the callback and the test
    // would still pass.
    EXPECT_TRUE(shown);
  });
}

TEST_F(BrevnikPropertyUiTest, FailedWorkListOrConditionsReadWarnsConnectFailed) {
  // Seeded once for both passes, which works because each pass puts its table back.
  SeedToolWithConditions();
  for (const char* table : {"WORK", "WORK_LOWCARBON"}) {
    WithResult([this, table](wxDialog* result) {
      // Renamed only after the result list has loaded, so the search itself succeeds and just the
      // property dialog's read fails.
      seeder_->Exec(std::string("ALTER TABLE ") + table + " RENAME TO MOVED_AWAY");
      bool warned = false;
      new test::WhenNestedShown(result, [&warned](wxDialog* box) {
        warned = true;
        EXPECT_EQ(box->GetTitle(), L"警告");
        EXPECT_TRUE(test::ShowsText(box, BrevnikLib::BrevnikString(BrevnikLib::kStrConnectFailed)));
        test::Press(box, wxID_OK);
      });
      test::Command(result, CBrevnikFindResultDialog::kPropertyCommand);
      // Undone before the next pass, so that one table is missing at a time and the name
      // MOVED_AWAY is free again.
      seeder_->Exec(std::string("ALTER TABLE MOVED_AWAY RENAME TO ") + table);
      // The table name in the message tells which of the two passes failed.
      EXPECT_TRUE(warned) << table;
    });
  }
}

}  // namespace
}  // namespace Corvelle
