// The solid creation dialogs as the parametric solid commands run them. The wx program
// installs its dialogs at start-up (SetSolidDialogs); tests install a stub. Without one the
// commands create nothing.
#pragma once

#include "Lumivane/doc/commands/solid_dialog_values.h"

namespace lumivane {

class SolidDialogs {
 public:
  virtual ~SolidDialogs() = default;
  // Runs the simple dialog of `kind` (templates 356 to 359) modally over
  // StoredXxxValues(SolidDialogForm::kSimple), with a SimpleDialogState of its own. kOk: the
  // dialog accepted its values (CheckOk passed) and they are in the stored record. kDetails:
  // it ended through "詳細..." (the flag set, ended with Cancel). kCancel: any other end.
  virtual SimpleDialogResult RunSimple(SolidKind kind) = 0;
  // Runs the extended dialog of `kind` modally over StoredXxxValues(kExtended), placed where
  // the simple one was. True on OK, with the accepted values in the stored record.
  virtual bool RunExtended(SolidKind kind) = 0;
};

// The dialogs the commands run; null until the program installs them (not owned).
SolidDialogs* GetSolidDialogs();
void SetSolidDialogs(SolidDialogs* dialogs);

}  // namespace lumivane
