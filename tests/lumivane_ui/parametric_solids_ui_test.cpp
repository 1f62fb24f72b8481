// The parametric solid commands in the real view on the virtual display, over a dialog stub:
// each command adds its solid, the view fits them, and pictures of the four solids are kept,
// drawn solid and as wireframes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "Lumivane/doc/commands/command_parametric.h"
#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/commands/solid_dialogs.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/ui/view_command_host.h"
#include "tests/lumivane_ui/view_frame_fixture.h"

namespace lumivane {
namespace {

constexpr SolidDialogForm kSimple = SolidDialogForm::kSimple;
constexpr SolidDialogForm kEx = SolidDialogForm::kExtended;

// Answers the simple dialog with OK after filling it, or with "詳細..." and then the
// extended dialog with OK when `extended` is set.
struct FilledSolidDialogs : SolidDialogs {
  std::function<void()> simple;
  std::function<void()> extended;
  SimpleDialogResult RunSimple(SolidKind kind) override {
    if (extended) return SimpleDialogResult::kDetails;
    simple();
    return CheckStoredOk(DialogOf(kind, kSimple)).Accepted() ? SimpleDialogResult::kOk
                                                             : SimpleDialogResult::kCancel;
  }
  bool RunExtended(SolidKind kind) override {
    extended();
    return CheckStoredOk(DialogOf(kind, kEx)).Accepted();
  }
};

class ParametricSolidsUi : public test::ViewFrameTest {
 protected:
  void SetUp() override {
    ViewFrameTest::SetUp();
    ResetSolidDialogValues();
    SetSolidDialogs(&dialogs_);
  }
  void TearDown() override {
    SetSolidDialogs(nullptr);
    ResetSolidDialogValues();
    ViewFrameTest::TearDown();
  }
  FilledSolidDialogs dialogs_;
};

// The pixels in the models' blue, on the grey background.
std::size_t BluePixels(const std::vector<unsigned char>& rgb) {
  std::size_t blue = 0;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    if (rgb[i + 2] > rgb[i] + 60 && rgb[i + 2] > rgb[i + 1]) ++blue;
  }
  return blue;
}

TEST_F(ParametricSolidsUi, FourSolidsDrawnSolidAndAsWireframes) {
  CLumivaneVw& view = Make();
  ViewCommandHost host(view);
  const struct {
    int command;
    std::function<void()> simple;
    std::function<void()> extended;
  } runs[] = {
      {kParameterBoxCommandId, nullptr,
       [] {
         BoxValues& v = StoredBoxValues(kEx);
         v.length = 60, v.width = 80, v.thickness = 30, v.cornerRadius = 10;
         v.pointX = -120, v.angleZ = 20;
       }},
      {kParameterCylinderCommandId,
       [] {
         CylinderValues& v = StoredCylinderValues(kSimple);
         v.upperWidth = 60, v.thickness = 50, v.pointX = -30;
       },
       nullptr},
      {kParameterSphereCommandId, nullptr,
       [] {
         SphereValues& v = StoredSphereValues(kEx);
         v.diameter = 70, v.pointX = 50, v.pointZ = 35;
       }},
      {kParameterTriangleCommandId, nullptr,
       [] {
         TriangleValues& v = StoredTriangleValues(kEx);
         v.shape = 1, v.width = 60, v.length = 40, v.height = 60, v.pointX = 130;
       }},
  };
  std::set<std::wstring> names;
  for (const auto& run : runs) {
    dialogs_.simple = run.simple;
    dialogs_.extended = run.extended;
    const std::size_t models = doc_.GetModels().size();
    host.StartCommand(*FindModellingCommand(run.command));
    qorm::test::PumpUntil([&] { return doc_.GetModels().size() > models; });
  }
  ASSERT_EQ(doc_.GetModels().size(), 4u);
  for (const auto& entry : doc_.GetModels()) {
    EXPECT_FALSE(entry.object->facets.empty());
    names.insert(entry.object->name);
  }
  EXPECT_EQ(names, (std::set<std::wstring>{L"四角", L"円筒", L"球", L"三角"}));
  EXPECT_EQ(doc_.GetUndoHistory().size(), 4u);
  // The last command stays active until another starts.
  EXPECT_NE(view.Selection().ActiveCommand(), nullptr);

  view.Camera().SetRotation(ViewCamera::StandardViewMatrix(StandardView::kIsometric));
  view.FitView();
  view.UpdateProjection();
  view.UpdateModelView();
  const std::size_t solid = BluePixels(Shot("lumivane_parametric_solids.png"));
  view.RenderState().switches.modelsSolid = 0;
  view.Lists().DeleteModelList();
  const std::size_t wire = BluePixels(Shot("lumivane_parametric_solids_wireframe.png"));
  EXPECT_GT(solid, 10000u);
  EXPECT_GT(wire, 1000u);
  EXPECT_LT(wire, solid);

  // Ended here: the host that started it goes with this test.
  host.EndCommand();
  EXPECT_EQ(view.Selection().ActiveCommand(), nullptr);
}

}  // namespace
}  // namespace lumivane
