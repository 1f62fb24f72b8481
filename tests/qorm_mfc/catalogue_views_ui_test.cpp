// The catalogue's list and tree views, splitter, link control and top-most switch, on a real
// display; the screenshot cases save pictures of them for people to look at.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "libQorm/mfc/controls/link_ctrl.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/list_view.h"
#include "libQorm/mfc/controls/picture_grid_window.h"
#include "libQorm/mfc/controls/splitter_wnd.h"
#include "libQorm/mfc/controls/tree_view.h"
#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/skin/list_colors.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/window/window_helpers.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace qorm::mfc {
namespace {

// Refresh marks the whole window as needing paint and Update asks for the paint at once. The
// helper then runs the event loop, so that a capture taken afterwards finds the new picture on the
// screen.
void Repaint(wxWindow* window) {
  window->Refresh();
  window->Update();
  test::PumpUntilShown(window);
}

// Paints the view, reads the pictures its paint queued and paints them in.
void RepaintWithPictures(CxListView* view) {
  // Both paints are needed. The first finds out which cells are in view and queues their pictures,
  // so a load without it would have nothing to read. The second shows what was loaded.
  Repaint(view);
  view->LoadPendingPictures(0);
  Repaint(view);
}

// What the screen shows of `window`.
wxImage Capture(wxWindow* window) {
  const wxSize size = window->GetClientSize();
  wxBitmap bitmap(size.x, size.y);
  {
    // The inner block ends before the bitmap is read: destroying the memory DC releases the
    // bitmap, which must not be selected into a DC while it is converted.
    wxMemoryDC memory(bitmap);
    wxClientDC source(window);
    memory.Blit(0, 0, size.x, size.y, &source, 0, 0);
  }
  return bitmap.ConvertToImage();
}

// A thumbnail of 350 x 350: a colour per row and a darker square in its middle.
wxImage Thumbnail(int row) {
  wxImage image(350, 350);
  // The product is taken before the remainder, so red stays within 60 to 239, green within 80 to
  // 239 and blue within 90 to 239, and the casts lose nothing. Row 4 gives 60 + 148 = 208, 80 + 52
  // = 132 and 90 + 134 = 224.
  const unsigned char r = static_cast<unsigned char>(60 + row * 37 % 180);
  const unsigned char g = static_cast<unsigned char>(80 + row * 53 % 160);
  const unsigned char b = static_cast<unsigned char>(90 + row * 71 % 150);
  image.SetRGB(wxRect(0, 0, 350, 350), r, g, b);
  image.SetRGB(wxRect(100, 100, 150, 150), r / 2, g / 2, b / 2);
  return image;
}

// The owner of the rows: names, picture keys, and a count of the pictures asked for.
struct Catalogue {
  int count = 0;
  // Rows in the order their pictures were asked for, repeats included, so that a test can tell a
  // second request for the same row from a first one.
  std::vector<int> asked;

