// The parametric solid commands over a dialog stub and a real document: the solid each dialog
// answer gives, its parameters, name, tree item, hints and undo step; Cancel and refused
// builds leave the scene as it was, also when the object pane rebuilds a solid.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Lumivane/doc/commands/command_parametric.h"
#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/commands/solid_dialogs.h"
#include "Lumivane/doc/pane/object_pane.h"
#include "tests/lumivane_doc/command_fakes.h"

namespace lumivane {
namespace {

constexpr SolidDialogForm kSimple = SolidDialogForm::kSimple;
constexpr SolidDialogForm kEx = SolidDialogForm::kExtended;

// Dialogs that fill the stored values as a user would, then press OK (which must pass the
// dialog's own check), "詳細..." or Cancel.
struct StubSolidDialogs : SolidDialogs {
  // The answer picks the path a command takes: kOk builds from the simple values, kDetails goes on
  // to RunExtended, and kCancel ends without a solid. The default of OK in both dialogs means a
  // test sets only the answer it wants to differ.
  SimpleDialogResult simpleAnswer = SimpleDialogResult::kOk;
  bool extendedAnswer = true;
  // Either filler may be left empty, in which case the stored values stay as they were. The
  // fillers write to the shared stored records and not to the stub, which is why the tests'
  // lambdas need no captures.
  std::function<void()> fillSimple;
  std::function<void()> fillExtended;
  // One entry per dialog opened, in order, so a test can tell which dialogs ran. The number is the
  // SolidKind value: a cylinder whose simple dialog leads to the extended one gives "simple 2",
  // "extended 2".
  std::vector<std::string> runs;

  SimpleDialogResult RunSimple(SolidKind kind) override {
    runs.push_back("simple " + std::to_string(static_cast<int>(kind)));
    if (fillSimple) fillSimple();
    // Only OK is checked, and only after the filler has run, because the check reads the stored
    // values. Under kDetails or kCancel the simple values may be incomplete without failing the
    // test.
    if (simpleAnswer == SimpleDialogResult::kOk) Accept(DialogOf(kind, kSimple));
    return simpleAnswer;
  }
  bool RunExtended(SolidKind kind) override {
    runs.push_back("extended " + std::to_string(static_cast<int>(kind)));
    if (fillExtended) fillExtended();
    if (extendedAnswer) Accept(DialogOf(kind, kEx));
    return extendedAnswer;
  }
  static void Accept(SolidDialog dialog) {
    // A refusal is recorded as a test failure but does not change the answer, so the command still
    // goes on as if OK had been pressed.
    const OkCheck check = CheckStoredOk(dialog);
    EXPECT_TRUE(check.Accepted()) << "OK refused, focus " << check.focus;
  }
};

// Kept apart from the gtest fixture so that table tests can build a new scene for each case inside
// one test body.
struct SolidCommandScene {
  CLumivaneDoc doc;
  test::RecordingHints hints;
  test::RecordingPane pane;
  // The host is constructed from doc, so doc has to be declared before it.
  test::FakeCommandHost host{doc};
  StubSolidDialogs dialogs;

