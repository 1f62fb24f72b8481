#include "TorvekRobotEditor/ui/editor_pictures.h"

#include <wx/dcmemory.h>

#include <algorithm>

namespace robot_editor {

namespace {

wxBitmap Blank(wxSize size, const wxColour& colour) {
  wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1));
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  return bitmap;
}

// A colour of its own for each picture id or image index.
wxColour TileColour(int seed) {
  return wxColour(static_cast<unsigned char>(70 + (seed * 53) % 150),
                  static_cast<unsigned char>(90 + (seed * 97) % 130),
                  static_cast<unsigned char>(120 + (seed * 31) % 120));
}

// The program's mark: a sheet of text lines with a robot arm's elbow across it.
void DrawMark(wxDC& dc, const wxRect& box) {
  const int s = std::min(box.width, box.height);
  const int x = box.x + (box.width - s) / 2;
  const int y = box.y + (box.height - s) / 2;
  dc.SetPen(wxPen(wxColour(40, 70, 110), std::max(1, s / 24)));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(x + s / 8, y + s / 12, s * 3 / 4, s * 5 / 6);
  for (int i = 0; i < 4; ++i) {
    const int ly = y + s / 4 + i * s / 7;
    dc.DrawLine(x + s / 4, ly, x + s * 3 / 4 - (i % 2) * s / 6, ly);
  }
  dc.SetPen(wxPen(wxColour(230, 120, 20), std::max(2, s / 10)));
  const wxPoint arm[] = {{x + s / 5, y + s * 5 / 6}, {x + s / 2, y + s / 2},
                         {x + s * 5 / 6, y + s * 2 / 3}};
  dc.DrawLines(3, arm);
}

wxBitmap Banner(wxSize size) {
  wxBitmap bitmap = Blank(size, wxColour(24, 52, 92));
  wxMemoryDC dc(bitmap);
  dc.GradientFillLinear(wxRect(size), wxColour(24, 52, 92), wxColour(60, 120, 180), wxEAST);
  DrawMark(dc, wxRect(8, 8, size.y - 16, size.y - 16));
  dc.SetTextForeground(*wxWHITE);
  wxFont font = dc.GetFont();
  font.SetPointSize(std::max(8, size.y / 5));
  font.MakeBold();
  dc.SetFont(font);
  dc.DrawText(L"Torvek Robot Code Editor", size.y, size.y / 2 - dc.GetCharHeight() / 2);
  return bitmap;
}

wxBitmap Arrow(int size, bool redo) {
  wxImage image(size, size);
  image.InitAlpha();
  std::fill(image.GetAlpha(), image.GetAlpha() + size * size, 0);
  wxBitmap bitmap(image);
  wxMemoryDC dc(bitmap);
  dc.SetPen(wxPen(wxColour(60, 130, 210), std::max(2, size / 8)));
  dc.SetBrush(wxBrush(wxColour(60, 130, 210)));
  // A hook bent back over the text, its head at the top pointing the way of the command.
  const int m = size / 5;
  const int mid = size / 2;
  const int x0 = redo ? size - m : m;
  const int x1 = redo ? m + 1 : size - m - 1;
  dc.DrawLine(x0 + (redo ? -m : m), mid - m, (x0 + x1) / 2, mid - m);
  dc.DrawLine((x0 + x1) / 2, mid - m, x1, mid);
  dc.DrawLine(x1, mid, x1, size - m);
  const wxPoint head[] = {{x0, mid - m}, {x0 + (redo ? -m - 1 : m + 1), mid - 2 * m},
                          {x0 + (redo ? -m - 1 : m + 1), mid}};
  dc.DrawPolygon(3, head);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

wxBitmap LoadEditorBitmap(int id, wxSize size) {
  switch (id) {
    case IDB_ABOUT_BANNER:
      return Banner(size);
    case IDR_MAINFRAME:
    case IDB_MAIN: {
      wxBitmap bitmap = Blank(size, wxColour(236, 240, 246));
      wxMemoryDC dc(bitmap);
      DrawMark(dc, wxRect(size));
      return bitmap;
    }
    default:
      return Blank(size, TileColour(id));
  }
}

wxBitmap ButtonStripImage(int index, int size) {
  if (index == 5 || index == 6) return Arrow(size, index == 6);
  // A tile with a darker rim, in the colour of its index.
  const wxColour face = TileColour(index);
  wxBitmap bitmap = Blank({size, size}, face.ChangeLightness(60));
  wxMemoryDC dc(bitmap);
  dc.SetBrush(wxBrush(face));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(1, 1, size - 2, size - 2);
  return bitmap;
}

}  // namespace robot_editor
