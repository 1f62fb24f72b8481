// The 28 script functions through which a Python plug-in drives the viewer, and what they
// act on. No wx, GL or Python header: the functions are bound in plugin_api.cpp.
#pragma once

#include <array>
#include <string_view>

namespace lumivane {

class CLumivaneDoc;
class HintView;
class UiSink;

// The names of the script functions in the order they are installed.
inline constexpr std::array<std::string_view, 28> kScriptFunctionNames = {
    "lvMessageBox",          "lvMessageBoxError",
    "lvMessageBoxYesNo",     "lvFileOpenDialog",
    "lvFileSaveDialog",      "lvIsEquPoint",
    "lvGetDistance",         "lvVector2EulerXYZ",
    "lvGet3PointArcFrom2PointCenterArc",
    "lvInitDisplayList",     "lvInitDisplayListPath",
    "lvInitDisplayListModel", "lvInitDisplayListTool",
    "lvInitDisplayListShape", "lvViewFit",
    "lvSimulationReset",     "lvUpdateObjectView",
    "lvCreateNewPathObject", "lvCreateNewShapeObject",
    "lvRecalcBoundsBox",     "lvAddRapidPoint",
    "lvAddLinearPoint",      "lvAddArcPoint1",
    "lvAddArcPoint2",        "lvAddArcPoint3",
    "lvAddShapePoint",       "lvAddShapeLine",
    "lvAddShapeArc"};

// What the script functions act on: the document and the view of the latest run (kept
// between runs), and the dialogs. A document or view function raises RuntimeError while its
// target is null; without a UI sink the boxes show nothing, Yes/No answers No and the file
// dialogs choose nothing.
struct ScriptTarget {
  CLumivaneDoc* doc = nullptr;
  HintView* view = nullptr;  // its FitView fits the camera to the document's bounds
};

// The process-wide target of the functions, set by each run.
void SetScriptTarget(const ScriptTarget& target);
const ScriptTarget& GetScriptTarget();
// The dialogs of the functions; null shows none.
void SetScriptUi(UiSink* ui);
UiSink* GetScriptUi();

// Starts a new change scope (each call of a plug-in entry point): the first function of the
// scope that changes the document takes one undo snapshot (clearing redo), which also marks
// the document modified.
void BeginScriptChangeScope();

// Installs the 28 functions into the dictionary of `__main__`, replacing earlier objects of
// the same names. The interpreter must run; raises pybind11's error on failure.
void InstallScriptFunctions();

}  // namespace lumivane