  SolidCommandScene() {
    // The stored dialog values and the dialog pointer live outside the scene. Resetting them first
    // keeps values typed by an earlier test or table case from reaching this one.
    ResetSolidDialogValues();
    SetSolidDialogs(&dialogs);
    doc.SetHintSink(&hints);
    doc.SetPaneSink(&pane);
  }
  ~SolidCommandScene() {
    // The registered pointer refers to a member of this scene, so it is cleared before that member
    // is destroyed.
    SetSolidDialogs(nullptr);
    ResetSolidDialogValues();
  }
  // The dialogs run inside Start, so fillers and answers must be set before this call and the
  // results can be checked as soon as it returns. The id must be one that FindModellingCommand
  // knows, since the result is dereferenced at once.
  CommandBase& StartCommand(int id) {
    CommandBase& command = *FindModellingCommand(id);
    host.Start(command);
    return command;
  }
  // The reference is to the document's own object. Copy the model when its state has to be
  // compared after a later change.
  const ModelObject& OnlyModel() const {
    EXPECT_EQ(doc.GetModels().size(), 1u);
    return *doc.GetModels().at(0).object;
  }
  // Holds only for a scene in which nothing has been added yet, as it looks at everything recorded
  // since the scene was built.
  void ExpectNothingAdded() const {
    EXPECT_TRUE(doc.GetModels().empty());
    EXPECT_TRUE(doc.GetUndoHistory().empty());
    EXPECT_TRUE(hints.hints.empty());
    EXPECT_TRUE(pane.calls.empty());
    EXPECT_FALSE(doc.IsModified());
  }
};

struct SolidCommandFixture : ::testing::Test, SolidCommandScene {};

TEST_F(SolidCommandFixture, SimpleBoxAddsOneShownSolidAsOneUndoStep) {
  // What the simple dialog does not show comes from its own stored record.
  BoxValues& hidden = StoredBoxValues(kSimple);
  // Set after the scene's reset and before the command starts. The filler below leaves these two
  // fields alone, so they must reach the solid from the stored record.
  hidden.cornerRadius = 2;
  hidden.angleZ = 90;
  StoredBoxValues(kEx).cornerRadius = 4;  // the extended dialog's values play no part
  dialogs.fillSimple = [] {
    BoxValues& v = StoredBoxValues(kSimple);
    v.length = 20, v.width = 40, v.thickness = 10;
    v.pointX = 1, v.pointY = 2, v.pointZ = 3;
  };
  CommandBase& command = StartCommand(kParameterBoxCommandId);

  EXPECT_EQ(command.GetName(), L"パラメータモデル 四角");
  const ModelObject& model = OnlyModel();
  EXPECT_EQ(model.type, kModelBox);
  EXPECT_EQ(model.name, L"四角");
  EXPECT_EQ(model.box.Type, 0);
  // Width goes to x and length to y, so the length of 20 and width of 40 entered above arrive as
  // Size (40, 20).
  EXPECT_EQ(model.box.Size.x, 40);
  EXPECT_EQ(model.box.Size.y, 20);
  EXPECT_EQ(model.box.Height, 10);
  EXPECT_EQ(model.box.Radius, 2);
  EXPECT_EQ(model.box.Angle.z, 90);
  EXPECT_EQ(model.box.Point.z, 3);
  EXPECT_EQ(model.uuID.size(), 36u);
  ASSERT_FALSE(model.facets.empty());
  // Turned by 90° about Z: 20 along X, 40 along Y, standing on z = 3.
  EXPECT_NEAR(model.bounds.GetSize().x, 20, 1e-4);
  EXPECT_NEAR(model.bounds.GetSize().y, 40, 1e-4);
  EXPECT_NEAR(model.bounds.min.z(), 3, 1e-4);

  // The uuID differs for each solid, so the expected call is put together from the model itself.
  EXPECT_EQ(pane.calls, std::vector<std::wstring>{L"AddModelItem " + model.uuID + L" 1"});
  EXPECT_EQ(doc.GetItemCheckState(model.uuID), 1);
  EXPECT_EQ(hints.Codes(), (std::vector<int>{5, 8, 13}));
  EXPECT_TRUE(doc.IsModified());
  ASSERT_TRUE(doc.GetBoundsBox().has_value());
  // The command stays active with empty operations.
  EXPECT_EQ(host.active, &command);
  EXPECT_EQ(host.pages, std::vector<int>{});
  EXPECT_EQ(host.pickMode, 0);

  // Asserted rather than expected, so that the single Undo below has exactly one step to take
  // back.
  ASSERT_EQ(doc.GetUndoHistory().size(), 1u);
  doc.Undo();
  EXPECT_TRUE(doc.GetModels().empty());
}

TEST_F(SolidCommandFixture, ExtendedDialogsStoredNameNamesLaterSolids) {
  // Only the simple dialog is opened in this test, yet the name is taken from the extended record,
  // while the dimensions come from the simple one.
  StoredBoxValues(kEx).name = L"台座";
  dialogs.fillSimple = [] {
    BoxValues& v = StoredBoxValues(kSimple);
    v.length = v.width = v.thickness = 10;
  };
  StartCommand(kParameterBoxCommandId);
  EXPECT_EQ(OnlyModel().name, L"台座");
}

TEST(ParametricCommands, CancelInEitherDialogCreatesNothing) {
  const struct {
    const char* name;
    SimpleDialogResult simple;
    std::vector<std::string> runs;
  } cases[] = {
      {"simple cancelled", SimpleDialogResult::kCancel, {"simple 2"}},
      {"details, then extended cancelled",
       SimpleDialogResult::kDetails,
       {"simple 2", "extended 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolidCommandScene scene;
    scene.dialogs.simpleAnswer = c.simple;
    scene.dialogs.extendedAnswer = false;
    scene.dialogs.fillSimple = [] {
      // Dimensions are stored even though the dialog is then cancelled, which shows that filled
      // values alone do not create a solid.
      CylinderValues& v = StoredCylinderValues(kSimple);
      v.upperWidth = 30, v.thickness = 5;
    };
    CommandBase& command = scene.StartCommand(kParameterCylinderCommandId);
    EXPECT_EQ(scene.dialogs.runs, c.runs);
    scene.ExpectNothingAdded();
    // Cancel stays silent, unlike a refused build, which warns. The command remains active in both
    // cancelled cases.
    EXPECT_TRUE(scene.host.warnings.empty());
    EXPECT_EQ(scene.host.active, &command);
  }
}

TEST(ParametricCommands, EachSolidTakesTheParametersOfTheDialogAccepted) {
  using Fill = std::function<void()>;
  using Check = std::function<void(const ModelObject&)>;
  // Each row fills exactly one of the two dialogs and leaves the other filler null. A row with
  // `extended` set goes through both dialogs, and its solid must come from the extended values.
  const struct {
    const char* name;
    int command;
    Fill simple;    // the simple dialog's values; OK unless `extended` is set
    Fill extended;  // when set: "詳細..." and the extended dialog's values with OK
    ModelType type;
    const wchar_t* modelName;
    Check check;
  } cases[] = {
      {"extended box: slot, base point, rotation", kParameterBoxCommandId, nullptr,
       [] {
         BoxValues& v = StoredBoxValues(kEx);
         v.name = L"長穴", v.shape = 1, v.base = 3;
         // The width of 50 exceeds the length of 20, as a slot needs; the refused-build test has
         // these the other way round.
         v.length = 20, v.width = 50, v.thickness = 5, v.cornerRadius = 0;
         v.angleX = 1, v.angleY = 2, v.angleZ = 3, v.pointX = 7, v.pointY = 8, v.pointZ = 9;
       },
       kModelBox, L"長穴",
       [](const ModelObject& m) {
         EXPECT_EQ(m.box.Type, 1);
         EXPECT_EQ(m.box.Base, 3);
         EXPECT_EQ(m.box.Size.x, 50);
         EXPECT_EQ(m.box.Size.y, 20);
         EXPECT_EQ(m.box.Angle.y, 2);
         EXPECT_EQ(m.box.Point.x, 7);
       }},
      {"simple cylinder: one diameter for all four", kParameterCylinderCommandId,
       [] {
         CylinderValues& v = StoredCylinderValues(kSimple);
         // Only upperWidth is given. The command copies its 30 to x and y of both the upper and
         // the bottom size.
         v.upperWidth = 30, v.thickness = 10, v.base = 6;
       },
       nullptr, kModelCylinder, L"円筒",
       [](const ModelObject& m) {
         EXPECT_EQ(m.cylinder.Size_upper.x, 30);
         EXPECT_EQ(m.cylinder.Size_upper.y, 30);
         EXPECT_EQ(m.cylinder.Size_bottom.x, 30);
         EXPECT_EQ(m.cylinder.Size_bottom.y, 30);
         EXPECT_EQ(m.cylinder.Height, 10);
         EXPECT_EQ(m.cylinder.Base, 6);
         EXPECT_NEAR(m.bounds.GetSize().z, 10, 1e-4);
       }},
      {"extended cylinder: upper and lower diameters", kParameterCylinderCommandId, nullptr,
       [] {
         CylinderValues& v = StoredCylinderValues(kEx);
         // Four different diameters, so a mix-up of any two shows: upper width 20 and length 10
         // become Size_upper (20, 10), lower width 40 and length 30 become Size_bottom (40, 30).
         v.upperLength = 10, v.upperWidth = 20, v.lowerLength = 30, v.lowerWidth = 40;
         v.thickness = 15, v.angleZ = 45;
       },
       kModelCylinder, L"円筒",
       [](const ModelObject& m) {
         EXPECT_EQ(m.cylinder.Size_upper.x, 20);
         EXPECT_EQ(m.cylinder.Size_upper.y, 10);
         EXPECT_EQ(m.cylinder.Size_bottom.x, 40);
         EXPECT_EQ(m.cylinder.Size_bottom.y, 30);
         EXPECT_EQ(m.cylinder.Angle.z, 45);
       }},
      {"simple sphere", kParameterSphereCommandId,
       [] {
         SphereValues& v = StoredSphereValues(kSimple);
         v.diameter = 50, v.pointZ = 100;
       },
       nullptr, kModelSphere, L"球",
       [](const ModelObject& m) {
         EXPECT_EQ(m.sphere.Type, 0);
         EXPECT_EQ(m.sphere.PCD, 50);
         // The extent is measured, not the position, so pointZ = 100 does not enter into it. The
         // surface is made of facets, hence the tolerance.
         EXPECT_NEAR(m.bounds.GetSize().z, 50, 1e-3);
       }},
      {"extended sphere: upper half", kParameterSphereCommandId, nullptr,
       [] {
         SphereValues& v = StoredSphereValues(kEx);
         v.diameter = 50, v.shape = 1, v.base = 8;
       },
       kModelSphere, L"球",
       [](const ModelObject& m) {
         EXPECT_EQ(m.sphere.Type, 1);
         EXPECT_EQ(m.sphere.Base, 8);
         // Half of a sphere of diameter 50 is 25 high.
         EXPECT_NEAR(m.bounds.GetSize().z, 25, 1e-3);
       }},
      {"simple triangle: the width is the length", kParameterTriangleCommandId,
       [] {
         TriangleValues& v = StoredTriangleValues(kSimple);
         // The length of 3 is there to be ignored: the simple dialog yields Size (40, 40) from the
         // width alone.
         v.width = 40, v.length = 3, v.height = 30;
       },
       nullptr, kModelTriangle, L"三角",
       [](const ModelObject& m) {
         EXPECT_EQ(m.triangle.Type, 0);
         EXPECT_EQ(m.triangle.Size.x, 40);
         EXPECT_EQ(m.triangle.Size.y, 40);
         EXPECT_EQ(m.triangle.Height, 30);
       }},
      {"extended triangle: pyramid", kParameterTriangleCommandId, nullptr,
       [] {
         TriangleValues& v = StoredTriangleValues(kEx);
         v.shape = 1, v.width = 40, v.length = 20, v.height = 30, v.angleX = 10;
       },
       kModelTriangle, L"三角",
       [](const ModelObject& m) {
         EXPECT_EQ(m.triangle.Type, 1);
         EXPECT_EQ(m.triangle.Size.x, 40);
         EXPECT_EQ(m.triangle.Size.y, 20);
         EXPECT_EQ(m.triangle.Angle.x, 10);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolidCommandScene scene;
    scene.dialogs.fillSimple = c.simple;
    scene.dialogs.fillExtended = c.extended;
    // The simple dialog must answer kDetails for the extended one to open at all.
    if (c.extended) scene.dialogs.simpleAnswer = SimpleDialogResult::kDetails;
    scene.StartCommand(c.command);
    const ModelObject& model = scene.OnlyModel();
    EXPECT_EQ(model.type, c.type);
    EXPECT_EQ(model.name, c.modelName);
    EXPECT_FALSE(model.facets.empty());
    c.check(model);
    // The values of the accepted dialog read back the same.
    ModelBase again = model;
    // Each kind has its own values type, which selects the matching conversion overloads. The
    // model is turned into dialog values and back, so a box width of 50 must return as Size.x 50
    // and not swap with the length.
    switch (c.type) {
      case kModelBox: {
        BoxValues v;
        FromModelParameters(model, v);
        again = ToModelParameters(v);
        EXPECT_EQ(again.box.Size.x, model.box.Size.x);
        EXPECT_EQ(again.box.Angle.z, model.box.Angle.z);
        break;
      }
      case kModelCylinder: {
        CylinderValues v;
        FromModelParameters(model, v);
        again = ToModelParameters(v);
        EXPECT_EQ(again.cylinder.Size_bottom.y, model.cylinder.Size_bottom.y);
        break;
      }
      case kModelSphere: {
        SphereValues v;
        FromModelParameters(model, v);
        again = ToModelParameters(v);
        EXPECT_EQ(again.sphere.Type, model.sphere.Type);
        break;
      }
      // Triangles are the only type in the table left for this branch. A row with a new type needs
      // its own case above, or it would be read as a triangle.
      default: {
        TriangleValues v;
        FromModelParameters(model, v);
        again = ToModelParameters(v);
        EXPECT_EQ(again.triangle.Size.y, model.triangle.Size.y);
        break;
      }
    }
  }
}

TEST(ParametricCommands, RefusedBuildWarnsAndAddsNothing) {
  const struct {
    const char* name;
    int command;
    std::function<void()> fill;
  } cases[] = {
      {"slot narrower than it is long", kParameterBoxCommandId,
       [] {
         BoxValues& v = StoredBoxValues(kEx);
         // The stub's OK check has to accept these values, so the refusal comes from building the
         // solid and not from the dialog. Width 10 against length 20 is what makes the slot
         // impossible.
         v.shape = 1, v.width = 10, v.length = 20, v.thickness = 5;
       }},
      {"more facets than a model may have", kParameterCylinderCommandId,
       [] {
         CylinderValues& v = StoredCylinderValues(kEx);
         v.upperLength = v.upperWidth = v.lowerLength = v.lowerWidth = 1e12;
         v.thickness = 5;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SolidCommandScene scene;
    scene.dialogs.simpleAnswer = SimpleDialogResult::kDetails;
    scene.dialogs.fillExtended = c.fill;
    scene.StartCommand(c.command);
    EXPECT_EQ(scene.host.warnings, std::vector<std::wstring>{kSolidBuildFailedMessage});
    scene.ExpectNothingAdded();
  }
}

// The pane's model-parameter dialog answering with a slot narrower than it is long.
struct SlotParameterDialogs : NoObjectEditDialogs {
  // Only the model-parameter command is offered by this stub.
  bool Provides(int id) const override { return id == pane_cmd::kModelParameters; }
  bool EditModelParameters(ModelParameters& values) override {
    // The name is changed along with the shape, so the test can show that a refused rebuild drops
    // the whole edit and not just the geometry.
    values.name = L"changed";
    values.parameters.box.Type = 1;
    // Size2 takes x first, so this is width 10 and length 20, the same proportions that are
    // refused at creation.
    values.parameters.box.Size = qorm::math::Size2(10, 20);
    return true;
  }
};

// Keeps the warnings for checking; questions are answered with no and the clipboard is
// unavailable.
struct RecordingPaneUi : ObjectPaneUi {
  std::vector<std::wstring> warnings;
  bool AskYesNo(const std::wstring&) override { return false; }
  void ShowWarningMessage(const std::wstring& text) override { warnings.push_back(text); }
  void ShowCautionMessage(const std::wstring&) override {}
  bool SetClipboardText(const std::wstring&) override { return false; }
  std::optional<std::wstring> GetClipboardText() override { return std::nullopt; }
};

TEST(ParametricCommands, PaneRebuildThatIsRefusedKeepsTheSolid) {
  SolidCommandScene scene;
  ObjectTreeModel tree;
  RecordingPaneUi ui;
  ObjectPane pane(scene.doc, tree, ui);
  SlotParameterDialogs dialogs;
  pane.SetDialogs(&dialogs);
  scene.dialogs.fillSimple = [] {
    BoxValues& v = StoredBoxValues(kSimple);
    v.length = 20, v.width = 40, v.thickness = 10;
  };
  scene.StartCommand(kParameterBoxCommandId);
  // A copy, so that the comparison below is with the state before the rebuild and not with the
  // live object.
  const ModelObject before = scene.OnlyModel();
  // Drops the hints sent when the solid was created, so the final check sees only those of the
  // rebuild.
  scene.hints.hints.clear();

  tree.SetCaret(tree.FindItem(before.uuID));
  // Execute returns true although the rebuild is refused; the refusal shows only in the warning.
  ASSERT_TRUE(pane.Execute(pane_cmd::kModelParameters));

  EXPECT_EQ(ui.warnings, std::vector<std::wstring>{kSolidBuildFailedMessage});
  const ModelObject& after = scene.OnlyModel();
  EXPECT_EQ(after.name, L"四角");
  EXPECT_EQ(after.box.Type, 0);
  EXPECT_EQ(after.box.Size.x, 40);
  EXPECT_EQ(after.facets.size(), before.facets.size());
  EXPECT_EQ(after.bounds.max.x(), before.bounds.max.x());
  EXPECT_EQ(scene.doc.GetUndoHistory().size(), 1u);  // the creation's only
  EXPECT_TRUE(scene.hints.hints.empty());
}

}  // namespace
}  // namespace lumivane
