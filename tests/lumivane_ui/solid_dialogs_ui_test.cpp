// The solid creation dialogs and the scaling dialog on a virtual display: what each shows when
// it opens, "詳細..." leading to the extended dialog in the same place, OK refused by the value
// checks and the range check, the model-parameter and scale commands of the pane and the view,
// and pictures of the box and scaling dialogs.
#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "Lumivane/doc/pane/object_pane.h"
#include "Lumivane/doc/pane/object_tree_model.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/scene/model_tessellation.h"
#include "Lumivane/ui/dialogs/model_create_box_dialog.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/viewer_edit_dialogs.h"
#include "Lumivane/ui/viewer_solid_dialogs.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/controls/static_image.h"
#include "tests/lumivane_ui/ui_clicks.h"
#include "tests/lumivane_ui/view_frame_fixture.h"
#include "tests/qord/qord_ui_test_support.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using qorm::test::PumpEvents;
using qorm::test::SaveScreenshot;
using qorm::test::SendCommand;
using qorm::test::ShotDir;
using qorm::test::WhenModalShown;

// The stored dialog values are shared by the whole process and outlive a dialog. They are reset on
// both sides of each test, since OK, and even a refused OK, writes to them.
class SolidDialogsUi : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    ProfileUiTest::SetUp();
    ResetSolidDialogValues();
  }
  void TearDown() override {
    ResetSolidDialogValues();
    ProfileUiTest::TearDown();
  }
};

// Null when the id is missing or belongs to another kind of control. Most callers use the result
// directly and so rely on the field being there.
wxTextCtrl* EditOf(wxWindow* dialog, int id) {
  return dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
}

std::wstring ShownText(wxWindow* dialog, int id) {
  wxTextCtrl* field = EditOf(dialog, id);
  return field ? field->GetValue().ToStdWstring() : L"<none>";
}

// A missing radio button counts as off.
bool IsRadioOn(wxWindow* dialog, int id) {
  auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
  return radio && radio->GetValue();
}

// Every static text below `window`, one after the other.
std::wstring LabelsOf(wxWindow* window) {
  std::wstring text;
  for (wxWindow* child : window->GetChildren()) {
    // The texts are joined without a separator, each label before its own children, so a message
    // split over neighbouring labels can still be found as one string.
    if (auto* label = dynamic_cast<wxStaticText*>(child)) text += label->GetLabel().ToStdWstring();
    text += LabelsOf(child);
  }
  return text;
}

void Press(wxWindow* dialog, int id) {
  SendCommand(dialog->FindWindow(id), wxEVT_BUTTON);
}

// The stored record of `dialog` as fields, with its name and radio indices.
struct StoredSolidFields {
  // A plain function pointer, which cannot capture; the record it reads is held by the static in
  // BindStored.
  double* (*field)(int id);
  // Null when the record type has no name member; `shape` below follows the same rule.
  std::wstring* name;
  int* shape;
  // Never null, because BindStored takes the address of `base` in each record type it is used
  // with.
  int* base;
};

template <class Values>
StoredSolidFields BindStored(Values& values) {
  // One pointer per record type, shared by all calls for that type. Binding a second record of the
  // same type redirects the `field` of the first, so a result is good only until the next such
  // call.
  static Values* bound;
  bound = &values;
  StoredSolidFields fields{[](int id) { return bound->Field(id); }, nullptr, nullptr, &values.base};
  // The check is made at compile time, so record types without the member still compile and leave
  // the pointer null.
  if constexpr (requires { values.name; }) fields.name = &values.name;
  if constexpr (requires { values.shape; }) fields.shape = &values.shape;
  return fields;
}

StoredSolidFields StoredOf(SolidKind kind, SolidDialogForm form) {
  switch (kind) {
    case SolidKind::kBox:
      return BindStored(StoredBoxValues(form));
    case SolidKind::kCylinder:
      return BindStored(StoredCylinderValues(form));
    case SolidKind::kSphere:
      return BindStored(StoredSphereValues(form));
    case SolidKind::kTriangle:
      // The triangle leaves the switch and is bound after it, which gives the function a return
      // value on every path.
      break;
  }
  return BindStored(StoredTriangleValues(form));
}

