// The object pane's editing commands: move, rotate and scale, properties, model parameters
// and path optimisation, over the dialogs and the optimiser the program installs.
#include <initializer_list>

#include "Lumivane/doc/commands/command_parametric.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane/object_pane.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/scene/model_tessellation.h"

namespace lumivane {
namespace {

using qorm::math::Point3;
using qorm::math::Size3;

// Read from the profile on each call, so every rebuild of drawing data uses the settings as they
// are at that moment.
ViewerSettings SceneSettings() { return GetViewerProfile().user.SceneSettings(); }

void SendHints(CLumivaneDoc& doc, std::initializer_list<int> codes) {
  for (const int code : codes) doc.UpdateViewsWithHint(code);
}

}  // namespace

// Called after the dialog was accepted and before the first Edit call, so a cancelled dialog
// leaves no undo step and the saved state is the one before the change. Callers look their object
// up again afterwards and do not write through an earlier pointer.
void ObjectPane::BeginEdit() {
  doc_.ClosePathPointEditDialog();
  doc_.PushUndoState({});
}

void ObjectPane::MoveObjects(const std::vector<std::wstring>& uuIDs, const Size3& offset) {
  // A move has no centre; the default point only fills the parameter, and no kMove branch reads
  // it.
  TransformObjects(uuIDs, Transform::kMove, Point3(), offset);
}

void ObjectPane::RotateObjects(const std::vector<std::wstring>& uuIDs, const Point3& centre,
                               const Size3& angles) {
  TransformObjects(uuIDs, Transform::kRotate, centre, angles);
}

void ObjectPane::ScaleObjects(const std::vector<std::wstring>& uuIDs, const Point3& centre,
                              const Size3& factors) {
  TransformObjects(uuIDs, Transform::kScale, centre, factors);
}

// The common body of the three transforms. The meaning of `values` follows `transform`: an offset
// for a move, degrees for a rotation, factors for a scaling. Each uuID is tried as a path, a
// model, a tool and then a shape layer, and one that matches none is passed over.
void ObjectPane::TransformObjects(const std::vector<std::wstring>& uuIDs, Transform transform,
                                  const Point3& centre, const Size3& values) {
  const PaneWaitCursor wait(ui_);
  BeginEdit();
  const ViewerSettings settings = SceneSettings();
  // The same operation on a model or a tool, which is a model too.
  auto transformModel = [&](ModelObject& model) {
    switch (transform) {
      case Transform::kMove:
        model.Move(values);
        break;
      case Transform::kRotate:
        model.Rotate(centre, values);
        break;
      case Transform::kScale:
        model.Scale(centre, values);
        break;
    }
  };
  // The kinds touched are only noted in the loop, so their hints go out once at the end. Two paths
  // and a model give the hints 4, 3, 5, 8 and 12.
  bool paths = false, models = false, tools = false, shapes = false;
  for (const auto& uuID : uuIDs) {
    if (doc_.FindPathById(uuID)) {
      // The Find call only tests; the object to write to comes from the Edit call, because editing
      // may replace the object in the list.
      PathObject& path = *doc_.EditPath(uuID);
      switch (transform) {
        case Transform::kMove:
          for (PathPoint& point : path.points) point.position.Move(values);
          // A move shifts the box by the same offset as the points, so it need not be worked out
          // again: 0 to 10 moved by 5 becomes 5 to 15.
          path.bounds.min.Move(values);
          path.bounds.max.Move(values);
          path.BuildVertexArray(settings);
          break;
        case Transform::kRotate:
          path.Rotate(centre, values, settings);
          break;
        case Transform::kScale:
          for (PathPoint& point : path.points) point.position.Scale(centre, values);
          // The box is taken from the scaled points and not scaled itself, because a negative
          // factor would swap its corners: 2 to 5 times -1 gives -2 to -5, with the minimum above
          // the maximum.
          path.CalcBoundsBox();
          path.BuildVertexArray(settings);
          break;
      }
      tree_.AddPathItem(path);
      paths = true;
    } else if (const ModelObject* found = doc_.FindModelById(uuID)) {
      // Tested on the read-only model before EditModel, so a refused model is left untouched.
      if (transform == Transform::kRotate && found->type != kModelMesh) {
        // A solid built from parameters keeps its placement rules; it is not turned here.
        ui_.ShowCautionMessage(kNoParametricRotation);
        // Only this model is left out; the objects after it in the list are still rotated.
        continue;
      }
      ModelObject& model = *doc_.EditModel(uuID);
      transformModel(model);
      tree_.AddModelObject(model);
      models = true;
    } else if (doc_.FindToolById(uuID)) {
      ToolObject& tool = *doc_.EditTool(uuID);
      transformModel(tool);
      tree_.AddToolObject(tool);
      tools = true;
    } else if (doc_.FindShapeById(uuID)) {
      ShapeObject& shape = *doc_.EditShape(uuID);
      // A layer holds entities of several types; GetShapeType gives their common base, and an
      // entry without one is skipped.
      for (ShapeValue& value : shape.entities) {
        ShapeBase* entity = ShapeHolder::GetShapeType(value);
        if (entity == nullptr) continue;
        switch (transform) {
          case Transform::kMove:
            entity->Move(values);
            break;
          case Transform::kRotate:
            entity->Rotate(centre, values.x, values.y, values.z);
            break;
          case Transform::kScale:
            entity->Scale(centre, values);
            break;
        }
      }
      // Once per layer, after its last entity has changed.
      shape.CalcBoundsBox();
      tree_.UpdateShapeItem(shape);
      shapes = true;
    }
  }
  // The document's box is built on the objects' own boxes, so it comes after the whole loop.
  doc_.CalcBoundsBox();
  doc_.SetModifiedFlag();
  if (paths) SendHints(doc_, {4, 3});
  if (models) SendHints(doc_, {5});
  if (tools) SendHints(doc_, {6});
  if (shapes) SendHints(doc_, {7});
  SendHints(doc_, {8, 12});
}

// Each kind follows the same path: copy the fields into a record, show the dialog, open the undo
// step, look the object up for writing, store the accepted fields and refresh its tree item.
void ObjectPane::ShowProperties(const std::wstring& uuID) {
  if (const PathObject* path = doc_.FindPathById(uuID)) {
    PathProperties values{.name = path->name,
                          .file = path->filePath,
                          .toolNumber = path->ToolNumber,
                          .spindleSpeed = path->SpindleSpeed,
                          .headNumber = path->HeadNumber,
                          .op_id = path->op_id,
                          .op_num = path->op_num,
                          .opType = path->opType,
                          .toolName = path->ToolName,
                          .wcsName = path->WCSName,
                          .toolpathGroup = path->ToolpathGroupName,
                          .variables = path->Variables,
                          .hasColor = path->hasColor,
                          .color = path->color};
    // The record holds copies, so leaving here on Cancel has changed nothing in the document.
    if (!dialogs_ || !dialogs_->EditPathProperties(values)) return;
    BeginEdit();
    PathObject& edit = *doc_.EditPath(uuID);
    // Only the fields the dialog may change are stored. The file, operation number and type, WCS
    // name, group and variables were passed for display and stay as they are.
    edit.name = values.name;
    edit.ToolNumber = values.toolNumber;
    edit.HeadNumber = values.headNumber;
    edit.op_id = values.op_id;
    edit.ToolName = values.toolName;
    edit.SpindleSpeed = values.spindleSpeed;
    edit.hasColor = values.hasColor;
    edit.color = values.color;
    tree_.AddPathItem(edit);
  } else if (const ModelObject* model = doc_.FindModelById(uuID)) {
    ModelProperties values{model->name, model->filePath};
    if (!dialogs_ || !dialogs_->EditModelProperties(values)) return;
    BeginEdit();
    ModelObject& edit = *doc_.EditModel(uuID);
    edit.name = values.name;
    tree_.AddModelObject(edit);
  } else if (const ToolObject* tool = doc_.FindToolById(uuID)) {
    ToolProperties values{tool->name, tool->filePath, tool->toolNumber, tool->partFlag};
    if (!dialogs_ || !dialogs_->EditToolProperties(values)) return;
    BeginEdit();
    ToolObject& edit = *doc_.EditTool(uuID);
    edit.name = values.name;
    edit.partFlag = values.partFlag;
    edit.toolNumber = values.number;
    tree_.AddToolObject(edit);
  } else if (!doc_.FindShapeById(uuID)) {
    return;  // a shape layer has no property dialog; anything else is stale
  }
  // The accepted fields are names, numbers, flags and colours, so no bounds are worked out again.
  doc_.SetModifiedFlag();
  SendHints(doc_, {2, 8, 12});
}

void ObjectPane::EditModelParameters(const std::wstring& uuID) {
  const ModelObject* model = doc_.FindModelById(uuID);
  if (!dialogs_ || !model || model->type < kModelBox || model->type > kModelTriangle) return;
  // Only the ModelBase part is copied, so the dialog works on the parameters and never holds the
  // model's facets.
  ModelParameters values{model->name, static_cast<const ModelBase&>(*model)};
  const std::int32_t type = model->type;  // the dialog edits the parameters of this type only
  if (!dialogs_->EditModelParameters(values)) return;
  // The new solid is built apart first: values the tessellation refuses leave the model as
  // it was, with no undo step.
  ModelObject rebuilt;
  static_cast<ModelBase&>(rebuilt) = values.parameters;
  // Put back over whatever the record holds now, so that the facets are built for the type the
  // model had before the dialog.
  rebuilt.type = type;
  if (!BuildParametricModelFacets(rebuilt, SceneSettings())) {
    ui_.ShowWarningMessage(kSolidBuildFailedMessage);
    return;
  }
  // From here on the build has succeeded, so the undo step always belongs to a real change.
  BeginEdit();
  ModelObject& edit = *doc_.EditModel(uuID);
  static_cast<ModelBase&>(edit) = static_cast<const ModelBase&>(rebuilt);
  edit.name = values.name;
  // `rebuilt` is not read again after these lines, so its lists can be moved instead of copied.
  edit.facets = std::move(rebuilt.facets);
  edit.outlines = std::move(rebuilt.outlines);
  edit.cornerOutlines = std::move(rebuilt.cornerOutlines);
  // The box and the vertex arrays are derived from the new geometry, so they follow the moves.
  edit.CalcBoundsBox();
  edit.BuildVertexArrays();
  doc_.SetModifiedFlag();
  tree_.AddModelObject(edit);
  doc_.CalcBoundsBox();
  SendHints(doc_, {5, 8, 12});
}

// The caller must have tested the optimiser and pushed the undo state, as the path is changed in
// place. The result is handed back as it came, and the bounds and polyline are rebuilt after a
// cancel too, so they match the points even when the path is half done.
int ObjectPane::OptimizeOne(const std::wstring& uuID, const OptimizeSettings& settings,
                            int& before, int& after) {
  PathObject& path = *doc_.EditPath(uuID);
  // Counted before the call, since the optimiser shortens this same list.
  before = static_cast<int>(path.points.size());
  const int result = optimizer_->Optimize(path, settings);
  // The optimiser changes the points only; the box and the drawn polyline follow them.
  path.CalcBoundsBox();
  path.BuildVertexArray(SceneSettings());
  after = static_cast<int>(path.points.size());
  return result;
}

void ObjectPane::OptimizePath(const std::wstring& uuID) {
  const PathObject* path = doc_.FindPathById(uuID);
  if (!dialogs_ || !optimizer_ || !path) return;
  // Tested before the dialog opens, so a path of 3 points gives the warning and no settings are
  // asked.
  if (path->points.size() < 4) {
    ui_.ShowWarningMessage(kOptimizeNeedsFourPoints);
    return;
  }
  const auto settings = dialogs_->AskOptimizeSettings();
  if (!settings) return;
  int before = 0, after = 0, result = 0;
  {
    // The status text lives only in this block, so it ends before FinishOptimize shows its
    // message.
    const CStatusBarMessage status(kOptimizing);
    doc_.ClosePathPointEditDialog();
    doc_.UpdateViewsWithHint(9);
    // FinishOptimize calls Undo once on a cancel, so exactly one state must be pushed here, and it
    // must come before the optimiser runs.
    doc_.PushUndoState({});
    result = OptimizeOne(uuID, *settings, before, after);
  }
  FinishOptimize(result == 1, before, after, uuID);
}

void ObjectPane::OptimizeAllPaths() {
  if (!dialogs_ || !optimizer_) return;
  const auto settings = dialogs_->AskOptimizeSettings();
  if (!settings) return;
  int totalBefore = 0, totalAfter = 0;
  bool cancelled = false;
  {
    const CStatusBarMessage status(kOptimizing);
    doc_.ClosePathPointEditDialog();
    doc_.UpdateViewsWithHint(9);
    doc_.PushUndoState({});
    // The candidates first: editing a path replaces its object in the list.
    std::vector<std::wstring> candidates;
    // The uuIDs are copied out because they stay valid when an edit replaces the object behind an
    // entry.
    for (const auto& entry : doc_.GetPaths()) {
      if (entry.object->points.size() >= 4 && tree_.IsItemChecked(entry.object->uuID))
        candidates.push_back(entry.object->uuID);
    }
    for (const auto& uuID : candidates) {
      tree_.SelectItemById(uuID);
      int before = 0, after = 0;
      cancelled = OptimizeOne(uuID, *settings, before, after) == 1;
      // The counts cover the paths that were started. With three candidates and a cancel in the
      // second, the first two are summed and the third is never touched.
      totalBefore += before;
      totalAfter += after;
      if (const PathObject* path = doc_.FindPathById(uuID)) tree_.AddPathItem(*path);
      if (cancelled) break;
    }
  }
  // Every candidate has at least 4 points, so a total of 0 means there was none, and no result is
  // shown.
  if (totalBefore == 0) return;
  FinishOptimize(cancelled, totalBefore, totalAfter, {});
}

void ObjectPane::FinishOptimize(bool cancelled, int before, int after, const std::wstring& uuID) {
  if (cancelled) {
    doc_.Undo();
    // Without this, a redo could bring the half-optimised points back after the cancel.
    doc_.ClearRedo();
  }
  if (!uuID.empty()) {
    // Looked up after the undo, so the tree shows the restored path and not the one that was being
    // optimised.
    if (const PathObject* path = doc_.FindPathById(uuID)) tree_.AddPathItem(*path);
  } else if (cancelled) {
    // One undo takes back all the paths of the run, so all their items are refreshed. After a
    // finished run the loop in OptimizeAllPaths has already done this.
    for (const auto& entry : doc_.GetPaths()) tree_.AddPathItem(*entry.object);
  }
  doc_.CalcBoundsBox();
  doc_.SetModifiedFlag();
  SendHints(doc_, {4, 3, 8, 12});
  // The message comes last, when the tree, the bounds and the hints already reflect the outcome.
  // Both callers have tested the dialogs before they get here.
  if (cancelled)
    ui_.ShowCautionMessage(kOptimizeCancelled);
  else
    dialogs_->ShowOptimizeResult(before, after);
}

}  // namespace lumivane
