// The file-type question for a file whose extension the viewer does not know.
#pragma once

#include <string>

#include "Lumivane/ui/dialogs/base_dialog.h"

class wxChoice;

namespace lumivane {

class CSelectFileTypeDialog : public baseDialog {
 public:
  static constexpr int kTypeComboId = 1046;
  static constexpr int kFileNameId = 1158;

  explicit CSelectFileTypeDialog(wxWindow* parent = nullptr);

  // Set by the caller before DoModal; `typeIndex` is read after OK.
  int typeIndex = 0;
  std::wstring fileName;
  std::wstring typeList;  // the type names separated by ';'

  // Builds the dialog, preselects the remembered type and runs it: wxID_OK or wxID_CANCEL.
  int DoModal();
  // The type list's control (for tests).
  wxChoice* typeCombo() const { return combo_; }

 protected:
  void OnOK() override;

 private:
  wxChoice* combo_ = nullptr;
};

}  // namespace lumivane
