#include "libQord/icons.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <memory>

#include "libQord/input_value.h"
#include "libQorm/mfc/icon_registry.h"

namespace qord {
namespace {

bool DiscColour(unsigned id, wxColour& colour) {
  switch (id) {
    case kIconNeutral:
      colour = wxColour(128, 128, 128);
      return true;
    case kIconInformation:
      colour = wxColour(0, 102, 204);
      return true;
    case kIconError:
      colour = wxColour(204, 0, 0);
      return true;
    case kIconWarning:
      colour = wxColour(240, 130, 0);
      return true;
    default:
      return false;
  }
}

// A transparent square picture drawn by `draw` on a graphics context of `size` pixels.
template <class Draw>
wxBitmap Picture(int size, Draw draw) {
  wxImage image(size, size);
  image.InitAlpha();
  std::fill_n(image.GetAlpha(), size * size, static_cast<unsigned char>(0));
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (gc == nullptr) return wxBitmap();
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    draw(*gc, static_cast<double>(size));
  }
  return wxBitmap(image);
}

}  // namespace

wxBitmap LibraryIcon(unsigned id, int size) {
  wxColour disc;
  if (!DiscColour(id, disc) || size <= 0) return wxBitmap();
  return Picture(size, [&disc](wxGraphicsContext& gc, double s) {
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(disc));
    gc.DrawEllipse(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    // The letter i: a dot and a stem, white.
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.DrawEllipse(s * 0.42, s * 0.18, s * 0.16, s * 0.16);
    gc.DrawRoundedRectangle(s * 0.425, s * 0.40, s * 0.15, s * 0.42, s * 0.04);
  });
}

namespace {

// An arrow pointing down (or up), with a bar at its tip for the first and last block.
void DrawArrow(wxGraphicsContext& gc, double s, bool down, bool bar) {
  const wxColour blue(30, 90, 180);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(blue));
  const double tip = down ? s * (bar ? 0.72 : 0.9) : s * (bar ? 0.28 : 0.1);
  const double base = down ? s * 0.45 : s * 0.55;
  wxGraphicsPath head = gc.CreatePath();
  head.MoveToPoint(s * 0.1, base);
  head.AddLineToPoint(s * 0.9, base);
  head.AddLineToPoint(s * 0.5, tip);
  head.CloseSubpath();
  gc.FillPath(head);
  const double stem_top = down ? s * 0.1 : base;
  const double stem_bottom = down ? base : s * 0.9;
  gc.DrawRectangle(s * 0.38, stem_top, s * 0.24, stem_bottom - stem_top);
  if (bar) gc.DrawRectangle(s * 0.1, down ? s * 0.8 : s * 0.08, s * 0.8, s * 0.12);
}

}  // namespace

wxBitmap DiffViewerPicture(unsigned id, int size) {
  if (size <= 0) return wxBitmap();
  switch (id) {
    case kDiffViewerIcon:
      return Picture(size, [](wxGraphicsContext& gc, double s) {
        // Two pages, the right one with a coloured (changed) line.
        gc.SetPen(wxPen(wxColour(90, 90, 90)));
        gc.SetBrush(*wxWHITE_BRUSH);
        gc.DrawRectangle(s * 0.06, s * 0.1, s * 0.4, s * 0.8);
        gc.DrawRectangle(s * 0.54, s * 0.1, s * 0.4, s * 0.8);
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(wxColour(255, 192, 255)));
        gc.DrawRectangle(s * 0.08, s * 0.42, s * 0.36, s * 0.14);
        gc.DrawRectangle(s * 0.56, s * 0.42, s * 0.36, s * 0.14);
        gc.SetBrush(wxBrush(wxColour(255, 255, 192)));
        gc.DrawRectangle(s * 0.56, s * 0.64, s * 0.36, s * 0.14);
      });
    case kArrowLast:
    case kArrowNext:
    case kArrowFirst:
    case kArrowPrevious:
      return Picture(size, [id](wxGraphicsContext& gc, double s) {
        DrawArrow(gc, s, id == kArrowLast || id == kArrowNext,
                  id == kArrowLast || id == kArrowFirst);
      });
    default:
      return wxBitmap();
  }
}

wxBitmap FindIcon(unsigned id, int size) {
  wxBitmap icon = LibraryIcon(id, size);
  if (icon.IsOk()) return icon;
  icon = qorm::mfc::FindRegisteredIcon(id);
  if (!icon.IsOk() || icon.GetWidth() == size) return icon;
  return wxBitmap(icon.ConvertToImage().Scale(size, size, wxIMAGE_QUALITY_HIGH));
}

}  // namespace qord
