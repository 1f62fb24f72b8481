#include "Corvelle/library/tool_bitmaps.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <algorithm>

#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/store/browse_tree.h"

namespace Corvelle {
namespace {

const wxColour kMagenta(255, 0, 255);

// One colour per tool family, so the icons can be told apart at a glance.
wxColour FamilyColour(int index) {
  if (index <= 7) return {40, 110, 200};    // milling
  if (index <= 14) return {30, 150, 80};    // drilling
  if (index == 15) return {200, 140, 20};   // wire
  if (index == 16) return {170, 60, 160};   // turning
  if (index == 17) return {200, 70, 40};    // saw
  if (index == 18) return {110, 110, 120};  // holders
  if (index == 20) return {60, 90, 150};    // assemblies
  if (index == 21) return {220, 160, 0};    // search
  return {130, 130, 130};
}

// A tool silhouette: shank above, cutting part below, the tip shaped by the icon.
void DrawTool(wxDC& dc, int index, int s) {
  const wxColour colour = FamilyColour(index);
  dc.SetPen(wxPen(colour.ChangeLightness(60), 1));
  dc.SetBrush(wxBrush(colour));
  const int cx = s / 2, shank = std::max(2, s / 5), body = std::max(3, s / 3);
  switch (index) {
    case 18:  // holder: a taper over a collar
      dc.DrawRectangle(cx - s / 3, s / 8, 2 * (s / 3), s / 4);
      dc.DrawRectangle(cx - s / 5, s / 8 + s / 4, 2 * (s / 5), s / 2);
      return;
    case 20:  // assembly: holder and tool
      dc.DrawRectangle(cx - s / 3, s / 10, 2 * (s / 3), s / 3);
      dc.SetBrush(wxBrush(colour.ChangeLightness(140)));
      dc.DrawRectangle(cx - s / 8, s / 10 + s / 3, std::max(2, s / 4), s / 2);
      return;
    case 21: {  // search: a lens
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.SetPen(wxPen(colour, std::max(1, s / 10)));
      dc.DrawCircle(s * 2 / 5, s * 2 / 5, s / 4);
      dc.DrawLine(s * 3 / 5, s * 3 / 5, s - s / 8, s - s / 8);
      return;
    }
    case 15:  // wire
      dc.DrawRectangle(cx - s / 4, 1, s / 2, s / 6);
      dc.DrawRectangle(cx - s / 4, s - s / 6 - 1, s / 2, s / 6);
      dc.DrawLine(cx, s / 6, cx, s - s / 6);
      return;
    case 16: {  // turning insert
      const wxPoint tri[] = {{s / 6, s / 6}, {s - s / 6, s / 3}, {s / 3, s - s / 6}};
      dc.DrawPolygon(3, tri);
      return;
    }
    case 17:  // saw blade
      dc.DrawCircle(cx, cx, s / 2 - 2);
      dc.SetBrush(wxBrush(kMagenta));
      dc.DrawCircle(cx, cx, std::max(1, s / 8));
      return;
    case 19:
    case 22:  // other: a plain block
      dc.DrawRectangle(s / 4, s / 4, s / 2, s / 2);
      return;
    default:
      break;
  }
  dc.DrawRectangle(cx - shank / 2, 1, shank, s / 3);
  const int top = s / 3, bottom = s - 2;
  dc.DrawRectangle(cx - body / 2, top, body, bottom - top - body / 2);
  // The tip: ball, radius, chamfer or point by the icon's type.
  const int tipY = bottom - body / 2;
  if (index == 1 || index == 7) {
    dc.DrawCircle(cx, tipY, body / 2);
  } else if (index == 4 || index == 8 || index == 9) {
    const wxPoint tip[] = {{cx - body / 2, tipY}, {cx + body / 2, tipY}, {cx, bottom}};
    dc.DrawPolygon(3, tip);
  } else {
    dc.DrawRectangle(cx - body / 2, tipY, body, bottom - tipY);
  }
  // A mark for the variant, so the icons of one family differ.
  dc.SetPen(wxPen(*wxWHITE, 1));
  const int marks = index <= 7 ? index : (index <= 14 ? index - 8 : 0);
  for (int m = 0; m < marks && top + 2 + m * 2 < tipY; ++m)
    dc.DrawLine(cx - body / 2 + 1, top + 2 + m * 2, cx + body / 2 - 1, top + 2 + m * 2);
}

}  // namespace

wxBitmap DrawToolIcon(int index, int size) {
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(kMagenta));
  dc.Clear();
  DrawTool(dc, index, size);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxBitmap DrawButtonPicture(ButtonPicture picture, int size, bool pressed) {
  wxBitmap bitmap(size, size, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(pressed ? wxColour(190, 205, 230) : kMagenta));
  dc.Clear();
  if (pressed) {
    dc.SetPen(wxPen(wxColour(60, 90, 150), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size, size);
  }
  const auto icon = [&](int index, int at, int s) {
    wxBitmap part = DrawToolIcon(index, s);
    part.SetMask(new wxMask(part, kMagenta));
    dc.DrawBitmap(part, at, at, true);
  };
  const auto plus = [&] {
    dc.SetPen(wxPen(wxColour(0, 140, 0), std::max(2, size / 8)));
    dc.DrawLine(size * 3 / 4, size / 2, size * 3 / 4, size - 2);
    dc.DrawLine(size / 2 + 1, size * 3 / 4, size - 2, size * 3 / 4);
  };
  switch (picture) {
    case ButtonPicture::kOpen:
      dc.SetPen(wxPen(wxColour(150, 110, 20)));
      dc.SetBrush(wxBrush(wxColour(240, 200, 90)));
      dc.DrawRectangle(2, size / 3, size - 4, size / 2);
      dc.DrawRectangle(2, size / 4, size / 3, size / 8);
      break;
    case ButtonPicture::kToolMode:
      icon(0, 1, size - 2);
      break;
    case ButtonPicture::kHolderMode:
      icon(18, 1, size - 2);
      break;
    case ButtonPicture::kAssemblyMode:
      icon(20, 1, size - 2);
      break;
    case ButtonPicture::kAddTool:
      icon(0, 0, size * 3 / 4);
      plus();
      break;
    case ButtonPicture::kAddHolder:
      icon(18, 0, size * 3 / 4);
      plus();
      break;
    case ButtonPicture::kAddAssembly:
      icon(20, 0, size * 3 / 4);
      plus();
      break;
    case ButtonPicture::kOnline:
      dc.SetPen(wxPen(wxColour(20, 90, 170), std::max(1, size / 12)));
      dc.SetBrush(wxBrush(wxColour(170, 210, 250)));
      dc.DrawCircle(size / 2, size / 2, size / 2 - 2);
      dc.DrawLine(2, size / 2, size - 2, size / 2);
      dc.DrawLine(size / 2, 2, size / 2, size - 2);
      break;
    case ButtonPicture::kSearch:
      icon(qorm::cnc::browser::kSearchIcon, 0, size);
      break;
  }
  dc.SelectObject(wxNullBitmap);
  if (!pressed) bitmap.SetMask(new wxMask(bitmap, kMagenta));
  return bitmap;
}

void LoadToolImage(wxImageList* list, int size) {
  if (list == nullptr) return;
  list->RemoveAll();
  if (size != 16 && size != 24 && size != 32 && size != 40) return;
  list->Create(size, size, true, 1);
  for (int i = 0; i < qorm::cnc::browser::kToolIconCount; ++i)
    list->Add(DrawToolIcon(i, size), kMagenta);
}

int GetToolImageIndex(int code) {
  return qorm::cnc::browser::ToolImageIndex(code);
}

std::wstring GetToolAttachDirText(int code) {
  return qorm::cnc::browser::AttachDirText(code);
}

}  // namespace Corvelle
