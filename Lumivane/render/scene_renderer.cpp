// Draws the 3D scene with fixed-function OpenGL in layers, mostly through display lists. DrawScene
// runs the layer methods in order. A layer that keeps a list in lists_ compiles it when its name
// is 0 and otherwise replays it, so a changed document, setting or selection shows in it only
// after the name is back at 0. To compile, the walks fill a DrawRuns, which DrawRunsNow then
// issues between BeginList and glEndList. Models also keep geometry lists of their own, and the
// path and model compiles fill the pick maps. The define has to precede GL/gl.h so that
// glMultiDrawArrays is declared.
#define GL_GLEXT_PROTOTYPES 1
#include "Lumivane/render/scene_renderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/scene_walks.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/viewer_profile.h"
#include "libQorm/opengl/draw_helpers.h"

namespace lumivane {

namespace {

// The state every renderer may change, restored when it returns.
constexpr GLbitfield kRendererAttributes = GL_LINE_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT |
                                           GL_POINT_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT |
                                           GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;

// Restores the attributes on every way out of a renderer, early returns included. Matrices, the
// matrix mode and client array state are not covered by the mask, so code that changes those has
// to undo it by hand.
class AttributeScope {
 public:
  AttributeScope() { glPushAttrib(kRendererAttributes); }
  ~AttributeScope() { glPopAttrib(); }
  // A copy would pop the attribute stack a second time.
  AttributeScope(const AttributeScope&) = delete;
  AttributeScope& operator=(const AttributeScope&) = delete;
};

void Colour(const Rgba& c) {
  glColor4ub(c[0], c[1], c[2], c[3]);
}

// Red sits in the lowest byte and blue in the third: 0x0080FF gives red 255, green 128, blue 0.
// Alpha is clamped and rounded, so 0.5 becomes 128.
void ColourSetting(int value, double alpha = 1.0) {
  glColor4ub(static_cast<GLubyte>(value & 0xFF), static_cast<GLubyte>((value >> 8) & 0xFF),
             static_cast<GLubyte>((value >> 16) & 0xFF),
             static_cast<GLubyte>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5));
}

// h / s: the model length of the window height.
double WindowUnit(const SceneViewState& state) {
  // A height of 800 at scale 4 gives 200 model units. A scale of zero or less gives 0 instead of a
  // division by it.
  return state.scale > 0.0 ? state.height / state.scale : 0.0;
}

// The tolerance is read while a list is compiled, so a changed setting reaches the arcs only with
// the next compile.
ArcDivision ArcsFromSettings() {
  ArcDivision arcs;
  arcs.tolerance = GetViewerProfile().user.GetTolerance2DArc();
  return arcs;
}

// Lighting for lit solids: two-sided, colour material; the alpha of a transparency setting
// (blending on below 100); culling as EnableCulling says. Returns the alpha.
double BeginLitSolids(int transparency) {
  glEnable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  // With colour material on, the glColor calls that follow set the material of the lit faces;
  // without it lighting would ignore them.
  glEnable(GL_COLOR_MATERIAL);
  double alpha = 1.0;
  // A setting of 40 gives alpha 0.4 with blending; 100 or more stays opaque and leaves blending as
  // it was.
  if (transparency < 100) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    alpha = transparency / 100.0;
  }
  if (GetViewerProfile().user.EnableCulling) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_LINE);
  } else {
    glDisable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  return alpha;
}

