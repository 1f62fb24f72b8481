/*
 * Paints the collecting window's background into a memory bitmap and loads its icon, both from the
 * same mark, so the window and its icon show one drawing.
 */
#include "TorvekRobotEditorLauncher/ui/launcher_pictures.h"

#include <wx/dcmemory.h>
#include <wx/font.h>

#include "libQorm/mfc/skin/pictures.h"

namespace launcher {

namespace {

// The launcher's mark, the pack's drawing of it.
constexpr char kMark[] = "qorm-launcher";

}  // namespace

wxBitmap MakeCollectorPicture() {
  constexpr int kWidth = 500;
  constexpr int kHeight = 300;
  wxBitmap bitmap(kWidth, kHeight, 24);
  wxMemoryDC dc(bitmap);
  // The gradient covers the whole bitmap, so it has to come before the mark and the texts.
  dc.GradientFillLinear(wxRect(0, 0, kWidth, kHeight), wxColour(18, 52, 96),
                        wxColour(44, 120, 190), wxSOUTH);
  dc.DrawBitmap(qorm::mfc::LoadPicture(kMark, 128), 40, 110, true);
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFont(wxFontInfo(20).Bold()));
  dc.DrawText("Torvek Robot Code Editor", 40, 28);
  dc.SetFont(wxFont(wxFontInfo(12)));
  dc.DrawText("Launcher", 42, 66);
  const wxString receiving = wxString::FromUTF8("ファイルを受け取っています…");
  // Right-aligned with a 24-pixel margin: a text 180 pixels wide starts at 500 - 24 - 180 = 296
  // and ends at 476.
  dc.DrawText(receiving, kWidth - 24 - dc.GetTextExtent(receiving).x, 250);
  // Takes the bitmap out of the device context before it is handed on; a bitmap still selected
  // there must not be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap MakeLauncherIcon(int size) {
  return qorm::mfc::LoadPicture(kMark, size);
}

}  // namespace launcher
