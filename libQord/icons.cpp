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

}  // namespace

wxBitmap LibraryIcon(unsigned id, int size) {
  wxColour disc;
  if (!DiscColour(id, disc) || size <= 0) return wxBitmap();
  wxImage image(size, size);
  image.InitAlpha();
  std::fill_n(image.GetAlpha(), size * size, static_cast<unsigned char>(0));
  {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    if (gc == nullptr) return wxBitmap();
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const double s = size;
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(disc));
    gc->DrawEllipse(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    // The letter i: a dot and a stem, white.
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->DrawEllipse(s * 0.42, s * 0.18, s * 0.16, s * 0.16);
    gc->DrawRoundedRectangle(s * 0.425, s * 0.40, s * 0.15, s * 0.42, s * 0.04);
  }
  return wxBitmap(image);
}

wxBitmap FindIcon(unsigned id, int size) {
  wxBitmap icon = LibraryIcon(id, size);
  if (icon.IsOk()) return icon;
  icon = qorm::mfc::FindRegisteredIcon(id);
  if (!icon.IsOk() || icon.GetWidth() == size) return icon;
  return wxBitmap(icon.ConvertToImage().Scale(size, size, wxIMAGE_QUALITY_HIGH));
}

}  // namespace qord
