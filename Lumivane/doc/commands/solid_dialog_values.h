// The values of the solid creation dialogs (box, cylinder, sphere, triangle; each a simple
// dialog and an extended one) and of the object scaling dialog, without any window: the stored
// values of each dialog class, the control ids, the ranges of the numeric fields and the checks
// of OK, and the mapping between a solid's values and a model's parameter block.
//
// How a dialog uses this:
// - It opens over its class's stored values (StoredBoxValues(form) ... StoredScalingValues()):
//   one set per class for the whole run, shared by every instance, never saved. A fresh run
//   holds zeros (names empty, indices 0) except the scaling factors, which start at 1.0.
// - Every numeric field of NumericFields(dialog) is an expression-evaluating numeric edit with
//   three decimals, bound to values.Field(id). A field whose `ranged` is set is range-checked
//   by the dialog base when the values are read ([min, max], both included); the fields
//   without a range accept any number.
// - Radio groups store the index of the chosen button: `shape` for kShapeItem (the texts of
//   ShapeChoices(dialog), from button kShapeItem on), `base` for the base-point group
//   (BasePointChoices(), buttons kBasePointFirstItem .. kBasePointFirstItem + 8).
// - On OK it first writes every control into the stored values (what was read stays there
//   even when OK is refused; a later Cancel does not restore it), then calls CheckOk. A refused
//   check names the field to focus and whether to beep (MB_ICONWARNING); the dialog then stays
//   open. An accepted one ends the dialog with OK.
// - The simple dialogs' button kDetailsItem "詳細..." sets the details flag of
//   SimpleDialogState and ends the dialog with Cancel; the command then opens the extended
//   dialog.
#pragma once

#include <span>
#include <string>

#include "Lumivane/doc/object_edit_dialogs.h"
#include "Lumivane/scene/model_object.h"

