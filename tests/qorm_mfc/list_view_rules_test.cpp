// The list view's window-free rules: width keys, the picture grid and the picture cache.
#include "libQorm/mfc/controls/list_view_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libQorm/mfc/skin/picture_cache.h"
#include "libQorm/platform/profile.h"

namespace qorm::mfc {
namespace {

TEST(ListViewWidths, KeysStoredValuesAndRoundTrip) {
  EXPECT_EQ(ColumnWidthEntry(128, 0), L"128-width0");
  EXPECT_EQ(ColumnWidthEntry(128, 4), L"128-width4");
  EXPECT_EQ(ColumnWidthEntry(-3, 12), L"-3-width12");

  struct Case {
    int stored;
    int width;
  };
  // Zero and negative values give 0; others keep their low 16 bits, so 65536 + 120 gives 120. The
  // sign has to be tested before the cut, as the low bits of -5 would otherwise give 65531.
  for (const Case c : {Case{0, 0}, Case{-5, 0}, Case{1, 1}, Case{200, 200}, Case{65535, 65535},
                       Case{65536, 0}, Case{65536 + 120, 120}, Case{0x7fffffff, 0xffff}}) {
    EXPECT_EQ(StoredColumnWidth(c.stored), c.width) << c.stored;
  }

  platform::MemoryProfile profile;
  std::vector<int> widths{200, 100, 100, 100, 100};
  ASSERT_TRUE(SaveColumnWidths(profile, 128, widths));
  ASSERT_EQ(profile.sections().at(L"ListView").size(), 5u);
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(profile.GetInt(L"ListView", ColumnWidthEntry(128, c), -1), widths[c]);
  }
  profile.WriteInt(L"ListView", L"128-width1", 0);           // ignored
  profile.WriteInt(L"ListView", L"128-width2", -40);         // ignored
  profile.WriteInt(L"ListView", L"128-width3", 65536 + 77);  // low 16 bits
  profile.WriteString(L"ListView", L"128-width4", L"x");     // not a number
  // Distinct starting values show which entries were left alone: columns 0 and 3 load 200 and 77,
  // while the others keep 2, 3 and 5.
  std::vector<int> loaded{1, 2, 3, 4, 5};
  LoadColumnWidths(profile, 128, loaded);
  EXPECT_EQ(loaded, (std::vector<int>{200, 2, 3, 77, 5}));