// Sets fixed values rather than the earlier ones, and leaves colour material and two-sided
// lighting on; the caller's AttributeScope puts those back. Calling it without BeginLitSolids, as
// the wire model list does, is harmless.
void EndLitSolids() {
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// Needs one normal per vertex. No colour is set here, so the facets take the colour current when
// the list is called.
void DrawFacetArrays(const ModelObject& model) {
  const std::vector<float>& vertices = model.vertices();
  if (vertices.empty()) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  // While a list is compiled, glDrawArrays copies the array contents into it, so the vectors need
  // not outlive the compile. The client state calls take effect at once and are not recorded.
  glVertexPointer(3, GL_FLOAT, 0, vertices.data());
  glNormalPointer(GL_FLOAT, 0, model.normals().data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3));
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// Each facet as a line loop through its three corners.
void DrawFacetLoops(const ModelObject& model) {
  const std::vector<float>& vertices = model.vertices();
  // Nine floats make a facet: 18 floats give 2 facets, starting at vertices 0 and 3. A remainder
  // of fewer than nine floats is dropped.
  const std::size_t facets = vertices.size() / 9;
  if (facets == 0) return;
  std::vector<GLint> firsts(facets);
  std::vector<GLsizei> counts(facets, 3);
  for (std::size_t i = 0; i < facets; ++i) firsts[i] = static_cast<GLint>(3 * i);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices.data());
  glMultiDrawArrays(GL_LINE_LOOP, firsts.data(), counts.data(), static_cast<GLsizei>(facets));
  glDisableClientState(GL_VERTEX_ARRAY);
}

// The twelve edges of a box.
void DrawBoxEdges(const qorm::math::BoundsBox& box) {
  const Eigen::Vector3d& a = box.min;
  const Eigen::Vector3d& b = box.max;
  const double x[2] = {a.x(), b.x()};
  const double y[2] = {a.y(), b.y()};
  const double z[2] = {a.z(), b.z()};
  glBegin(GL_LINES);
  // Each (i, j) pair draws one edge along x, one along y and one along z, so the four passes give
  // 4 × 3 = 12 edges.
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      glVertex3d(x[0], y[i], z[j]);
      glVertex3d(x[1], y[i], z[j]);
      glVertex3d(x[i], y[0], z[j]);
      glVertex3d(x[i], y[1], z[j]);
      glVertex3d(x[i], y[j], z[0]);
      glVertex3d(x[i], y[j], z[1]);
    }
  }
  glEnd();
}

// Stores the time from its construction to its end in `ms`.
class CompileTimer {
 public:
  explicit CompileTimer(double& ms) : ms_(ms), start_(std::chrono::steady_clock::now()) {}
  // The time is written only on destruction, so the timer's block must enclose both the walk and
  // glEndList, and the referenced number has to outlive it.
  ~CompileTimer() {
    ms_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
              .count();
  }
  CompileTimer(const CompileTimer&) = delete;
  CompileTimer& operator=(const CompileTimer&) = delete;

 private:
  double& ms_;
  std::chrono::steady_clock::time_point start_;
};

// Starts compiling a new list into `name`.
void BeginList(unsigned& name) {
  // The name goes straight into the caller's slot, which marks the list as compiled for the next
  // frame. GL_COMPILE draws nothing, so the caller has to end the list and then call it.
  name = glGenLists(1);
  glNewList(name, GL_COMPILE);
}

}  // namespace

// Works both inside a list being compiled and directly in a frame. The vertices are read during
// the call, so the runs need only live that long.
void DrawRunsNow(const DrawRuns& runs) {
  glEnableClientState(GL_VERTEX_ARRAY);
  int openName = 0;
  for (const DrawRun& run : runs.runs) {
    // At most one name is pushed at a time, and 0 stands for none: runs named 10001, 10001, 10002,
    // 0 push 10001, swap it for 10002, then pop. The check precedes the test for empty runs, so
    // even a run without vertices closes the name before it.
    if (run.name != openName) {
      if (openName != 0) glPopName();
      if (run.name != 0) glPushName(static_cast<GLuint>(run.name));
      openName = run.name;
    }
    if (run.xyz.empty()) continue;
    Colour(run.style.colour);
    // The pattern shows only where GL_LINE_STIPPLE is enabled, which is left to the caller.
    glLineStipple(run.style.stippleFactor, run.style.stipplePattern);
    glLineWidth(run.style.lineWidth);
    glPointSize(run.style.pointSize);
    glVertexPointer(3, GL_FLOAT, 0, run.xyz.data());
    const auto count = static_cast<GLsizei>(run.VertexCount());
    switch (run.primitive) {
      case DrawPrimitive::kPoints:
        glDrawArrays(GL_POINTS, 0, count);
        break;
      case DrawPrimitive::kLines:
        glDrawArrays(GL_LINES, 0, count);
        break;
      case DrawPrimitive::kLineStrips:
        glMultiDrawArrays(GL_LINE_STRIP, run.firsts.data(), run.counts.data(),
                          static_cast<GLsizei>(run.counts.size()));
        break;
    }
  }
  // Leaves the name stack as deep as it was found; a name left over would be reported for whatever
  // is drawn next.
  if (openName != 0) glPopName();
  glDisableClientState(GL_VERTEX_ARRAY);
}

