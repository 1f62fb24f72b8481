/*
 * Supplies the catalogue's pictures, most of them by asking qorm::mfc::LoadPicture for a named
 * icon at a given size. Command pictures go through one table from id to name, while the about
 * band is painted here with a gradient, the mark and the title. LoadThumbnail takes another path:
 * it reads a component's image file, flattens its transparency onto a background colour and copies
 * the pixels into a wxImage.
 */
#include "TorvekVestrel/ui/vestrel_pictures.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "TorvekVestrel/ui/vestrel_ids.h"
#include "libQorm/util/bitmap.h"

namespace vestrel {

namespace {

// The catalogue's mark, the pack's drawing of it, centred in `box`.
void DrawMark(wxDC& dc, const wxRect& box) {
  // The mark is square, so the shorter side counts: a box of 100 x 40 gives a 40 pixel mark, moved
  // right by 30. A box without area draws nothing.
  const int s = std::min(box.width, box.height);
  if (s <= 0) return;
  dc.DrawBitmap(qorm::mfc::LoadPicture("qorm-catalogue", s), box.x + (box.width - s) / 2,
                box.y + (box.height - s) / 2, true);
}

}  // namespace

std::span<const qorm::mfc::PictureName> VestrelPictureTable() {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static const qorm::mfc::PictureName kPictures[] = {
      {ID_FILE_SYNC, "qorm-update"},
      {ID_VIEW_ALWAYSTOP, "qorm-always-on-top"},
      {ID_VIEW_LARGEICON, "qorm-view-icons"},
      {ID_VIEW_LIST, "qorm-view-list"},
      {ID_VIEW_DETAILS, "qorm-view-details"},
      {ID_VIEW_SORTMENU, "qorm-sort"},
      {ID_APP_SETUP, "preferences-system"},
      {ID_APP_ABOUT, "help-about"},
      {ID_APP_EXIT, "application-exit"},
      {ID_SAVE_AS, "document-save-as"},
      {ID_OPEN_IN_APPLICATION, "qorm-open-in-application"},
      {ID_COMPONENT_PROPERTY, "document-properties"},
  };
  return kPictures;
}

wxBitmap CommandPicture(int id, int size) {
  return qorm::mfc::LoadPicture(VestrelPictureTable(), id, size);
}

wxBitmap DrawAppButtonBitmap() {
  return qorm::mfc::LoadPicture("qorm-catalogue", 24);
}

wxBitmap DrawAboutBand(int width, int height) {
  // A bitmap needs at least one pixel each way, so zero or negative sizes are raised to 1.
  wxBitmap bitmap(std::max(width, 1), std::max(height, 1));
  wxMemoryDC dc(bitmap);
  dc.GradientFillLinear(wxRect(0, 0, width, height), wxColour(20, 46, 84), wxColour(70, 130, 190),
                        wxEAST);
  // Layout follows the height. At 60 the mark fills 48 x 48 at (6, 6), the text starts at x = 60
  // and the font has 15 points. At 12 or less the mark's box has no area and DrawMark skips it.
  DrawMark(dc, wxRect(6, 6, height - 12, height - 12));
  dc.SetTextForeground(*wxWHITE);
  wxFont font = dc.GetFont();
  font.SetPointSize(std::max(8, height / 4));
  font.MakeBold();
  dc.SetFont(font);
  dc.DrawText(L"Torvek Vestrel", height, height / 2 - dc.GetCharHeight() / 2);
  return bitmap;
}

wxImage LoadThumbnail(const qorm::filesystem::Path& path, const wxColour& back) {
  qorm::util::CxBitmap bitmap;
  if (bitmap.LoadImageFile(path.ToFsPath()) != 0 || bitmap.IsEmpty()) return {};
  // The colour is packed with red in the lowest byte: red 16, green 32, blue 48 become 0x302010.
  bitmap.FillTransparent(static_cast<std::uint32_t>(back.Red()) |
                         (static_cast<std::uint32_t>(back.Green()) << 8) |
                         (static_cast<std::uint32_t>(back.Blue()) << 16));
  // False skips clearing the new image, as the loop below overwrites all of its pixels.
  wxImage image(bitmap.GetWidth(), bitmap.GetHeight(), false);
  const std::vector<std::uint8_t>& px = bitmap.Pixels();
  unsigned char* rgb = image.GetData();
  const std::size_t count = static_cast<std::size_t>(bitmap.GetWidth()) * bitmap.GetHeight();
  // Four bytes per pixel become three: pixel 2 moves from bytes 8 to 10 to bytes 6 to 8. The
  // fourth byte is dropped, its transparency having been painted in by FillTransparent.
  for (std::size_t i = 0; i < count; ++i) {
    rgb[i * 3] = px[i * 4];
    rgb[i * 3 + 1] = px[i * 4 + 1];
    rgb[i * 3 + 2] = px[i * 4 + 2];
  }
  return image;
}

wxBitmap DrawDownloadIcon(int size) {
  return qorm::mfc::LoadPicture("qorm-download", size);
}

wxIcon DrawAppIcon(int size) {
  wxIcon icon;
  icon.CopyFromBitmap(qorm::mfc::LoadPicture("qorm-catalogue", size));
  return icon;
}

}  // namespace vestrel
