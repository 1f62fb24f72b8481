// The dialog, progress-window, grid and clipboard members the component catalogue uses, and
// the wait window of an HTTP download.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <chrono>

#include "libQorm/mfc/app/clipboard.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/static_image.h"
#include "libQorm/mfc/dialogs/dialog.h"
#include "libQorm/mfc/dialogs/download_wait.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/os/network.h"
#include "libQorm/string/code_page.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/http_server.h"
#include "tests/support/temp_dir.h"

namespace qorm::mfc {
namespace {

wxBitmap Filled(int w, int h, const wxColour& colour) {
  wxBitmap bitmap(w, h);
  wxMemoryDC dc(bitmap);
  // Clearing paints with the background brush, so the brush has to be set first.
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  return bitmap;
}

int CountChildrenWithId(wxWindow* parent, int id) {
  int count = 0;
  // Looks at direct children only; a window nested deeper is not counted.
  for (wxWindow* child : parent->GetChildren()) count += child->GetId() == id ? 1 : 0;
  return count;
}

class CatalogueMembersUiTest : public test::ProfileUiTest {};

TEST_F(CatalogueMembersUiTest, StaticImageTwiceUsesOneWrapperAndShowsTheSecond) {
  CxDialog dialog(4712u, nullptr);
  ASSERT_TRUE(dialog.Create("image"));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* placeholder =
      new wxStaticText(&dialog, CxDialog::kStaticImageId, "", wxDefaultPosition, wxSize(120, 80));
  sizer->Add(placeholder, 1, wxEXPAND);
  dialog.SetSizer(sizer);
  dialog.Layout();
  // Read after the layout, which gives the placeholder its final place, and before the first
  // image, which replaces the placeholder.
  const wxRect place = placeholder->GetRect();

  // The two bitmaps differ in size, so the size found later tells which one is shown.
  dialog.SetStaticImage(Filled(40, 20, *wxRED));
  dialog.SetStaticImage(Filled(30, 30, *wxBLUE));
  // The wrapper takes over the placeholder's id. A count of 1 therefore shows both that the
  // placeholder is gone and that the second image added no further window.
  EXPECT_EQ(CountChildrenWithId(&dialog, CxDialog::kStaticImageId), 1);
  auto* image = dynamic_cast<CxStaticImage*>(dialog.FindWindow(CxDialog::kStaticImageId));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetBitmap().GetSize(), wxSize(30, 30));
  EXPECT_EQ(image->GetScaleMode(), wxGenericStaticBitmap::Scale_AspectFit);
  EXPECT_EQ(image->GetRect(), place) << "takes the placeholder's place";
  // The wrapper must also take the placeholder's slot in the sizer, or later layouts would not
  // move it.
  EXPECT_EQ(image->GetContainingSizer(), sizer);
  dialog.Destroy();
}

TEST_F(CatalogueMembersUiTest, ClipboardTakesEmptyAndJapaneseText) {
  // Empty text is valid input and reports success like any other.
  EXPECT_EQ(os::CopyTextToClipboard(L""), 0);
  ASSERT_EQ(os::CopyTextToClipboard(L"ロボット R1"), 0);
  ASSERT_TRUE(wxTheClipboard->Open());
  // The text is read while the clipboard is open and compared as wide characters, so a loss in
  // converting the Japanese part would show.
  wxTextDataObject data;
  EXPECT_TRUE(wxTheClipboard->GetData(data));
  wxTheClipboard->Close();
  EXPECT_EQ(data.GetText().ToStdWstring(), L"ロボット R1");
}

TEST_F(CatalogueMembersUiTest, ProgressIconByIdAndUnknownIdSetsNone) {
  RegisterIcon(335, Filled(16, 16, *wxGREEN));
  for (const auto& [id, shown] : {std::pair{335, true}, std::pair{9999, false}}) {
    CProgressWnd progress;
    progress.SetMinimumShowTime(0);
    progress.SetIcon(id);
    ASSERT_TRUE(progress.Create());
    wxWindow* icon = progress.GetWindow()->FindWindow(CProgressWnd::kIconId);
    ASSERT_NE(icon, nullptr);
    // With an unknown id the icon window still exists but is hidden, so code that looks it up need
    // not expect null.
    EXPECT_EQ(icon->IsShown(), shown) << id;
    progress.DestroyWindow();
  }
}

TEST_F(CatalogueMembersUiTest, GridLeftColumnWidthFromTheProfile) {
  CxDialog dialog(130u, nullptr);
  ASSERT_TRUE(dialog.Create("grid"));
  auto* grid = new CxPropertyGridCtrl(&dialog, 1001, wxDefaultPosition, wxSize(300, 200));
  // 0 reports that no width is stored; the splitter then stays at half of the 300 pixels.
  EXPECT_EQ(grid->LoadLeftColumnWidth(130), 0);
  EXPECT_EQ(grid->GetSplitterPosition(), 150) << "no value keeps the half width";
  // The key joins the dialog id passed to the call with the grid's own id. A stored 0 is no usable
  // width and leaves the splitter at 150.
  profile_.WriteInt(L"PropertyGridCtrl", L"130-1001-leftwidth", 0);
  grid->LoadLeftColumnWidth(130);
  EXPECT_EQ(grid->GetSplitterPosition(), 150);
  profile_.WriteInt(L"PropertyGridCtrl", L"130-1001-leftwidth", 120);
  // A positive stored width is both applied and returned.
  EXPECT_EQ(grid->LoadLeftColumnWidth(130), 120);
  EXPECT_EQ(grid->GetSplitterPosition(), 120);
  dialog.Destroy();
}

TEST_F(CatalogueMembersUiTest, DownloadWaitWindowShowsAndItsCancelEndsTheTransfer) {
  // Replaces the network check, so the test does not depend on the machine's connection. The empty
  // function at the end takes the replacement out again.
  os::SetNetworkAvailableCheck([] { return true; });
  test::TempDir temp;
  std::filesystem::create_directories(temp / "www");
  test::LoopbackHttpServer server(temp / "www");
  ASSERT_NE(server.port(), 0);

  net::CxInternetSession session;
  session.window = MakeDownloadWaitWindow(nullptr);
  session.receive_timeout_ms = 30000;  // only Cancel may end this transfer
  // Clicks Cancel once the wait window shows (it opens when the server has answered).
  wxTimer click;
  std::wstring title;
  std::chrono::steady_clock::time_point clicked;
  // The download call does not return until the transfer ends, so the click has to come from a
  // timer that fires during it. The captured locals outlive the call.
  click.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (ShownWaitDialogs().empty()) return;
    // Stopped before the command is sent, so that Cancel is pressed once.
    click.Stop();
    CxWaitDialog* wait = ShownWaitDialogs()[0];
    // The title has to be read now, because the window is gone once the download returns.
    title = wait->GetTitle();
    clicked = std::chrono::steady_clock::now();
    test::SendCommand(wait->GetWindow()->FindWindow(CProgressWnd::kCancelId), wxEVT_BUTTON);
  });
  click.Start(50);
  EXPECT_EQ(session.Inet_download(string::Utf8ToWide(server.Url("/stall")),
                                  (temp / "out.bin").wstring(), 1),
            net::kDownloadCancelled);
  // Far below the receive timeout of 30 seconds, so it was the click that ended the transfer.
  EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::seconds(1));
  EXPECT_EQ(title, L"ダウンロード中...");
  EXPECT_TRUE(ShownWaitDialogs().empty());
  // A cancelled download must leave no file at the target path.
  EXPECT_FALSE(std::filesystem::exists(temp / "out.bin"));
  os::SetNetworkAvailableCheck({});
}

}  // namespace
}  // namespace qorm::mfc