void SceneRenderer::DrawScene(const CLumivaneDoc& doc, const SceneViewState& state) {
  // The renderers restore attributes but not the matrix mode, so it is set once here for all of
  // them.
  glMatrixMode(GL_MODELVIEW);
  DrawModels(doc, state);
  DrawShapes(doc, state);
  DrawPaths(doc, state);
  DrawToolVectors(doc, state);
  DrawOriginAxes(doc, state);
  DrawSimulationTool(doc, state);
  DrawChains(state);
  DrawShapeHighlights(state);
  DrawRotationCentre(state);
}

// --- Models --------------------------------------------------------------------------------

void SceneRenderer::SweepModelGeometry(const CLumivaneDoc& doc) {
  // A key holds the revision too: when a model goes from revision 3 to 4, the lists of revision 3
  // match nothing and are freed. The compiled model list calls these lists by name, so it has to
  // be compiled again after such a change.
  if (modelGeometry_.empty()) return;
  std::set<ModelKey> present;
  for (const auto& model : doc.GetModels()) present.emplace(model.object->uuID, model.revision);
  for (auto it = modelGeometry_.begin(); it != modelGeometry_.end();) {
    if (present.count(it->first) != 0) {
      ++it;
      continue;
    }
    // Either name may still be 0, as the solid and wire lists are compiled only when first asked
    // for.
    if (it->second.solid != 0) glDeleteLists(it->second.solid, 1);
    if (it->second.wire != 0) glDeleteLists(it->second.wire, 1);
    // erase already returns the next element, so the iterator is advanced only in the branch that
    // keeps an entry.
    it = modelGeometry_.erase(it);
  }
}

// Needs the context that made the lists. A compiled model list still refers to the freed names and
// must be compiled again before models can show.
void SceneRenderer::FreeModelGeometryLists() {
  for (const auto& [key, geometry] : modelGeometry_) {
    if (geometry.solid != 0) glDeleteLists(geometry.solid, 1);
    if (geometry.wire != 0) glDeleteLists(geometry.wire, 1);
  }
  modelGeometry_.clear();
}

unsigned SceneRenderer::ModelGeometryList(const ModelKey& key, const ModelObject& model,
                                          bool solid) {
  // A new key gets an entry with both names 0. Switching between solid and wire fills the other
  // slot and keeps the first, so switching back compiles no geometry.
  ModelGeometry& geometry = modelGeometry_[key];
  unsigned& name = solid ? geometry.solid : geometry.wire;
  if (name != 0) return name;
  BeginList(name);
  if (solid) {
    DrawFacetArrays(model);
    // The outline runs set their own colours inside the list, so the current colour after a call
    // may be that of an outline; DrawModels sets it again before each model.
    if (!model.outlines.empty() || !model.cornerOutlines.empty()) {
      DrawRuns outlines;
      WalkModelOutlines(model, outlines);
      DrawRunsNow(outlines);
    }
  } else {
    DrawFacetLoops(model);
  }
  glEndList();
  return name;
}

