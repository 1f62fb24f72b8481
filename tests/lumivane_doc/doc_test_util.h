// Recording fakes of the document's outbound interfaces and small scene builders.
#pragma once

#include <string>
#include <vector>

#include "Lumivane/doc/editor_host.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/view_hint.h"
#include "Lumivane/doc/viewer_lifecycle.h"
#include "libQorm/math/arc3.h"

namespace lumivane::test {

using qorm::math::Point3;

// Keeps a copy of each hint in arrival order. Codes() reduces them to their numbers, so a test can
// compare the whole sequence in one expectation, such as {5, 8, 12}.
struct RecordingHints : HintSink {
  std::vector<VW_HINT> hints;
  void OnHint(const VW_HINT& hint) override { hints.push_back(hint); }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& h : hints) codes.push_back(h.code);
    return codes;
  }
};

// Every pane call as one line: "name uuID shown".
struct RecordingPane : PaneSink {
  // One log for all the methods, so a test can also check the order between calls of different
  // kinds. Just the four calls that carry a shown flag end in " 1" or " 0"; the others end with
  // the uuID, and ResetTree stands alone.
  std::vector<std::wstring> calls;
  void ResetTree() override { calls.push_back(L"ResetTree"); }
  void InsertPathItem(const PathItemInfo& i, bool shown) override { Add(L"InsertPathItem", i.uuID, shown); }
  void AddModelItem(const ModelItemInfo& i, bool shown) override { Add(L"AddModelItem", i.uuID, shown); }
  void AddToolItem(const ToolItemInfo& i, bool shown) override { Add(L"AddToolItem", i.uuID, shown); }
  void AddShapeLayerItem(const ShapeItemInfo& i, bool shown) override {
    Add(L"AddShapeLayerItem", i.uuID, shown);
  }
  void DeleteItem(const std::wstring& uuID) override { calls.push_back(L"DeleteItem " + uuID); }
  void AddPathItem(const PathObject& p) override { calls.push_back(L"AddPathItem " + p.uuID); }
  void AddModelObject(const ModelObject& m) override { calls.push_back(L"AddModelObject " + m.uuID); }
  void AddToolObject(const ToolObject& t) override { calls.push_back(L"AddToolObject " + t.uuID); }
  void UpdateShapeItem(const ShapeObject& s) override { calls.push_back(L"UpdateShapeItem " + s.uuID); }
  void SelectItemById(const std::wstring& uuID) override { calls.push_back(L"SelectItemById " + uuID); }

 private:
  void Add(const wchar_t* name, const std::wstring& uuID, bool shown) {
    calls.push_back(std::wstring(name) + L" " + uuID + (shown ? L" 1" : L" 0"));
  }
};

// An editor that resolves its path through the document each time, as the real one must.
struct FakeEditor : EditorHost {
  // Open sets this and Destroy clears it; a test may also set it directly to start with an editor
  // already open.
  bool open = false;
  // Independent of open: no method here changes it, so a test that needs a hidden editor sets it
  // to false itself.
  bool visible = true;
  std::wstring pathId;
  std::vector<std::string> calls;
  // The index lists of the RefreshIndices calls, in order: the nth entry belongs to the nth
  // "RefreshIndices" in calls.
  std::vector<std::vector<int>> refreshed;

  // Keeps only the uuID and no pointer to the path, so nothing here dangles when the document
  // replaces or deletes its paths.
  int Open(CLumivaneDoc&, const std::wstring& uuID) override {
    calls.push_back("Open");
    open = true;
    pathId = uuID;
    return 1;
  }
  bool IsOpen() const override { return open; }
  bool IsVisible() const override { return visible; }
  void Destroy() override {
    calls.push_back("Destroy");
    open = false;
  }
  // Only records the request. open stays true until Destroy is called, so a test can tell a
  // request to close from the closing itself.
  void RequestClose() override { calls.push_back("RequestClose"); }
  void RefreshIndices(const std::vector<int>& indices) override {
    calls.push_back("RefreshIndices");
    refreshed.push_back(indices);
  }
};

