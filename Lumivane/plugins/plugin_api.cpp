/*
 * Gives Python scripts their functions for dialogs, geometry and changes to the viewer's document.
 * The host sets the target and the UI first, and the functions reach them through globals of this
 * file. InstallScriptFunctions then copies the functions from the embedded module into `__main__`.
 * The functions that add points or entities convert and test their arguments before the first
 * write, so a refused call leaves the document alone. BeginScriptChangeScope marks where a new
 * undo step begins: the changes up to its next call share one snapshot.
 */
#include "Lumivane/plugins/plugin_api.h"

#include <pybind11/embed.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"
#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/view/view_hints.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/plugins/plugin_python.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/math/arc3.h"
#include "libQorm/math/intersect.h"
#include "libQorm/math/point3.h"
#include "libQorm/string/code_page.h"

namespace py = pybind11;

namespace lumivane {

namespace {

// Script functions receive no context argument, so the target and the UI are held here. Doc and
// View test their pointer on each call and raise an error when it is null.
ScriptTarget g_target;
UiSink* g_ui = nullptr;
// Whether the current change scope took its undo snapshot, and the drawing settings the
// scope's changed paths rebuild their polylines with.
bool g_snapshotTaken = false;
std::optional<ViewerSettings> g_sceneSettings;

// --- Arguments and results.

std::wstring TextArg(const py::handle& value) { return ScriptText(value); }

// pybind11 takes narrow text for a str as UTF-8, hence the conversion from wide text.
py::str TextResult(std::wstring_view text) { return py::str(qorm::string::WideToUtf8(text)); }

// A tuple of `size` numbers, each through float().
template <int N>
Eigen::Matrix<double, N, 1> TupleArg(const py::tuple& value) {
  // Tested before any element is read; a wrong length reaches the script as a TypeError that names
  // both counts.
  if (static_cast<int>(value.size()) != N) {
    throw py::type_error("a tuple of " + std::to_string(N) + " numbers is expected, not " +
                         std::to_string(value.size()));
  }
  Eigen::Matrix<double, N, 1> out;
  // Going through float() lets integers pass as well as floats; a value it cannot convert raises
  // Python's own error.
  for (int i = 0; i < N; ++i) out[i] = py::float_(value[static_cast<std::size_t>(i)]).cast<double>();
  return out;
}

// --- What the functions act on.

CLumivaneDoc& Doc() {
  // pybind11 turns this exception into a Python RuntimeError, which the script may catch.
  if (g_target.doc == nullptr) {
    throw std::runtime_error("the viewer's document is no longer available");
  }
  return *g_target.doc;
}

HintView& View() {
  if (g_target.view == nullptr) throw std::runtime_error("the viewer's 3D view is no longer available");
  return *g_target.view;
}

// The first change of a scope takes the undo snapshot (and marks the document modified).
void BeforeChange(CLumivaneDoc& doc) {
  if (g_snapshotTaken) return;
  doc.PushUndoState({}, true);
  // Set only after the push, so if that throws, the next change tries again.
  g_snapshotTaken = true;
}

// Read from the profile on first use and kept until the next scope begins, so adding many points
// does not fetch the settings each time. A setting altered in between takes effect with the next
// scope.
const ViewerSettings& SceneSettings() {
  if (!g_sceneSettings) g_sceneSettings = GetViewerProfile().user.SceneSettings();
  return *g_sceneSettings;
}

// --- The functions that change the document. True means not added.

bool AddPathPoint(std::int32_t type, const py::handle& id, const py::tuple& position,
                  const py::tuple& vector, double feed) {
  // All arguments are converted before the path is looked up, so a malformed one raises an error
  // even when the id is unknown. Both refusals come before BeforeChange and leave no undo step.
  CLumivaneDoc& doc = Doc();
  const std::wstring uuID = TextArg(id);
  const Eigen::Vector3d at = TupleArg<3>(position);
  const Eigen::Vector3d tool = TupleArg<3>(vector);
  if (doc.FindPathById(uuID) == nullptr) return true;
  // A NaN or infinite number would turn the bounds and the fit into NaN.
  if (!at.allFinite() || !tool.allFinite() || !std::isfinite(feed)) return true;
  BeforeChange(doc);
  // Fetched for writing only after the snapshot, which therefore holds the path without the new
  // point. The lookup above has found the id, so the result is used without another test.
  PathObject& path = *doc.EditPath(uuID);
  PathPoint point;
  point.Clear();
  point.type = type;
  point.position = at;
  // A vector that yields no angles does not refuse the point: it is added with the error mark set
  // and the angles as Clear left them.
  if (const auto angles = ToolVectorToEulerXYZ(tool)) {
    point.angles = *angles;
  } else {
    point.errorMark = PathPoint::kUnusableOrientation;
  }
  point.feed = feed;
  path.points.push_back(std::move(point));
  path.bounds.AddPoint(at);
  // The drawing polyline follows the points on its next use.
  path.BuildVertexArray(SceneSettings());
  return false;
}

// The last three numbers of a script call are, in this order, colour, line type and arrow.
template <class Entity>
void SetAttributes(Entity& entity, int a1, int a2, int a3) {
  entity.colour = a1;
  entity.lineType = a2;
  entity.arrow = a3;
  entity.layer = 1;
}

// Appends `entity` to layer `uuID`; its box extends the layer's bounds with `extend`.
template <class Entity>
void AppendEntity(CLumivaneDoc& doc, const std::wstring& uuID, Entity entity, bool extend) {
  BeforeChange(doc);
  ShapeObject& shape = *doc.EditShape(uuID);
  // The box must be taken before the entity is moved into the list, as its contents cannot be
  // relied on afterwards.
  if (extend) shape.bounds.AddBox(entity.GetBoundsBox());
  shape.entities.emplace_back(std::move(entity));
}

bool AddShapePoint(const py::handle& id, const py::tuple& point, int a1) {
  CLumivaneDoc& doc = Doc();
  const std::wstring uuID = TextArg(id);
  const Eigen::Vector3d at = TupleArg<3>(point);
  if (doc.FindShapeById(uuID) == nullptr || !at.allFinite()) return true;
  ShapePoint entity(at.x(), at.y(), at.z());
  entity.colour = a1;
  entity.layer = 1;
  // A point leaves the layer's bounds as they are.
  AppendEntity(doc, uuID, std::move(entity), false);
  return false;
}

bool AddShapeLine(const py::handle& id, const py::tuple& start, const py::tuple& end, int a1,
                  int a2, int a3) {
  CLumivaneDoc& doc = Doc();
  const std::wstring uuID = TextArg(id);
  const Eigen::Vector3d from = TupleArg<3>(start);
  const Eigen::Vector3d to = TupleArg<3>(end);
  if (doc.FindShapeById(uuID) == nullptr || !from.allFinite() || !to.allFinite()) return true;
  ShapeLine entity;
  entity.start = from;
  entity.end = to;
  SetAttributes(entity, a1, a2, a3);
  AppendEntity(doc, uuID, std::move(entity), true);
  return false;
}

bool AddShapeArc(const py::handle& id, const py::tuple& p1, const py::tuple& p2,
                 const py::tuple& p3, int a1, int a2, int a3) {
  CLumivaneDoc& doc = Doc();
  const std::wstring uuID = TextArg(id);
  const Eigen::Vector3d first = TupleArg<3>(p1);
  const Eigen::Vector3d middle = TupleArg<3>(p2);
  const Eigen::Vector3d last = TupleArg<3>(p3);
  if (doc.FindShapeById(uuID) == nullptr) return true;
  if (!first.allFinite() || !middle.allFinite() || !last.allFinite()) return true;
  const qorm::math::Arc3 arc = qorm::math::Arc3::FromThreePoints(first, middle, last);
  // Collinear or coincident points determine no circle.
  if (arc.radius == 0.0) return true;
  ShapeArc entity;
  // Assigns only the Arc3 base of the entity; the drawing attributes are set separately after it.
  static_cast<qorm::math::Arc3&>(entity) = arc;
  SetAttributes(entity, a1, a2, a3);
  AppendEntity(doc, uuID, std::move(entity), true);
  return false;
}

// The 2D arc of the signed radius from start to end, as its start, middle and end points.
py::tuple ArcFromTwoPointsAndCentre(const py::tuple& start, const py::tuple& end,
                                    const py::tuple& centre, double radius) {
  const Eigen::Vector2d s = TupleArg<2>(start);
  const Eigen::Vector2d e = TupleArg<2>(end);
  const Eigen::Vector2d c = TupleArg<2>(centre);
  // Two points and a radius can fit two circles. The centre argument only chooses between the arcs
  // found and does not shape them.
  std::vector<qorm::math::Arc> arcs;
  // No solution gives the script an empty tuple and not an error, so it has to test the length
  // before unpacking.
  if (qorm::math::ArcsFromTwoPointsRadius({s.x(), s.y()}, {e.x(), e.y()}, radius, arcs) != 0 ||
      arcs.empty()) {
    return py::tuple();
  }
  const qorm::math::Arc* arc = &arcs.front();
  // The first arc is the default; the second is taken only when its centre equals the given one. A
  // centre that matches neither therefore yields the first.
  if (arcs.size() > 1 && arcs[1].centre.IsEqual({c.x(), c.y()})) arc = &arcs[1];
  const auto point = [](const qorm::math::Point& p) { return py::make_tuple(p.x, p.y); };
  return py::make_tuple(point(arc->GetStartPoint()), point(arc->GetMidPoint()),
                        point(arc->GetEndPoint()));
}

void UpdateObjectView(const py::handle& id) {
  CLumivaneDoc& doc = Doc();
  const std::wstring uuID = TextArg(id);
  PaneSink* pane = doc.GetPaneSink();
  if (pane == nullptr) return;
  // The id is tried as each kind of object in turn; one that is unknown to all four changes
  // nothing.
  if (const PathObject* path = doc.FindPathById(uuID)) pane->AddPathItem(*path);
  if (const ModelObject* model = doc.FindModelById(uuID)) pane->AddModelObject(*model);
  if (const ToolObject* tool = doc.FindToolById(uuID)) pane->AddToolObject(*tool);
  if (const ShapeObject* shape = doc.FindShapeById(uuID)) pane->UpdateShapeItem(*shape);
}

// A cancelled dialog, an empty choice and an absent UI all give empty text. Of several chosen
// files only the first is used.
std::wstring AskFile(const py::handle& filter, bool open) {
  FileDialogRequest request;
  request.open = open;
  request.filter = TextArg(filter);
  if (g_ui == nullptr) return {};
  const auto choice = g_ui->AskFile(request);
  if (!choice || choice->files.empty()) return {};
  return qorm::filesystem::Path(choice->files.front()).GetText();
}

}  // namespace

}  // namespace lumivane