void SceneRenderer::DrawModels(const CLumivaneDoc& doc, const SceneViewState& state) {
  // Comes before the switch test, so the lists of removed models are freed even while models are
  // hidden.
  SweepModelGeometry(doc);
  if (!state.switches.showModels) return;
  const AttributeScope attributes;
  const UserDefaultSettings& user = GetViewerProfile().user;
  const bool solid = state.switches.modelsSolid != 0;
  if (lists_[ViewLists::kModels] == 0) {
    const CStatusBarMessage status(L"Rendering Model...");
    const CompileTimer timer(compileMs_[ViewLists::kModels]);
    // The pick map belongs to the list compiled below, so the two are renewed together.
    modelPicks_.clear();
    // The geometry of each visible model first: lists cannot nest while compiling.
    std::vector<unsigned> geometry(doc.GetModels().size(), 0);
    for (std::size_t i = 0; i < geometry.size(); ++i) {
      const auto& entry = doc.GetModels()[i];
      if (doc.IsItemChecked(entry.object->uuID))
        geometry[i] = ModelGeometryList({entry.object->uuID, entry.revision}, *entry.object, solid);
    }
    BeginList(lists_[ViewLists::kModels]);
    glLineWidth(1.0f);
    double alpha = 1.0;
    if (solid) alpha = BeginLitSolids(user.TransparentModel);
    // Names count all models, unchecked ones included: the third model is 20003 even if the second
    // is not drawn. An unchecked model gets a map entry but no geometry, so it yields no hit.
    unsigned name = kFirstModelName;
    for (std::size_t i = 0; i < geometry.size(); ++i, ++name) {
      const ModelObject& model = *doc.GetModels()[i].object;
      glPushName(name);
      modelPicks_[name] = model.uuID;
      if (geometry[i] != 0) {
        const bool selected = state.selected.count(model.uuID) != 0;
        // The selection colour is compiled into this list, so a new selection needs a recompile,
        // though not of the geometry lists. It takes the default alpha of 1, so a selected model
        // is drawn opaque whatever TransparentModel says.
        if (selected) {
          ColourSetting(user.ColorSelect);
        } else if (solid) {
          ColourSetting(user.ColorModel, alpha);
        } else {
          glColor4ub(0, 64, 128, 255);
        }
        glCallList(geometry[i]);
      }
      glPopName();
    }
    EndLitSolids();
    glEndList();
  }
  glCallList(lists_[ViewLists::kModels]);

  // The highlight boxes are drawn afresh each frame, so a change of highlighting needs no
  // recompile. Unchecked models get their box too.
  if (state.highlighted.empty()) return;
  glLineWidth(2.0f);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0xF0F0);
  glColor3ub(255, 255, 0);
  for (const auto& entry : doc.GetModels()) {
    if (state.highlighted.count(entry.object->uuID) != 0) DrawBoxEdges(entry.object->bounds);
  }
}

// --- Shapes --------------------------------------------------------------------------------

void SceneRenderer::DrawShapes(const CLumivaneDoc& doc, const SceneViewState& state) {
  const AttributeScope attributes;
  // Compiled even while shapes are switched off; the switch decides only whether the list is
  // called.
  if (lists_[ViewLists::kShapes] == 0) {
    const CStatusBarMessage status(L"Rendering Shape...");
    const CompileTimer timer(compileMs_[ViewLists::kShapes]);
    const ShapeWalkParameters parameters =
        ShapeWalkParameters::From(GetViewerProfile().user, GetViewerProfile().system);
    DrawRuns runs;
    for (const auto& entry : doc.GetShapes()) {
      if (doc.IsItemChecked(entry.object->uuID)) WalkShapeObject(*entry.object, parameters, runs);
    }
    BeginList(lists_[ViewLists::kShapes]);
    // Recorded in the list because DrawRunsNow sets only the pattern, which has no effect while
    // stippling is off.
    glEnable(GL_LINE_STIPPLE);
    DrawRunsNow(runs);
    glEndList();
  }
  if (state.switches.showShapes) glCallList(lists_[ViewLists::kShapes]);
}

// --- Paths ---------------------------------------------------------------------------------