// `name` labels the trace and goes into the picture's file name, so it has to be unique in the
// table.
struct SolidOpenCase {
  const char* name;
  SolidKind kind;
  SolidDialogForm form;
};

// Four kinds in two forms each, eight cases; a new kind needs a case in StoredOf as well.
const SolidOpenCase kSolidOpenCases[] = {
    {"box", SolidKind::kBox, SolidDialogForm::kSimple},
    {"box_ex", SolidKind::kBox, SolidDialogForm::kExtended},
    {"cylinder", SolidKind::kCylinder, SolidDialogForm::kSimple},
    {"cylinder_ex", SolidKind::kCylinder, SolidDialogForm::kExtended},
    {"sphere", SolidKind::kSphere, SolidDialogForm::kSimple},
    {"sphere_ex", SolidKind::kSphere, SolidDialogForm::kExtended},
    {"triangle", SolidKind::kTriangle, SolidDialogForm::kSimple},
    {"triangle_ex", SolidKind::kTriangle, SolidDialogForm::kExtended},
};

// Each dialog opens over its class's stored values, with its caption, its picture, bold
// headings, and the focus on its first size field; Cancel keeps the values.
TEST_F(SolidDialogsUi, EachDialogOpensWithItsStoredValuesAndFocusOnTheFirstSizeField) {
  CViewerSolidDialogs dialogs(nullptr);
  for (const SolidOpenCase& c : kSolidOpenCases) {
    SCOPED_TRACE(c.name);
    // The dialog id leads to the layout, which supplies the caption and the first size field, so
    // the checks below need no branch per kind.
    const SolidDialog which = DialogOf(c.kind, c.form);
    const SolidDialogLayout layout = LayoutOf(which);
    // The values are changed through pointers into the stored record before the dialog opens: 12.5
    // in the first size field, -3 for the point's Z and base point 5.
    const StoredSolidFields stored = StoredOf(c.kind, c.form);
    *stored.field(layout.firstFocusId) = 12.5;
    *stored.field(kPointZItem) = -3;
    *stored.base = 5;
    // Index 1 is set where the extended form has shapes to choose from. The pointer is tested
    // first, since it is null for records without a shape.
    if (c.form == SolidDialogForm::kExtended && stored.shape && !ShapeChoices(which).empty())
      *stored.shape = 1;
    // Filled inside the callback and checked after the dialog has closed, when the shown window
    // can no longer be asked.
    std::wstring title, first, pointZ, name;
    bool focused = false, baseShown = false, shapeShown = false, pictured = false;
    int headings = 0;
    WhenModalShown([&](wxDialog* shown) {
      qorm::test::PumpUntilShown(shown);
      title = shown->GetTitle().ToStdWstring();
      first = ShownText(shown, layout.firstFocusId);
      pointZ = ShownText(shown, kPointZItem);
      name = ShownText(shown, kNameItem);
      focused = wxWindow::FindFocus() == shown->FindWindow(layout.firstFocusId);
      // Radio ids run on from the first item, so the stored index 5 is the button
      // kBasePointFirstItem + 5.
      baseShown = IsRadioOn(shown, kBasePointFirstItem + 5);
      // A dialog without shape choices passes here; otherwise the button of index 1 must be on.
      shapeShown = ShapeChoices(which).empty() || IsRadioOn(shown, kShapeItem + 1);
      // Tests that the control exists and has the image class, not what it draws.
      pictured = dynamic_cast<qorm::mfc::CxStaticImage*>(shown->FindWindow(1149)) != nullptr;
      // Counts the heading labels of the expected class; the total must equal the number of ids,
      // so one missing or plain label fails the case.
      for (const int id : HeadingLabels(which))
        headings += dynamic_cast<qorm::mfc::CxStatic*>(shown->FindWindow(id)) != nullptr;
      SaveScreenshot(shown, ShotDir() / ("lumivane_model_create_" + std::string(c.name) + ".png"));
      // Typed right before Cancel, so the last check of the loop can show that 99 did not replace
      // the stored 12.5.
      EditOf(shown, layout.firstFocusId)->ChangeValue(L"99");
      Press(shown, wxID_CANCEL);
    });
    // The simple form has a third outcome, the details button, and so returns an enum; the
    // extended one returns a bool.
    if (c.form == SolidDialogForm::kSimple) {
      EXPECT_EQ(dialogs.RunSimple(c.kind), SimpleDialogResult::kCancel);
    } else {
      EXPECT_FALSE(dialogs.RunExtended(c.kind));
    }
    EXPECT_EQ(title, layout.caption);
    // Numbers appear without padding zeros: 12.5 as "12.5" and -3 as "-3".
    EXPECT_EQ(first, L"12.5");
    EXPECT_EQ(pointZ, L"-3");
    EXPECT_TRUE(focused);
    EXPECT_TRUE(baseShown);
    EXPECT_TRUE(shapeShown);
    EXPECT_TRUE(pictured);
    EXPECT_EQ(headings, static_cast<int>(HeadingLabels(which).size()));
    EXPECT_EQ(name, c.form == SolidDialogForm::kExtended ? DefaultSolidName(c.kind) : L"<none>")
        << "an empty stored name shows the default";
    EXPECT_EQ(*stored.field(layout.firstFocusId), 12.5) << "Cancel stores nothing";
  }
}

