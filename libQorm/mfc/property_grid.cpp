/*
 * Adapts wxPropertyGrid to the library's look: a borderless grid, colours taken from a numbered
 * scheme, and a left column width read from the application profile. The constructor picks the
 * first scheme by whether the dark skin is in use, and SetColorScheme can replace it later.
 */
#include "libQorm/mfc/property_grid.h"

#include <string>

#include "libQorm/mfc/property_grid_scheme.h"
#include "libQorm/mfc/skinned_window.h"
#include "libQorm/platform/profile.h"

namespace qorm::mfc {

CxPropertyGridCtrl::CxPropertyGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPropertyGrid(parent, id, pos, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE) {
  const int width = GetSize().x;
  if (width > 0) SetSplitterPosition(width / 2);
  SetColorScheme(InitialPropertyGridScheme(UseDarkSkinFor(this)));
}

int CxPropertyGridCtrl::LoadLeftColumnWidth(int dialog_id) {
  // The key joins both ids, so dialog 120 with control 1001 reads "120-1001-leftwidth".
  const std::wstring key = std::to_wstring(dialog_id) + L'-' + std::to_wstring(GetId()) +
                           L"-leftwidth";
  const int width = platform::ApplicationProfile().GetInt(L"PropertyGridCtrl", key, 0);
  // A width of 0, the default passed above, or less leaves the splitter where it is; the caller
  // still gets the value back.
  if (width > 0) {
    SetSplitterPosition(width);
    Layout();
    Refresh();
  }
  return width;
}

void CxPropertyGridCtrl::SetColorScheme(int scheme) {
  scheme_ = scheme;
  const PropertyGridColors colors = PropertyGridSchemeColors(scheme);
  // Colours that the scheme leaves empty are skipped below, so without this reset they would keep
  // the values of the previous scheme.
  ResetColours();
  if (colors.background) {
    SetCellBackgroundColour(ToWxColour(*colors.background));
    SetEmptySpaceColour(ToWxColour(*colors.background));
  }
  if (colors.text) SetCellTextColour(ToWxColour(*colors.text));
  if (colors.group_background) {
    SetCaptionBackgroundColour(ToWxColour(*colors.group_background));
    SetMarginColour(ToWxColour(*colors.group_background));
  }
  if (colors.group_text) SetCaptionTextColour(ToWxColour(*colors.group_text));
  if (colors.line) SetLineColour(ToWxColour(*colors.line));
  Refresh();
}

}  // namespace qorm::mfc