  // The picture callback keeps a pointer to this object. In the tests the catalogue is declared
  // after its ListViewFrame and so is destroyed first; the frame's destructor then clears the
  // callbacks before the event loop runs again.
  void Attach(CxListView& view) {
    view.SetTextCallback([](int row, int column) {
      return column == 0 ? L"Component " + std::to_wstring(row)
                         : L"value " + std::to_wstring(row) + L"." + std::to_wstring(column);
    });
    // The key depends on the row number alone, so setting the same item count again yields the
    // same keys. The test of the 5000 rows counts on this when it expects the pictures to be kept.
    view.SetPictureCallbacks([](int row) { return L"thumb-" + std::to_wstring(row); },
                             [this](int row) {
                               asked.push_back(row);
                               // Rows 3, 10, 17 and so on have no picture and return an invalid
                               // image, so the view meets that case among ordinary rows. The row
                               // is recorded first and counts as asked for either way.
                               return row % 7 == 3 ? wxImage() : Thumbnail(row);
                             });
    view.SetInfoTipCallback([](int row) { return L"名称:\t\tComponent " + std::to_wstring(row); });
  }
};

// Holds a frame filled by one list view. Construction leaves the frame hidden, so a test can set
// columns, callbacks and the mode before the first paint and then call Show. The view is a child
// of the frame and is destroyed with it.
class ListViewFrame {
 public:
  explicit ListViewFrame(wxSize size = wxSize(640, 420)) {
    frame_ = new wxFrame(nullptr, wxID_ANY, "list view", wxDefaultPosition, size);
    view_ = new CxListView(frame_, 2001);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
  }
  // The frame goes at the next idle time; the owner's callbacks may be gone by then.
  ~ListViewFrame() {
    view_->SetTextCallback({});
    view_->SetPictureCallbacks({}, {});
    view_->SetInfoTipCallback({});
    frame_->Destroy();
  }
  void Show() {
    frame_->Show();
    // Layout runs the sizer directly, so the view has its size without waiting for a size event.
    // The wait follows because a window may reach the screen some time after Show returns.
    frame_->Layout();
    test::PumpUntil([&] { return frame_->IsShownOnScreen(); });
  }
  // The order and the widths matter to the test of the saved widths, which expects 200 for column
  // 0 and 100 for the other four.
  void AddFiveColumns() {
    view_->AddColumn(L"名称", wxLIST_FORMAT_LEFT, 200);
    view_->AddColumn(L"説明", wxLIST_FORMAT_LEFT, 100);
    view_->AddColumn(L"メーカー", wxLIST_FORMAT_LEFT, 100);
    view_->AddColumn(L"種別", wxLIST_FORMAT_RIGHT, 100);
    view_->AddColumn(L"掲載日", wxLIST_FORMAT_LEFT, 100);
  }
  wxFrame* frame() const { return frame_; }
  CxListView* view() const { return view_; }

 private:
  wxFrame* frame_;
  CxListView* view_;
};

// The base supplies profile_, the store of settings that the test of the column widths reads and
// edits directly and puts back as the application's profile.
class CatalogueViewsUiTest : public test::ProfileUiTest {};

TEST_F(CatalogueViewsUiTest, ColumnWidthsKeepTheModeAndApplyInDetails) {
  ListViewFrame f;
  CxListView* view = f.view();
  f.AddFiveColumns();
  view->SetViewMode(kListViewIcons);
  f.Show();
  ASSERT_EQ(view->GetColumnCount(), 5);

  // The widths are saved while icons are shown. They must come from the columns even though the
  // details list is hidden, and saving must not switch the mode.
  view->SaveColumnWidths(128);
  EXPECT_EQ(view->GetViewMode(), kListViewIcons);
  // One entry for each of the five columns and nothing else in the section.
  ASSERT_EQ(profile_.sections().at(L"ListView").size(), 5u);
  const int defaults[] = {200, 100, 100, 100, 100};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(profile_.GetInt(L"ListView", L"128-width" + std::to_wstring(c), -1), defaults[c]);
  }

  // The stored values cover a plain width, a zero and a number too large for 16 bits: 65626 -
  // 65536 leaves 90. A zero leaves column 1 at the 100 it had.
  profile_.WriteInt(L"ListView", L"128-width0", 150);
  profile_.WriteInt(L"ListView", L"128-width1", 0);           // ignored
  profile_.WriteInt(L"ListView", L"128-width2", 65536 + 90);  // low 16 bits
  view->LoadColumnWidths(128);
  EXPECT_EQ(view->GetViewMode(), kListViewIcons);
  // Loading happens with the details list hidden. The widths are checked after the switch to
  // details, which shows that they survive it.
  EXPECT_FALSE(view->GetReportList()->IsShown());
  view->SetViewMode(kListViewDetails);
  test::PumpUntil([&] { return view->GetReportList()->IsShown(); });
  EXPECT_TRUE(view->GetReportList()->IsShown());
  EXPECT_EQ(view->GetColumnWidth(0), 150);
  EXPECT_EQ(view->GetColumnWidth(1), 100);
  EXPECT_EQ(view->GetColumnWidth(2), 90);