// "詳細..." ends the simple dialog with the details flag; the extended one opens where the
// simple one was, and its OK stores the values it shows.
TEST_F(SolidDialogsUi, DetailsLeadsToTheExtendedDialogAtTheSamePlace) {
  CViewerSolidDialogs dialogs(nullptr);
  wxPoint simpleAt, exAt;
  std::wstring exTitle;
  WhenModalShown([&](wxDialog* shown) {
    shown->Move(137, 91);
    // The window manager may carry out a move later, so the position is read only after it has
    // arrived.
    qorm::test::PumpUntil([&] { return shown->GetPosition() == wxPoint(137, 91); });
    simpleAt = shown->GetScreenPosition();
    Press(shown, kDetailsItem);
  });
  // The simple dialog only reports the wish for details. Opening the extended form is up to the
  // caller, here the second half of the test.
  EXPECT_EQ(dialogs.RunSimple(SolidKind::kCylinder), SimpleDialogResult::kDetails);
  // The test passes no position between the two calls; the extended dialog has to find the place
  // itself.
  WhenModalShown([&](wxDialog* shown) {
    qorm::test::PumpUntilShown(shown);
    exAt = shown->GetScreenPosition();
    exTitle = shown->GetTitle().ToStdWstring();
    EditOf(shown, kNameItem)->ChangeValue(L"ボス");
    // Upper and lower sizes are filled alike, so the shape is a straight cylinder and OK has
    // complete sizes to check.
    for (const int id : {kLengthItem, kWidthItem, kLowerLengthItem, kLowerWidthItem})
      EditOf(shown, id)->ChangeValue(L"30");
    // The field takes an expression: 10/4 is stored as 2.5.
    EditOf(shown, kThicknessItem)->ChangeValue(L"10/4");
    Press(shown, wxID_OK);
  });
  ASSERT_TRUE(dialogs.RunExtended(SolidKind::kCylinder));
  EXPECT_EQ(exTitle, L"モデル作成 - 円筒");
  EXPECT_EQ(exAt, simpleAt);
  const CylinderValues& ex = StoredCylinderValues(SolidDialogForm::kExtended);
  EXPECT_EQ(ex.name, L"ボス");
  EXPECT_EQ(ex.lowerWidth, 30);
  EXPECT_EQ(ex.thickness, 2.5);
}

