// The exported tool preview on a virtual display: pixels of background, axes and tool parts,
// two previews in one dialog, resizing, destruction, and the screenshots of the tool kinds.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "libQorx/tool_preview_ctrl.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/qorx/sample_tools.h"

// X11 last: its macros clash with names in GoogleTest and wx.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using qorx::QxToolPreviewCtrl;

constexpr int kSize = 240;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

using qorx::test::Drill;

qorx::Tool EndMill(int type) {
  return qorx::test::EndMill(type, true);
}

// A dialog with one or two previews side by side.
class PreviewDialog : public wxDialog {
 public:
  explicit PreviewDialog(int count, int x = 40)
      : wxDialog(nullptr, wxID_ANY, "Preview", wxPoint(x, 40), wxDefaultSize) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < count; ++i) {
      previews[i] = new QxToolPreviewCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(kSize, kSize));
      sizer->Add(previews[i], 1, wxEXPAND);
    }
    SetSizerAndFit(sizer);
  }
  QxToolPreviewCtrl* previews[2] = {nullptr, nullptr};
};

// A shown dialog with `count` previews, painted once.
PreviewDialog* ShownDialog(int count = 1) {
  auto* dialog = new PreviewDialog(count);
  dialog->Show();
  qorm::test::PumpUntilShown(dialog);
  return dialog;
}

