// The path-point editor's operations on a run of selected points (axial offset, section
// optimisation, interpolation, section and arc division, feed override, reversal, arc
// fitting) and the values of their parameter dialogs.
#pragma once

#include <Eigen/Core>
#include <string>
#include <vector>

#include "Lumivane/edit/path_point_editor.h"
#include "Lumivane/scene/path_optimize.h"

namespace lumivane {

inline constexpr wchar_t kRangeInvalid[] = L"選択範囲が不正です。";  // string 325
inline constexpr wchar_t kOptimizeCancelled[] =
    L"最適化処理が中止され、最適化が開始される前の状態に戻りました。";  // string 326
inline constexpr wchar_t kOptimizeNeedsFour[] =
    L"選択区間の最適化は最低４点以上の連続したパスポイントを選択する必要があります。";
inline constexpr wchar_t kInterpolateNeedsThree[] =
    L"選択区間の補間は最低３点以上の連続したパスポイントを選択する必要があります。";
inline constexpr wchar_t kDivideNeedsTwo[] =
    L"区間分割は２点の連続したパスポイントを選択する必要があります。";
inline constexpr wchar_t kReverseNeedsThree[] =
    L"選択区間の反転は最低３点以上の連続したパスポイントを選択する必要があります。";
inline constexpr wchar_t kReverseQuestion[] = L"選択された区間を反転します。\nよろしいですか？";
inline constexpr wchar_t kArcFitNeedsThree[] =
    L"選択区間の３点円弧化は最低３点以上の連続したパスポイントを選択する必要があります。";
inline constexpr wchar_t kArcFitQuestion[] = L"選択された区間を３点円弧化します\nよろしいですか？";

// --- Dialog values.

// The values the interpolation, arc division and feed override dialogs keep for the whole
// run of the program.
// The feed override: feeds within from .. to are scaled by the percentage, then kept
// within minimum .. maximum.
struct FeedOverrideValues {
  double percent = 100.0;
  double from = 1.0, to = 9999.0, minimum = 1.0, maximum = 9999.0;
};

struct RangeRunValues {
  bool interpolateXYZ = true;
  bool interpolateIJK = true;
  int arcDivideAngle = 180;  // 180 or 90
  FeedOverrideValues feedOverride;
};
RangeRunValues& GetRangeRunValues();

// The axial offset (template 339) and the section pitch (template 372), kept in the
// dialog-data profile values "Offset" and "Pitch"; 0 when never stored.
double LoadAxialOffset();
bool StoreAxialOffset(double offset);
double LoadSectionPitch();
bool StoreSectionPitch(double pitch);

// Section division: the number of parts a pitch gives over `distance` (0 for a pitch of
// about 0), the count label ("---" below 2) and the distance label.
int SectionDivideCount(double distance, double pitch);
std::wstring SectionCountText(int count);
std::wstring SectionDistanceText(double distance);
inline constexpr double kPitchMin = 0.01;
inline constexpr double kPitchMax = 999.999;
// The OK rule of the section dialog: the pitch in range and at least two parts.
bool SectionDivideAccepts(double distance, double pitch);

// Feed override: the slider's range and the fields' ranges.
inline constexpr int kFeedSliderMin = 1;
inline constexpr int kFeedSliderMax = 300;
inline constexpr double kFeedPercentMin = 0.001;
inline constexpr double kFeedPercentMax = 9999.999;
inline constexpr double kFeedLimitMin = 0.0;
inline constexpr double kFeedLimitMax = 999999.999;
// The new feed of a motion point under the override; `feed` unchanged outside the range.
double OverrideFeed(double feed, const FeedOverrideValues& values);

// --- Geometry shared by the operations.

// The angles at fraction t between the poses a and b (X-Y-Z degrees): i and j from the
// blended tool vector, k blended the short way round. Where the blended vector has no
// direction (opposite tools at the middle) i and j are the nearer end's.
Eigen::Vector3d InterpolateAngles(const Eigen::Vector3d& a, const Eigen::Vector3d& b, double t);

// --- The operations. Each first checks its counts and types: a message and nothing
// changed when they fail. Otherwise it takes an undo state, changes the path and finishes.

PointEditResult AxialOffset(PathPointEditor& editor, const std::vector<int>& selected,
                            double offset);

// The count check of section optimisation (a message, or an empty result to go on).
PointEditResult CheckSectionOptimize(const std::vector<int>& selected);
// Section optimisation with the optimiser's settings (section mode); a cancel restores the
// path and says so; otherwise `before` and `after` hold the point counts for the result.
PointEditResult SectionOptimize(PathPointEditor& editor, const std::vector<int>& selected,
                                const OptimizeSettings& settings, OptimizeProgress* progress,
                                int& before, int& after);

PointEditResult CheckInterpolate(const PathPointEditor& editor, const std::vector<int>& selected);
PointEditResult Interpolate(PathPointEditor& editor, const std::vector<int>& selected, bool xyz,
                            bool ijk);

// The check of section division; on success `distance` is the section's length.
PointEditResult CheckSectionDivide(const PathPointEditor& editor, const std::vector<int>& selected,
                                   double& distance);
PointEditResult SectionDivide(PathPointEditor& editor, const std::vector<int>& selected, int count);

// The check of arc division; on success `selected` may have moved to the arc's C1.
PointEditResult CheckArcDivide(const PathPointEditor& editor, std::vector<int>& selected);
// Divides the arcs of the selection; a selection that holds part of an arc takes in the
// whole arc.
PointEditResult ArcDivide(PathPointEditor& editor, const std::vector<int>& selected,
                          int angleDegrees);

PointEditResult FeedOverride(PathPointEditor& editor, const std::vector<int>& selected,
                             const FeedOverrideValues& values);

// Reversal: the count check comes before the question, the type check after it. A
// selection that holds part of an arc is refused (string 325), as is arc fitting's.
PointEditResult CheckReverseCount(const std::vector<int>& selected);
PointEditResult Reverse(PathPointEditor& editor, const std::vector<int>& selected);

PointEditResult CheckArcFitCount(const std::vector<int>& selected);
PointEditResult ArcFit(PathPointEditor& editor, const std::vector<int>& selected);

}  // namespace lumivane