// A refused OK beeps, keeps the dialog open with the focus on the field the check names, and
// leaves what it read stored.
TEST_F(SolidDialogsUi, ExtendedBoxRefusesACornerRadiusOfHalfTheLength) {
  CViewerSolidDialogs dialogs(nullptr);
  bool openAfterOk = false, radiusFocused = false;
  WhenModalShown([&](wxDialog* shown) {
    EditOf(shown, kLengthItem)->ChangeValue(L"10");
    EditOf(shown, kWidthItem)->ChangeValue(L"20");
    EditOf(shown, kThicknessItem)->ChangeValue(L"1");
    // Half of the length 10 is 5, and a radius of exactly that is already refused, so the limit
    // itself is out of bounds.
    EditOf(shown, kCornerRadiusItem)->ChangeValue(L"5");
    // The focus starts on another field, so finding it on the radius afterwards is the work of the
    // refused OK.
    EditOf(shown, kLengthItem)->SetFocus();
    Press(shown, wxID_OK);
    // Focus changes arrive through the event loop, so they are waited for and not read straight
    // after the press.
    qorm::test::PumpUntil(
        [&] { return wxWindow::FindFocus() == shown->FindWindow(kCornerRadiusItem); });
    openAfterOk = shown->IsModal();
    radiusFocused = wxWindow::FindFocus() == shown->FindWindow(kCornerRadiusItem);
    // The refused dialog is still running; without this RunExtended would not return.
    Press(shown, wxID_CANCEL);
  });
  EXPECT_FALSE(dialogs.RunExtended(SolidKind::kBox));
  EXPECT_TRUE(openAfterOk);
  EXPECT_TRUE(radiusFocused);
  EXPECT_EQ(StoredBoxValues(SolidDialogForm::kExtended).cornerRadius, 5)
      << "a later Cancel does not restore the values";
}

// A number outside a field's range: the range message, the dialog stays open, the field
// focused.
TEST_F(SolidDialogsUi, RangeCheckShowsItsMessageAndKeepsTheDialogOpen) {
  CViewerSolidDialogs dialogs(nullptr);
  std::wstring message;
  bool openAfterOk = false, fieldFocused = false;
  WhenModalShown([&](wxDialog* shown) {
    // Just above the upper limit of 1000 that the message names.
    EditOf(shown, kDiameterItem)->ChangeValue(L"1000.5");
    // Set up before OK is pressed, because the message box runs its own modal loop inside that
    // press.
    qord::test::WhenNestedShown(
        shown, [&message, shown, &openAfterOk, &fieldFocused](wxDialog* box) {
          message = LabelsOf(box);
          Press(box, wxID_OK);
          // Put off until the message box has closed and the event loop runs again, when the focus
          // is back in the dialog. The references stay valid because RunSimple keeps waiting until
          // the Cancel in here.
          wxTheApp->CallAfter([shown, &openAfterOk, &fieldFocused] {
            openAfterOk = shown->IsModal();
            fieldFocused = wxWindow::FindFocus() == shown->FindWindow(kDiameterItem);
            Press(shown, wxID_CANCEL);
          });
        });
    Press(shown, wxID_OK);
  });
  EXPECT_EQ(dialogs.RunSimple(SolidKind::kSphere), SimpleDialogResult::kCancel);
  EXPECT_NE(message.find(L"0.1から1000の範囲"), std::wstring::npos) << message;
  EXPECT_TRUE(openAfterOk);
  EXPECT_TRUE(fieldFocused);
}

