// The catalogue's dialog base: the pack's dialog with no labels to colour.
#pragma once

#include "libQorm/mfc/dialogs/dialog.h"

namespace vestrel {

class baseDialog : public qorm::mfc::CxDialog {
 public:
  baseDialog(unsigned template_id, wxWindow* parent) : CxDialog(template_id, parent) {}
};

}  // namespace vestrel
