// The pack's picture source: its own drawings and the icon theme's icons, in both skins.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/qorm_mfc/picture_checks.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/build_paths.h"

namespace qorm::mfc {
namespace {

// Each case switches the colour theme, which outlives the test, so TearDown puts theme 0 back
// before the next case draws anything.
class PicturesUi : public test::UiTest {
 protected:
  void TearDown() override { SetColorTheme(0); }
};

// The mean colour of the drawn pixels of `bitmap`, by luminance.
double InkLuminance(const wxBitmap& bitmap) {
  // Works on a copy as a plain image, where colour is three bytes a pixel and alpha, if present,
  // lies in an array of its own.
  const wxImage image = bitmap.ConvertToImage();
  double sum = 0;
  int drawn = 0;
  const unsigned char* rgb = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i) {
    // Half-transparent edge pixels would blur the mean, so with an alpha channel a pixel counts
    // from 200 up. Without one every pixel counts, the background included.
    if (image.HasAlpha() && image.GetAlpha()[i] < 200) continue;
    sum += test::Luminance(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    ++drawn;
  }
  // A mean luminance lies between 0 and 1, so -1 for a picture with no counted pixel cannot be
  // taken for black ink.
  return drawn > 0 ? sum / drawn : -1;
}

TEST_F(PicturesUi, EveryOwnDrawingShowsAtEachSizeAndLightensOnTheDarkSkin) {
  wxArrayString files;
  wxDir::GetAllFiles(wxString::FromUTF8((test::TestDataDir().parent_path().parent_path() / "libQorm/mfc/icons").string()),
                     &files, "*.svg");
  // An empty or wrong directory would let the loop below pass without checking anything.
  ASSERT_GT(files.size(), 40u);
  files.Sort();
  // A sheet of every drawing at 32 pixels, on the light skin's and the dark skin's
  // background, to look at.
  constexpr int kCell = 40, kColumns = 16;
  // Rounds up to whole rows: 41 drawings give (41 + 15) / 16 = 3. The sheet is twice that high,
  // with the light half above the dark one.
  const int rows = (static_cast<int>(files.size()) + kColumns - 1) / kColumns;
  wxBitmap sheet(kCell * kColumns, kCell * rows * 2);
  wxMemoryDC sheetDc(sheet);
  sheetDc.SetBackground(*wxWHITE_BRUSH);
  sheetDc.Clear();
  sheetDc.SetBrush(wxBrush(wxColour(0x30, 0x30, 0x30)));
  sheetDc.SetPen(*wxTRANSPARENT_PEN);
  sheetDc.DrawRectangle(0, kCell * rows, kCell * kColumns, kCell * rows);
  int cell = 0;
  for (const wxString& file : files) {
    const std::string name = wxFileName(file).GetName().utf8_string();
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsOwnPicture(name));
    SetColorTheme(2);
    for (int size : {16, 24, 32}) {
      const wxBitmap bitmap = LoadPicture(name, size);
      ASSERT_TRUE(bitmap.IsOk());
      EXPECT_EQ(bitmap.GetSize(), wxSize(size, size));
      EXPECT_TRUE(test::ShowsSomething(bitmap));
    }
    const double light = InkLuminance(LoadPicture(name, 32));
    // Cell 17 lies in column 1 of row 1, so its picture goes to (44, 44). The 4 pixels centre a 32
    // pixel picture in its 40 pixel cell.
    const wxPoint at(cell % kColumns * kCell + 4, cell / kColumns * kCell + 4);
    sheetDc.DrawBitmap(LoadPicture(name, 32), at, true);
    SetColorTheme(3);
    const double dark = InkLuminance(LoadPicture(name, 32));
    sheetDc.DrawBitmap(LoadPicture(name, 32), at + wxPoint(0, kCell * rows), true);
    EXPECT_GT(dark, light) << "the drawing keeps its ink on the dark skin";
    ++cell;
  }
  // The bitmap has to leave the DC before its pixels are read, and the PNG handler has to be
  // registered before SaveFile can write the sheet.
  sheetDc.SelectObject(wxNullBitmap);
  wxInitAllImageHandlers();
  EXPECT_TRUE(sheet.ConvertToImage().SaveFile((test::ShotDir() / "own_pictures.png").string(),
                                              wxBITMAP_TYPE_PNG));
}

TEST_F(PicturesUi, ThemeIconsComeInTheSkinsInkAndUnknownNamesGiveNothing) {
  SetColorTheme(2);
  const wxBitmap open = LoadPicture("document-open", 24);
  ASSERT_TRUE(test::ShowsSomething(open));
  // The limits 0.1 and 0.6 lie far apart, so the same icon must really change from dark ink to
  // light ink between the two skins.
  EXPECT_LT(InkLuminance(open), 0.1);
  SetColorTheme(3);
  EXPECT_GT(InkLuminance(LoadPicture("document-open", 24)), 0.6);
  EXPECT_FALSE(LoadPicture("no-such-icon-anywhere", 16).IsOk());
  EXPECT_FALSE(IsOwnPicture("document-open"));

  // Id 1 has no row, so the lookup gives null and loading through the table gives a bitmap that is
  // not Ok, just as an unknown name does.
  const PictureName table[] = {{57601, "document-open"}, {32888, "qorm-path"}};
  EXPECT_STREQ(FindPictureName(table, 32888), "qorm-path");
  EXPECT_EQ(FindPictureName(table, 1), nullptr);
  EXPECT_FALSE(LoadPicture(table, 1, 16).IsOk());
}

}  // namespace
}  // namespace qorm::mfc
