// The object pane's commands over the document and the tree model.
#include "Lumivane/doc/pane/object_pane.h"

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/tool_handoff.h"
#include "libQorm/platform/guid_text.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using namespace pane_cmd;

bool IsPathOrModel(ObjectKind kind) {
  return kind == ObjectKind::kPath || kind == ObjectKind::kModel;
}

}  // namespace

// Each uuID is followed by a comma, the last one too: a and b give "Lumivane:a,b,". An empty list
// gives the bare prefix, which ParseClipboardIds reads back as an empty list and not as foreign
// text.
std::wstring FormatClipboardIds(const std::vector<std::wstring>& uuIDs) {
  std::wstring text = ObjectPane::kClipboardPrefix;
  for (const auto& id : uuIDs) text += id + L",";
  return text;
}

// Nothing means the text did not come from a copy of this pane; an empty list means it did but
// names no object. "Lumivane:a,,b," gives a and b, because the empty fields around the commas are
// dropped.
std::optional<std::vector<std::wstring>> ParseClipboardIds(const std::wstring& text) {
  const std::wstring_view prefix = ObjectPane::kClipboardPrefix;
  if (!text.starts_with(prefix)) return std::nullopt;
  std::vector<std::wstring> fields;
  qorm::string::SplitString(std::wstring_view(text).substr(prefix.size()), L",", fields);
  std::vector<std::wstring> ids;
  for (auto& field : fields) {
    std::wstring id(qorm::string::Trim(field));
    if (!id.empty()) ids.push_back(std::move(id));
  }
  return ids;
}

ObjectPane::ObjectPane(CLumivaneDoc& doc, ObjectTreeModel& tree, ObjectPaneUi& ui)
    : doc_(doc), tree_(tree), ui_(ui) {
  // The handler captures this pane, so the tree must not call it once the pane is gone; the
  // destructor takes it out again. The tree and the document must therefore outlive the pane.
  tree_.States().SetChangeHandler([this](const QuadStateChange& c) { return OnStateChanging(c); });
  doc_.SetPaneSink(&tree_);
}

ObjectPane::~ObjectPane() {
  tree_.States().SetChangeHandler({});
  doc_.SetPaneSink(nullptr);
}

bool ObjectPane::OnStateChanging(const QuadStateChange& change) {
  // Both ends of the change are tested. A change from 0 to 1 goes on to the document, while 1 to 2
  // or -1 to 0 ends here with no write and no hint.
  if (change.oldState == 2 || change.oldState == -1 || change.newState == 2 ||
      change.newState == -1)
    return false;
  // The document's table is what the view reads, so it changes before the redraw is asked.
  if (const auto resolved = tree_.Resolve(change.item); resolved && resolved.item == change.item)
    doc_.SetItemChecked(resolved.uuID, change.newState);
  doc_.UpdateViewsWithHint(2);
  doc_.UpdateViewsWithHint(12);
  return false;
}

void ObjectPane::OnSelectionChanged(std::size_t item) {
  // The caret moves even when the item resolves to nothing, since CommandApplies and Execute read
  // the caret from the tree and not from an argument.
  tree_.SetCaret(item);
  const auto resolved = tree_.Resolve(item);
  if (resolved && IsPathOrModel(resolved.kind)) doc_.UpdateViewsWithHint(17, 0, 0, resolved.uuID);
}

