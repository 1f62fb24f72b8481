// The document's lists: lookups, edit access, appends, deletion, creation, bounds and the
// framework operations.
#include "Lumivane/doc/lumivane_doc.h"

#include <sys/stat.h>

#include <atomic>
#include <system_error>

#include "Lumivane/doc/editor_host.h"
#include "Lumivane/doc/pane_sink.h"
#include "Lumivane/doc/view_hint.h"
#include "libQorm/platform/guid_text.h"

namespace lumivane {

// The increment comes before the return and is atomic, so the first number is 1 and two threads
// cannot get the same one. That leaves 0 free to mean "no object" in GetRevision.
std::uint64_t NextObjectRevision() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

namespace {

template <class T>
const T* FindIn(const ObjectList<T>& list, const std::wstring& uuID) {
  for (const auto& held : list) {
    if (held.object->uuID == uuID) return held.object.get();
  }
  return nullptr;
}

// Gives the position rather than the object, for callers that need the revision beside it or want
// to erase the entry. A miss is nullopt, because 0 is a valid position.
template <class T>
std::optional<std::size_t> IndexIn(const ObjectList<T>& list, const std::wstring& uuID) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].object->uuID == uuID) return i;
  }
  return std::nullopt;
}

template <class T>
const T& AppendTo(ObjectList<T>& list, T&& object) {
  // The object is moved to the heap and the list holds only a pointer to it, so the returned
  // reference survives a reallocation of the vector. It ends when the entry is erased or replaced
  // by a copy.
  list.push_back({std::make_shared<const T>(std::move(object)), NextObjectRevision()});
  return *list.back().object;
}

// The object at `index`, ready to be changed: copied first when a snapshot (or a caller's
// copy of the list) shares it, and given a new revision.
template <class T>
T* EditAt(ObjectList<T>& list, std::size_t index) {
  DocObject<T>& held = list[index];
  // A count above 1 means that a snapshot or a copied list also holds the object. The copy
  // replaces only this list's pointer, so the other holders keep the old state; without it an edit
  // would change the history too.
  if (held.object.use_count() > 1) held.object = std::make_shared<const T>(*held.object);
  held.revision = NextObjectRevision();
  // The object was made non-const (make_shared<const T> constructs a T) and nobody else
  // holds it now, so changing it is safe.
  return const_cast<T*>(held.object.get());
}

template <class T>
T* EditIn(ObjectList<T>& list, const std::wstring& uuID) {
  const auto index = IndexIn(list, uuID);
  // The test asks whether a position was found, so an object at position 0 is edited like the
  // others.
  return index ? EditAt(list, *index) : nullptr;
}

template <class T>
bool EraseFrom(ObjectList<T>& list, const std::wstring& uuID) {
  const auto index = IndexIn(list, uuID);
  if (!index) return false;
  // Only this list's reference goes: a snapshot that shares the object keeps it alive for undo.
  // Later entries move down by one, so positions taken before are stale.
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(*index));
  return true;
}

// These overloads let IsFileOpen run one loop over lists whose objects name their source file
// differently.
const std::filesystem::path& SourceFile(const PathObject& o) { return o.filePath; }
const std::filesystem::path& SourceFile(const ModelObject& o) { return o.filePath; }
const std::filesystem::path& SourceFile(const ShapeObject& o) { return o.file; }

// Identity of a file for IsFileOpen: device and inode when it exists, else its weakly
// canonical path.
struct FileIdentity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::filesystem::path canonical;

  explicit FileIdentity(const std::filesystem::path& file) {
    struct stat st {};
    // stat follows symbolic links, so a link and its target get the same device and inode, as do
    // two hard links to one file.
    if (!file.empty() && ::stat(file.c_str(), &st) == 0) {
      exists = true;
      device = st.st_dev;
      inode = st.st_ino;
    }
    std::error_code ec;
    // The error_code form reports a failure instead of throwing; the path is then only tidied as
    // text, without looking at the disk.
    canonical = std::filesystem::weakly_canonical(file, ec);
    if (ec) canonical = file.lexically_normal();
  }

  bool SameAs(const FileIdentity& other) const {
    // Device and inode mean something only when both files exist. If either is gone, for example a
    // source deleted after its import, the paths decide.
    if (exists && other.exists) return device == other.device && inode == other.inode;
    return canonical == other.canonical;
  }
};

}  // namespace

CLumivaneDoc::CLumivaneDoc() = default;
CLumivaneDoc::~CLumivaneDoc() = default;

// --- Framework operations ---