// The scaling dialog: a factor of 0 moves the focus to it and keeps the dialog; a negative one
// is accepted; the answer carries the base point.
TEST_F(SolidDialogsUi, ScalingRefusesAZeroFactorAndAcceptsANegativeOne) {
  CViewerEditDialogs dialogs(nullptr);
  std::wstring startX;
  bool openAfterOk = false, yFocused = false;
  WhenModalShown([&](wxDialog* shown) {
    qorm::test::PumpUntilShown(shown);
    // Read before the field is overwritten, to catch the starting factor.
    startX = ShownText(shown, kScaleXItem);
    EditOf(shown, kScaleXItem)->ChangeValue(L"2");
    // Y alone is zero while X and Z are valid, so the focus has to find the offending field and
    // not just the first one.
    EditOf(shown, kScaleYItem)->ChangeValue(L"0");
    EditOf(shown, kScaleZItem)->ChangeValue(L"1");
    EditOf(shown, kScaleBaseXItem)->ChangeValue(L"5");
    qorm::test::PumpUntilShown(shown);
    SaveScreenshot(shown, ShotDir() / "lumivane_object_scaling.png");
    Press(shown, wxID_OK);
    qorm::test::PumpUntil([&] { return wxWindow::FindFocus() == shown->FindWindow(kScaleYItem); });
    openAfterOk = shown->IsModal();
    yFocused = wxWindow::FindFocus() == shown->FindWindow(kScaleYItem);
    // Only Y is corrected for the second OK, which ends the dialog; the other fields keep what was
    // typed before the refusal.
    EditOf(shown, kScaleYItem)->ChangeValue(L"-0.5");
    Press(shown, wxID_OK);
  });
  const auto request = dialogs.AskScaling();
  EXPECT_EQ(startX, L"1") << "the factors start at 1";
  EXPECT_TRUE(openAfterOk);
  EXPECT_TRUE(yFocused);
  // The answer can be empty, so it is tested before it is read.
  ASSERT_TRUE(request);
  // X = 2 and the base X = 5 were typed before the refused OK and arrive with the accepted one.
  EXPECT_EQ(request->factors.x, 2);
  EXPECT_EQ(request->factors.y, -0.5);
  EXPECT_EQ(request->centre.x(), 5);
}

// The pane's model parameters: the extended dialog of the model's type shows the model's name
// and parameters; OK gives the edited ones back, Cancel leaves the record.
TEST_F(SolidDialogsUi, ModelParametersOpenTheModelsExtendedDialog) {
  CViewerEditDialogs dialogs(nullptr);
  ModelParameters values;
  values.name = L"ピン";
  // The type decides which extended dialog opens and which part of the parameters it edits.
  values.parameters.type = kModelCylinder;
  values.parameters.cylinder.Size_upper = {8, 6};
  values.parameters.cylinder.Size_bottom = {8, 6};
  // The height is what the thickness field shows and edits: 40 appears as "40", and 45 comes back
  // into Height.
  values.parameters.cylinder.Height = 40;
  values.parameters.cylinder.Point = {1, 2, 3};
  std::wstring title, name, upperWidth, thickness;
  WhenModalShown([&](wxDialog* shown) {
    title = shown->GetTitle().ToStdWstring();
    name = ShownText(shown, kNameItem);
    upperWidth = ShownText(shown, kWidthItem);
    thickness = ShownText(shown, kThicknessItem);
    EditOf(shown, kThicknessItem)->ChangeValue(L"45");
    Press(shown, wxID_OK);
  });
  ASSERT_TRUE(dialogs.EditModelParameters(values));
  EXPECT_EQ(title, L"モデル作成 - 円筒");
  EXPECT_EQ(name, L"ピン");
  EXPECT_EQ(upperWidth, L"8");
  EXPECT_EQ(thickness, L"40");
  // Only the height was edited. The type, the point's Z and the name must survive the way through
  // the dialog unchanged.
  EXPECT_EQ(values.parameters.type, kModelCylinder);
  EXPECT_EQ(values.parameters.cylinder.Height, 45);
  EXPECT_EQ(values.parameters.cylinder.Point.z, 3);
  EXPECT_EQ(values.name, L"ピン");

  WhenModalShown([](wxDialog* shown) { Press(shown, wxID_CANCEL); });
  // Copied after the first edit, so Cancel is compared with the height 45 and not with the
  // original 40.
  const ModelParameters before = values;
  EXPECT_FALSE(dialogs.EditModelParameters(values));
  EXPECT_EQ(values.parameters.cylinder.Height, before.parameters.cylinder.Height);
  // No callback is registered for this call: it must return false by itself, without opening a
  // window.
  values.parameters.type = kModelMesh;
  EXPECT_FALSE(dialogs.EditModelParameters(values)) << "no dialog for an STL model";
}