void SceneRenderer::DrawPaths(const CLumivaneDoc& doc, const SceneViewState& state) {
  const AttributeScope attributes;
  const UserDefaultSettings& user = GetViewerProfile().user;
  unsigned& rapidList = lists_[ViewLists::kRapid];
  unsigned& feedList = lists_[ViewLists::kPaths];
  // Names of both lists share this map, so it is cleared only when both are about to be compiled;
  // otherwise the names of the list that stays would be lost.
  if (rapidList == 0 && feedList == 0) pathPicks_.clear();
  // Set outside the lists so that it applies to both. Smoothed lines carry their edge coverage in
  // alpha and need blending for it to show.
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // The counter runs on through both compiles: with three paths the rapid list takes 10001 to
  // 10003 and the feed list 10004 to 10006, both leading to the same three uuIDs. A list compiled
  // alone starts at 10001.
  unsigned name = kFirstPathName;
  const auto compile = [&](unsigned& list, bool feed) {
    const CStatusBarMessage status(L"Rendering Path...");
    const CompileTimer timer(compileMs_[feed ? ViewLists::kPaths : ViewLists::kRapid]);
    const ArcDivision arcs = ArcsFromSettings();
    DrawRuns runs;
    for (const auto& entry : doc.GetPaths()) {
      const PathObject& path = *entry.object;
      pathPicks_[name] = path.uuID;
      // Hidden paths are still passed to the walk with the flag off, and still use up a name.
      const bool visible = doc.IsItemChecked(path.uuID);
      if (feed) {
        WalkFeedMoves(path, visible, static_cast<int>(name), user, arcs, runs);
      } else {
        WalkRapidMoves(path, visible, static_cast<int>(name), user, runs);
      }
      ++name;
    }
    BeginList(list);
    glEnable(GL_LINE_STIPPLE);
    DrawRunsNow(runs);
    glEndList();
  };
  if (rapidList == 0) compile(rapidList, false);
  if (feedList == 0) compile(feedList, true);
  if (state.switches.showPaths) {
    glCallList(feedList);
    // Rapid moves show only when the switches for paths and for rapid moves are both on.
    if (state.switches.showRapid) glCallList(rapidList);
  }

  // The outlines of highlighted and selected paths, whatever the switches say.
  if (state.highlighted.empty() && state.selected.empty()) return;
  glLineWidth(2.0f);
  // The path lists leave stippling on with the pattern of their last run; a full pattern makes the
  // outlines solid again.
  glLineStipple(1, 0xFFFF);
  glEnableClientState(GL_VERTEX_ARRAY);
  for (const auto& entry : doc.GetPaths()) {
    const PathObject& path = *entry.object;
    // Highlighting is tested first, so a path that is both highlighted and selected is drawn in
    // yellow.
    if (state.highlighted.count(path.uuID) != 0) {
      glColor3ub(255, 255, 0);
    } else if (state.selected.count(path.uuID) != 0) {
      ColourSetting(user.ColorSelect);
    } else {
      continue;
    }
    const std::vector<float>& vertices = path.vertices();
    // Fewer than six floats are fewer than two points, which make no line.
    if (vertices.size() < 6) continue;
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(vertices.size() / 3));
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}

// --- Tool vectors --------------------------------------------------------------------------

void SceneRenderer::DrawToolVectors(const CLumivaneDoc& doc, const SceneViewState& state) {
  // The return precedes the compile, so unlike the shape and path lists this one is not built
  // until it is first shown.
  if (!state.switches.showVectors || !state.switches.showPaths) return;
  const AttributeScope attributes;
  if (lists_[ViewLists::kVectors] == 0) {
    const CStatusBarMessage status(L"Rendering Vector...");
    const CompileTimer timer(compileMs_[ViewLists::kVectors]);
    DrawRuns runs;
    for (const auto& entry : doc.GetPaths()) {
      if (doc.IsItemChecked(entry.object->uuID))
        WalkToolVectors(*entry.object, GetViewerProfile().user, runs);
    }
    BeginList(lists_[ViewLists::kVectors]);
    DrawRunsNow(runs);
    glEndList();
  }
  glCallList(lists_[ViewLists::kVectors]);
}

// --- Origin axes and triad -----------------------------------------------------------------

