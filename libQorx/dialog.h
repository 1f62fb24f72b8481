// The exported dialog base that reopens where the user left it (position, size, maximised
// state), kept in the host's profile under "Dialog:<id>", "Dialog:<name>" or "Dialog:Default",
// and cannot be made smaller than it was created.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "libQorx/qorx_export.h"

namespace qorx {

class QORX_API QxDialog : public wxDialog {
 public:
  // Without a template: key "Dialog:Default" until Create names one.
  QxDialog();
  // Key "Dialog:<templateId>"; `parent` is kept for Create.
  QxDialog(unsigned templateId, wxWindow* parent);
  ~QxDialog() override;

  // Creates the window under "Dialog:<templateId>" (or "Dialog:<templateName>"); its size now
  // becomes the smallest it can be resized to. False when the window cannot be made.
  bool Create(unsigned templateId, wxWindow* parent, const wxString& title = wxEmptyString,
              const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  bool Create(const wxString& templateName, wxWindow* parent, const wxString& title = wxEmptyString,
              const wxSize& size = wxDefaultSize,
              long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  // Stores the placement (unless the modal run that just ended stored it), clears the minimum
  // size, then destroys the window. A dialog on the stack, which its destructor destroys,
  // stores its placement there in the same way.
  bool Destroy() override;
  // Stores the placement, then ends the modal run.
  void EndModal(int retCode) override;

  const std::wstring& GetPlacementKey() const { return key_; }
  // The smallest size while the window lives; (0, 0) = none.
  wxSize GetMinTrackSize() const { return min_track_; }

 protected:
  // Minimum size none, key "Dialog:Default".
  void Init();
  // Runs when the dialog is first shown: restores the stored placement.
  virtual void OnInitDialog();
  // 0 when a placement was stored and applied, 1 when the dialog opened centred.
  int LoadWindowPlacement();
  // 0 when stored, 1 when the window has no placement to store. When the host's profile
  // takes nothing (a plain wxApp sets no application profile), a debug message says so.
  int SaveWindowPlacement();

 private:
  bool CreateWindow(wxWindow* parent, const wxString& title, const wxSize& size, long style);
  void OnInitDialogEvent(wxInitDialogEvent& event);
  void OnSizeOrMove(wxEvent& event);
  // SaveWindowPlacement once for each time the dialog is shown.
  void SavePlacementOnce();

  std::wstring key_;
  wxSize min_track_{0, 0};
  wxWindow* parent_ = nullptr;
  wxRect normal_rect_;
  bool placement_saved_ = false;
};

}  // namespace qorx
