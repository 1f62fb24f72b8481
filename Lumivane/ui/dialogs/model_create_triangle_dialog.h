// "モデル作成 - 三角": the cone or pyramid (template 359, picture 364: width and height) and its
// extended dialog (template 355, picture 360: name, shape "円錐" or "四角錐", length, rotation).
#pragma once

#include "Lumivane/ui/dialogs/model_create_dialog.h"

namespace lumivane {

// Over StoredTriangleValues(kSimple): the sizes, the placement point and the base point;
// "詳細..." sets the details flag and cancels.
class CModelCreateTriangleDialog : public CModelCreateSimpleDialog<TriangleValues> {
 public:
  explicit CModelCreateTriangleDialog(wxWindow* parent = nullptr);
};

// Over StoredTriangleValues(kExtended): every parameter of the solid and its name; opens where the
// simple dialog was last.
class CModelCreateTriangleExDialog : public CModelCreateDialogOver<TriangleValues> {
 public:
  explicit CModelCreateTriangleExDialog(wxWindow* parent = nullptr);

 protected:
  std::wstring DefaultName() const override { return DefaultSolidName(SolidKind::kTriangle); }
};

}  // namespace lumivane
