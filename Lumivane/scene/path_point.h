// One point of a robot machining path: a move or a statement with orientation, feed and texts.
#pragma once

#include <Eigen/Core>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "libQorm/math/point3.h"

namespace lumivane {

// A move (rapid, linear, or one of the three points of an arc through three points) or a
// statement of a path. Held by value in `std::vector<PathPoint>`, millions of them for a
// big program, so the two texts, which most points lack, sit behind one owning pointer that
// stays null while both are empty; a copy of the point copies them.
class PathPoint {
 public:
  // Values of `type`.
  static constexpr std::int32_t kRapid = 0;
  static constexpr std::int32_t kLinear = 1;
  static constexpr std::int32_t kArcStart = 2;   // C1
  static constexpr std::int32_t kArcMiddle = 3;  // C2
  static constexpr std::int32_t kArcEnd = 4;     // C3
  static constexpr std::int32_t kStatement = 5;

  // Values of `errorMark`.
  static constexpr std::int32_t kNoError = 0;
  static constexpr std::int32_t kUnusableOrientation = 1;
  static constexpr std::int32_t kRepairedOrientation = 153;

  // Bits of `flags`.
  static constexpr std::uint32_t kFlagSlash = 0x1;          // written with a leading "/"
  static constexpr std::uint32_t kFlagEditorMark = 0x1000;  // transient mark of the editor

  // Feeds from this value up make a path-file point a statement; the feed is its number.
  static constexpr double kStatementFeed = 8000.0;

  std::int32_t type = kRapid;
  qorm::math::Point3 position;  // tool tip in mm
  // Orientation as X-Y-Z Euler angles (rx, ry, rz) in degrees, see orientation.h.
  Eigen::Vector3d angles = Eigen::Vector3d::Zero();
  double feed = 0.0;  // mm/s as the reader stores it; the statement number for a statement
  std::int32_t errorMark = kNoError;
  std::uint32_t flags = 0;

  PathPoint() = default;
  PathPoint(const PathPoint& other);
  PathPoint(PathPoint&&) noexcept = default;
  PathPoint& operator=(const PathPoint& other);
  PathPoint& operator=(PathPoint&&) noexcept = default;
  virtual ~PathPoint() = default;

  // The robot variable the point stands for (a position name), empty when none.
  const std::wstring& variable() const { return texts_ ? texts_->variable : EmptyText(); }
  // The point's comment, empty when none.
  const std::wstring& comment() const { return texts_ ? texts_->comment : EmptyText(); }
  void SetVariable(std::wstring text);
  void SetComment(std::wstring text);

  // Type 0, position, angles and feed 0, no error mark, no flags, both texts empty.
  void Clear();

  // The letter of the type as path files and lists show it: "R", "L", "C1", "C2", "C3", "L"
  // for a statement, empty for any other type.
  std::wstring GetTypeText() const;
  static std::wstring_view TypeText(std::int32_t type);

 private:
  struct Texts {
    std::wstring variable;
    std::wstring comment;
  };

  static const std::wstring& EmptyText();
  // Drops the texts once both are empty.
  void ReleaseEmptyTexts();

  std::unique_ptr<Texts> texts_;  // null while both texts are empty
};

static_assert(sizeof(PathPoint) <= 96, "points are held by the million: keep them small");

}  // namespace lumivane