// Modifier keys as a test sets them.
struct FakeKeys : KeyState {
  bool shift = false;
  bool ctrl = false;
  bool IsShiftDown() const override { return shift; }
  bool IsCtrlDown() const override { return ctrl; }
};

// Logs the calls without modelling a stack: a pop is recorded even when nothing was pushed before
// it.
struct RecordingStatus : StatusSink {
  std::vector<std::wstring> calls;
  void PushStatusText(const std::wstring& text) override { calls.push_back(L"push " + text); }
  void PopStatusText() override { calls.push_back(L"pop"); }
  void ClearStatusText() override { calls.push_back(L"clear"); }
};

// A path of `count` points along X from `x0`, bounds computed.
inline PathObject MakePath(const std::wstring& uuID, int count = 2, double x0 = 0.0) {
  PathObject path;
  path.uuID = uuID;
  path.name = L"path " + uuID;
  for (int i = 0; i < count; ++i) {
    PathPoint p;
    p.type = 1;
    // Points are one unit apart: count 3 from x0 = 10 gives x = 10, 11 and 12, with y and z at 0.
    p.position = Point3(x0 + i, 0.0, 0.0);
    path.points.push_back(p);
  }
  // Must follow the loop, since the points are pushed straight into the vector and the box is
  // computed from them.
  path.CalcBoundsBox();
  return path;
}

// A model of `facets` triangles in the unit square above z = `z`; bounds computed.
inline ModelObject MakeModel(const std::wstring& uuID, std::size_t facets = 1, float z = 0.0f) {
  ModelObject model;
  model.uuID = uuID;
  model.facets.resize(facets);
  for (std::size_t i = 0; i < facets; ++i) {
    // Each facet is the same triangle, so the count changes the size of the mesh but not its
    // bounds. The third corner lies 1 higher, which gives the box a height: z = 2 spans 2 to 3.
    model.facets[i].vertex = {{{0.0f, 0.0f, z}, {1.0f, 0.0f, z}, {0.0f, 1.0f, z + 1.0f}}};
  }
  model.CalcBoundsBox();
  return model;
}

// A flat square model of two facets over [−half, half]² at height z; bounds computed.
inline ModelObject SquareModel(const std::wstring& uuID, float half, float z) {
  ModelObject model;
  model.uuID = uuID;
  model.facets.resize(2);
  // The square is split along the diagonal from (−half, −half) to (half, half). For a positive
  // half both facets run counter-clockwise seen from above, so they face the same way, and the box
  // has no height.
  model.facets[0].vertex = {{{-half, -half, z}, {half, -half, z}, {half, half, z}}};
  model.facets[1].vertex = {{{-half, -half, z}, {half, half, z}, {-half, half, z}}};
  model.CalcBoundsBox();
  return model;
}

inline ShapeLine Line(const Point3& a, const Point3& b, int layer = 1, int colour = 4) {
  ShapeLine line(a, b);
  line.layer = layer;
  line.colour = colour;
  return line;
}

inline ShapeArc Arc(const Point3& start, const Point3& via, const Point3& end, int layer = 1) {
  ShapeArc arc;
  // Assigns only the Arc3 part of the ShapeArc, leaving the fields that ShapeArc adds at their
  // defaults; the layer is then set on top. via is a point the arc passes through between start
  // and end.
  static_cast<qorm::math::Arc3&>(arc) = qorm::math::Arc3::FromThreePoints(start, via, end);
  arc.layer = layer;
  return arc;
}

// The entities are taken by value and moved into the layer, so a caller can hand over a temporary
// or a moved vector. The uuID doubles as the name.
inline ShapeObject MakeLayer(const std::wstring& uuID, std::vector<ShapeValue> entities) {
  ShapeObject layer;
  layer.uuID = uuID;
  layer.name = uuID;
  for (auto& e : entities) layer.entities.push_back(std::move(e));
  layer.CalcBoundsBox();
  return layer;
}

}  // namespace lumivane::test
