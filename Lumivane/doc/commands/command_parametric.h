// The parametric solid commands of the ribbon panel "3Dモデリング": box, cylinder, sphere and
// triangle (cone or pyramid). Each runs its dialogs once when it begins and adds one solid.
#pragma once

#include <string>

#include "Lumivane/doc/commands/command_base.h"
#include "Lumivane/doc/commands/solid_dialog_values.h"

namespace lumivane {

// Command ids of the parametric solids.
inline constexpr int kParameterBoxCommandId = 33000;
inline constexpr int kParameterCylinderCommandId = 33001;
inline constexpr int kParameterSphereCommandId = 33002;
inline constexpr int kParameterTriangleCommandId = 33003;

// Said when the values describe no solid that can be built (a slot narrower than it is long,
// more facets than a model may have): nothing is added.
inline constexpr wchar_t kSolidBuildFailedMessage[] = L"モデル形状の作成に失敗しました。";

// All the work happens in Begin: the simple dialog, on "詳細..." the extended one, then the
// solid. Afterwards the command stays active with empty operations until another starts.
class CommandParameterModeling : public CommandBase {
 public:
  explicit CommandParameterModeling(SolidKind kind) : kind_(kind) {}

  std::wstring GetName() const override;
  void Begin(ICommandHost* host) override;
  void End() override {}
  void OnPick(PickState&) override {}
  void OnSubCommand(int, int) override {}

 private:
  // Builds the solid from the stored values of `form` and adds it as one undo step; a build
  // the tessellation refuses adds nothing, takes no snapshot and warns.
  void CreateSolid(SolidDialogForm form);

  SolidKind kind_;
};

class CommandParameterModeling_Box : public CommandParameterModeling {
 public:
  CommandParameterModeling_Box() : CommandParameterModeling(SolidKind::kBox) {}
};
class CommandParameterModeling_Cylinder : public CommandParameterModeling {
 public:
  CommandParameterModeling_Cylinder() : CommandParameterModeling(SolidKind::kCylinder) {}
};
class CommandParameterModeling_Sphere : public CommandParameterModeling {
 public:
  CommandParameterModeling_Sphere() : CommandParameterModeling(SolidKind::kSphere) {}
};
class CommandParameterModeling_Triangle : public CommandParameterModeling {
 public:
  CommandParameterModeling_Triangle() : CommandParameterModeling(SolidKind::kTriangle) {}
};

}  // namespace lumivane
