// "モデル作成 - 球体": the sphere (template 358, picture 363: the diameter) and its extended dialog
// (template 353, picture 359: name, shape "全球", "上半球" or "下半球").
#pragma once

#include "Lumivane/ui/dialogs/model_create_dialog.h"

namespace lumivane {

// Over StoredSphereValues(kSimple): the sizes, the placement point and the base point;
// "詳細..." sets the details flag and cancels.
class CModelCreateSphereDialog : public CModelCreateSimpleDialog<SphereValues> {
 public:
  explicit CModelCreateSphereDialog(wxWindow* parent = nullptr);
};

// Over StoredSphereValues(kExtended): every parameter of the solid and its name; opens where the
// simple dialog was last.
class CModelCreateSphereExDialog : public CModelCreateDialogOver<SphereValues> {
 public:
  explicit CModelCreateSphereExDialog(wxWindow* parent = nullptr);

 protected:
  std::wstring DefaultName() const override { return DefaultSolidName(SolidKind::kSphere); }
};

}  // namespace lumivane