  // A list without columns writes nothing.
  ListViewFrame bare;
  platform::MemoryProfile empty;
  platform::SetApplicationProfile(&empty);
  bare.view()->SaveColumnWidths(128);
  EXPECT_TRUE(empty.sections().empty());
  // The application holds a plain pointer to the profile, so the fixture's one goes back before
  // the local one is destroyed at the end of the test.
  platform::SetApplicationProfile(&profile_);
}

TEST_F(CatalogueViewsUiTest, RightAlignedFirstColumnAndOneSortArrow) {
  ListViewFrame f;
  CxListView* view = f.view();
  view->AddColumn(L"No", wxLIST_FORMAT_RIGHT, 60);
  view->AddColumn(L"名称", wxLIST_FORMAT_LEFT, 100);
  view->AddColumn(L"説明", wxLIST_FORMAT_CENTRE, 100);
  view->AddColumn(L"種別", wxLIST_FORMAT_LEFT, 100);
  view->SetViewMode(kListViewDetails);
  f.Show();
  wxListItem first;
  // The mask names the fields wanted from the column, here its alignment alone.
  first.SetMask(wxLIST_MASK_FORMAT);
  ASSERT_TRUE(view->GetReportList()->GetColumn(0, first));
  EXPECT_EQ(first.GetAlign(), wxLIST_FORMAT_RIGHT);

  view->SetSortArrow(1, true);
  view->SetSortArrow(3, false);
  EXPECT_EQ(view->GetSortArrowColumn(), 3) << "one arrow: the last one set";
  EXPECT_FALSE(view->IsSortArrowAscending());
  view->SetSortArrow(3, true);
  EXPECT_EQ(view->GetSortArrowColumn(), 3);
  EXPECT_TRUE(view->IsSortArrowAscending());
  // The columns run from 0 to 3, so 4 is the first index past the end. The arrow is put back on
  // column 3 before each try; otherwise the -1 left by the previous try would satisfy the check.
  for (int outside : {4, -1, 99}) {
    view->SetSortArrow(3, true);
    view->SetSortArrow(outside, true);
    EXPECT_EQ(view->GetSortArrowColumn(), -1) << outside;
  }
}

TEST_F(CatalogueViewsUiTest, ClearSelectionAndTheSelectionAcrossModes) {
  for (const int mode : {kListViewDetails, kListViewIcons, kListViewList}) {
    ListViewFrame f;
    CxListView* view = f.view();
    f.AddFiveColumns();
    Catalogue catalogue;
    catalogue.Attach(*view);
    view->SetItemCount(20);
    view->SetViewMode(mode);
    f.Show();
    for (int row : {2, 5, 9}) view->SelectItem(row);
    std::vector<int> rows;
    EXPECT_EQ(view->GetSelectedIndices(rows), 3) << mode;
    // With several rows selected, the single index is the lowest of them.
    EXPECT_EQ(view->GetSelectedIndex(), 2);

    // The selection and the focused row carry over to the other kind of mode and back.
    view->FocusItem(5);
    // Details changes to small icons, while icons and list change to details, so each pass crosses
    // between the details list and the other modes and then returns.
    const int other = mode == kListViewDetails ? kListViewSmallIcons : kListViewDetails;
    view->SetViewMode(other);
    view->GetSelectedIndices(rows);
    EXPECT_EQ(rows, (std::vector<int>{2, 5, 9})) << mode;
    EXPECT_EQ(view->GetFocusedItem(), 5);
    view->SetViewMode(mode);
    view->GetSelectedIndices(rows);
    EXPECT_EQ(rows, (std::vector<int>{2, 5, 9})) << mode;

    view->ClearSelection();
    EXPECT_EQ(view->GetSelectedIndices(rows), 0) << mode;
    EXPECT_EQ(view->GetSelectedIndex(), -1);
  }
}