// The functions live in a module of their own and are copied into `__main__` before each run.
PYBIND11_EMBEDDED_MODULE(lumivane_plugin_api, m) {
  using namespace lumivane;
  m.def("lvMessageBox", [](const py::handle& text) {
    // Converted before the UI is tested, so a wrong argument raises a TypeError even when there is
    // no UI to show the text.
    const std::wstring shown = TextArg(text);
    if (g_ui) g_ui->Inform(shown);
  });
  m.def("lvMessageBoxError", [](const py::handle& text) {
    const std::wstring shown = TextArg(text);
    if (g_ui) g_ui->Warning(shown);
  });
  m.def("lvMessageBoxYesNo", [](const py::handle& text) {
    const std::wstring shown = TextArg(text);
    // Without a UI the answer is no.
    return g_ui != nullptr && g_ui->AskYesNo(shown);
  });
  m.def("lvFileOpenDialog",
        [](const py::handle& filter) { return TextResult(AskFile(filter, true)); });
  m.def("lvFileSaveDialog",
        [](const py::handle& filter) { return TextResult(AskFile(filter, false)); });
  m.def("lvIsEquPoint", [](const py::tuple& p1, const py::tuple& p2) {
    return qorm::math::IsEqualXYZ(TupleArg<3>(p1), TupleArg<3>(p2));
  });
  m.def("lvGetDistance", [](const py::tuple& p1, const py::tuple& p2) {
    return qorm::math::Point3::Distance(TupleArg<3>(p1), TupleArg<3>(p2));
  });
  m.def("lvVector2EulerXYZ", [](const py::tuple& v) {
    // A vector that yields no angles gives (0, 0, 0) and raises no error.
    const Eigen::Vector3d angles = ToolVectorToEulerXYZ(TupleArg<3>(v)).value_or(Eigen::Vector3d::Zero());
    return py::make_tuple(angles.x(), angles.y(), angles.z());
  });
  m.def("lvGet3PointArcFrom2PointCenterArc", &ArcFromTwoPointsAndCentre);
  m.def("lvInitDisplayList", [] { Doc().UpdateViewsWithHint(2); });
  m.def("lvInitDisplayListPath", [] {
    CLumivaneDoc& doc = Doc();
    doc.UpdateViewsWithHint(4);
    doc.UpdateViewsWithHint(3);
  });
  m.def("lvInitDisplayListModel", [] { Doc().UpdateViewsWithHint(5); });
  m.def("lvInitDisplayListTool", [] { Doc().UpdateViewsWithHint(6); });
  m.def("lvInitDisplayListShape", [] {
    CLumivaneDoc& doc = Doc();
    // Renumbering comes before the hint, so the views refresh with the new numbers in place.
    doc.RenumberShapeEntities();
    doc.UpdateViewsWithHint(7);
  });
  m.def("lvViewFit", [] { View().FitView(); });
  m.def("lvSimulationReset", [] { Doc().UpdateViewsWithHint(8); });
  m.def("lvUpdateObjectView", &UpdateObjectView);
  m.def("lvCreateNewPathObject", [](const py::handle& name) {
    CLumivaneDoc& doc = Doc();
    const std::wstring text = TextArg(name);
    // Taken before the object is created, so the snapshot holds the document without it.
    BeforeChange(doc);
    return TextResult(doc.CreatePathObject(text));
  });
  m.def("lvCreateNewShapeObject", [](const py::handle& name) {
    CLumivaneDoc& doc = Doc();
    const std::wstring text = TextArg(name);
    BeforeChange(doc);
    return TextResult(doc.CreateShapeObject(text));
  });
  m.def("lvRecalcBoundsBox", [] { Doc().CalcBoundsBox(); });
  // The five point functions differ only in the type fixed here. Each call appends one point, so a
  // script builds an arc by calling the arc functions 1, 2 and 3 in that order.
  m.def("lvAddRapidPoint", [](const py::handle& id, const py::tuple& p, const py::tuple& v,
                              double f) { return AddPathPoint(PathPoint::kRapid, id, p, v, f); });
  m.def("lvAddLinearPoint", [](const py::handle& id, const py::tuple& p, const py::tuple& v,
                               double f) { return AddPathPoint(PathPoint::kLinear, id, p, v, f); });
  m.def("lvAddArcPoint1", [](const py::handle& id, const py::tuple& p, const py::tuple& v,
                             double f) { return AddPathPoint(PathPoint::kArcStart, id, p, v, f); });
  m.def("lvAddArcPoint2", [](const py::handle& id, const py::tuple& p, const py::tuple& v,
                             double f) { return AddPathPoint(PathPoint::kArcMiddle, id, p, v, f); });
  m.def("lvAddArcPoint3", [](const py::handle& id, const py::tuple& p, const py::tuple& v,
                             double f) { return AddPathPoint(PathPoint::kArcEnd, id, p, v, f); });
  m.def("lvAddShapePoint", &AddShapePoint);
  m.def("lvAddShapeLine", &AddShapeLine);
  m.def("lvAddShapeArc", &AddShapeArc);
}

