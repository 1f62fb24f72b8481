/*
 * Gives wxPropertyGrid a numbered colour scheme, a borderless frame and a name column whose width
 * is kept in the application profile. The constructor picks the first scheme from the parent's
 * skin. Loading and saving the width share one entry name, so an owner must pass the same dialog
 * id to both and keep the grid's control id unchanged.
 */
#include "libQorm/mfc/controls/property_grid.h"

#include <string>

#include "libQorm/mfc/skin/property_grid_scheme.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/platform/profile.h"

namespace qorm::mfc {

CxPropertyGridCtrl::CxPropertyGridCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPropertyGrid(parent, id, pos, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE) {
  const int width = GetSize().x;
  // A grid created without a width keeps the toolkit's splitter position.
  if (width > 0) SetSplitterPosition(width / 2);
  SetColorScheme(InitialPropertyGridScheme(UseDarkSkinFor(this)));
}

namespace {

constexpr wchar_t kLeftWidthSection[] = L"PropertyGridCtrl";

// Grid 5 in dialog 120 gives "120-5-leftwidth". A change to this form would orphan the widths
// already stored.
std::wstring LeftWidthEntry(int dialog_id, int grid_id) {
  return std::to_wstring(dialog_id) + L'-' + std::to_wstring(grid_id) + L"-leftwidth";
}

}  // namespace

int CxPropertyGridCtrl::LoadLeftColumnWidth(int dialog_id) {
  const int width = platform::ApplicationProfile().GetInt(kLeftWidthSection,
                                                          LeftWidthEntry(dialog_id, GetId()), 0);
  if (width > 0) {
    SetSplitterPosition(width);
    Layout();
    Refresh();
  }
  return width;
}

bool CxPropertyGridCtrl::SaveLeftColumnWidth(int dialog_id) {
  return platform::ApplicationProfile().WriteInt(
      kLeftWidthSection, LeftWidthEntry(dialog_id, GetId()), GetSplitterPosition());
}

wxPGProperty* CxPropertyGridCtrl::AddGroup(const wxString& name) {
  wxPGProperty* group = Append(new wxPropertyCategory(name));
  Refresh();
  return group;
}

// The top-level rows themselves are not flagged. Rows added later are not covered until this is
// called again.
void CxPropertyGridCtrl::SetAllReadOnly() {
  wxPGProperty* root = GetRoot();
  for (unsigned i = 0; i < root->GetChildCount(); ++i) {
    wxPGProperty* top = root->Item(i);
    for (unsigned j = 0; j < top->GetChildCount(); ++j)
      top->Item(j)->SetFlagRecursively(wxPG_PROP_READONLY, true);
  }
}

void CxPropertyGridCtrl::SetColorScheme(int scheme) {
  scheme_ = scheme;
  const PropertyGridColors colors = PropertyGridSchemeColors(scheme);
  // Comes first, so that a colour the new scheme leaves out falls back to the toolkit's and not to
  // the previous scheme's.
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
