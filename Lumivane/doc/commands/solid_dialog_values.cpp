/*
 * Holds the values behind the solid and scaling dialogs, together with the tables that describe
 * their fields, and turns them into model parameters. One static set of records is shared by all
 * callers: the Stored functions hand out references into it, and the Field methods turn a page
 * item id into a pointer to the matching member. Input is judged in two steps, InRange for a
 * single field and CheckOk for the record as a whole, where CheckOk may also fill in members that
 * the simple form does not show. It therefore has to run before StoredModelParameters copies a
 * record into a ModelBase. The installed SolidDialogs pointer is kept here too.
 */
#include "Lumivane/doc/commands/solid_dialog_values.h"

#include <cmath>

#include "Lumivane/doc/commands/solid_dialogs.h"

namespace lumivane {
namespace {

using qorm::math::Size2;
using qorm::math::Size3;

// Used for thicknesses and heights and for scale factors; a value of exactly this size counts as
// zero in both.
constexpr double kZeroTolerance = 1e-6;
constexpr double kMinSize = 0.001;
constexpr double kMaxLength = 99999999.999;
constexpr double kMaxSize = 999999.999;

// A thickness or height is accepted above 0 and away from it.
bool PositiveThickness(double t) {
  // The first test refuses negative values and NaN, the second refuses tiny positive ones:
  // 0.0000005 fails, 0.001 passes.
  return t > 0 && std::abs(t) > kZeroTolerance;
}

// The stored records of the nine dialog classes.
struct StoredValues {
  // The simple and the extended form of a solid have separate records, so values entered in one do
  // not show up in the other.
  BoxValues box, boxEx;
  CylinderValues cylinder, cylinderEx;
  SphereValues sphere, sphereEx;
  TriangleValues triangle, triangleEx;
  ScalingValues scaling;
};

// The records are created with their defaults on first use and stay at the same address until the
// program ends, so references into them remain valid.
StoredValues& Stored() {
  static StoredValues values;
  return values;
}

// The placement point fields shared by the solid records.
double* PointField(int id, double& x, double& y, double& z) {
  switch (id) {
    case kPointXItem:
      return &x;
    case kPointYItem:
      return &y;
    case kPointZItem:
      return &z;
    default:
      return nullptr;
  }
}

// Null for an id that is no angle, which lets the Field methods go on to PointField.
double* AngleField(int id, double& x, double& y, double& z) {
  switch (id) {
    case kAngleXItem:
      return &x;
    case kAngleYItem:
      return &y;
    case kAngleZItem:
      return &z;
    default:
      return nullptr;
  }
}

// Where the third member is false the two limits are ignored by InRange, so the zeros here
// restrict nothing. The other tables reuse these entries to keep the placement point the same for
// each solid.
constexpr NumericField kPointFields[] = {
    {kPointXItem, L"X", false, 0, 0},
    {kPointYItem, L"Y", false, 0, 0},
    {kPointZItem, L"Z", false, 0, 0},
};

// The thickness has no range here; CheckOk is what refuses zero and negative values.
constexpr NumericField kBoxFields[] = {
    {kLengthItem, L"縦長さ", true, kMinSize, kMaxLength},
    {kWidthItem, L"横長さ", true, kMinSize, kMaxSize},
    {kThicknessItem, L"厚み", false, 0, 0},
    kPointFields[0],
    kPointFields[1],
    kPointFields[2],
};
// The radius limit in this table does not depend on the sides. That a radius fits the box is
// tested in CheckOk, once all the values are known.
constexpr NumericField kBoxExFields[] = {
    {kLengthItem, L"縦長さ", true, kMinSize, kMaxLength},
    {kWidthItem, L"横長さ", true, kMinSize, kMaxSize},
    {kThicknessItem, L"厚み", false, 0, 0},
    {kCornerRadiusItem, L"コーナーR", true, 0, kMaxSize},
    {kAngleXItem, L"回転角度 X", false, 0, 0},
    {kAngleYItem, L"Y", false, 0, 0},
    {kAngleZItem, L"Z", false, 0, 0},
    kPointFields[0],
    kPointFields[1],
    kPointFields[2],
};
// One diameter stands for both faces; CheckOk copies it to the three members that have no field
// here.
constexpr NumericField kCylinderFields[] = {
    {kWidthItem, L"直径", false, 0, 0},
    {kThicknessItem, L"厚み", false, 0, 0},
    kPointFields[0],
    kPointFields[1],
    kPointFields[2],
};
// The four diameters are not ranged, so their only test is the one above zero in CheckOk.
constexpr NumericField kCylinderExFields[] = {
    {kLengthItem, L"縦径(上面)", false, 0, 0},
    {kWidthItem, L"横径(上面)", false, 0, 0},
    {kLowerLengthItem, L"縦径(下面)", false, 0, 0},
    {kLowerWidthItem, L"横径(下面)", false, 0, 0},
    {kThicknessItem, L"厚み", false, 0, 0},
    {kAngleXItem, L"回転角度 X", false, 0, 0},
    {kAngleYItem, L"Y", false, 0, 0},
    {kAngleZItem, L"Z", false, 0, 0},
    kPointFields[0],
    kPointFields[1],
    kPointFields[2],
};
// Serves both sphere dialogs. These limits are the only check a diameter gets, since CheckOk
// accepts any sphere.
constexpr NumericField kSphereFields[] = {
    {kDiameterItem, L"直径", true, 0.1, 1000},
    kPointFields[0],
    kPointFields[1],
    kPointFields[2],
};
// There is no length field in this form; CheckOk sets the length equal to the width.
constexpr NumericField kTriangleFields[] = {
    {kWidthItem, L"横長さ(径)", true, kMinSize, kMaxSize},
    {kThicknessItem, L"高さ", false, 0, 0},
    kPointFields[0],
    kPointFields[1],
    kPointFields[2],
};
constexpr NumericField kTriangleExFields[] = {
    {kWidthItem, L"横長さ(径)", true, kMinSize, kMaxSize},
    {kLengthItem, L"縦長さ(径)", true, kMinSize, kMaxSize},
    {kThicknessItem, L"高さ", false, 0, 0},
    {kAngleXItem, L"回転角度 X", false, 0, 0},
    {kAngleYItem, L"Y", false, 0, 0},
    {kAngleZItem, L"Z", false, 0, 0},
    kPointFields[0],
    kPointFields[1],
    kPointFields[2],
};
constexpr NumericField kScalingFields[] = {
    {kScaleXItem, L"X方向", false, 0, 0}, {kScaleYItem, L"Y方向", false, 0, 0},
    {kScaleZItem, L"Z方向", false, 0, 0}, {kScaleBaseXItem, L"X", false, 0, 0},
    {kScaleBaseYItem, L"Y", false, 0, 0}, {kScaleBaseZItem, L"Z", false, 0, 0},
};

constexpr const wchar_t* kBoxShapes[] = {L"四角", L"長円"};
constexpr const wchar_t* kSphereShapes[] = {L"全球", L"上半球", L"下半球"};
constexpr const wchar_t* kTriangleShapes[] = {L"円錐", L"四角錐"};
constexpr const wchar_t* kBasePoints[] = {L"中心", L"左上", L"上",   L"右上", L"右",
                                          L"右下", L"下",   L"左下", L"左"};

OkCheck Refuse(int focus) {
  return {focus, true};
}

}  // namespace

// The triangle leaves the switch and is answered by the last return, which would also serve a
// value outside the enum. DefaultSolidName and StoredModelParameters are laid out the same way.
SolidDialog DialogOf(SolidKind kind, SolidDialogForm form) {
  const bool ex = form == SolidDialogForm::kExtended;
  switch (kind) {
    case SolidKind::kBox:
      return ex ? SolidDialog::kBoxEx : SolidDialog::kBox;
    case SolidKind::kCylinder:
      return ex ? SolidDialog::kCylinderEx : SolidDialog::kCylinder;
    case SolidKind::kSphere:
      return ex ? SolidDialog::kSphereEx : SolidDialog::kSphere;
    case SolidKind::kTriangle:
      break;
  }
  return ex ? SolidDialog::kTriangleEx : SolidDialog::kTriangle;
}

// The pointer refers to a member of this record, so writing through it changes the record
// directly, and it is valid only as long as the record is. An id that matches no case is tried as
// an angle and then as a point coordinate; null means that a box has no such field.
double* BoxValues::Field(int id) {
  switch (id) {
    case kLengthItem:
      return &length;
    case kWidthItem:
      return &width;
    case kThicknessItem:
      return &thickness;
    case kCornerRadiusItem:
      return &cornerRadius;
    default:
      if (double* angle = AngleField(id, angleX, angleY, angleZ)) return angle;
      return PointField(id, pointX, pointY, pointZ);
  }
}

// The general length and width items mean the upper face here, and the lower face has ids of its
// own. This has to agree with the labels in kCylinderExFields.
double* CylinderValues::Field(int id) {
  switch (id) {
    case kLengthItem:
      return &upperLength;
    case kWidthItem:
      return &upperWidth;
    case kLowerLengthItem:
      return &lowerLength;
    case kLowerWidthItem:
      return &lowerWidth;
    case kThicknessItem:
      return &thickness;
    default:
      if (double* angle = AngleField(id, angleX, angleY, angleZ)) return angle;
      return PointField(id, pointX, pointY, pointZ);
  }
}

// A sphere has no rotation, so the angle ids give null.
double* SphereValues::Field(int id) {
  if (id == kDiameterItem) return &diameter;
  return PointField(id, pointX, pointY, pointZ);
}

double* TriangleValues::Field(int id) {
  switch (id) {
    case kWidthItem:
      return &width;
    case kLengthItem:
      return &length;
    // The thickness item of the page holds the height of a cone or pyramid.
    case kThicknessItem:
      return &height;
    default:
      if (double* angle = AngleField(id, angleX, angleY, angleZ)) return angle;
      return PointField(id, pointX, pointY, pointZ);
  }
}

double* ScalingValues::Field(int id) {
  switch (id) {
    case kScaleXItem:
      return &factorX;
    case kScaleYItem:
      return &factorY;
    case kScaleZItem:
      return &factorZ;
    case kScaleBaseXItem:
      return &baseX;
    case kScaleBaseYItem:
      return &baseY;
    case kScaleBaseZItem:
      return &baseZ;
    default:
      return nullptr;
  }
}

BoxValues& StoredBoxValues(SolidDialogForm form) {
  return form == SolidDialogForm::kSimple ? Stored().box : Stored().boxEx;
}
CylinderValues& StoredCylinderValues(SolidDialogForm form) {
  return form == SolidDialogForm::kSimple ? Stored().cylinder : Stored().cylinderEx;
}
SphereValues& StoredSphereValues(SolidDialogForm form) {
  return form == SolidDialogForm::kSimple ? Stored().sphere : Stored().sphereEx;
}
TriangleValues& StoredTriangleValues(SolidDialogForm form) {
  return form == SolidDialogForm::kSimple ? Stored().triangle : Stored().triangleEx;
}
ScalingValues& StoredScalingValues() {
  return Stored().scaling;
}

// Assigns fresh defaults into the existing object, so references obtained earlier stay valid but
// see the reset values. The names in the extended records are reset as well.
void ResetSolidDialogValues() {
  Stored() = StoredValues{};
}

// The first number is the templateId from which PlacementKey builds its key, so changing it for a
// simple dialog also changes the key of the extended one. The last member is the id of one of the
// dialog's own numeric fields.
SolidDialogLayout LayoutOf(SolidDialog dialog) {
  switch (dialog) {
    case SolidDialog::kBox:
      return {356, L"モデル作成 - 四角", 361, kLengthItem};
    case SolidDialog::kBoxEx:
      return {349, L"モデル作成 - 四角", 357, kLengthItem};
    case SolidDialog::kCylinder:
      return {357, L"モデル作成 - 円筒", 362, kWidthItem};
    case SolidDialog::kCylinderEx:
      return {351, L"モデル作成 - 円筒", 358, kLengthItem};
    case SolidDialog::kSphere:
      return {358, L"モデル作成 - 球体", 363, kDiameterItem};
    case SolidDialog::kSphereEx:
      return {353, L"モデル作成 - 球体", 359, kDiameterItem};
    case SolidDialog::kTriangle:
      return {359, L"モデル作成 - 三角", 364, kWidthItem};
    case SolidDialog::kTriangleEx:
      return {355, L"モデル作成 - 三角", 360, kLengthItem};
    case SolidDialog::kScaling:
      break;
  }
  return {345, L"オブジェクトを拡大/縮小", 0, kScaleXItem};
}

// The spans refer to constant tables with static storage, so callers may keep them.
std::span<const NumericField> NumericFields(SolidDialog dialog) {
  switch (dialog) {
    case SolidDialog::kBox:
      return kBoxFields;
    case SolidDialog::kBoxEx:
      return kBoxExFields;
    case SolidDialog::kCylinder:
      return kCylinderFields;
    case SolidDialog::kCylinderEx:
      return kCylinderExFields;
    case SolidDialog::kSphere:
    case SolidDialog::kSphereEx:
      return kSphereFields;
    case SolidDialog::kTriangle:
      return kTriangleFields;
    case SolidDialog::kTriangleEx:
      return kTriangleExFields;
    case SolidDialog::kScaling:
      break;
  }
  return kScalingFields;
}

std::span<const int> HeadingLabels(SolidDialog dialog) {
  const bool three = dialog == SolidDialog::kBoxEx || dialog == SolidDialog::kSphereEx ||
                     dialog == SolidDialog::kTriangleEx;
  // Takes the first two or three entries of one shared array, so their order matters. The extended
  // cylinder gets two, like the simple dialogs.
  return std::span<const int>(kHeadingLabelItems, three ? 3 : 2);
}

std::span<const wchar_t* const> ShapeChoices(SolidDialog dialog) {
  switch (dialog) {
    case SolidDialog::kBoxEx:
      return kBoxShapes;
    case SolidDialog::kSphereEx:
      return kSphereShapes;
    case SolidDialog::kTriangleEx:
      return kTriangleShapes;
    default:
      // The extended cylinder also ends here: it has no shape to choose, so callers must cope with
      // an empty span.
      return {};
  }
}

std::span<const wchar_t* const> BasePointChoices() {
  return kBasePoints;
}

bool HasBasePoint(SolidDialog dialog) {
  return dialog != SolidDialog::kScaling;
}

bool HasName(SolidDialog dialog) {
  return dialog == SolidDialog::kBoxEx || dialog == SolidDialog::kCylinderEx ||
         dialog == SolidDialog::kSphereEx || dialog == SolidDialog::kTriangleEx;
}

// Maps an extended dialog to its simple one before reading the template id. For kBoxEx this gives
// kBox with template 356, so both boxes use "Dialog:356"; scaling has no counterpart and keeps its
// own "Dialog:345".
std::wstring PlacementKey(SolidDialog dialog) {
  // A solid's extended dialog shares the placement of its simple one.
  SolidDialog simple = dialog;
  switch (dialog) {
    case SolidDialog::kBoxEx:
      simple = SolidDialog::kBox;
      break;
    case SolidDialog::kCylinderEx:
      simple = SolidDialog::kCylinder;
      break;
    case SolidDialog::kSphereEx:
      simple = SolidDialog::kSphere;
      break;
    case SolidDialog::kTriangleEx:
      simple = SolidDialog::kTriangle;
      break;
    default:
      break;
  }
  return L"Dialog:" + std::to_wstring(LayoutOf(simple).templateId);
}

const wchar_t* DefaultSolidName(SolidKind kind) {
  switch (kind) {
    case SolidKind::kBox:
      return L"四角";
    case SolidKind::kCylinder:
      return L"円筒";
    case SolidKind::kSphere:
      return L"球";
    case SolidKind::kTriangle:
      break;
  }
  return L"三角";
}

bool InRange(const NumericField& field, double value) {
  // Both limits are included: a sphere diameter of 0.1 or 1000 passes and 1000.5 does not. NaN
  // fails the comparisons and so is refused by a ranged field, while a field without a range lets
  // it through.
  return !field.ranged || (value >= field.min && value <= field.max);
}

OkCheck CheckOk(BoxValues& values, SolidDialogForm form) {
  if (form == SolidDialogForm::kExtended) {
    const double twice = 2 * values.cornerRadius;
    // The two rounded corners along a side must leave some straight length between them. For a box
    // of 10 by 6, a radius of 3 gives 6, which is not below 6, and is refused; 2.9 gives 5.8 and
    // passes. The negated form also refuses NaN.
    if (!(twice < values.length) || !(twice < values.width)) return Refuse(kCornerRadiusItem);
  }
  if (!PositiveThickness(values.thickness)) return Refuse(kThicknessItem);
  return {};
}

OkCheck CheckOk(CylinderValues& values, SolidDialogForm form) {
  if (form == SolidDialogForm::kSimple) {
    // ToModelParameters reads all four diameters whatever the form, so the hidden ones must follow
    // the one entered: a diameter of 20 sets all four to 20. The copy is made before the test, so
    // the record changes even when the value is then refused.
    values.upperLength = values.lowerLength = values.lowerWidth = values.upperWidth;
    if (!(values.upperWidth > 0)) return Refuse(kWidthItem);
  } else {
    // The order decides which field is reported when several are wrong: with a lower length and an
    // upper width of 0, the lower length is named first.
    const std::pair<double, int> diameters[] = {{values.lowerLength, kLowerLengthItem},
                                                {values.lowerWidth, kLowerWidthItem},
                                                {values.upperLength, kLengthItem},
                                                {values.upperWidth, kWidthItem}};
    for (const auto& [diameter, id] : diameters) {
      if (!(diameter > 0)) return Refuse(id);
    }
  }
  if (!PositiveThickness(values.thickness)) return Refuse(kThicknessItem);
  return {};
}

// No member depends on another here, so the range in kSphereFields is enough.
OkCheck CheckOk(SphereValues&, SolidDialogForm) {
  return {};
}

OkCheck CheckOk(TriangleValues& values, SolidDialogForm form) {
  // Keeps the base equal in both directions, as the model takes its size from width and length. It
  // happens before the height is tested, so it stays even after a refusal.
  if (form == SolidDialogForm::kSimple) values.length = values.width;
  if (!PositiveThickness(values.height)) return Refuse(kThicknessItem);
  return {};
}

OkCheck CheckOk(ScalingValues& values) {
  const std::pair<double, int> factors[] = {
      {values.factorX, kScaleXItem}, {values.factorY, kScaleYItem}, {values.factorZ, kScaleZItem}};
  for (const auto& [factor, id] : factors) {
    // The absolute value lets negative factors through: -1 is accepted, while 0 and 0.000001 are
    // refused. The second member is false here, unlike the results made by Refuse for the solids.
    if (std::abs(factor) <= kZeroTolerance) return {id, false};
  }
  return {};
}

// Pairs each dialog with its own record and form. It is not a pure query: for the simple cylinder
// and the simple triangle, CheckOk writes the derived sizes into the stored record.
OkCheck CheckStoredOk(SolidDialog dialog) {
  constexpr SolidDialogForm kSimple = SolidDialogForm::kSimple;
  constexpr SolidDialogForm kEx = SolidDialogForm::kExtended;
  switch (dialog) {
    case SolidDialog::kBox:
      return CheckOk(StoredBoxValues(kSimple), kSimple);
    case SolidDialog::kBoxEx:
      return CheckOk(StoredBoxValues(kEx), kEx);
    case SolidDialog::kCylinder:
      return CheckOk(StoredCylinderValues(kSimple), kSimple);
    case SolidDialog::kCylinderEx:
      return CheckOk(StoredCylinderValues(kEx), kEx);
    case SolidDialog::kSphere:
      return CheckOk(StoredSphereValues(kSimple), kSimple);
    case SolidDialog::kSphereEx:
      return CheckOk(StoredSphereValues(kEx), kEx);
    case SolidDialog::kTriangle:
      return CheckOk(StoredTriangleValues(kSimple), kSimple);
    case SolidDialog::kTriangleEx:
      return CheckOk(StoredTriangleValues(kEx), kEx);
    case SolidDialog::kScaling:
      break;
  }
  return CheckOk(StoredScalingValues());
}

// Ending with OK takes precedence; the details mark counts only when the dialog ended in another
// way.
SimpleDialogResult SimpleDialogState::Outcome(bool endedWithOk) const {
  if (endedWithOk) return SimpleDialogResult::kOk;
  return details_ != 0 ? SimpleDialogResult::kDetails : SimpleDialogResult::kCancel;
}

// The width goes to x and the length to y, and the overloads for the cylinder and the triangle
// keep that order. FromModelParameters reads them back the same way, so a change of order must be
// made on both sides. The name is not carried over; SolidModelName supplies it separately.
ModelBase ToModelParameters(const BoxValues& v) {
  ModelBase m;
  m.type = kModelBox;
  m.box.Type = v.shape;
  m.box.Base = v.base;
  m.box.Height = v.thickness;
  m.box.Radius = v.cornerRadius;
  m.box.Size = Size2(v.width, v.length);
  m.box.Angle = Size3(v.angleX, v.angleY, v.angleZ);
  m.box.Point = Size3(v.pointX, v.pointY, v.pointZ);
  return m;
}

ModelBase ToModelParameters(const CylinderValues& v) {
  ModelBase m;
  m.type = kModelCylinder;
  m.cylinder.Base = v.base;
  m.cylinder.Size_upper = Size2(v.upperWidth, v.upperLength);
  m.cylinder.Size_bottom = Size2(v.lowerWidth, v.lowerLength);
  m.cylinder.Height = v.thickness;
  m.cylinder.Angle = Size3(v.angleX, v.angleY, v.angleZ);
  m.cylinder.Point = Size3(v.pointX, v.pointY, v.pointZ);
  return m;
}

// The sphere's parameters have no angle to fill.
ModelBase ToModelParameters(const SphereValues& v) {
  ModelBase m;
  m.type = kModelSphere;
  m.sphere.Type = v.shape;
  m.sphere.Base = v.base;
  m.sphere.PCD = v.diameter;
  m.sphere.Point = Size3(v.pointX, v.pointY, v.pointZ);
  return m;
}

ModelBase ToModelParameters(const TriangleValues& v) {
  ModelBase m;
  m.type = kModelTriangle;
  m.triangle.Type = v.shape;
  m.triangle.Base = v.base;
  m.triangle.Size = Size2(v.width, v.length);
  m.triangle.Height = v.height;
  m.triangle.Angle = Size3(v.angleX, v.angleY, v.angleZ);
  m.triangle.Point = Size3(v.pointX, v.pointY, v.pointZ);
  return m;
}

// The reverse of ToModelParameters for a box. The type of the model is not tested, so the caller
// has to choose the overload that fits it, and the name in the record stays as it was.
void FromModelParameters(const ModelBase& model, BoxValues& v) {
  const auto& b = model.box;
  v.shape = b.Type;
  v.base = b.Base;
  v.thickness = b.Height;
  v.cornerRadius = b.Radius;
  v.width = b.Size.x;
  v.length = b.Size.y;
  v.angleX = b.Angle.x, v.angleY = b.Angle.y, v.angleZ = b.Angle.z;
  v.pointX = b.Point.x, v.pointY = b.Point.y, v.pointZ = b.Point.z;
}

void FromModelParameters(const ModelBase& model, CylinderValues& v) {
  const auto& c = model.cylinder;
  v.base = c.Base;
  // Each face is read back with x as the width and y as the length; swapping them would turn an
  // elliptical face by a quarter.
  v.upperWidth = c.Size_upper.x;
  v.upperLength = c.Size_upper.y;
  v.lowerWidth = c.Size_bottom.x;
  v.lowerLength = c.Size_bottom.y;
  v.thickness = c.Height;
  v.angleX = c.Angle.x, v.angleY = c.Angle.y, v.angleZ = c.Angle.z;
  v.pointX = c.Point.x, v.pointY = c.Point.y, v.pointZ = c.Point.z;
}

void FromModelParameters(const ModelBase& model, SphereValues& v) {
  const auto& s = model.sphere;
  v.shape = s.Type;
  v.base = s.Base;
  v.diameter = s.PCD;
  v.pointX = s.Point.x, v.pointY = s.Point.y, v.pointZ = s.Point.z;
}

void FromModelParameters(const ModelBase& model, TriangleValues& v) {
  const auto& t = model.triangle;
  v.shape = t.Type;
  v.base = t.Base;
  v.width = t.Size.x;
  v.length = t.Size.y;
  v.height = t.Height;
  v.angleX = t.Angle.x, v.angleY = t.Angle.y, v.angleZ = t.Angle.z;
  v.pointX = t.Point.x, v.pointY = t.Point.y, v.pointZ = t.Point.z;
}

// Returns a copy, so later edits in the dialogs do not reach a model already made. The values are
// taken as they stand without a check, which is why CheckOk has to have accepted the record first.
ModelBase StoredModelParameters(SolidKind kind, SolidDialogForm form) {
  switch (kind) {
    case SolidKind::kBox:
      return ToModelParameters(StoredBoxValues(form));
    case SolidKind::kCylinder:
      return ToModelParameters(StoredCylinderValues(form));
    case SolidKind::kSphere:
      return ToModelParameters(StoredSphereValues(form));
    case SolidKind::kTriangle:
      break;
  }
  return ToModelParameters(StoredTriangleValues(form));
}

// Only the extended dialogs have a name field, so the name is read from the extended record for
// both forms. A name entered there is therefore also given to solids made later from the simple
// dialog, until it is changed or the values are reset.
std::wstring SolidModelName(SolidKind kind) {
  constexpr SolidDialogForm kEx = SolidDialogForm::kExtended;
  std::wstring name;
  switch (kind) {
    case SolidKind::kBox:
      name = StoredBoxValues(kEx).name;
      break;
    case SolidKind::kCylinder:
      name = StoredCylinderValues(kEx).name;
      break;
    case SolidKind::kSphere:
      name = StoredSphereValues(kEx).name;
      break;
    case SolidKind::kTriangle:
      name = StoredTriangleValues(kEx).name;
      break;
  }
  // Only a truly empty name is replaced; one made of spaces is kept.
  return name.empty() ? DefaultSolidName(kind) : name;
}

ScalingRequest ToScalingRequest(const ScalingValues& v) {
  return {qorm::math::Point3(v.baseX, v.baseY, v.baseZ),
          qorm::math::Size3(v.factorX, v.factorY, v.factorZ)};
}

namespace {
// Null until SetSolidDialogs is called. The pointer is not owned, and nothing here deletes it.
SolidDialogs* installedDialogs = nullptr;
}  // namespace

SolidDialogs* GetSolidDialogs() {
  return installedDialogs;
}
// The object must outlive its use by the commands, or be replaced before it goes. Passing null
// removes it, and CommandParameterModeling::Begin then acts as if the user had cancelled.
void SetSolidDialogs(SolidDialogs* dialogs) {
  installedDialogs = dialogs;
}

}  // namespace lumivane