// The pane's messages and clipboard, unused here.
struct SilentPaneUi : ObjectPaneUi {
  // Questions are answered with no and messages are dropped, so nothing from the pane can block
  // the test with a box of its own.
  bool AskYesNo(const std::wstring&) override { return false; }
  void ShowWarningMessage(const std::wstring&) override {}
  void ShowCautionMessage(const std::wstring&) override {}
  bool SetClipboardText(const std::wstring&) override { return false; }
  std::optional<std::wstring> GetClipboardText() override { return std::nullopt; }
};

// Clears the stored values only on the way out; the tests below reset them themselves at the
// start.
class SolidViewCommandsUi : public test::ViewFrameTest {
 protected:
  void TearDown() override {
    ResetSolidDialogValues();
    test::ViewFrameTest::TearDown();
  }
};

// The view's scale (32993) and model-parameter (33005) commands run the pane's operations on
// the selection through these dialogs.
TEST_F(SolidViewCommandsUi, ScaleAndModelParametersOfTheSelection) {
  ResetSolidDialogValues();
  ModelObject box;
  box.uuID = L"B";
  box.name = L"四角";
  box.type = kModelBox;
  box.box.Size = {20, 10};
  box.box.Height = 5;
  // The facets are built before the bounds are calculated, and both before the box is moved into
  // the document.
  ASSERT_TRUE(BuildParametricModelFacets(box, GetViewerProfile().user.SceneSettings()));
  box.CalcBoundsBox();
  doc_.AppendModel(std::move(box));
  doc_.CalcBoundsBox();
  ObjectTreeModel tree;
  // The tree, this object, the pane and the dialogs are locals that refer to one another; they are
  // declared so that each outlives the ones that use it.
  SilentPaneUi paneUi;
  ObjectPane pane(doc_, tree, paneUi);
  CViewerEditDialogs dialogs(nullptr);
  pane.SetDialogs(&dialogs);
  doc_.RebuildObjectTree();
  CLumivaneVw& view = Make();
  view.SetObjectPane(&pane);
  EXPECT_EQ(view.IsViewCommandEnabled(32993), false) << "nothing selected";
  // Object selection is begun before the object is added to it; the id is the box's uuID.
  view.Selection().BeginObjectSelection();
  view.Selection().SelectObject(L"B");
  EXPECT_EQ(view.IsViewCommandEnabled(32993), true);
  EXPECT_EQ(view.IsViewCommandEnabled(33005), true);

  WhenModalShown([](wxDialog* shown) {
    EXPECT_EQ(shown->GetTitle(), L"オブジェクトを拡大/縮小");
    // X and Y stay at their starting factor 1, so only the height changes.
    EditOf(shown, kScaleZItem)->ChangeValue(L"3");
    Press(shown, wxID_OK);
  });
  ASSERT_TRUE(view.OnViewCommand(32993));
  // 5 * 3 = 15: scaling a box along Z is written into its Height parameter, which keeps it
  // editable as a box.
  EXPECT_DOUBLE_EQ(doc_.FindModelById(L"B")->box.Height, 15);

  WhenModalShown([](wxDialog* shown) {
    EXPECT_EQ(shown->GetTitle(), L"モデル作成 - 四角");
    // The second command reads the scaled height, so it builds on the result of the first.
    EXPECT_EQ(ShownText(shown, kThicknessItem), L"15");
    EditOf(shown, kThicknessItem)->ChangeValue(L"7");
    Press(shown, wxID_OK);
  });
  ASSERT_TRUE(view.OnViewCommand(33005));
  const ModelObject& edited = *doc_.FindModelById(L"B");
  EXPECT_DOUBLE_EQ(edited.box.Height, 7);
  // The bounds follow too: their Z span of 7 shows that the geometry was rebuilt, not just the
  // parameter changed.
  EXPECT_NEAR(edited.bounds.max.z() - edited.bounds.min.z(), 7, 1e-6);
  // The view belongs to the fixture and outlives the local pane, so it has to let go of it here.
  view.SetObjectPane(nullptr);
}