TEST_F(CatalogueViewsUiTest, GridActivatesSelectsAndTipsTheCellUnderThePointer) {
  ListViewFrame f;
  CxListView* view = f.view();
  Catalogue catalogue;
  catalogue.Attach(*view);
  view->SetItemCount(30);
  f.Show();
  auto* grid = static_cast<PictureGridWindow*>(view->GetPictureGridWindow());
  const GridRect cell = grid->grid().CellRect(4);
  const wxPoint inside(cell.x + cell.width / 2, cell.y + cell.height / 2);
  // The cell's rectangle is relative to the grid window, but HitTest takes a point in the view
  // that contains it, so the grid's own position is added.
  EXPECT_EQ(view->HitTest(grid->GetPosition() + inside), 4);

  int activated = -1;
  int selected = -1;
  view->Bind(wxEVT_LIST_ITEM_ACTIVATED, [&](wxListEvent& e) { activated = e.GetIndex(); });
  view->Bind(wxEVT_LIST_ITEM_SELECTED, [&](wxListEvent& e) { selected = e.GetIndex(); });
  // The events go straight to the grid's handler, so the test doesn't depend on where the real
  // pointer is. The press selects, the double click activates and the motion sets the tip for the
  // cell below it.
  for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_MOTION}) {
    wxMouseEvent mouse(type);
    mouse.SetPosition(inside);
    mouse.SetEventObject(grid);
    grid->GetEventHandler()->ProcessEvent(mouse);
  }
  EXPECT_EQ(selected, 4);
  EXPECT_EQ(activated, 4);
  EXPECT_EQ(view->GetSelectedIndex(), 4);
  ASSERT_NE(grid->GetToolTip(), nullptr);
  EXPECT_EQ(grid->GetToolTip()->GetTip().ToStdWstring(), L"名称:\t\tComponent 4");

  // Keys move the focus and the selection along the grid.
  wxKeyEvent down(wxEVT_KEY_DOWN);
  down.m_keyCode = WXK_DOWN;
  grid->GetEventHandler()->ProcessEvent(down);
  // Down moves by a whole line of cells. With 5 columns the selection goes from 4 to 9; the number
  // is read from the grid because it depends on the window's width.
  EXPECT_EQ(view->GetSelectedIndex(), 4 + grid->grid().columns());
}

TEST_F(CatalogueViewsUiTest, FiveThousandRowsAskPicturesOnlyForCellsInView) {
  ListViewFrame f;
  CxListView* view = f.view();
  Catalogue catalogue;
  catalogue.Attach(*view);
  view->SetItemCount(5000);
  f.Show();
  wxWindow* grid = view->GetPictureGridWindow();
  RepaintWithPictures(view);

  // The range is half open: end is one past the last row in view, which is why it equals 5000 at
  // the bottom of the list.
  const GridRows first = view->GetRowsInView();
  ASSERT_GT(first.end - first.first, 0);
  std::set<int> asked(catalogue.asked.begin(), catalogue.asked.end());
  // The set drops repeats, so equal sizes mean that no row was asked for twice.
  EXPECT_EQ(asked.size(), catalogue.asked.size()) << "each picture is asked for once";
  EXPECT_LE(static_cast<int>(asked.size()), first.end - first.first);
  for (int row : asked) {
    EXPECT_GE(row, first.first);
    EXPECT_LT(row, first.end);
  }

  // The end of the list: only its cells are asked for.
  catalogue.asked.clear();
  auto* window = static_cast<PictureGridWindow*>(grid);
  window->ScrollToRow(window->GetRowCount() - 1);
  RepaintWithPictures(view);
  const GridRows last = view->GetRowsInView();
  EXPECT_EQ(last.end, 5000);
  for (int row : catalogue.asked) EXPECT_GE(row, last.first);

  // A refresh that keeps the keys keeps the pictures; a drop forgets them.
  catalogue.asked.clear();
  view->SetItemCount(5000);
  // Scrolls again so that the same cells are in view wherever setting the count left the list;
  // other cells could ask for pictures and spoil the check.
  window->ScrollToRow(window->GetRowCount() - 1);
  RepaintWithPictures(view);
  EXPECT_TRUE(catalogue.asked.empty());
  view->DropPictures();
  RepaintWithPictures(view);
  EXPECT_FALSE(catalogue.asked.empty());

  // The cache stays within its bound however far the list is scrolled.
  view->SetPictureCacheBound(std::size_t{128} * 128 * 8 * 20);
  for (size_t row = 0; row < window->GetRowCount(); row += 200) {
    window->ScrollToRow(row);
    RepaintWithPictures(view);
  }
  EXPECT_LE(view->GetPictureCacheBytes(), view->GetPictureCacheBound());
}