namespace lumivane {

// The four parametric solids; the values are the model types they create.
enum class SolidKind : int { kBox = 1, kCylinder = 2, kSphere = 3, kTriangle = 4 };

// The two dialogs of each solid.
enum class SolidDialogForm { kSimple, kExtended };

// The nine dialogs.
enum class SolidDialog {
  kBox,
  kBoxEx,
  kCylinder,
  kCylinderEx,
  kSphere,
  kSphereEx,
  kTriangle,
  kTriangleEx,
  kScaling,
};

// The dialog of `kind` in `form`.
SolidDialog DialogOf(SolidKind kind, SolidDialogForm form);

// --- Control ids.
inline constexpr int kLengthItem = 1059;     // box, triangle: 縦長さ; cylinder: 縦径(上面)
inline constexpr int kWidthItem = 1060;      // box, triangle: 横長さ; cylinder: 横径(上面)
inline constexpr int kThicknessItem = 1062;  // box, cylinder: 厚み; triangle: 高さ
inline constexpr int kPointXItem = 1064;     // placement point X, Y, Z
inline constexpr int kPointYItem = 1065;
inline constexpr int kPointZItem = 1066;
inline constexpr int kCornerRadiusItem = 1067;    // box: コーナーR
inline constexpr int kLowerLengthItem = 1067;     // cylinder: 縦径(下面)
inline constexpr int kLowerWidthItem = 1068;      // cylinder: 横径(下面)
inline constexpr int kBasePointFirstItem = 1070;  // first radio of the base-point group
inline constexpr int kDiameterItem = 1080;        // sphere: 直径
inline constexpr int kNameItem = 1081;            // extended dialogs: 名前
inline constexpr int kDetailsItem = 1086;         // simple dialogs: "詳細..."
inline constexpr int kShapeItem = 1046;           // first radio of the shape group
inline constexpr int kAngleXItem = 1110;          // rotation angles X, Y, Z
inline constexpr int kAngleYItem = 1111;
inline constexpr int kAngleZItem = 1112;
inline constexpr int kHeaderPictureItem = 1149;  // the picture above the fields
inline constexpr int kScaleXItem = 1056;         // scaling: X方向, Y方向, Z方向
inline constexpr int kScaleYItem = 1057;
inline constexpr int kScaleZItem = 1058;
inline constexpr int kScaleBaseXItem = 1023;  // scaling: base point X, Y, Z
inline constexpr int kScaleBaseYItem = 1024;
inline constexpr int kScaleBaseZItem = 1025;
inline constexpr int kHeadingLabelItems[] = {1102, 1103, 1104};

// The text of the details button.
inline constexpr wchar_t kDetailsButtonText[] = L"詳細...";

// --- Values. Every record serves the simple and the extended dialog of its solid; each
// dialog class has its own stored record. Fields a simple dialog does not show (name, shape,
// corner radius, rotation angles, and the cylinder's and triangle's copied sizes) keep their
// stored values, zero in a fresh run.

struct BoxValues {
  std::wstring name;                          // kNameItem (extended only)
  double length = 0;                          // kLengthItem 縦長さ
  double width = 0;                           // kWidthItem 横長さ
  double thickness = 0;                       // kThicknessItem 厚み
  double cornerRadius = 0;                    // kCornerRadiusItem コーナーR (extended only)
  double angleX = 0, angleY = 0, angleZ = 0;  // kAngleXItem.. (extended only)
  double pointX = 0, pointY = 0, pointZ = 0;  // kPointXItem..
  int shape = 0;                              // 0 "四角", 1 "長円" (extended only)
  int base = 0;                               // base point 0 to 8
  // The numeric field `id`; null for an id the record does not have.
  double* Field(int id);
};

struct CylinderValues {
  std::wstring name;       // extended only
  double upperLength = 0;  // kLengthItem 縦径(上面)
  double upperWidth = 0;   // kWidthItem 横径(上面); the simple dialog's one diameter
  double lowerLength = 0;  // kLowerLengthItem 縦径(下面)
  double lowerWidth = 0;   // kLowerWidthItem 横径(下面)
  double thickness = 0;    // kThicknessItem 厚み
  double angleX = 0, angleY = 0, angleZ = 0;  // extended only
  double pointX = 0, pointY = 0, pointZ = 0;
  int base = 0;
  double* Field(int id);
};

struct SphereValues {
  std::wstring name;    // extended only
  double diameter = 0;  // kDiameterItem 直径
  double pointX = 0, pointY = 0, pointZ = 0;
  int shape = 0;  // 0 "全球", 1 "上半球", 2 "下半球" (extended only)
  int base = 0;
  double* Field(int id);
};

struct TriangleValues {
  std::wstring name;  // extended only
  double width = 0;   // kWidthItem 横長さ(径)
  double length = 0;  // kLengthItem 縦長さ(径); the simple dialog copies the width here
  double height = 0;  // kThicknessItem 高さ
  double angleX = 0, angleY = 0, angleZ = 0;  // extended only
  double pointX = 0, pointY = 0, pointZ = 0;
  int shape = 0;  // 0 "円錐", 1 "四角錐" (extended only)
  int base = 0;
  double* Field(int id);
};

struct ScalingValues {
  double factorX = 1.0;                    // kScaleXItem X方向
  double factorY = 1.0;                    // kScaleYItem Y方向
  double factorZ = 1.0;                    // kScaleZItem Z方向
  double baseX = 0, baseY = 0, baseZ = 0;  // kScaleBaseXItem..
  double* Field(int id);
};

// The stored values of each dialog class for the rest of the run.
BoxValues& StoredBoxValues(SolidDialogForm form);
CylinderValues& StoredCylinderValues(SolidDialogForm form);
SphereValues& StoredSphereValues(SolidDialogForm form);
TriangleValues& StoredTriangleValues(SolidDialogForm form);
ScalingValues& StoredScalingValues();
// Puts all nine stored records back to the state of a fresh run.
void ResetSolidDialogValues();

// --- The dialogs' fixed parts.

struct NumericField {
  int id;
  const wchar_t* label;
  bool ranged;  // false: any number
  double min;
  double max;
};

// Template id, caption, header picture (0 for none) and the first size field, which has the
// focus when the dialog opens.
struct SolidDialogLayout {
  int templateId;
  const wchar_t* caption;
  int pictureId;
  int firstFocusId;
};
SolidDialogLayout LayoutOf(SolidDialog dialog);

// The numeric fields in the order they are read: sizes first, then the rotation angles, the
// placement (or base) point.
std::span<const NumericField> NumericFields(SolidDialog dialog);
// The label ids that become bordered bold headings: 1102 and 1103, with 1104 in the extended
// box, sphere and triangle dialogs.
std::span<const int> HeadingLabels(SolidDialog dialog);
// The texts of the shape radios; empty where the dialog has no shape group.
std::span<const wchar_t* const> ShapeChoices(SolidDialog dialog);
// The texts of the base-point radios, index 0 to 8 ("中心", "左上", ... "左").
std::span<const wchar_t* const> BasePointChoices();
// Whether the dialog has a base-point group (every solid dialog) or a name field (the
// extended ones).
bool HasBasePoint(SolidDialog dialog);
bool HasName(SolidDialog dialog);
// The window-placement key: "Dialog:356" ... "Dialog:359" shared by a solid's simple and
// extended dialog; "Dialog:345" for the scaling dialog.
std::wstring PlacementKey(SolidDialog dialog);
// The default name of a solid's model: "四角", "円筒", "球", "三角". The extended dialog shows
// it in the name field while its stored name is empty.
const wchar_t* DefaultSolidName(SolidKind kind);
// True when `value` lies in the field's range (always for an unranged field).
bool InRange(const NumericField& field, double value);

// --- OK.

// The outcome of an OK check: accepted, or the field to focus and whether to beep first.
struct OkCheck {
  int focus = 0;  // 0: accepted
  bool beep = false;
  bool Accepted() const { return focus == 0; }
  bool operator==(const OkCheck&) const = default;
};

// The checks of OK over values already read, in this order (the first failure decides):
// - simple box: thickness > 0 → kThicknessItem (a thickness below 0 or within 1e-6 of 0
//   fails); extended box: 2 × corner radius below the length and below the width →
//   kCornerRadiusItem, then the thickness.
// - simple cylinder: first the diameter (upperWidth) is copied into all four diameters; it
//   must be > 0 → kWidthItem; then the thickness. Extended cylinder: each diameter > 0 in the
//   order kLowerLengthItem, kLowerWidthItem, kLengthItem, kWidthItem; then the thickness.
// - spheres: nothing beyond the range.
// - simple triangle: first the width is copied into the length; then the height as the
//   thickness → kThicknessItem. Extended triangle: the height.
// - scaling: a factor within 1e-6 of 0 → the first such field, without a beep; negative
//   factors pass.
// Every refusal except the scaling one beeps.
OkCheck CheckOk(BoxValues& values, SolidDialogForm form);
OkCheck CheckOk(CylinderValues& values, SolidDialogForm form);
OkCheck CheckOk(SphereValues& values, SolidDialogForm form);
OkCheck CheckOk(TriangleValues& values, SolidDialogForm form);
OkCheck CheckOk(ScalingValues& values);
// The same over the stored record of `dialog`.
OkCheck CheckStoredOk(SolidDialog dialog);

// How a simple dialog ended, as the command sees it.
enum class SimpleDialogResult { kOk, kCancel, kDetails };

// One open simple dialog's details flag: 0 when constructed, 1 after "詳細...".
class SimpleDialogState {
 public:
  // Button kDetailsItem: sets the flag; the dialog then ends with Cancel.
  void PressDetails() { details_ = 1; }
  int Details() const { return details_; }
  // The command's reading of the end: OK, Cancel with the flag set (details), or Cancel.
  SimpleDialogResult Outcome(bool endedWithOk) const;