// Works out a few facts about the caret once, then each command picks the ones it needs. The
// answer depends on the tree, the document and, for paste, the clipboard, so it holds only until
// one of them changes.
bool ObjectPane::CommandApplies(int id) const {
  const std::size_t caret = tree_.GetCaret();
  const bool isRoot = tree_.IsRoot(caret);
  const ObjectKind kind = tree_.KindOf(caret);
  const auto resolved = tree_.Resolve(caret);
  const bool onObject = caret != ObjectTreeModel::kNoItem && !isRoot;
  // Resolve may answer with another item than the one asked about, so this is narrower than
  // `resolved`: it holds only when the caret is on the object's own item.
  const bool isObjectItem = resolved && resolved.item == caret;
  switch (id) {
    case kCollapse:
    case kExpand:
    case kToolLibrary:
    case kAddPaths:
    case kAddModels:
    case kAddTools:
      return true;
    case kAllOn:
    case kAllOff:
      return isRoot && kind != ObjectKind::kTool;
    case kMoveUp:
    case kMoveDown:
      return isObjectItem && kind != ObjectKind::kShape;
    case kCopy:
    // The object's own item is not required here: a caret on an item that resolves to a path
    // copies or exports that path.
    case kExport:
      return resolved && (IsPathOrModel(resolved.kind) || (resolved.kind == ObjectKind::kShape));
    // The list is needed only for the call. Paste applies when at least one uuID on the clipboard
    // still names an item of the tree.
    case kPaste: {
      std::vector<std::wstring> ids;
      return GetClipboardIds(ids);
    }
    case kSimulatePath:
    case kEditPoints:
      return resolved && resolved.kind == ObjectKind::kPath;
    case kMove:
    case kRotate:
    case kScale:
    case kDelete:
    case kProperties:
      return onObject;
    // One command has two uses: on the root it optimises all shown paths, on an item only the path
    // it resolves to. Execute makes the same split.
    case kOptimize:
      return !doc_.GetPaths().empty() && kind == ObjectKind::kPath && (isRoot || resolved);
    case kModelParameters: {
      if (!resolved || resolved.kind != ObjectKind::kModel) return false;
      // Resolve tells the kind but not the model's type, so the model is looked up. The same type
      // range is tested again in EditModelParameters, which can be called without this check.
      const ModelObject* model = doc_.FindModelById(resolved.uuID);
      return model && model->type >= kModelBox && model->type <= kModelTriangle;
    }
    case kExportMerged:
      // On the root any model in the document is enough; below it the caret must resolve to an
      // object.
      return kind == ObjectKind::kModel && (isRoot ? !doc_.GetModels().empty() : bool(resolved));
    default:
      return false;
  }
}

// Adds to CommandApplies the test that the helper a command works through is installed. Execute
// uses the dialogs, the tool library and the file command without testing them, so a command that
// needs one of them must be listed here with its test.
bool ObjectPane::IsEnabled(int id) const {
  switch (id) {
    case kCollapse:
    case kExpand:
    case kAllOn:
    case kAllOff:
    case kMoveUp:
    case kMoveDown:
    case kCopy:
    case kPaste:
    case kDelete:
    case kSimulatePath:
    case kExport:
    case kExportMerged:
      return CommandApplies(id);
    case kAddPaths:
    case kAddModels:
    case kAddTools:
      // Calling an empty std::function throws, so an unset handler has to disable the command
      // before Execute reaches it.
      return runFileCommand && CommandApplies(id);
    case kMove:
    case kRotate:
    case kScale:
    case kProperties:
    case kModelParameters:
      return dialogs_ && dialogs_->Provides(id) && CommandApplies(id);
    case kOptimize:
      return optimizer_ && dialogs_ && dialogs_->Provides(id) && CommandApplies(id);
    case kToolLibrary:
      return toolLibrary_ && CommandApplies(id);
    case kEditPoints:
      return doc_.HasPathPointEditorHost() && CommandApplies(id);
    default:
      return false;
  }
}