// The details list of a long catalogue in light colours with rules, as the catalogue program
// shows it: the rows in view are drawn (dark text on the light background), at the top and
// after a scroll to the end.
TEST_F(CatalogueViewsUiTest, DetailsOfFiveThousandRowsDrawTheRowsInView) {
  const int count = 5000;
  ListViewFrame f(wxSize(720, 440));
  CxListView* view = f.view();
  f.AddFiveColumns();
  Catalogue catalogue;
  catalogue.Attach(*view);
  view->OnInitialUpdate();
  CxListCtrl* report = view->GetReportList();
  report->SetSingleStyle(wxLC_SINGLE_SEL, true);
  report->SetSingleStyle(wxLC_HRULES, true);
  report->SetSingleStyle(wxLC_VRULES, true);
  view->SetViewColours(*wxBLACK, wxColour(220, 220, 220));
  view->SetItemCount(count);
  view->SetViewMode(kListViewDetails);
  f.Show();
  RepaintWithPictures(view);
  ASSERT_EQ(report->GetItemCount(), count);

  for (const bool end : {false, true}) {
    if (end) {
      report->EnsureVisible(count - 1);
      RepaintWithPictures(view);
    }
    // The row below the top one is used because, after the scroll to the end, the top row may be
    // partly cut off.
    const long row = report->GetTopItem() + 1;
    SCOPED_TRACE(testing::Message() << "row " << row);
    EXPECT_EQ(report->GetItemText(row, 0), L"Component " + std::to_wstring(row));
    wxRect rect;
    ASSERT_TRUE(report->GetItemRect(row, rect, wxLIST_RECT_LABEL));
    // The capture covers the client area and no more, so the rectangle is cut to it before its
    // pixels are read. Otherwise a label reaching past the edge would index outside the image.
    rect.Intersect(wxRect(report->GetClientSize()));
    const wxImage shot = Capture(report);
    int dark = 0;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y) {
      for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x) {
        // The three channels are added: the background gives 660 and black text 0. A pixel of 60,
        // 60, 60 gives 180 and counts as dark, while one of 70, 70, 70 gives 210 and doesn't, so
        // faint edges of letters are left out.
        if (shot.GetRed(x, y) + shot.GetGreen(x, y) + shot.GetBlue(x, y) < 200) ++dark;
      }
    }
    EXPECT_GT(dark, 20) << "the row's text is drawn";
  }
}

