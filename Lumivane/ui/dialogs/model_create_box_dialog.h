// "モデル作成 - 四角": the box (template 356, picture 361: length, width, thickness) and its
// extended dialog (template 349, picture 357: name, shape "四角" or "長円", corner radius and
// rotation besides).
#pragma once

#include "Lumivane/ui/dialogs/model_create_dialog.h"

namespace lumivane {

// Over StoredBoxValues(kSimple): the sizes, the placement point and the base point;
// "詳細..." sets the details flag and cancels.
class CModelCreateBoxDialog : public CModelCreateSimpleDialog<BoxValues> {
 public:
  explicit CModelCreateBoxDialog(wxWindow* parent = nullptr);
};

// Over StoredBoxValues(kExtended): every parameter of the solid and its name; opens where the
// simple dialog was last.
class CModelCreateBoxExDialog : public CModelCreateDialogOver<BoxValues> {
 public:
  explicit CModelCreateBoxExDialog(wxWindow* parent = nullptr);

 protected:
  std::wstring DefaultName() const override { return DefaultSolidName(SolidKind::kBox); }
};

}  // namespace lumivane