// True means that the command was started, not that the document changed: a dialog left with
// Cancel still gives true.
bool ObjectPane::Execute(int id) {
  if (!IsEnabled(id)) return false;
  const auto resolved = tree_.Resolve(tree_.GetCaret());
  switch (id) {
    case kCollapse:
      tree_.CollapseAll();
      break;
    case kExpand:
      tree_.ExpandAll();
      break;
    case kAllOn:
      SetChildren(1);
      break;
    case kAllOff:
      SetChildren(0);
      break;
    case kMoveUp:
      MoveUpDown(-1);
      break;
    case kMoveDown:
      MoveUpDown(1);
      break;
    case kCopy:
      CopyIdsToClipboard({resolved.uuID});
      break;
    case kPaste:
      PasteObjects();
      break;
    case kDelete:
      Delete();
      break;
    case kSimulatePath:
      doc_.UpdateViewsWithHint(18, 0, 0, resolved.uuID);
      break;
    case kEditPoints:
      EditPathPoints(resolved.uuID);
      break;
    case kExport:
      ExportObject(resolved.uuID);
      break;
    case kExportMerged:
      doc_.ExportMergedModelsStl();
      break;
    case kAddPaths:
    case kAddModels:
    case kAddTools:
      runFileCommand(id);
      break;
    case kMove:
      // Cancel gives no offset, so MoveObjects is not entered and no undo state is pushed. Rotate
      // and scale work the same way.
      if (const auto offset = dialogs_->AskMoveOffset()) MoveObjects({resolved.uuID}, *offset);
      break;
    case kRotate:
      if (const auto rotation = dialogs_->AskRotation())
        RotateObjects({resolved.uuID}, rotation->centre, rotation->angles);
      break;
    case kScale:
      if (const auto scaling = dialogs_->AskScaling())
        ScaleObjects({resolved.uuID}, scaling->centre, scaling->factors);
      break;
    case kProperties:
      ShowProperties(resolved.uuID);
      break;
    case kModelParameters:
      EditModelParameters(resolved.uuID);
      break;
    case kToolLibrary:
      RunToolLibraryCommand(doc_, *toolLibrary_,
                            [this](const std::wstring& text) { ui_.ShowWarningMessage(text); });
      break;
    case kOptimize:
      if (tree_.IsRoot(tree_.GetCaret()))
        OptimizeAllPaths();
      else
        OptimizePath(resolved.uuID);
      break;
    default:
      return false;
  }
  return true;
}

// Gives the caret's children the state 1 or 0 through the same check states that the pane's change
// handler watches.
void ObjectPane::SetChildren(int state) {
  // A copy: a change handler may rebuild nothing, but the list must not move under the loop.
  const std::vector<std::size_t> children = tree_.States().GetChildren(tree_.GetCaret());
  for (const std::size_t child : children) tree_.States().SetCheck(child, state);
}

// The question is asked here and not in DeleteObjects, so a caller that deletes by uuID directly
// has to ask for itself.
void ObjectPane::Delete() {
  const auto resolved = tree_.Resolve(tree_.GetCaret());
  if (!resolved) return;
  if (!ui_.AskYesNo(kAskDelete)) return;
  DeleteObjects({resolved.uuID});
}

void ObjectPane::DeleteObjects(const std::vector<std::wstring>& uuIDs) {
  const PaneWaitCursor wait(ui_);
  doc_.ClosePathPointEditDialog();
  // One state before the first removal, so a single undo brings back the whole list, however many
  // objects it names.
  doc_.PushUndoState({});
  for (const auto& uuID : uuIDs) {
    doc_.DeleteObjectById(uuID);
    doc_.DeleteItem(uuID);
  }
  // The box is worked out after the loop, when only the remaining objects count.
  doc_.CalcBoundsBox();
  doc_.SetModifiedFlag();
  for (const int code : {9, 2, 8, 12}) doc_.UpdateViewsWithHint(code);
}