void CLumivaneDoc::DeleteContents() {
  // The editor is asked to close while its path is still in the lists.
  ClosePathPointEditDialog();
  lists_ = SceneLists{};
  ++shapeGeneration_;
  attachedFiles_.clear();
  bounds_.reset();
  pickMap_.clear();
  undo_.clear();
  redo_.clear();
  // The hints go out after everything is emptied, so a view that reads the document while handling
  // one finds the empty scene. The modified flag is cleared last, which also drops a flag set
  // during these calls.
  for (const int code : {10, 2, 1, 8, 9, 12}) UpdateViewsWithHint(code);
  modified_ = false;
}

bool CLumivaneDoc::OnNewDocument() {
  DeleteContents();
  // DeleteContents leaves the path name alone, so it is cleared here. The name is still the old
  // one while the hints of DeleteContents are handled.
  pathName_.clear();
  ResetTree();
  return true;
}

void CLumivaneDoc::OnCloseDocument() {
  // Here the editor is destroyed outright, not just asked to close, and this happens before the
  // lists it works on are emptied.
  DestroyPathPointEditor();
  DeleteContents();
}

void CLumivaneDoc::UpdateViewsWithHint(int code, std::intptr_t object, int /*unused*/,
                                       const std::wstring& text) {
  VW_HINT hint;
  hint.code = code;
  hint.object = object;
  hint.text = text;
  UpdateViewsWithHint(hint);
}

void CLumivaneDoc::UpdateViewsWithHint(const VW_HINT& hint) {
  if (hintSink_) hintSink_->OnHint(hint);
}

// --- Lookups ---

const PathObject* CLumivaneDoc::FindPathById(const std::wstring& uuID) const {
  return FindIn(lists_.paths, uuID);
}
const ModelObject* CLumivaneDoc::FindModelById(const std::wstring& uuID) const {
  return FindIn(lists_.models, uuID);
}
const ToolObject* CLumivaneDoc::FindToolById(const std::wstring& uuID) const {
  return FindIn(lists_.tools, uuID);
}
const ShapeObject* CLumivaneDoc::FindShapeById(const std::wstring& uuID) const {
  return FindIn(lists_.shapes, uuID);
}

std::uint64_t CLumivaneDoc::GetRevision(const std::wstring& uuID) const {
  // Each position is used at once, while the list is unchanged. The search order is that of
  // DeleteObjectById, so both pick the same object if two lists hold the same uuID.
  if (auto i = IndexIn(lists_.paths, uuID)) return lists_.paths[*i].revision;
  if (auto i = IndexIn(lists_.models, uuID)) return lists_.models[*i].revision;
  if (auto i = IndexIn(lists_.tools, uuID)) return lists_.tools[*i].revision;
  if (auto i = IndexIn(lists_.shapes, uuID)) return lists_.shapes[*i].revision;
  return 0;
}

const ShapeObject* CLumivaneDoc::FindShapeByTag(int layer) const {
  for (const auto& held : lists_.shapes) {
    const auto& entities = held.object->entities;
    if (entities.empty()) continue;
    // Only the first entity is asked for its layer number; a layer whose first entity yields no
    // shape is passed over like an empty one.
    const ShapeBase* first = ShapeHolder::GetShapeType(entities.front());
    if (first && first->layer == layer) return held.object.get();
  }
  return nullptr;
}

bool CLumivaneDoc::IsFileOpen(const std::filesystem::path& file) const {
  // The wanted file is examined once, but every source file is examined again on each call, so the
  // answer follows the disk as it is now. Objects without a source file, such as newly created
  // ones, never match.
  const FileIdentity wanted(file);
  const auto any_of = [&](const auto& list) {
    for (const auto& held : list) {
      const auto& source = SourceFile(*held.object);
      if (!source.empty() && FileIdentity(source).SameAs(wanted)) return true;
    }
    return false;
  };
  return any_of(lists_.paths) || any_of(lists_.models) || any_of(lists_.tools) ||
         any_of(lists_.shapes);
}

bool CLumivaneDoc::IsEmpty() const {
  return lists_.paths.empty() && lists_.models.empty() && lists_.tools.empty();
}

// --- Edit access ---

ShapeObject* CLumivaneDoc::EditShapeAt(std::size_t index) {
  // The generation rises before the caller changes anything, because the document cannot see what
  // is done through the returned pointer. EditShape does the same even when the uuID is unknown,
  // which costs holders of pick numbers no more than a fresh lookup.
  ++shapeGeneration_;
  return EditAt(lists_.shapes, index);
}

PathObject* CLumivaneDoc::EditPath(const std::wstring& uuID) { return EditIn(lists_.paths, uuID); }
ModelObject* CLumivaneDoc::EditModel(const std::wstring& uuID) {
  return EditIn(lists_.models, uuID);
}
ToolObject* CLumivaneDoc::EditTool(const std::wstring& uuID) { return EditIn(lists_.tools, uuID); }
ShapeObject* CLumivaneDoc::EditShape(const std::wstring& uuID) {
  ++shapeGeneration_;
  return EditIn(lists_.shapes, uuID);
}

