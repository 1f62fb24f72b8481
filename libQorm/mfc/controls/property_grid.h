// The property grid of the pack's dialogs, coloured to match the light and dark skins.
#pragma once

#include <wx/propgrid/propgrid.h>

namespace qorm::mfc {

// A wxPropertyGrid without a border whose name column takes half of the width it is created
// with. It starts with scheme 103, or with the dark scheme (skin colour 381, 100) when its
// parent is a skinned dialog, page or sheet and the theme id is 3. The owners fill it with
// wx properties themselves.
class CxPropertyGridCtrl : public wxPropertyGrid {
 public:
  CxPropertyGridCtrl(wxWindow* parent, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxPG_DEFAULT_STYLE);

  // Stores the scheme id, applies its colours (PropertyGridSchemeColors; the others go back to
  // the toolkit's) and repaints. Any id is accepted.
  void SetColorScheme(int scheme);
  int GetColorScheme() const { return scheme_; }

  // Reads the application profile's integer "<dialog id>-<control id>-leftwidth" of section
  // "PropertyGridCtrl" (default 0); a value above 0 becomes the width of the name column and
  // the layout is recomputed. Returns the width read.
  int LoadLeftColumnWidth(int dialog_id);
  // Writes the name column's width under the same section and entry; false when the profile
  // refuses (no application profile).
  bool SaveLeftColumnWidth(int dialog_id);

  // Appends a group row named `name` at the top level and returns it for the caller to add
  // rows to.
  wxPGProperty* AddGroup(const wxString& name);
  // Makes every row under each top-level row read-only.
  void SetAllReadOnly();

 private:
  int scheme_ = 0;
};

}  // namespace qorm::mfc