namespace lumivane {

std::wstring ScriptText(const py::handle& value) {
  if (py::isinstance<py::str>(value)) {
    return qorm::string::Utf8ToWide(value.cast<std::string>());
  }
  // Bytes carry no encoding of their own and are read in the ANSI code page, while a str always
  // arrives as UTF-8. Other types are refused with a TypeError that names the type.
  if (py::isinstance<py::bytes>(value)) {
    return qorm::string::AnsiToWide(std::string(py::reinterpret_borrow<py::bytes>(value)));
  }
  throw py::type_error(std::string("a text (str) is expected, not ") +
                       Py_TYPE(value.ptr())->tp_name);
}

void SetScriptTarget(const ScriptTarget& target) { g_target = target; }
const ScriptTarget& GetScriptTarget() { return g_target; }
// The pointer is not owned: the sink must outlive its use by scripts, or null must be set before
// it goes.
void SetScriptUi(UiSink* ui) { g_ui = ui; }
UiSink* GetScriptUi() { return g_ui; }

// Must be called before each run. Otherwise the flag left by an earlier run would suppress the
// snapshot, and the new changes would have no undo step of their own.
void BeginScriptChangeScope() {
  g_snapshotTaken = false;
  g_sceneSettings.reset();
}

// Needs a running interpreter. Writing into the dictionary of `__main__` lets scripts call the
// functions without an import.
void InstallScriptFunctions() {
  py::dict globals = py::module_::import("__main__").attr("__dict__");
  py::module_ api = py::module_::import("lumivane_plugin_api");
  for (const std::string_view name : kScriptFunctionNames) {
    // A string_view need not end in a null character, but the lookups below take C strings, hence
    // the copy. Each listed name must also be defined in the module, or attr throws and the
    // installation stops there.
    const std::string key(name);
    globals[key.c_str()] = api.attr(key.c_str());
  }
}

}  // namespace lumivane
