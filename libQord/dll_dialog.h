// The dialog base of the library's dialogs: placement and values under "qord." keys of the
// calling program's profile, and the library's own skin.
#pragma once

#include <wx/defs.h>

#include <string_view>

#include "libQord/qord_export.h"
#include "libQorm/mfc/dialogs/dialog.h"

namespace qord {

// A qorm dialog whose placement key gets "qord." in front ("qord.Dialog:1022"), so it never
// shares its placement or dialog values with a program dialog of the same template id; whose
// skinned flag starts as the library's skinned mark; and which draws dark exactly when that
// flag is on and the library's skin value is 3, in the library's colours.
//
// A derived dialog builds its window and controls in DoModal and runs it with RunModal.
class QORD_API CxDLLDialog : public qorm::mfc::CxDialog {
 public:
  CxDLLDialog(unsigned template_id, wxWindow* parent);
  ~CxDLLDialog() override;

  // Runs the dialog modally: 1 (IDOK), 2 (IDCANCEL), or -1 when the window cannot be made.
  virtual std::intptr_t DoModal() = 0;

 protected:
  // Creates the window once (later calls reuse it); false when it cannot be made.
  bool CreateOnce(const wxString& title, long style);
  // Shows the created window modally and maps its end: OK gives 1, anything else 2; -1
  // when the window was never made.
  std::intptr_t RunModal();
};

// The same base for the library's dialogs that are not exported.
class baseDialog : public qorm::mfc::CxDialog {
 public:
  baseDialog(unsigned template_id, wxWindow* parent);
  ~baseDialog() override;
};

}  // namespace qord