  platform::MemoryProfile empty;
  EXPECT_TRUE(SaveColumnWidths(empty, 128, std::vector<int>{}));
  EXPECT_TRUE(empty.sections().empty()) << "a list without columns writes nothing";
  empty.set_fail_writes(true);
  EXPECT_FALSE(SaveColumnWidths(empty, 128, widths));
}

// Cells of 100 x 80: a client width of 350 takes three to a row.
TEST(PictureGrid, CellsPerRowCellUnderAPointAndRowsInView) {
  PictureGrid grid(100, 80);
  struct Width {
    int client;
    int columns;
  };
  // The width divided by 100 rounds down but stays at least 1, so even a client width of 0 leaves
  // a column to lay items out in.
  for (const Width w : {Width{0, 1}, Width{99, 1}, Width{100, 1}, Width{199, 1}, Width{350, 3},
                        Width{1000, 10}}) {
    grid.Layout(10, w.client);
    EXPECT_EQ(grid.columns(), w.columns) << w.client;
  }
  grid.Layout(10, 350);
  // Ten items at three to a row round up to 4 rows. Item 4 is row 1, column 1, hence x 100 and y
  // 80; index 10 is past the last item.
  EXPECT_EQ(grid.rows(), 4);
  EXPECT_EQ(grid.CellRect(4), (GridRect{100, 80, 100, 80}));
  EXPECT_EQ(grid.CellRect(10), GridRect{});

  struct Point {
    int x;
    int y;
    int item;
  };
  // A cell's right and bottom edges belong to its neighbour. Point (250, 100) is row 1, column 2,
  // so item 1 * 3 + 2 = 5. Point (320, 10) must not run on into item 3, which starts the next row.
  for (const Point p : {Point{0, 0, 0}, Point{99, 79, 0}, Point{100, 79, 1}, Point{250, 100, 5},
                        Point{5, 240, 9}, Point{105, 240, -1} /* past the last item */,
                        Point{320, 10, -1} /* right of the last column */, Point{5, 320, -1},
                        Point{-1, 5, -1}}) {
    EXPECT_EQ(grid.ItemAt(p.x, p.y), p.item) << p.x << "," << p.y;
  }

  // 5,000 items, 3 to a row: 1,667 rows of 80 pixels; a window of 300 pixels.
  grid.Layout(5000, 350);
  struct View {
    int scroll;
    GridRows rows;
    GridRows items;
  };
  // Ranges exclude their end. Scroll 40 covers y 40 to 339, touching rows 0 to 4, so the end is 5.
  // The last row starts at item 1666 * 3 = 4998 and is cut at 5000. Scrolling past everything
  // gives an empty range.
  for (const View v : {View{0, {0, 4}, {0, 12}}, View{40, {0, 5}, {0, 15}},
                       View{80, {1, 5}, {3, 15}}, View{1666 * 80, {1666, 1667}, {4998, 5000}},
                       View{99999999, {1667, 1667}, {5000, 5000}}}) {
    const GridRows rows = grid.RowsInView(v.scroll, 300);
    EXPECT_EQ(rows.first, v.rows.first) << v.scroll;
    EXPECT_EQ(rows.end, v.rows.end) << v.scroll;
    const GridRows items = grid.ItemsOfRows(rows);
    EXPECT_EQ(items.first, v.items.first) << v.scroll;
    EXPECT_EQ(items.end, v.items.end) << v.scroll;
  }
  // Moving by 3 is one row up or down here; a move beyond either end stops at the first or last
  // item.
  EXPECT_EQ(grid.Step(4, -3), 1);
  EXPECT_EQ(grid.Step(1, -3), 0);
  EXPECT_EQ(grid.Step(4998, 3), 4999);
  EXPECT_EQ(grid.Step(-1, 1), 0) << "no focus yet starts at the first";
  grid.Layout(0, 350);
  EXPECT_EQ(grid.rows(), 0);
  // An empty grid has no item to move to, so the answer is -1, not a clamped 0.
  EXPECT_EQ(grid.Step(0, 1), -1);
}

TEST(PictureCache, BoundEvictsLeastRecentlyUsedAndKeysSurviveAReorder) {
  PictureCache<std::string> cache(300);
  cache.Insert(L"a", 128, "A", 100);
  cache.Insert(L"b", 128, "B", 100);
  cache.Insert(L"c", 128, "C", 100);
  ASSERT_NE(cache.Find(L"a", 128), nullptr);  // a becomes the newest
  cache.Insert(L"d", 128, "D", 100);          // b, the oldest, goes
  EXPECT_EQ(cache.Find(L"b", 128), nullptr);
  // Three entries of 100 fill the bound exactly, which does not yet count as over it.
  EXPECT_EQ(cache.bytes(), 300u);
  EXPECT_EQ(*cache.Find(L"a", 128), "A");
  EXPECT_EQ(cache.Find(L"a", 48), nullptr) << "each size is its own picture";

  // A "none" entry is kept like a picture; a picture over the bound still stays, alone.
  cache.Insert(L"missing", 48, "", 1);
  EXPECT_NE(cache.Find(L"missing", 48), nullptr);
  cache.Insert(L"huge", 128, "H", 1000);
  // A cost of 1000 exceeds the bound of 300, so the older entries all go, but the newest is never
  // evicted by its own insertion.
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_NE(cache.Find(L"huge", 128), nullptr);

  // Replacing a key keeps one entry and its new cost.
  cache.SetBound(500);
  cache.Insert(L"huge", 128, "h", 10);
  EXPECT_EQ(cache.size(), 1u);
  // The replaced entry's cost of 1000 must leave the total, or later inserts would evict too
  // early.
  EXPECT_EQ(cache.bytes(), 10u);

  cache.Clear();
  EXPECT_EQ(cache.Find(L"huge", 128), nullptr);
  EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace qorm::mfc
