// An edit field with a " ... " button beside it that picks a folder into the field.
#pragma once

#include <wx/button.h>
#include <wx/weakref.h>

#include <string>

#include "libQorm/mfc/edit.h"

namespace qorm::mfc {

class CxSelectFolderEditCtrl;

// The browse button of a folder edit: a sibling of the edit, in the same parent.
class __CSelectFolderRefButton_ : public wxButton {
 public:
  // Control id of every browse button.
  static constexpr int kId = 101;

  __CSelectFolderRefButton_(wxWindow* parent, CxSelectFolderEditCtrl* edit);

  // The folder the browser opens on when the edit is empty (empty unless set).
  void SetDefaultFolder(const std::wstring& folder) { default_folder_ = folder; }
  const std::wstring& GetDefaultFolder() const { return default_folder_; }

 private:
  void OnClick(wxCommandEvent& event);

  wxWeakRef<CxSelectFolderEditCtrl> edit_;
  std::wstring default_folder_;
};

// A CxEdit that shares the rectangle it is given with its browse button: the button takes
// the width of " ... " (at least what GTK needs to draw it) at the right edge, one pixel
// taller above and below, and the edit the rest. Every resize of the edit lays the pair out
// again. A click on the button of an enabled edit opens the folder browser on the edit's text
// (or the default folder when the text is empty) and puts the chosen folder into the edit.
class CxSelectFolderEditCtrl : public CxEdit {
 public:
  CxSelectFolderEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0);
  ~CxSelectFolderEditCtrl() override;

  // The browse button; null once the parent has destroyed it.
  __CSelectFolderRefButton_* GetButton() const { return button_.get(); }

 private:
  void OnSize(wxSizeEvent& event);
  void LayOut();

  wxWeakRef<__CSelectFolderRefButton_> button_;
  // Set while LayOut moves the edit, whose own resize would start the layout again.
  bool laying_out_ = false;
  // The edit's rectangle after the last layout.
  wxRect laid_out_;
};

}  // namespace qorm::mfc
