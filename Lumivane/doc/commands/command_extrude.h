// The extrude command of the ribbon panel "3Dモデリング": the first picked contour is the
// outline, every further one a hole; the parameter page gives the start height and the
// thickness, and OK adds one solid model per outer polygon.
#pragma once

#include <string>

#include "Lumivane/doc/commands/command_base.h"

namespace lumivane {

inline constexpr int kExtrudeCommandId = 33006;

// The parameter page's items.
inline constexpr int kExtrudeStartZItem = 1009;
inline constexpr int kExtrudeThicknessItem = 1062;

// The page's values, kept for the life of the program. The start height is set to the height
// of the entity picked last each time the page opens; the thickness keeps what was entered.
struct ExtrudeParameters {
  double startZ = 0;
  double thickness = 20.0;
};

class CommandExtrude : public CommandBase {
 public:
  // The parameter page while it is shown is made over these values.
  ExtrudeParameters& parameterPage = Parameters();

  std::wstring GetName() const override { return L"押し出し"; }
  void Reset() override;
  void Begin(ICommandHost* host) override;
  // Contour picking without the open-contour test: the contour is closed by a straight line,
  // and one already picked, in either direction, is refused with a beep.
  void OnPick(PickState& state) override;
  // First OK: the parameter page (string 335 when nothing is picked). Its OK: the models.
  void Execute() override;
  void OnSubCommand(int code, int param) override;

  static ExtrudeParameters& Parameters();

 private:
  void PushStagePrompt();
  void Compute();
};

}  // namespace lumivane