void SceneRenderer::DrawOriginAxes(const CLumivaneDoc& doc, const SceneViewState& state) {
  const AttributeScope attributes;
  const double unit = WindowUnit(state);
  // Without the depth test the axes and triad show through everything drawn before them.
  glDisable(GL_DEPTH_TEST);
  if (state.switches.showAxis) {
    glEnable(GL_LINE_STIPPLE);
    double length = 0.0;
    if (state.switches.largeAxis) {
      double extent = 0.0;
      if (const auto bounds = doc.GetBoundsBox()) {
        extent = (bounds->max - bounds->min).maxCoeff();
      } else if (state.scale > 0.0) {
        extent = std::max(state.width, state.height) / state.scale;
      }
      // Bounds of 200 × 100 × 50 give a length of 2000. Without bounds the longer window side
      // counts: 1200 × 800 pixels at scale 4 is 300 units, so 3000.
      length = 10.0 * extent;
      glLineStipple(2, 0x33FF);
    } else {
      // 3 % of the window height: 800 pixels at scale 4 are 200 units, so 6 units or 24 pixels. As
      // the unit follows the scale, the axes keep their size on the screen.
      length = 0.03 * unit;
      glLineStipple(1, 0x33FF);
    }
    qorm::opengl::DrawAxes(0.0, 0.0, 0.0, length);
    glDisable(GL_LINE_STIPPLE);
  }
  glEnable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The anchor is given in window coordinates and turned into a model point each frame, so the
  // triad stays in its place while the view moves.
  const qorm::math::Point3 triad = qorm::opengl::UnProject(70.0, state.height - 70.0, 0.1);
  qorm::opengl::DrawAxisArrows(triad.x(), triad.y(), triad.z(), 0.05 * unit, 0.085 * unit / 70.0);
  glDisable(GL_BLEND);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

// --- Simulation tool or marker -------------------------------------------------------------

void SceneRenderer::CompileToolList(const ToolObject* tool, const ToolObject* holder) {
  const CStatusBarMessage status(L"Rendering Tool...");
  const CompileTimer timer(compileMs_[ViewLists::kSimulationTool]);
  BeginList(lists_[ViewLists::kSimulationTool]);
  glLineWidth(1.0f);
  const double alpha = BeginLitSolids(GetViewerProfile().user.TransparentTool);
  const auto a = static_cast<GLubyte>(alpha * 255.0 + 0.5);
  glColor4ub(160, 160, 160, a);
  DrawFacetArrays(*tool);
  if (holder != nullptr) {
    glColor4ub(128, 0, 0, a);
    DrawFacetArrays(*holder);
  }
  EndLitSolids();
  glEndList();
}

void SceneRenderer::DrawSimulationTool(const CLumivaneDoc& doc, const SceneViewState& state) {
  if (doc.GetPaths().empty()) return;
  const AttributeScope attributes;
  const ToolObject* tool = nullptr;
  const ToolObject* holder = nullptr;
  // The first matching part of each kind wins. A holder without a tool part is not drawn; the
  // marker takes its place.
  for (const auto& entry : doc.GetTools()) {
    const ToolObject& t = *entry.object;
    if (t.toolNumber != state.toolNumber) continue;
    if (t.partFlag == 1 && tool == nullptr) tool = &t;
    if (t.partFlag == 0 && holder == nullptr) holder = &t;
  }
  glMatrixMode(GL_MODELVIEW);
  // AttributeScope does not save matrices, so the pose is undone by the glPopMatrix at the end,
  // which both branches reach.
  glPushMatrix();
  // OpenGL applies the last call to a vertex first: it turns about z, then y, then x, and is moved
  // last. Angles are in degrees; (90, 0, 0) turns the tool's z axis to (0, -1, 0).
  const auto placeAtPose = [&state] {
    glTranslated(state.simPosition.x(), state.simPosition.y(), state.simPosition.z());
    glRotated(state.simOrientation[0], 1.0, 0.0, 0.0);
    glRotated(state.simOrientation[1], 0.0, 1.0, 0.0);
    glRotated(state.simOrientation[2], 0.0, 0.0, 1.0);
  };
  if (state.switches.showSimulationTool && tool != nullptr) {
    if (lists_[ViewLists::kSimulationTool] == 0) CompileToolList(tool, holder);
    placeAtPose();
    glCallList(lists_[ViewLists::kSimulationTool]);
  } else {
    const UserDefaultSettings& user = GetViewerProfile().user;
    const double alpha = BeginLitSolids(user.TransparentTool);
    // The marker always culls back faces, whatever EnableCulling says.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT, GL_FILL);
    glPolygonMode(GL_BACK, GL_LINE);
    placeAtPose();
    ColourSetting(user.ColorCurrentMarker, alpha);
    const MarkerShape marker = MarkerFor(user.GetCurrentMarkerSize(), WindowUnit(state));
    switch (marker.kind) {
      case MarkerShape::Kind::kCone:
        qorm::opengl::DrawCylinder(marker.sides, marker.radius, 0.0, 0.0, 0.0, 0.0, marker.length);
        break;
      case MarkerShape::Kind::kStick:
        qorm::opengl::DrawCylinder(marker.sides, marker.radius, marker.radius, 0.0, 0.0, 0.0,
                                   marker.length);
        break;
      case MarkerShape::Kind::kArrow:
        // Moving to the far end and turning about x makes the arrow run back to the pose. With
        // length 20 the shaft covers heights 20 to 3 and the cone the last 3 down to the position
        // itself.
        glTranslated(0.0, 0.0, marker.length);
        glRotated(180.0, 1.0, 0.0, 0.0);
        qorm::opengl::DrawCylinder(marker.sides, marker.radius, marker.radius, 0.0, 0.0, 0.0,
                                   0.85 * marker.length);
        qorm::opengl::DrawCone(2.5 * marker.radius, 0.15 * marker.length, 0.0, 0.0,
                               0.85 * marker.length);
        break;
    }
    EndLitSolids();
  }
  glPopMatrix();
}

// --- Chains, shape highlights, rotation centre ---------------------------------------------

void SceneRenderer::DrawChains(const SceneViewState& state) {
  if (state.chainPolylines.polys.empty()) return;
  const AttributeScope attributes;
  if (lists_[ViewLists::kChains] == 0) {
    const CStatusBarMessage status(L"Rendering Chain...");
    const CompileTimer timer(compileMs_[ViewLists::kChains]);
    DrawStyle style;
    style.colour = ColourFromSetting(GetViewerProfile().user.ColorChain);
    style.lineWidth = 1.5f;
    style.pointSize = 2.0f;
    DrawRuns runs;
    // The size is fixed at compile time: a window unit of 200 gives 2.6, and zooming leaves it so
    // until the list is compiled again.
    WalkChains(state.chainPolylines, style, 0.013 * WindowUnit(state), ArcsFromSettings(), runs);
    BeginList(lists_[ViewLists::kChains]);
    glEnable(GL_LINE_STIPPLE);
    DrawRunsNow(runs);
    glEndList();
  }
  glCallList(lists_[ViewLists::kChains]);
}

void SceneRenderer::DrawShapeHighlights(const SceneViewState& state) {
  // No list is kept here: the entities are walked every frame, so changes show at once, but the
  // pointers in the state must still be valid when the frame is drawn.
  if (state.highlightedEntities.empty() && state.chainEntities.empty()) return;
  const AttributeScope attributes;
  const ShapeWalkParameters parameters =
      ShapeWalkParameters::From(GetViewerProfile().user, GetViewerProfile().system);
  DrawStyle highlight;
  highlight.colour = {255, 255, 0, 255};
  highlight.stippleFactor = 3;
  highlight.stipplePattern = 0xCCCC;
  highlight.lineWidth = 2.0f;
  highlight.pointSize = 5.0f;
  // Width and point size are shared with the highlight; only colour and stipple differ.
  DrawStyle chain = highlight;
  chain.colour = {255, 0, 255, 255};
  chain.stippleFactor = 2;
  chain.stipplePattern = 0xFFFF;
  DrawRuns runs;
  for (const ShapeBase* entity : state.highlightedEntities)
    if (entity != nullptr) WalkShapeEntity(*entity, highlight, parameters, runs);
  for (const ShapeBase* entity : state.chainEntities)
    if (entity != nullptr) WalkShapeEntity(*entity, chain, parameters, runs);
  glEnable(GL_LINE_STIPPLE);
  DrawRunsNow(runs);
}

void SceneRenderer::DrawRotationCentre(const SceneViewState& state) {
  if (state.mouseMode != 1) return;
  const AttributeScope attributes;
  // Keeps the cross visible when the centre lies inside or behind a model.
  glDisable(GL_DEPTH_TEST);
  glColor3ub(192, 192, 192);
  glLineWidth(1.0f);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0xCCCC);
  const qorm::math::Point3& c = state.rotationCentre;
  qorm::opengl::DrawCross(c.x(), c.y(), c.z(), 0.05 * WindowUnit(state));
}

}  // namespace lumivane
