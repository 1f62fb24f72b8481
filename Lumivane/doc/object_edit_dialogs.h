// What the object pane's editing commands ask of their modal dialogs and of the path
// optimiser, as plain records. The wx program installs the real ones; tests install fakes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/path_optimize.h"
#include "libQorm/math/point3.h"

namespace lumivane {

class PathObject;

// The rotation dialog's answer: the centre and the angles about X, Y and Z in degrees.
struct RotationRequest {
  qorm::math::Point3 centre;
  qorm::math::Size3 angles;
};

// The scaling dialog's answer: the base point and one factor per axis.
struct ScalingRequest {
  qorm::math::Point3 centre;
  qorm::math::Size3 factors{1.0, 1.0, 1.0};
};

// The path property dialog's values. The caller fills every field; after OK it takes back
// name, tool number, head number, op_id, tool name, spindle speed and colour.
struct PathProperties {
  std::wstring name;
  std::filesystem::path file;
  std::int32_t toolNumber = 0;
  std::int32_t spindleSpeed = 0;
  std::int32_t headNumber = 0;
  std::wstring op_id;
  std::int32_t op_num = 1;
  std::int32_t opType = 1;
  std::wstring toolName;
  std::wstring wcsName;
  std::wstring toolpathGroup;
  std::wstring variables;
  bool hasColor = false;  // false: the colour of the settings
  std::int32_t color = 0;
};

// The model property dialog's values; the name is taken back.
struct ModelProperties {
  std::wstring name;
  std::filesystem::path file;
};

// The tool property dialog's values; name, number and the tool flag are taken back.
struct ToolProperties {
  std::wstring name;
  std::filesystem::path file;
  std::int32_t number = 0;
  std::int32_t partFlag = 1;  // 1 tool, 0 holder
};

// A parametric model's name and parameters as its extended creation dialog edits them; the
// dialog is picked by `parameters.type` (1 box, 2 cylinder, 3 sphere, 4 triangle).
struct ModelParameters {
  std::wstring name;
  ModelBase parameters;
};

// The modal dialogs of the pane's editing commands. Each Ask/Edit call shows its dialog and
// returns the accepted values, or nothing (false) on Cancel, leaving the record as it was.
class ObjectEditDialogs {
 public:
  virtual ~ObjectEditDialogs() = default;
  // True when the dialog that command `id` (a pane command) opens is available; the pane
  // keeps the command disabled otherwise.
  virtual bool Provides(int id) const = 0;
  virtual std::optional<qorm::math::Size3> AskMoveOffset() = 0;
  virtual std::optional<RotationRequest> AskRotation() = 0;
  virtual std::optional<ScalingRequest> AskScaling() = 0;
  virtual bool EditPathProperties(PathProperties& values) = 0;
  virtual bool EditModelProperties(ModelProperties& values) = 0;
  virtual bool EditToolProperties(ToolProperties& values) = 0;
  virtual bool EditModelParameters(ModelParameters& values) = 0;
  virtual std::optional<OptimizeSettings> AskOptimizeSettings() = 0;
  // The result of an optimisation: the point counts before and after.
  virtual void ShowOptimizeResult(int before, int after) = 0;
};

// Dialogs that provide nothing: every Ask gives nothing, every Edit false. A base for those
// that provide some of them.
class NoObjectEditDialogs : public ObjectEditDialogs {
 public:
  bool Provides(int) const override { return false; }
  std::optional<qorm::math::Size3> AskMoveOffset() override { return std::nullopt; }
  std::optional<RotationRequest> AskRotation() override { return std::nullopt; }
  std::optional<ScalingRequest> AskScaling() override { return std::nullopt; }
  bool EditPathProperties(PathProperties&) override { return false; }
  bool EditModelProperties(ModelProperties&) override { return false; }
  bool EditToolProperties(ToolProperties&) override { return false; }
  bool EditModelParameters(ModelParameters&) override { return false; }
  std::optional<OptimizeSettings> AskOptimizeSettings() override { return std::nullopt; }
  void ShowOptimizeResult(int, int) override {}
};

// Reduces the points of one path in place, with its own progress window and Cancel.
class PathOptimizer {
 public:
  virtual ~PathOptimizer() = default;
  // 0 finished; 1 cancelled by the user (the path may be half done) or refused.
  virtual int Optimize(PathObject& path, const OptimizeSettings& settings) = 0;
};

}  // namespace lumivane
