// The solid creation and scaling dialogs' values without windows: the OK checks with their
// focus and beep, the copying of the simple cylinder and triangle, the ranges, the values kept
// for the run and the details flag.
#include "Lumivane/doc/commands/solid_dialog_values.h"

#include <gtest/gtest.h>

#include <functional>

namespace lumivane {
namespace {

// Writes sizes into the value records behind the solid dialogs and checks what the OK test, the
// field table and the layout lookup make of them. The Stored...Values functions return references
// to records that outlive a dialog, one for each form of a solid and a single one for scaling. A
// test fills a record through its reference and then calls CheckOk on it, or CheckStoredOk, which
// finds the record from the dialog. Because the records are shared by the whole run, the fixture
// resets them around each test that uses them.
constexpr SolidDialogForm kSimple = SolidDialogForm::kSimple;
constexpr SolidDialogForm kEx = SolidDialogForm::kExtended;

struct SolidValuesFixture : ::testing::Test {
  // Resetting on both sides keeps a test independent of what ran before it and leaves nothing
  // behind for the next.
  void SetUp() override { ResetSolidDialogValues(); }
  void TearDown() override { ResetSolidDialogValues(); }
};

// An expected value of {} means accepted. Otherwise it holds the control to focus and whether to
// beep; the scaling rows move the focus silently.
TEST_F(SolidValuesFixture, OkChecksFocusTheFirstFailingField) {
  const struct {
    const char* name;
    SolidDialog dialog;
    std::function<void()> fill;
    OkCheck expected;
  } cases[] = {
      {"extended box 10 x 20 radius 5",
       SolidDialog::kBoxEx,
       [] {
         // The radius must be less than half of each side. Half of 10 is 5, so a radius of exactly
         // 5 is refused, although half of 20 would leave room.
         BoxValues& v = StoredBoxValues(kEx);
         v.length = 10, v.width = 20, v.cornerRadius = 5, v.thickness = 1;
       },
       {kCornerRadiusItem, true}},
      {"extended box radius below both halves",
       SolidDialog::kBoxEx,
       [] {
         // 4.999 is below 5 and below 10, so the radius passes and the check goes on to the
         // thickness of 1.
         BoxValues& v = StoredBoxValues(kEx);
         v.length = 10, v.width = 20, v.cornerRadius = 4.999, v.thickness = 1;
       },
       {}},
      {"extended box radius fits, thickness 0",
       SolidDialog::kBoxEx,
       [] { StoredBoxValues(kEx).length = StoredBoxValues(kEx).width = 10; },
       {kThicknessItem, true}},
      {"simple box thickness 0.0000005",
       SolidDialog::kBox,
       [] { StoredBoxValues(kSimple).thickness = 0.0000005; },
       {kThicknessItem, true}},
      {"simple box thickness 0.000002",
       SolidDialog::kBox,
       [] { StoredBoxValues(kSimple).thickness = 0.000002; },
       {}},
      {"simple box negative thickness",
       SolidDialog::kBox,
       [] { StoredBoxValues(kSimple).thickness = -5; },
       {kThicknessItem, true}},
      {"simple cylinder without diameter",
       SolidDialog::kCylinder,
       [] { StoredCylinderValues(kSimple).thickness = 5; },
       {kWidthItem, true}},
      {"simple triangle height 0.0000005",
       SolidDialog::kTriangle,
       [] { StoredTriangleValues(kSimple).height = 0.0000005; },
       {kThicknessItem, true}},
      {"extended triangle negative height",
       SolidDialog::kTriangleEx,
       [] { StoredTriangleValues(kEx).height = -1; },
       {kThicknessItem, true}},
      {"sphere with nothing filled", SolidDialog::kSphereEx, [] {}, {}},
      {"scaling (2, 0, 1)",
       SolidDialog::kScaling,
       [] {
         // factorZ keeps its reset value of 1, so Y is the one factor at fault and takes the
         // focus.
         StoredScalingValues().factorY = 0;
         StoredScalingValues().factorX = 2;
       },
       {kScaleYItem, false}},
      {"scaling factor within 1e-6 of 0",
       SolidDialog::kScaling,
       [] { StoredScalingValues().factorZ = -0.0000009; },
       {kScaleZItem, false}},
      {"scaling negative factors",
       SolidDialog::kScaling,
       [] {
         // A factor is refused for being near zero, not for its sign, unlike a thickness or
         // height, where -5 and -1 fail.
         ScalingValues& v = StoredScalingValues();
         v.factorX = -1, v.factorY = -2, v.factorZ = 0.5;
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows must not inherit values. Without this the third row would still hold the thickness of 1
    // from the second and be accepted instead of refused.
    ResetSolidDialogValues();
    c.fill();
    EXPECT_EQ(CheckStoredOk(c.dialog), c.expected);
  }
}

// Each pass checks first and then fills one field with 12, so the next pass must stop at the
// following field. A different check order would report some id twice or out of turn.
TEST_F(SolidValuesFixture, ExtendedCylinderChecksLowerThenUpperDiametersThenThickness) {
  CylinderValues& v = StoredCylinderValues(kEx);
  std::vector<int> focus;
  for (double* next :
       {&v.lowerLength, &v.lowerWidth, &v.upperLength, &v.upperWidth, &v.thickness}) {
    const OkCheck check = CheckOk(v, kEx);
    EXPECT_TRUE(check.beep);
    focus.push_back(check.focus);
    *next = 12;
  }
  // The ids in the order of the pointers above: both lower diameters, both upper ones, then the
  // thickness.
  EXPECT_EQ(focus, (std::vector<int>{1067, 1068, 1059, 1060, 1062}));
  EXPECT_TRUE(CheckOk(v, kEx).Accepted());
}

// The simple forms ask for one size where the record has several. CheckOk fills in the rest
// itself, so it changes the record it is given.
TEST_F(SolidValuesFixture, SimpleDialogsCopyTheirSizeBeforeTheChecks) {
  CylinderValues& cylinder = StoredCylinderValues(kSimple);
  cylinder.upperWidth = 30;
  cylinder.thickness = 0;  // refused, the copy is made all the same
  // upperWidth is the diameter the user enters. It passes the check, so the focus goes to the
  // thickness of 0.
  EXPECT_EQ(CheckOk(cylinder, kSimple), (OkCheck{kThicknessItem, true}));
  EXPECT_EQ(cylinder.upperLength, 30);
  EXPECT_EQ(cylinder.lowerLength, 30);
  EXPECT_EQ(cylinder.lowerWidth, 30);

  TriangleValues& triangle = StoredTriangleValues(kSimple);
  triangle.width = 40;
  triangle.length = 7;
  triangle.height = 10;
  EXPECT_TRUE(CheckOk(triangle, kSimple).Accepted());
  // The width of 40 has replaced the 7 set above, which makes both sides equal.
  EXPECT_EQ(triangle.length, 40);
  // The extended dialogs show both sizes and copy nothing.
  TriangleValues& extended = StoredTriangleValues(kEx);
  extended.width = 40, extended.length = 7, extended.height = 10;
  EXPECT_TRUE(CheckOk(extended, kEx).Accepted());
  EXPECT_EQ(extended.length, 7);
}

TEST(SolidDialogFields, RangesAreThoseOfEachDialog) {
  // A missing id is reported as a failure and an empty field returned, so the remaining rows still
  // run.
  const auto range = [](SolidDialog dialog, int id) {
    for (const NumericField& f : NumericFields(dialog)) {
      if (f.id == id) return f;
    }
    ADD_FAILURE() << "no field " << id;
    return NumericField{};
  };
  // The limits differ between dialogs and even between the fields of one: the box length goes up
  // to 99999999.999, its width to 999999.999. Where ranged is false the two zeros are fillers and
  // are not compared.
  const struct {
    SolidDialog dialog;
    int id;
    bool ranged;
    double min, max;
  } cases[] = {
      {SolidDialog::kBox, kLengthItem, true, 0.001, 99999999.999},
      {SolidDialog::kBoxEx, kLengthItem, true, 0.001, 99999999.999},
      {SolidDialog::kBoxEx, kWidthItem, true, 0.001, 999999.999},
      {SolidDialog::kBoxEx, kCornerRadiusItem, true, 0, 999999.999},
      {SolidDialog::kBoxEx, kThicknessItem, false, 0, 0},
      {SolidDialog::kBoxEx, kAngleZItem, false, 0, 0},
      {SolidDialog::kCylinderEx, kLowerLengthItem, false, 0, 0},
      {SolidDialog::kCylinder, kWidthItem, false, 0, 0},
      {SolidDialog::kSphere, kDiameterItem, true, 0.1, 1000},
      {SolidDialog::kTriangle, kWidthItem, true, 0.001, 999999.999},
      {SolidDialog::kTriangleEx, kLengthItem, true, 0.001, 999999.999},
      {SolidDialog::kTriangleEx, kThicknessItem, false, 0, 0},
      {SolidDialog::kScaling, kScaleXItem, false, 0, 0},
      {SolidDialog::kScaling, kScaleBaseZItem, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const NumericField f = range(c.dialog, c.id);
    EXPECT_EQ(f.ranged, c.ranged);
    if (!c.ranged) continue;
    EXPECT_EQ(f.min, c.min);
    EXPECT_EQ(f.max, c.max);
    // Both ends belong to the range. For the sphere 0.1 and 1000 are accepted and 1000.001 is not.
    EXPECT_TRUE(InRange(f, c.min));
    EXPECT_TRUE(InRange(f, c.max));
    EXPECT_FALSE(InRange(f, c.max + 0.001));
  }
  // Every field of every dialog is bound to a value of its record.
  BoxValues box;
  CylinderValues cylinder;
  SphereValues sphere;
  TriangleValues triangle;
  ScalingValues scaling;
  // Indexed by the SolidDialog value, so the order must follow the enum: simple and extended form
  // of each solid, then scaling. The two forms share a record type and hence a Field function.
  const std::function<double*(int)> records[] = {
      [&](int id) { return box.Field(id); },      [&](int id) { return box.Field(id); },
      [&](int id) { return cylinder.Field(id); }, [&](int id) { return cylinder.Field(id); },
      [&](int id) { return sphere.Field(id); },   [&](int id) { return sphere.Field(id); },
      [&](int id) { return triangle.Field(id); }, [&](int id) { return triangle.Field(id); },
      [&](int id) { return scaling.Field(id); }};
  // Relies on kScaling being the last enumerator; a dialog added after it would not be visited,
  // and one added before it needs its own entry in records.
  for (int d = 0; d <= static_cast<int>(SolidDialog::kScaling); ++d) {
    for (const NumericField& f : NumericFields(static_cast<SolidDialog>(d))) {
      EXPECT_NE(records[d](f.id), nullptr) << d << " " << f.id;
    }
  }
  // Id 1067 is used twice, as the lower length of the cylinder and as the corner radius of the
  // box, so an id has a meaning only together with its record.
  EXPECT_EQ(&cylinder.lowerLength, cylinder.Field(1067));
  EXPECT_EQ(&box.cornerRadius, box.Field(1067));
}

// The shared key makes both forms use one remembered placement. The template is a separate number:
// the extended cylinder has 351 while its key says 357.
TEST(SolidDialogFields, ExtendedDialogsShareTheirSimpleDialogsPlacement) {
  EXPECT_EQ(PlacementKey(SolidDialog::kBoxEx), L"Dialog:356");
  EXPECT_EQ(PlacementKey(SolidDialog::kCylinderEx), L"Dialog:357");
  EXPECT_EQ(PlacementKey(SolidDialog::kSphere), L"Dialog:358");
  EXPECT_EQ(PlacementKey(SolidDialog::kTriangleEx), L"Dialog:359");
  EXPECT_EQ(LayoutOf(SolidDialog::kCylinderEx).templateId, 351);
  // The simple triangle starts at the width because its length is copied from there; the extended
  // one starts at the length.
  EXPECT_EQ(LayoutOf(SolidDialog::kTriangle).firstFocusId, kWidthItem);
  EXPECT_EQ(LayoutOf(SolidDialog::kTriangleEx).firstFocusId, kLengthItem);
}

TEST_F(SolidValuesFixture, ValuesAreKeptForTheRunAndStartAtZero) {
  StoredBoxValues(kEx).name = L"台座";
  StoredBoxValues(kEx).cornerRadius = 3;
  StoredSphereValues(kSimple).diameter = 50;
  StoredScalingValues().factorX = 2;
  StoredScalingValues().baseY = 7;
  // Another dialog of the same class opens over the same record; the other form has its own.
  EXPECT_EQ(StoredBoxValues(kEx).cornerRadius, 3);
  EXPECT_EQ(StoredBoxValues(kSimple).cornerRadius, 0);
  EXPECT_EQ(StoredSphereValues(kSimple).diameter, 50);
  EXPECT_EQ(StoredSphereValues(kEx).diameter, 0);
  // The name is looked up by the kind of solid, without a form, and here it is the one stored in
  // the extended record.
  EXPECT_EQ(SolidModelName(SolidKind::kBox), L"台座");

  ResetSolidDialogValues();  // as after a restart
  EXPECT_EQ(StoredBoxValues(kEx).name, L"");
  EXPECT_EQ(StoredBoxValues(kEx).cornerRadius, 0);
  EXPECT_EQ(StoredSphereValues(kSimple).diameter, 0);
  const ScalingValues& scaling = StoredScalingValues();
  // The factors go back to 1 and not to 0, which the OK check would refuse. The base point does go
  // back to 0.
  EXPECT_EQ(scaling.factorX, 1.0);
  EXPECT_EQ(scaling.factorY, 1.0);
  EXPECT_EQ(scaling.factorZ, 1.0);
  EXPECT_EQ(scaling.baseY, 0.0);
  // With no name stored, the built-in name of the kind is returned.
  EXPECT_EQ(SolidModelName(SolidKind::kBox), L"四角");
  EXPECT_EQ(SolidModelName(SolidKind::kTriangle), L"三角");
}

// The details button closes the dialog the way a cancel does, so the flag is what tells the two
// apart: Outcome(false) gives kCancel before the press and kDetails after it.
TEST(SolidDialogFields, DetailsButtonSetsTheFlagAndCancels) {
  SimpleDialogState state;
  EXPECT_EQ(state.Details(), 0);
  EXPECT_EQ(state.Outcome(false), SimpleDialogResult::kCancel);
  EXPECT_EQ(state.Outcome(true), SimpleDialogResult::kOk);
  state.PressDetails();
  EXPECT_EQ(state.Details(), 1);
  EXPECT_EQ(state.Outcome(false), SimpleDialogResult::kDetails);
}

}  // namespace
}  // namespace lumivane
