// An edit field with a " ... " button beside it that picks a file into the field.
#pragma once

#include <wx/button.h>
#include <wx/weakref.h>

#include <string>

#include "libQorm/mfc/dialogs/select_folder_edit.h"

namespace qorm::mfc {

class CxSelectFileEditCtrl;

// The browse button of a file edit: a sibling of the edit, in the same parent. The owners set
// the dialog's settings directly before it shows.
class __CSelectFileRefButton_ : public wxButton {
 public:
  static constexpr int kId = 101;

  __CSelectFileRefButton_(wxWindow* parent, CxSelectFileEditCtrl* edit);

  bool open = true;            // an open dialog, else a save dialog
  std::wstring filter;         // the framework's form; empty: all files
  std::wstring default_ext;    // passed to the dialog
  std::wstring default_folder; // the first folder when the edit's path has none

 private:
  void OnClick(wxCommandEvent& event);

  wxWeakRef<CxSelectFileEditCtrl> edit_;
};

// A click on the button of an enabled file edit opens the file dialog in the folder of the
// edit's path (or the default folder) with its file name, and puts the chosen path into the
// edit; Cancel changes nothing. Lays out as the folder edit does.
class CxSelectFileEditCtrl : public CxBrowseEditCtrl {
 public:
  CxSelectFileEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = 0);

  // The browse button; null once the parent has destroyed it.
  __CSelectFileRefButton_* GetButton() const {
    return static_cast<__CSelectFileRefButton_*>(GetBrowseButton());
  }
};

}  // namespace qorm::mfc
