// Edit fields with a " ... " button beside them that picks a folder or a file into the field.
#pragma once

#include <wx/button.h>
#include <wx/weakref.h>

#include <string>

#include "libQorm/mfc/controls/edit.h"

namespace qorm::mfc {

class CxSelectFolderEditCtrl;

// The caption of every browse button.
inline constexpr wchar_t kBrowseButtonText[] = L" ... ";

// A CxEdit that shares the rectangle it is given with a browse button (a sibling in the same
// parent): the button takes the width of " ... " (at least what GTK needs to draw it) at the
// right edge, one pixel taller above and below, and the edit the rest. Every resize of the
// edit lays the pair out again. The folder and the file edit differ only in their button.
class CxBrowseEditCtrl : public CxEdit {
 public:
  ~CxBrowseEditCtrl() override;

 protected:
  CxBrowseEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                   const wxSize& size, long style);
  // Takes the browse button and lays the pair out.
  void AttachButton(wxButton* button);
  wxButton* GetBrowseButton() const { return button_.get(); }

 private:
  void OnSize(wxSizeEvent& event);
  void LayOut();

  wxWeakRef<wxButton> button_;
  // Set while LayOut moves the edit, whose own resize would start the layout again.
  bool laying_out_ = false;
  // The edit's rectangle after the last layout.
  wxRect laid_out_;
};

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

// A click on the button of an enabled folder edit opens the folder browser on the edit's text
// (or the default folder when the text is empty) and puts the chosen folder into the edit.
class CxSelectFolderEditCtrl : public CxBrowseEditCtrl {
 public:
  CxSelectFolderEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0);

  // The browse button; null once the parent has destroyed it.
  __CSelectFolderRefButton_* GetButton() const {
    return static_cast<__CSelectFolderRefButton_*>(GetBrowseButton());
  }
};

}  // namespace qorm::mfc
