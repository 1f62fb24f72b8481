// The renderers of the 3D view: one display list per kind of scene object, compiled when its
// name is 0, and the overlays drawn every frame. GL, no wx: the view hands in its context,
// its state and the document.
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Lumivane/doc/view/view_hints.h"
#include "libQorm/math/point3.h"
#include "libQorm/math/poly3.h"

namespace lumivane {

class CLumivaneDoc;
class ShapeBase;
class DrawRuns;

// The view's display switches (ints used as bools).
struct ViewSwitches {
  int showModels = 1;
  int showPaths = 1;
  int showRapid = 1;
  int showVectors = 1;
  int showSimulationTool = 1;
  int showShapes = 1;
  int modelsSolid = 1;
  int showAxis = 1;
  int largeAxis = 0;
};

// What the renderers read of the view beside the document: the switches, the selection
// (selected and highlighted objects, highlighted and chain entities, chain polylines), the
// navigation (mouse mode, rotation centre), the simulation (tool number and pose) and the
// camera's zoom scale with the client size.
struct SceneViewState {
  ViewSwitches switches;
  std::set<std::wstring> selected;
  std::set<std::wstring> highlighted;
  std::vector<const ShapeBase*> highlightedEntities;
  std::vector<const ShapeBase*> chainEntities;
  qorm::math::Poly3Array chainPolylines;
  int mouseMode = 0;
  qorm::math::Point3 rotationCentre{0.0, 0.0, 0.0};
  int toolNumber = 0;
  qorm::math::Point3 simPosition{0.0, 0.0, 1000.0};
  std::array<double, 3> simOrientation{0.0, 0.0, 0.0};
  double simFeed = 0.0;
  double scale = 1.0;
  int width = 0;
  int height = 0;
};

class SceneRenderer {
 public:
  // Path names count from here each frame, rapid list first; model names from kFirstModelName.
  static constexpr unsigned kFirstPathName = 10001;
  static constexpr unsigned kFirstModelName = 20001;

  explicit SceneRenderer(ViewLists& lists) : lists_(lists) {}
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Everything between the background and the active command, in frame order: models,
  // shapes, paths, tool vectors, origin axes and triad, simulation tool or marker, chains,
  // shape highlights, rotation centre. Needs the view's context current.
  void DrawScene(const CLumivaneDoc& doc, const SceneViewState& state);

  void DrawModels(const CLumivaneDoc& doc, const SceneViewState& state);
  void DrawShapes(const CLumivaneDoc& doc, const SceneViewState& state);
  void DrawPaths(const CLumivaneDoc& doc, const SceneViewState& state);
  void DrawToolVectors(const CLumivaneDoc& doc, const SceneViewState& state);
  void DrawOriginAxes(const CLumivaneDoc& doc, const SceneViewState& state);
  void DrawSimulationTool(const CLumivaneDoc& doc, const SceneViewState& state);
  void DrawChains(const SceneViewState& state);
  void DrawShapeHighlights(const SceneViewState& state);
  void DrawRotationCentre(const SceneViewState& state);

  // Selection name → uuID of the paths and of the models of the compiled lists.
  const std::map<unsigned, std::wstring>& PathPickMap() const { return pathPicks_; }
  const std::map<unsigned, std::wstring>& ModelPickMap() const { return modelPicks_; }

  // The geometry lists of the models, one per model (uuID, revision): kept across the
  // deletion of the model list, freed at the first frame no model carries their key.
  std::size_t ModelGeometryListCount() const { return modelGeometry_.size(); }
  bool HasModelGeometryList(const std::wstring& uuID, std::uint64_t revision) const {
    return modelGeometry_.count({uuID, revision}) != 0;
  }
  // Deletes the geometry lists (before the context goes).
  void FreeModelGeometryLists();

  // How long the last compile of a kind's list took in ms (the walk and the compile, the
  // models' geometry lists included), for the benchmarks.
  double CompileMs(ViewLists::Kind kind) const { return compileMs_[kind]; }

 private:
  struct ModelGeometry {
    unsigned solid = 0;  // triangles with normals, then the outline data
    unsigned wire = 0;   // each facet as a line loop
  };
  using ModelKey = std::pair<std::wstring, std::uint64_t>;

  // Frees the geometry lists whose key no model of `doc` carries.
  void SweepModelGeometry(const CLumivaneDoc& doc);
  unsigned ModelGeometryList(const ModelKey& key, const class ModelObject& model, bool solid);
  void CompileToolList(const class ToolObject* tool, const class ToolObject* holder);

  ViewLists& lists_;
  std::map<unsigned, std::wstring> pathPicks_;
  std::map<unsigned, std::wstring> modelPicks_;
  std::map<ModelKey, ModelGeometry> modelGeometry_;
  std::array<double, ViewLists::kCount> compileMs_{};
};

// Issues the runs as vertex-array draws into the current list or frame: per run its colour,
// stipple, line width and point size, its selection name pushed while it differs from the
// previous run's, then one glDrawArrays (points, segment pairs) or glMultiDrawArrays
// (strips).
void DrawRunsNow(const DrawRuns& runs);

}  // namespace lumivane
