#include "TorvekRobotEditorLauncher/ui/launcher_pictures.h"

#include <wx/dcmemory.h>
#include <wx/font.h>

namespace launcher {

wxBitmap MakeCollectorPicture() {
  constexpr int kWidth = 500;
  constexpr int kHeight = 300;
  wxBitmap bitmap(kWidth, kHeight, 24);
  wxMemoryDC dc(bitmap);
  dc.GradientFillLinear(wxRect(0, 0, kWidth, kHeight), wxColour(18, 52, 96),
                        wxColour(44, 120, 190), wxSOUTH);
  // A stylised robot arm: base, two links and a gripper.
  dc.SetPen(wxPen(wxColour(235, 240, 248), 10));
  dc.DrawLine(90, 230, 150, 150);
  dc.DrawLine(150, 150, 240, 120);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(255, 180, 40)));
  dc.DrawRectangle(55, 230, 70, 20);
  dc.DrawCircle(150, 150, 12);
  dc.DrawCircle(240, 120, 9);
  dc.SetBrush(wxBrush(wxColour(235, 240, 248)));
  dc.DrawRectangle(246, 108, 22, 6);
  dc.DrawRectangle(246, 126, 22, 6);
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFont(wxFontInfo(20).Bold()));
  dc.DrawText("Torvek Robot Code Editor", 40, 28);
  dc.SetFont(wxFont(wxFontInfo(12)));
  dc.DrawText("Launcher", 42, 66);
  const wxString receiving = wxString::FromUTF8("ファイルを受け取っています…");
  dc.DrawText(receiving, kWidth - 24 - dc.GetTextExtent(receiving).x, 250);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap MakeLauncherIcon(int size) {
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(30, 90, 160)));
  dc.Clear();
  dc.SetPen(wxPen(*wxWHITE, std::max(2, size / 8)));
  dc.DrawLine(size / 5, size * 4 / 5, size / 2, size / 2);
  dc.DrawLine(size / 2, size / 2, size * 4 / 5, size / 3);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace launcher