// What the X server holds of `window` now (read straight from the display, so the latest
// swapped frame); also written to `name`.png in the screenshot folder.
wxImage Grab(QxToolPreviewCtrl* window, const std::string& name) {
  qorm::test::PumpUntilShown(window);
  static Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return {};
  const wxSize size = window->GetClientSize();
  XImage* x = XGetImage(display, window->GetXWindow(), 0, 0, static_cast<unsigned>(size.x),
                        static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
  if (x == nullptr) return {};
  wxImage image(size.x, size.y);
  for (int py = 0; py < size.y; ++py) {
    for (int px = 0; px < size.x; ++px) {
      const unsigned long v = XGetPixel(x, px, py);
      image.SetRGB(px, py, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
  }
  XDestroyImage(x);
  const std::filesystem::path dir = qorm::test::ShotDir() / "qorx";
  std::filesystem::create_directories(dir);
  wxInitAllImageHandlers();
  image.SaveFile((dir / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
  return image;
}

struct Rgb {
  int r, g, b;
};

Rgb Pixel(const wxImage& image, int x, int y) {
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// The mean colour of a block of pixels, so single-pixel rasterisation differences do not
// matter.
Rgb Block(const wxImage& image, int x0, int y0, int w, int h) {
  long r = 0, g = 0, b = 0;
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      r += image.GetRed(x, y);
      g += image.GetGreen(x, y);
      b += image.GetBlue(x, y);
    }
  }
  const long n = static_cast<long>(w) * h;
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// Counts the pixels for which `match` holds; writes a mask image (matching pixels white) as
// `name`-mask.png when `writeMask`.
int Count(const wxImage& image, const std::function<bool(Rgb)>& match, const std::string& name,
          bool writeMask) {
  wxImage mask(image.GetWidth(), image.GetHeight());
  int n = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const bool hit = match(Pixel(image, x, y));
      n += hit ? 1 : 0;
      const unsigned char v = hit ? 255 : 0;
      mask.SetRGB(x, y, v, v, v);
    }
  }
  if (writeMask) mask.SaveFile((qorm::test::ShotDir() / "qorx" / (name + "-mask.png")).string());
  return n;
}

bool AxisColour(Rgb p) {
  const bool red = p.r > 100 && p.g < 40 && p.b < 40;
  const bool green = p.g > 100 && p.r < 40 && p.b < 40;
  return red || green;
}

class ToolPreviewUiTest : public qorm::test::UiTest {};

TEST_F(ToolPreviewUiTest, BackgroundAndAxisStyles) {
  PreviewDialog* dialog = ShownDialog();
  QxToolPreviewCtrl* preview = dialog->previews[0];
  ASSERT_TRUE(preview->HasContext());

  preview->SetBGColor(kRed, kBlue);
  preview->EnableViewAxis(false);
  preview->UpdateView();
  wxImage image = Grab(preview, "background-red-blue");
  ASSERT_TRUE(image.IsOk());
  const Rgb top = Block(image, 0, 0, kSize, 2);
  const Rgb bottom = Block(image, 0, kSize - 2, kSize, 2);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.b, 15);
  EXPECT_GT(bottom.b, 240);
  EXPECT_LT(bottom.r, 15);

  // Hidden axes: no axis colours on the default gradient, with a tool.
  preview->SetBGColor(0x200000, 0xA00000);
  preview->SetTool(EndMill(101));
  preview->ViewIsome(false);
  image = Grab(preview, "axis-hidden");
  int hits = Count(image, AxisColour, "axis-hidden", false);
  EXPECT_EQ(hits, 0);
  if (hits != 0) Count(image, AxisColour, "axis-hidden", true);

  // The triad stays near the origin; the dashed axes reach the left and right edges.
  preview->EnableViewAxis(true);
  preview->SetAxisType(0);
  preview->UpdateView();
  image = Grab(preview, "axis-triad");
  const auto nearEdge = [&](Rgb p, int x, int y) {
    return AxisColour(p) && (x < 10 || x >= kSize - 10) && y >= 0;
  };
  int triad = 0, triadEdge = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      triad += AxisColour(Pixel(image, x, y)) ? 1 : 0;
      triadEdge += nearEdge(Pixel(image, x, y), x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(triad, 20);
  EXPECT_EQ(triadEdge, 0);
  if (triad <= 20 || triadEdge != 0) Count(image, AxisColour, "axis-triad", true);

  preview->SetAxisType(1);
  preview->UpdateView();
  image = Grab(preview, "axis-dashed");
  int dashedEdge = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) dashedEdge += nearEdge(Pixel(image, x, y), x, y) ? 1 : 0;
  }
  EXPECT_GT(dashedEdge, 10);
  if (dashedEdge <= 10) Count(image, AxisColour, "axis-dashed", true);
  dialog->Destroy();
}

bool IsBackground(Rgb p) {
  return p.b > p.r + 20 && p.b > p.g + 20;
}

// Grey of the neck and shank: red, green and blue close together.
bool IsGrey(Rgb p) {
  return std::abs(p.r - p.g) < 20 && std::abs(p.g - p.b) < 20;
}

bool IsGold(Rgb p) {
  return p.r > p.b + 40 && p.g > p.b + 10;
}

int Brightness(Rgb p) {
  return (p.r + p.g + p.b) / 3;
}

// The rows of column `x` that are not background: first and last, or -1 when none.
std::pair<int, int> ToolRows(const wxImage& image, int x) {
  int first = -1, last = -1;
  for (int y = 0; y < image.GetHeight(); ++y) {
    if (IsBackground(Pixel(image, x, y))) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

TEST_F(ToolPreviewUiTest, PartsShowTheirPresets) {
  PreviewDialog* dialog = ShownDialog();
  QxToolPreviewCtrl* preview = dialog->previews[0];
  preview->EnableViewAxis(false);
  preview->SetTool(EndMill(102));
  preview->ViewIsome(false);
  const wxImage image = Grab(preview, "ball-end-mill-parts");
  // Up the tool's axis (the middle column): gold at the tip, then the dark neck, then the
  // brighter shank.
  const int x = kSize / 2;
  int goldTop = -1, goldCount = 0;
  for (int y = kSize - 1; y >= 0; --y) {
    if (IsGold(Pixel(image, x, y))) {
      ++goldCount;
      goldTop = y;
    }
  }
  ASSERT_GT(goldCount, 10);
  const auto [first, last] = ToolRows(image, x);
  ASSERT_GE(first, 0);
  EXPECT_GT(goldTop, first + (last - first) / 2) << "the cutting part is the lower part";
  int neck = 0, neckCount = 0, shank = 0, shankCount = 0;
  for (int y = goldTop - 12; y > goldTop - 4 - 12 && y > first; --y) {
    if (IsGrey(Pixel(image, x, y))) neck += Brightness(Pixel(image, x, y)), ++neckCount;
  }
  for (int y = first + 25; y < first + 45; ++y) {
    if (IsGrey(Pixel(image, x, y))) shank += Brightness(Pixel(image, x, y)), ++shankCount;
  }
  ASSERT_GT(neckCount, 0);
  ASSERT_GT(shankCount, 0);
  EXPECT_GT(shank / shankCount, neck / neckCount + 20) << "silver shank over dark neck";
  if (HasFailure()) Count(image, IsGold, "ball-end-mill-parts", true);
  dialog->Destroy();
}

TEST_F(ToolPreviewUiTest, TwoPreviewsKeepTheirOwnTools) {
  PreviewDialog* dialog = ShownDialog(2);
  QxToolPreviewCtrl* mill = dialog->previews[0];
  QxToolPreviewCtrl* drill = dialog->previews[1];
  mill->SetTool(EndMill(101));
  mill->ViewFront(false);
  drill->SetTool(Drill());
  drill->ViewTop(false);  // seen end-on: a disc over most of the view
  mill->UpdateView();
  const int side = kSize / 2 - 60;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const wxImage millImage = Grab(mill, "two-previews-mill");
    const wxImage drillImage = Grab(drill, "two-previews-drill");
    EXPECT_FALSE(IsBackground(Pixel(millImage, kSize / 2, kSize / 2)));
    EXPECT_TRUE(IsBackground(Pixel(millImage, side, kSize / 2)));
    EXPECT_FALSE(IsBackground(Pixel(drillImage, side, kSize / 2)));
    drill->UpdateView();
    mill->UpdateView();
  }
  dialog->Destroy();
}

TEST_F(ToolPreviewUiTest, AResizeFits) {
  PreviewDialog* dialog = ShownDialog();
  QxToolPreviewCtrl* preview = dialog->previews[0];
  preview->EnableViewAxis(false);
  preview->SetTool(EndMill(101));
  preview->ViewFront(false);
  dialog->SetClientSize(360, 300);
  qorm::test::PumpUntil([&] { return preview->GetClientSize() == wxSize(360, 300); });
  ASSERT_EQ(preview->GetClientSize(), wxSize(360, 300));
  const wxImage image = Grab(preview, "resized");
  const auto [first, last] = ToolRows(image, 180);
  EXPECT_NEAR(last - first + 1, 0.92 * 300, 4);
  EXPECT_NEAR((first + last) / 2.0, 150, 3);
  dialog->Destroy();
}

TEST_F(ToolPreviewUiTest, DestructionInEitherOrder) {
  for (const bool firstGoesFirst : {true, false}) {
    SCOPED_TRACE(firstGoesFirst);
    PreviewDialog* dialog = ShownDialog(2);
    for (QxToolPreviewCtrl* preview : dialog->previews) {
      preview->SetTool(EndMill(101));
      preview->ViewFront(false);
    }
    QxToolPreviewCtrl* gone = dialog->previews[firstGoesFirst ? 0 : 1];
    QxToolPreviewCtrl* kept = dialog->previews[firstGoesFirst ? 1 : 0];
    delete gone;
    kept->SetTool(Drill());
    kept->ViewTop(false);
    const wxImage image = Grab(kept, "destroyed-one");
    EXPECT_FALSE(IsBackground(Pixel(image, kSize / 2 - 60, kSize / 2)));
    dialog->Destroy();
    qorm::test::PumpUntil([gone = dialog] { return qorm::test::Deleted(gone); });
  }
}

// The screenshots to look at: three tools in the front and both isometric views, with the
// triad and the dashed axes, on the default gradient and on red over blue, in one sheet.
TEST_F(ToolPreviewUiTest, ScreenshotSheet) {
  PreviewDialog* dialog = ShownDialog();
  QxToolPreviewCtrl* preview = dialog->previews[0];
  const qorx::Tool tools[] = {EndMill(101), EndMill(102), Drill()};
  wxImage sheet(9 * kSize, 4 * kSize);
  for (int row = 0; row < 4; ++row) {
    preview->SetAxisType(row % 2 == 0 ? 0 : 1);
    if (row < 2) {
      preview->SetBGColor(0x200000, 0xA00000);
    } else {
      preview->SetBGColor(kRed, kBlue);
    }
    for (int t = 0; t < 3; ++t) {
      preview->SetTool(tools[t]);
      for (int v = 0; v < 3; ++v) {
        if (v == 0) preview->ViewFront(false);
        if (v == 1) preview->ViewIsome(false);
        if (v == 2) preview->ViewIsome2(false);
        const wxImage shot = Grab(preview, "sheet-cell");
        ASSERT_TRUE(shot.IsOk());
        sheet.Paste(shot, (3 * t + v) * kSize, row * kSize);
      }
    }
  }
  EXPECT_TRUE(sheet.SaveFile((qorm::test::ShotDir() / "qorx" / "tool-sheet.png").string(),
                             wxBITMAP_TYPE_PNG));
  dialog->Destroy();
}

TEST_F(ToolPreviewUiTest, TakesThePlaceOfAPlaceholder) {
  auto* dialog = new wxDialog(nullptr, wxID_ANY, "Placeholder", wxPoint(40, 40), wxSize(300, 300));
  auto* placeholder = new wxWindow(dialog, 1234, wxPoint(10, 20), wxSize(200, 150));
  auto* preview = new QxToolPreviewCtrl(placeholder);
  EXPECT_EQ(preview->GetParent(), dialog);
  EXPECT_EQ(preview->GetId(), 1234);
  EXPECT_EQ(preview->GetRect(), wxRect(10, 20, 200, 150));
  EXPECT_FALSE(placeholder->IsShown());
  dialog->Show();
  qorm::test::PumpUntil([&] { return preview->HasContext(); });
  EXPECT_TRUE(preview->HasContext());
  dialog->Destroy();
}

}  // namespace