// --- Adding and removing ---

const PathObject& CLumivaneDoc::AppendPath(PathObject path) {
  return AppendTo(lists_.paths, std::move(path));
}
const ModelObject& CLumivaneDoc::AppendModel(ModelObject model) {
  return AppendTo(lists_.models, std::move(model));
}
const ToolObject& CLumivaneDoc::AppendTool(ToolObject tool) {
  return AppendTo(lists_.tools, std::move(tool));
}
const ShapeObject& CLumivaneDoc::AppendShape(ShapeObject shape) {
  // Appending leaves the shape generation as it is, since no existing entity is replaced, removed
  // or renumbered.
  return AppendTo(lists_.shapes, std::move(shape));
}

int CLumivaneDoc::DeleteObjectById(const std::wstring& uuID) {
  // The first list that has the uuID ends the search, so at most one object is removed per call.
  // Shapes are handled apart because only their removal raises the shape generation.
  if (EraseFrom(lists_.paths, uuID) || EraseFrom(lists_.models, uuID) ||
      EraseFrom(lists_.tools, uuID)) {
    return 0;
  }
  if (EraseFrom(lists_.shapes, uuID)) {
    ++shapeGeneration_;
    return 0;
  }
  return 1;
}

namespace {

// Two opposite corners give a cube with an edge of 200 around the origin, so a new object without
// points or entities still counts as something to fit in CalcBoundsBox.
qorm::math::BoundsBox NewObjectBounds() {
  qorm::math::BoundsBox box;
  box.AddPoint(qorm::math::Point3(-100.0, -100.0, -100.0));
  box.AddPoint(qorm::math::Point3(100.0, 100.0, 100.0));
  return box;
}

}  // namespace

std::wstring CLumivaneDoc::CreatePathObject(const std::wstring& name) {
  PathObject path;
  path.Reset();
  path.name = name;
  path.uuID = qorm::mfc::NewGuidText();
  path.bounds = NewObjectBounds();
  // The local object is moved from here on, so the pane item and the returned uuID are taken from
  // the stored one. The overall bounds are not recalculated; that is left to the caller.
  const PathObject& stored = AppendPath(std::move(path));
  InsertPathItem(MakePathItemInfo(stored), true);
  return stored.uuID;
}

std::wstring CLumivaneDoc::CreateShapeObject(const std::wstring& name) {
  ShapeObject shape;
  shape.name = name;
  shape.uuID = qorm::mfc::NewGuidText();
  shape.bounds = NewObjectBounds();
  const ShapeObject& stored = AppendShape(std::move(shape));
  AddShapeLayerItem(MakeShapeItemInfo(stored), true);
  return stored.uuID;
}

int CLumivaneDoc::CalcBoundsBox() {
  if (lists_.paths.empty() && lists_.models.empty() && lists_.shapes.empty()) return 0;
  // The sum is built in a local box and stored only at the end, so both early returns leave the
  // earlier bounds in place. A model from x 0 to 50 and a path from x -10 to 20 give -10 to 50.
  qorm::math::BoundsBox box;
  for (const auto& held : lists_.models) box.AddBox(held.object->bounds);
  for (const auto& held : lists_.paths) box.AddBox(held.object->bounds);
  for (const auto& held : lists_.shapes) box.AddBox(held.object->bounds);
  // Only empty boxes (models without facets, layers without entities): nothing to fit.
  if (box.min.x() > box.max.x() || box.min.y() > box.max.y() || box.min.z() > box.max.z()) {
    return 0;
  }
  bounds_ = box;
  return 1;
}

// --- Path-point editor ---

int CLumivaneDoc::OpenPathPointEditor(const std::wstring& uuID) {
  if (!editorHost_) return 0;
  // The old editor goes first, so two are not open at once. It is gone even if the host then fails
  // to open the new one.
  DestroyPathPointEditor();
  return editorHost_->Open(*this, uuID);
}

void CLumivaneDoc::DestroyPathPointEditor() {
  if (editorHost_ && editorHost_->IsOpen()) editorHost_->Destroy();
}

void CLumivaneDoc::ClosePathPointEditDialog() {
  // This only asks the editor to close, unlike DestroyPathPointEditor.
  if (editorHost_ && editorHost_->IsOpen()) editorHost_->RequestClose();
}

void CLumivaneDoc::RefreshPathPointEditor(const std::vector<int>& indices) {
  if (editorHost_ && editorHost_->IsOpen() && editorHost_->IsVisible()) {
    editorHost_->RefreshIndices(indices);
  }
}

}  // namespace lumivane
