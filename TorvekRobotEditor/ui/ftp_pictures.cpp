#include "TorvekRobotEditor/ui/ftp_pictures.h"

#include <wx/dcmemory.h>
#include <wx/imaglist.h>

#include <algorithm>

namespace robot_editor {

namespace {

// A transparent canvas of `size` pixels to draw on.
wxBitmap Canvas(int size) {
  wxImage image(size, size);
  image.InitAlpha();
  unsigned char* alpha = image.GetAlpha();
  for (int i = 0; i < size * size; ++i) alpha[i] = 0;
  return wxBitmap(image, 32);
}

void Arrow(wxDC& dc, int size, bool up, const wxColour& colour) {
  const int m = size / 2;
  const int w = size / 5;
  dc.SetPen(wxPen(colour.ChangeLightness(70)));
  dc.SetBrush(wxBrush(colour));
  if (up) {
    const wxPoint head[] = {{m, size / 8}, {size - size / 6, m}, {m + w, m},
                            {m + w, size * 3 / 4}, {m - w, size * 3 / 4}, {m - w, m},
                            {size / 6, m}};
    dc.DrawPolygon(7, head);
  } else {
    const wxPoint head[] = {{m, size * 3 / 4}, {size - size / 6, size * 3 / 8}, {m + w, size * 3 / 8},
                            {m + w, size / 12}, {m - w, size / 12}, {m - w, size * 3 / 8},
                            {size / 6, size * 3 / 8}};
    dc.DrawPolygon(7, head);
  }
  // The tray the file goes into or comes out of.
  dc.SetPen(wxPen(wxColour(90, 90, 90), std::max(1, size / 12)));
  dc.DrawLine(size / 8, size - size / 8, size - size / 8, size - size / 8);
}

void Folder(wxDC& dc, int size) {
  dc.SetPen(wxPen(wxColour(176, 130, 30)));
  dc.SetBrush(wxBrush(wxColour(240, 200, 80)));
  dc.DrawRectangle(1, size / 4, size - 2, size * 5 / 8);
  dc.DrawRectangle(1, size / 8, size / 2, size / 6);
}

void Page(wxDC& dc, int size) {
  dc.SetPen(wxPen(wxColour(100, 110, 130)));
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.DrawRectangle(size / 6, 1, size * 2 / 3, size - 2);
  for (int y = size / 4; y < size - 3; y += 3) dc.DrawLine(size / 3, y, size * 2 / 3, y);
}

}  // namespace

wxBitmap FtpIcon(int id, int size) {
  wxBitmap bitmap = Canvas(size);
  wxMemoryDC dc(bitmap);
  switch (id) {
    case IDI_FTP_DOWNLOAD:
      Arrow(dc, size, false, wxColour(40, 150, 70));
      break;
    case IDI_FTP_UPLOAD:
      Arrow(dc, size, true, wxColour(40, 110, 200));
      break;
    case IDI_FTP_DELETE: {
      dc.SetPen(wxPen(wxColour(200, 40, 40), std::max(2, size / 6)));
      const int m = size / 5;
      dc.DrawLine(m, m, size - m, size - m);
      dc.DrawLine(size - m, m, m, size - m);
      break;
    }
    case IDI_FTP_CONNECT: {
      // Two plug halves meeting.
      dc.SetPen(wxPen(wxColour(60, 60, 60)));
      dc.SetBrush(wxBrush(wxColour(120, 120, 130)));
      dc.DrawRectangle(1, size * 3 / 8, size / 2 - 2, size / 4);
      dc.SetBrush(wxBrush(wxColour(230, 160, 40)));
      dc.DrawRectangle(size / 2, size / 4, size / 2 - 1, size / 2);
      dc.SetPen(wxPen(wxColour(60, 60, 60), std::max(1, size / 12)));
      dc.DrawLine(size / 2 - 2, size * 5 / 12, size / 2, size * 5 / 12);
      dc.DrawLine(size / 2 - 2, size * 7 / 12, size / 2, size * 7 / 12);
      break;
    }
    default:
      break;
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxImageList* CreateFtpImageList() {
  auto* list = new wxImageList(16, 16, true, 3);
  for (int image : {kFtpImageParent, kFtpImageFolder, kFtpImageFile}) {
    wxBitmap bitmap = Canvas(16);
    {
      wxMemoryDC dc(bitmap);
      if (image == kFtpImageFile) {
        Page(dc, 16);
      } else {
        Folder(dc, 16);
        if (image == kFtpImageParent) Arrow(dc, 12, true, wxColour(40, 110, 200));
      }
    }
    list->Add(bitmap);
  }
  return list;
}

}  // namespace robot_editor