TEST_F(CatalogueViewsUiTest, DarkTreeKeepsItsColoursForTheSelectedItem) {
  SetColorTheme(kDarkThemeId);
  // The theme is set before the strip is drawn, since the strip takes its colours from it, and the
  // strip is registered before LoadImageList looks for it.
  RegisterIcon(kTreeImageStripId, DrawTreeImageStrip());
  auto* frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 240));
  auto* tree = new CxTreeView(frame, wxID_ANY);
  tree->OnInitialUpdate();
  tree->LoadImageList();
  EXPECT_EQ(tree->GetImageCount(), 3);
  const wxTreeItemId root = tree->AddRoot("root");
  const wxTreeItemId robots = tree->AppendItem(root, "Robots and positioners", 0);
  const wxTreeItemId selected = tree->AppendItem(robots, "Welding torches", 2);
  tree->AppendItem(robots, "Spindles", 2);
  tree->ExpandAll();
  frame->Show();
  // Toolkits may draw a selection differently in a window without the focus, so the tree gets it
  // before the item is selected and captured.
  tree->SetFocus();
  tree->SelectItem(selected);
  test::PumpUntil([&] { return tree->IsShownOnScreen(); });
  Repaint(tree);

  wxRect text;
  // The last argument asks for the rectangle of the text alone, so the counts below leave out the
  // item's image and the empty rest of the line.
  ASSERT_TRUE(tree->GetBoundingRect(selected, text, true));
  const wxImage shot = Capture(tree);
  const wxColour fill = ToWxColour(kDarkSelection);
  const wxColour back = ThemeColour(203);
  const wxColour ink = ThemeColour(101);
  int fill_pixels = 0;
  int ink_pixels = 0;
  int light_pixels = 0;
  for (int y = text.y; y < text.GetBottom(); ++y) {
    for (int x = text.x; x < text.GetRight(); ++x) {
      const wxColour c(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
      fill_pixels += c == fill ? 1 : 0;
      ink_pixels += c == ink ? 1 : 0;
      light_pixels += (c.Red() + c.Green() + c.Blue()) / 3 > 200 ? 1 : 0;
    }
  }
  // A third is enough because letters and their blended edges cover part of the fill. For a text
  // area of 90 x 18, which is 1620 pixels, more than 540 must match exactly.
  EXPECT_GT(fill_pixels, text.width * text.height / 3) << "the dark selection fill";
  EXPECT_GT(ink_pixels, 0) << "text in colour 101";
  EXPECT_EQ(light_pixels, 0) << "no light system highlight";
  // An unselected row shows the tree's background.
  wxRect other;
  ASSERT_TRUE(tree->GetBoundingRect(robots, other, true));
  // The sample is taken one pixel inside the top right corner of the text's rectangle, where a
  // letter is unlikely to reach.
  EXPECT_EQ(wxColour(shot.GetRed(other.GetRight() - 1, other.y + 1),
                     shot.GetGreen(other.GetRight() - 1, other.y + 1),
                     shot.GetBlue(other.GetRight() - 1, other.y + 1)),
            back);

  // Without a registered strip the list stays empty, and nothing is shown.
  RegisterIcon(kTreeImageStripId, wxBitmap());
  tree->LoadImageList();
  EXPECT_EQ(tree->GetImageCount(), 0);
  frame->Destroy();
}

TEST_F(CatalogueViewsUiTest, SplitterMetrics) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxDefaultPosition, wxSize(400, 300));
  auto* splitter = new CxSplitterWnd(frame, wxID_ANY);
  auto* left = new wxPanel(splitter);
  auto* right = new wxPanel(splitter);
  splitter->SplitVertically(left, right, 120);
  frame->Show();
  test::PumpUntil([&] { return splitter->IsShownOnScreen(); });
  EXPECT_EQ(splitter->GetSashSize(), 4);
  EXPECT_EQ(splitter->GetBorderSize(), 2);
  // GetRight is the last pixel inside the left pane, hence the extra 1. If that pane ends at pixel
  // 121 and the right one starts at 126, the gap is 126 - 121 - 1 = 4.
  EXPECT_EQ(right->GetPosition().x - left->GetRect().GetRight() - 1, 4);
  frame->Destroy();
}

