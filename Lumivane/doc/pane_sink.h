// The object pane's item functions as the UI-free document calls them, and their records.
#pragma once

#include <string>

#include "libQorm/cnc/assembly.h"
#include "libQorm/math/bounds_box.h"

namespace lumivane {

class PathObject;
class ModelObject;
class ToolObject;
class ShapeObject;

// Description records of the pane's object items, filled from an object.
struct PathItemInfo {
  std::wstring name;
  int toolNumber = 0;
  int spindleSpeed = 0;
  int pointCount = 0;
  qorm::math::BoundsBox bounds;
  std::wstring toolName;
  std::wstring op_id;
  std::wstring operationComment;
  std::wstring uuID;
};

struct ModelItemInfo {
  std::wstring name;
  int modelType = 0;
  int vertexCount = 0;  // three per facet
  qorm::math::BoundsBox bounds;
  std::wstring uuID;
};

struct ToolItemInfo {
  std::wstring name;
  int partFlag = 1;  // 1 tool, 0 holder
  int number = 0;
  qorm::math::BoundsBox bounds;
  qorm::cnc::Assembly assembly;
  std::wstring uuID;
};

struct ShapeItemInfo {
  std::wstring name;
  int entityCount = 0;
  std::wstring uuID;
};

PathItemInfo MakePathItemInfo(const PathObject& path);
ModelItemInfo MakeModelItemInfo(const ModelObject& model);
ToolItemInfo MakeToolItemInfo(const ToolObject& tool);
ShapeItemInfo MakeShapeItemInfo(const ShapeObject& shape);

// The object pane (or a recording fake). The document forwards its tree changes here after
// updating its own visibility table; the pane shows what it is told.
class PaneSink {
 public:
  virtual ~PaneSink() = default;
  // Deletes every item and puts back the four empty roots.
  virtual void ResetTree() = 0;
  // Insert an object item (with its detail lines) last under its root; `shown` checks it.
  virtual void InsertPathItem(const PathItemInfo& info, bool shown) = 0;
  virtual void AddModelItem(const ModelItemInfo& info, bool shown) = 0;
  virtual void AddToolItem(const ToolItemInfo& info, bool shown) = 0;
  virtual void AddShapeLayerItem(const ShapeItemInfo& info, bool shown) = 0;
  // Deletes the item of `uuID`; nothing when it has none.
  virtual void DeleteItem(const std::wstring& uuID) = 0;
  // Rewrite the texts of an object's existing item; never insert.
  virtual void AddPathItem(const PathObject& path) = 0;
  virtual void AddModelObject(const ModelObject& model) = 0;
  virtual void AddToolObject(const ToolObject& tool) = 0;
  virtual void UpdateShapeItem(const ShapeObject& shape) = 0;
  // Makes the object's item the caret item; nothing when the uuID has no item.
  virtual void SelectItemById(const std::wstring& uuID) = 0;
};

}  // namespace lumivane