 private:
  int details_ = 0;
};

// --- Values and models.

// The model type and its parameter block from a solid's values (the other blocks stay
// default): shape, base point, sizes (Size.x the width 1060, Size.y the length 1059; the
// cylinder's upper and lower diameters the same way), thickness or height, corner radius,
// rotation angles and placement point.
ModelBase ToModelParameters(const BoxValues& values);
ModelBase ToModelParameters(const CylinderValues& values);
ModelBase ToModelParameters(const SphereValues& values);
ModelBase ToModelParameters(const TriangleValues& values);
// The reverse, for opening an extended dialog over an existing model of that type: the fields
// of `values` from the model's block (the name is left to the caller).
void FromModelParameters(const ModelBase& model, BoxValues& values);
void FromModelParameters(const ModelBase& model, CylinderValues& values);
void FromModelParameters(const ModelBase& model, SphereValues& values);
void FromModelParameters(const ModelBase& model, TriangleValues& values);

// The type and parameters from the stored record of `kind` in `form`.
ModelBase StoredModelParameters(SolidKind kind, SolidDialogForm form);
// The name of a new solid: the extended dialog's stored name, or the default when it is empty.
std::wstring SolidModelName(SolidKind kind);

// The scaling dialog's answer from its values: the base point and the three factors.
ScalingRequest ToScalingRequest(const ScalingValues& values);

}  // namespace lumivane