TEST_F(CatalogueViewsUiTest, LinkActivatesOnSpaceElidesAtAWordAndTakesTheBoldFontOnce) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "link", wxDefaultPosition, wxSize(400, 200));
  auto* panel = new wxPanel(frame);
  // The panel becomes bold before the link is created, so the weight of 700 found later can be
  // traced to the parent's font.
  panel->SetFont(panel->GetFont().Bold());
  auto* link = new CxLinkCtrl(panel, 1020, "Open the product information page", "",
                              wxPoint(10, 10), wxSize(130, 24));
  link->SetAlignment(wxHL_ALIGN_RIGHT);
  int activations = 0;
  panel->Bind(wxEVT_HYPERLINK, [&](wxHyperlinkEvent&) { ++activations; });
  // The link takes its font at the first paint and not in its constructor, so nothing is set until
  // the frame has been shown.
  EXPECT_FALSE(link->IsFontInitialised());
  frame->Show();
  test::PumpUntil([&] { return link->IsShownOnScreen(); });
  Repaint(link);

  EXPECT_TRUE(link->IsFontInitialised());
  EXPECT_EQ(link->GetLinkFont().GetNumericWeight(), 700) << "bold from the first paint";
  const std::wstring shown = link->GetShownText();
  ASSERT_TRUE(shown.ends_with(L"...")) << shown;
  const std::wstring kept = shown.substr(0, shown.size() - 3);
  const std::wstring label = L"Open the product information page";
  ASSERT_TRUE(label.starts_with(kept)) << shown;
  // The character after the kept part must be the space that follows a whole word. If "Open the
  // product..." is shown, 16 characters are kept and the label has a space at index 16.
  EXPECT_EQ(label[kept.size()], L' ') << "cut at a word: " << shown;

  // The parent's later font is not followed.
  panel->SetFont(panel->GetFont().GetBaseFont());
  Repaint(link);
  EXPECT_EQ(link->GetLinkFont().GetNumericWeight(), 700);

  link->SetFocus();
  wxKeyEvent space(wxEVT_KEY_DOWN);
  space.m_keyCode = WXK_SPACE;
  space.SetEventObject(link);
  link->GetEventHandler()->ProcessEvent(space);
  EXPECT_EQ(activations, 1);
  EXPECT_TRUE(link->GetVisited());

  // Sizing with horizontal centring only: the top edge stays, 12 pixels around the text.
  link->SetSize(10, 20, 300, 40);
  wxClientDC dc(link);
  // A new DC starts with the window's font, so the link's own one is selected to measure the text
  // as the control does.
  dc.SetFont(link->GetLinkFont());
  const wxSize text = dc.GetTextExtent(link->GetLabel());
  const wxSize size = link->SizeToContent(false, true);
  EXPECT_EQ(size, wxSize(text.x + 12, text.y + 12));
  // The old width of 300 is the space to centre in. A new width of 200 would put the left edge at
  // 10 + 50 = 60, while the top stays at 20 although the height changes.
  EXPECT_EQ(link->GetRect(), wxRect(10 + (300 - size.x) / 2, 20, size.x, size.y));
  frame->Destroy();
}

TEST(CatalogueLinkDeathTest, SizeToContentWithoutAWindowIsAProgrammingError) {
  // In this style the child process runs the test program again from its start. Going on from a
  // plain fork would leave it without the other threads, and perhaps with locks they held.
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the toolkit runs threads of its own
  EXPECT_DEATH(
      {
        CxLinkCtrl link;
        link.SizeToContent();
      },
      "SizeToContent needs the control's window");
}

TEST_F(CatalogueViewsUiTest, TopMostOffLeavesTheBandWithoutMoving) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "top", wxPoint(40, 50), wxSize(200, 100),
                            wxDEFAULT_FRAME_STYLE | wxSTAY_ON_TOP);
  frame->Show();
  test::PumpUntil([&] { return frame->IsShownOnScreen(); });
  // The rectangle is read once the frame is on the screen, because a window manager may place it
  // elsewhere than asked. The frame starts on top, so the first switch is a real change.
  const wxRect before = frame->GetRect();
  EXPECT_TRUE(SetWindowTopMost(frame, false));
  EXPECT_EQ(frame->GetWindowStyleFlag() & wxSTAY_ON_TOP, 0);
  EXPECT_TRUE(SetWindowTopMost(frame, true));
  EXPECT_NE(frame->GetWindowStyleFlag() & wxSTAY_ON_TOP, 0);
  // A fixed time: switching the flag must NOT move or resize the frame; nothing to wait for.
  test::PumpEvents(30);
  EXPECT_EQ(frame->GetRect(), before);
  EXPECT_FALSE(SetWindowTopMost(nullptr, true));
  frame->Destroy();
}

// --- Screenshots ---

