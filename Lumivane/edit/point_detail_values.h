// The values of the point detail dialog (template 335): its texts and type, the preview it
// sends while values change, the spin and slider arithmetic and the variable list.
#pragma once

#include <Eigen/Core>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libQorm/math/point3.h"

namespace lumivane {

class PathPoint;

inline constexpr wchar_t kPointDetailTitle[] = L"パスポイント詳細";
inline constexpr wchar_t kSeveralPointsNote[] = L"入力した項目が一括変更されます。";
inline constexpr wchar_t kVariableEditorTitle[] = L"ポイント変数の編集";
inline constexpr wchar_t kCommentTooLong[] = L"255 文字以内で入力して下さい。";
inline constexpr std::size_t kCommentMaxLength = 255;

// What the dialog holds: the editor fills it before the dialog opens and reads it after OK.
struct PointDetailValues {
  int several = 0;  // 0 one point, 1 several points
  int type = -1;    // -1 none chosen, 0 Joint, 1 Linear, 2 C1, 3 C2, 4 C3
  std::wstring x, y, z, i, j, k, feed, comment, variable;
  qorm::math::Point3 marker{0.0, 0.0, 0.0};  // the pose previewed in several-points mode

  // One point's texts: values with 3 decimals, trailing zeros removed.
  static PointDetailValues FromPoint(const PathPoint& point, int type);

  // The type radios are enabled only for a rapid or linear point (or none chosen).
  bool TypeEnabled() const { return type < 2; }
};

// A numeric text's value; an empty text (or one without a number) counts 0.
double DetailNumber(std::wstring_view text);

// The pose a change of the X to Feed edits previews, nothing when none is sent: in
// several-points mode only when an angle text is not empty, at the kept marker position;
// for one point when a type is chosen, at the typed position.
struct PointPreview {
  qorm::math::Point3 position{0.0, 0.0, 0.0};
  Eigen::Vector3d angles = Eigen::Vector3d::Zero();
  double feed = 0.0;
};
std::optional<PointPreview> DetailPreview(const PointDetailValues& values);

// The sliders run from 0 to 360 and stand for the angle + 180.
inline constexpr int kAngleSliderMin = 0;
inline constexpr int kAngleSliderMax = 360;
int AngleSliderPosition(std::wstring_view angleText);
// The text a slider position writes into its angle edit.
std::wstring AngleTextOfSlider(int position);

// A spin button's step on a numeric text: up (`up` true) adds 0.1, down subtracts it;
// angles are then kept within -180 to 180. The new text has 3 decimals, trailing zeros
// removed.
std::wstring SpinStep(std::wstring_view text, bool up, bool angle);

// The variable text as the lines of the text editor (split at every ',') and the editor's
// lines back as a variable text (empty lines dropped, joined with ',').
std::vector<std::wstring> SplitVariableText(std::wstring_view text);
std::wstring JoinVariableLines(const std::vector<std::wstring>& lines);

// The message that keeps the dialog open on OK, empty when the values may be taken.
std::wstring CheckPointDetail(const PointDetailValues& values);

}  // namespace lumivane
