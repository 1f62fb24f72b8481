// "モデル作成 - 円筒": the cylinder (template 357, picture 362: one diameter and the thickness) and
// its extended dialog (template 351, picture 358: name, upper and lower diameters, rotation).
#pragma once

#include "Lumivane/ui/dialogs/model_create_dialog.h"

namespace lumivane {

// Over StoredCylinderValues(kSimple): the sizes, the placement point and the base point;
// "詳細..." sets the details flag and cancels.
class CModelCreateCylinderDialog : public CModelCreateSimpleDialog<CylinderValues> {
 public:
  explicit CModelCreateCylinderDialog(wxWindow* parent = nullptr);
};

// Over StoredCylinderValues(kExtended): every parameter of the solid and its name; opens where the
// simple dialog was last.
class CModelCreateCylinderExDialog : public CModelCreateDialogOver<CylinderValues> {
 public:
  explicit CModelCreateCylinderExDialog(wxWindow* parent = nullptr);

 protected:
  std::wstring DefaultName() const override { return DefaultSolidName(SolidKind::kCylinder); }
};

}  // namespace lumivane