TEST_F(CatalogueViewsUiTest, ScreenshotsOfTheViewsLightAndDark) {
  for (const int theme : {1, kDarkThemeId}) {
    SetColorTheme(theme);
    RegisterIcon(kTreeImageStripId, DrawTreeImageStrip());  // drawn for the skin
    const std::string skin = theme == kDarkThemeId ? "dark" : "light";
    // The names are picked by the mode's value, so the mode constants must be 0 to 3 in this
    // order. A change to them would put pictures under the wrong file names.
    const char* names[] = {"icons", "details", "small_icons", "list"};
    for (const int mode : {kListViewIcons, kListViewDetails, kListViewSmallIcons, kListViewList}) {
      ListViewFrame f(wxSize(720, 440));
      CxListView* view = f.view();
      f.AddFiveColumns();
      Catalogue catalogue;
      catalogue.Attach(*view);
      view->OnInitialUpdate();
      view->SetItemCount(60);
      view->SetViewMode(mode);
      view->SelectItem(3);
      f.Show();
      RepaintWithPictures(view);
      const auto file = test::ShotDir() / ("catalogue_list_" + std::string(names[mode]) + "_" +
                                           skin + ".png");
      EXPECT_TRUE(test::SaveScreenshot(view, file)) << file;
      const double brightness = test::MeanBrightness(file);
      // The brightness is measured from the saved file, so the check covers the picture people
      // will look at. The one threshold separates the two skins, and a value of exactly 110 fails
      // for both.
      if (theme == kDarkThemeId) {
        EXPECT_LT(brightness, 110) << file;
      } else {
        EXPECT_GT(brightness, 110) << file;
      }
    }

    auto* frame = new wxFrame(nullptr, wxID_ANY, "tree", wxDefaultPosition, wxSize(300, 200));
    auto* tree = new CxTreeView(frame, wxID_ANY);
    tree->OnInitialUpdate();
    tree->LoadImageList();
    const wxTreeItemId root = tree->AddRoot("root");
    const wxTreeItemId robots = tree->AppendItem(root, L"ロボット", 0);
    tree->AppendItem(robots, L"ポジショナ", 2);
    const wxTreeItemId torches = tree->AppendItem(robots, L"溶接トーチ", 2);
    tree->AppendItem(root, L"スピンドル", 1);
    tree->ExpandAll();
    // The robots item has image 0 when closed and image 1 while it is expanded, as it is in this
    // picture.
    tree->SetItemImage(robots, 1, wxTreeItemIcon_Expanded);
    frame->Show();
    tree->SetFocus();
    tree->SelectItem(torches);
    Repaint(tree);
    EXPECT_TRUE(test::SaveScreenshot(tree, test::ShotDir() / ("catalogue_tree_" + skin + ".png")));
    frame->Destroy();
  }

  // The link: normal, hovered (underlined), and elided when narrow.
  SetColorTheme(1);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "links", wxDefaultPosition, wxSize(360, 160));
  auto* panel = new wxPanel(frame);
  auto* normal = new CxLinkCtrl(panel, wxID_ANY, L"製品情報はこちらから", "", wxPoint(10, 10),
                                wxSize(300, 28));
  auto* hovered = new CxLinkCtrl(panel, wxID_ANY, L"製品情報はこちらから", "", wxPoint(10, 50),
                                 wxSize(300, 28));
  auto* elided = new CxLinkCtrl(panel, wxID_ANY, "Open the product information page", "",
                                wxPoint(10, 90), wxSize(150, 28));
  elided->SetAlignment(wxHL_ALIGN_RIGHT);
  frame->Show();
  wxMouseEvent enter(wxEVT_ENTER_WINDOW);
  // The enter event is handed to this link alone, so it is drawn as hovered while its twin above
  // stays normal, without moving the real pointer.
  hovered->GetEventHandler()->ProcessEvent(enter);
  EXPECT_TRUE(hovered->IsHovered());
  Repaint(panel);
  EXPECT_TRUE(test::SaveScreenshot(panel, test::ShotDir() / "catalogue_links.png"));
  EXPECT_TRUE(normal->GetShownText() == L"製品情報はこちらから");
  frame->Destroy();
}

}  // namespace
}  // namespace qorm::mfc
