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

// A tall side picture: a dark gradient with the program's mark at the top and a caption.
wxBitmap SidePanel(wxSize size, const wxColour& top, const wxColour& bottom,
                   const wchar_t* caption) {
  wxBitmap bitmap = Blank(size, top);
  wxMemoryDC dc(bitmap);
  dc.GradientFillLinear(wxRect(size), top, bottom, wxSOUTH);
  const int mark = std::min(size.x, size.y) * 2 / 5;
  DrawMark(dc, wxRect((size.x - mark) / 2, size.y / 16, mark, mark));
  wxFont font = dc.GetFont();
  font.SetPointSize(std::max(7, size.x / 10));
  font.MakeBold();
  dc.SetFont(font);
  dc.SetTextForeground(*wxWHITE);
  const wxSize text = dc.GetTextExtent(caption);
  dc.DrawText(caption, (size.x - text.x) / 2, size.y - text.y - size.y / 16);
  return bitmap;
}

// Two program sheets, one in katakana-like strokes and one in letters, with arrows both ways.
wxBitmap FanucPicture(wxSize size) {
  wxBitmap bitmap = SidePanel(size, wxColour(120, 20, 20), wxColour(230, 180, 30), L"JP ⇄ EN");
  wxMemoryDC dc(bitmap);
  const int w = size.x * 3 / 10;
  const int h = size.y / 5;
  const int y = size.y * 2 / 5;
  dc.SetPen(wxPen(wxColour(50, 50, 50), 1));
  dc.SetBrush(*wxWHITE_BRUSH);
  for (int i = 0; i < 2; ++i) {
    const int x = i == 0 ? size.x / 10 : size.x - size.x / 10 - w;
    dc.DrawRectangle(x, y, w, h);
    for (int line = 0; line < 4; ++line) {
      const int ly = y + (line + 1) * h / 5;
      if (i == 0) {
        for (int k = 0; k < 3; ++k) dc.DrawLine(x + 3 + k * w / 3, ly + 2, x + (k + 1) * w / 3 - 1, ly - 2);
      } else {
        dc.DrawLine(x + 3, ly, x + w - 4 - (line % 2) * w / 4, ly);
      }
    }
  }
  dc.SetPen(wxPen(*wxWHITE, std::max(2, size.x / 40)));
  const int ax0 = size.x / 10 + w + 3;
  const int ax1 = size.x - size.x / 10 - w - 3;
  for (int dir = 0; dir < 2; ++dir) {
    const int ay = y + h / 3 + dir * h / 3;
    dc.DrawLine(ax0, ay, ax1, ay);
    const int tip = dir == 0 ? ax1 : ax0;
    const int back = dir == 0 ? -4 : 4;
    dc.DrawLine(tip, ay, tip + back, ay - 4);
    dc.DrawLine(tip, ay, tip + back, ay + 4);
  }
  return bitmap;
}

// Two robot arms whose paths join into one.
wxBitmap YaskawaPicture(wxSize size) {
  wxBitmap bitmap = SidePanel(size, wxColour(10, 50, 110), wxColour(40, 150, 200), L"1 + 2");
  wxMemoryDC dc(bitmap);
  const int base = size.y * 2 / 3;
  const wxColour colours[] = {wxColour(250, 200, 40), wxColour(250, 120, 60)};
  for (int i = 0; i < 2; ++i) {
    const int x = i == 0 ? size.x / 4 : size.x * 3 / 4;
    const int mirror = i == 0 ? 1 : -1;
    dc.SetPen(wxPen(colours[i], std::max(3, size.x / 16)));
    const wxPoint arm[] = {{x, base}, {x, base - size.y / 8}, {x + mirror * size.x / 8, base - size.y / 5},
                           {size.x / 2, base - size.y / 8}};
    dc.DrawLines(4, arm);
    dc.SetBrush(wxBrush(colours[i].ChangeLightness(70)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(x - size.x / 12, base, size.x / 6, size.y / 30 + 2);
  }
  dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_DOT));
  dc.DrawLine(size.x / 2, base - size.y / 8, size.x / 2, base + size.y / 20);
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
    case IDB_FANUC_CONVERT:
      return FanucPicture(size);
    case IDB_YASKAWA_MERGE:
      return YaskawaPicture(size);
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