// Runs `act` on the next modal dialog of class `Dialog` once it shows, looking every few
// milliseconds. Deletes itself.
template <class Dialog>
class ShownAsWatch : public wxTimer {
 public:
  // A one-shot timer that Notify starts again after each miss, so two looks cannot overlap.
  explicit ShownAsWatch(std::function<void(wxDialog*)> act) : act_(std::move(act)) { StartOnce(1); }
  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<Dialog*>(window);
      // A dialog that exists but is not yet running modally is passed over and met again at a
      // later look.
      if (dialog == nullptr || !dialog->IsModal()) continue;
      // The action is moved into a local because it may run the event loop, and with it the
      // deletion queued below. After that the members are gone, so nothing may touch them once
      // `act` has been called.
      const std::function<void(wxDialog*)> act = std::move(act_);
      // Deletion is queued, since a timer must not be destroyed inside its own Notify.
      wxTheApp->CallAfter([this] { delete this; });
      act(dialog);
      return;
    }
    // Gives up at the 501st look without the dialog: 500 waits of 5 ms, about 2.5 seconds. The
    // failure is reported and the timer removed.
    if (++tries_ > 500) {
      ADD_FAILURE() << "the dialog did not show";
      wxTheApp->CallAfter([this] { delete this; });
      return;
    }
    StartOnce(5);
  }

 private:
  std::function<void(wxDialog*)> act_;
  int tries_ = 0;
};

template <class Dialog>
void WhenShownAs(std::function<void(wxDialog*)> act) {
  // No owner is needed: the watch queues its own deletion both when it succeeds and when it gives
  // up.
  new ShownAsWatch<Dialog>(std::move(act));
}

// The ribbon's box command (33000) in the view runs the program's dialogs: "詳細..." in the
// simple one, OK in the extended one, and the box is in the document under its name.
TEST_F(SolidViewCommandsUi, BoxCommandRunsTheSimpleThenTheExtendedDialog) {
  ResetSolidDialogValues();
  CViewerSolidDialogs dialogs(nullptr);
  // The box command uses the dialogs registered here. They are local to the test, so the
  // registration is withdrawn before they go.
  SetSolidDialogs(&dialogs);
  Make();
  std::wstring exTitle;
  // The inner watch is started from the simple dialog's callback, before the details button is
  // pressed, and so is already looking when the extended dialog opens.
  WhenModalShown([&exTitle](wxDialog* simple) {
    // The extended dialog may take the simple one's address: it is told by its class.
    WhenShownAs<CModelCreateBoxExDialog>([&exTitle](wxDialog* ex) {
      exTitle = ex->GetTitle().ToStdWstring();
      EditOf(ex, kNameItem)->ChangeValue(L"ベース");
      EditOf(ex, kLengthItem)->ChangeValue(L"40");
      EditOf(ex, kWidthItem)->ChangeValue(L"60");
      EditOf(ex, kThicknessItem)->ChangeValue(L"8");
      Press(ex, wxID_OK);
    });
    Press(simple, kDetailsItem);
  });
  // Needed before the click, so that the ribbon's command reaches the view.
  RouteFrameToView();
  // Both dialogs run within this click, so the title and the document can be checked right after
  // it.
  ASSERT_TRUE(test::ClickRibbonButton(*frame_->ribbon(), 33000));
  SetSolidDialogs(nullptr);
  EXPECT_EQ(exTitle, L"モデル作成 - 四角");
  // Exactly one model: the simple dialog that was left for the details adds none of its own.
  ASSERT_EQ(doc_.GetModels().size(), 1u);
  const ModelObject& made = *doc_.GetModels().front().object;
  EXPECT_EQ(made.name, L"ベース");
  EXPECT_EQ(made.type, kModelBox);
  EXPECT_DOUBLE_EQ(made.box.Height, 8);
}

}  // namespace
}  // namespace lumivane