// A step of -1 moves the object up and 1 moves it down.
void ObjectPane::MoveUpDown(int step) {
  doc_.ClosePathPointEditDialog();
  // Pushed also when nothing moves: the command always leaves one undo step.
  doc_.PushUndoState({});
  const std::size_t caret = tree_.GetCaret();
  const auto resolved = tree_.Resolve(caret);
  // Empty unless the caret is on the object's own item, so an item that only resolves to an object
  // does not move it.
  const std::wstring uuID = resolved && resolved.item == caret ? resolved.uuID : std::wstring();
  // The document answers with the kind of the object it moved, and that picks the refresh: a path
  // needs view hints as well as a new tree, a model or a tool only the new tree.
  switch (static_cast<ObjectKind>(doc_.MoveObjectInList(uuID, step))) {
    case ObjectKind::kPath:
      doc_.SetModifiedFlag();
      for (const int code : {6, 8, 12}) doc_.UpdateViewsWithHint(code);
      doc_.RebuildObjectTree();
      break;
    case ObjectKind::kModel:
    case ObjectKind::kTool:
      doc_.SetModifiedFlag();
      doc_.RebuildObjectTree();
      break;
    default:
      break;
  }
  // After a rebuild the old caret number may stand for another item, so the selection is restored
  // by uuID.
  tree_.SelectItemById(uuID);
  doc_.SetModifiedFlag();
}

void ObjectPane::EditPathPoints(const std::wstring& uuID) {
  if (doc_.FindPathById(uuID) == nullptr) return;
  doc_.OpenPathPointEditor(uuID);
  doc_.UpdateViewsWithHint(19);
  doc_.UpdateViewsWithHint(9);
}

void ObjectPane::ExportObject(const std::wstring& uuID) {
  doc_.ExportObject(uuID);
}

void ObjectPane::CopyIdsToClipboard(const std::vector<std::wstring>& uuIDs) {
  ui_.SetClipboardText(FormatClipboardIds(uuIDs));
}

// The output is cleared first, so it is empty whenever the answer is false. With a and b on the
// clipboard and b deleted since, the list holds a alone and the answer is true.
bool ObjectPane::GetClipboardIds(std::vector<std::wstring>& uuIDs) const {
  uuIDs.clear();
  const auto text = ui_.GetClipboardText();
  if (!text) return false;
  const auto ids = ParseClipboardIds(*text);
  if (!ids) return false;
  for (const auto& id : *ids)
    if (tree_.FindItem(id) != ObjectTreeModel::kNoItem) uuIDs.push_back(id);
  return !uuIDs.empty();
}

void ObjectPane::PasteObjects() {
  const auto text = ui_.GetClipboardText();
  const auto ids = text ? ParseClipboardIds(*text) : std::nullopt;
  if (ids) {
    doc_.ClosePathPointEditDialog();
    // Pushed once before the loop, so one undo takes back everything a paste has added.
    doc_.PushUndoState({});
    for (const auto& uuID : *ids) {
      // An object may have been deleted since it was copied; it is skipped and the rest are still
      // pasted.
      if (tree_.FindItem(uuID) == ObjectTreeModel::kNoItem) continue;
      if (const PathObject* path = doc_.FindPathById(uuID)) {
        // A full copy is made before the append, so the new path no longer depends on the pointer
        // into the document's list, which the append may change.
        PathObject copy = *path;
        copy.name += kCopySuffix;
        copy.filePath.clear();
        // Objects are found by uuID, so the copy needs its own; with the old one, a lookup could
        // not tell the two apart. Pasting twice gives two copies with equal names but different
        // uuIDs.
        copy.uuID = qorm::mfc::NewGuidText();
        doc_.InsertPathItem(MakePathItemInfo(doc_.AppendPath(std::move(copy))), true);
      } else if (const ModelObject* model = doc_.FindModelById(uuID)) {
        // Copied in the same way as a path: the shape data goes along, while the name, file and
        // uuID are the copy's own.
        ModelObject copy = *model;
        copy.name += kCopySuffix;
        copy.filePath.clear();
        copy.uuID = qorm::mfc::NewGuidText();
        doc_.AddModelItem(MakeModelItemInfo(doc_.AppendModel(std::move(copy))), true);
      }
    }
  }
  // Also when nothing was pasted, the bounds and the view are refreshed.
  doc_.CalcBoundsBox();
  doc_.SetModifiedFlag();
  for (const int code : {2, 8, 12}) doc_.UpdateViewsWithHint(code);
}

}  // namespace lumivane
