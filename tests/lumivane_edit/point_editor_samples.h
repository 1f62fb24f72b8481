// A document with one path for the point editor's tests, and a point builder.
#pragma once

#include <string>
#include <vector>

#include "Lumivane/edit/path_point_editor.h"
#include "Lumivane/scene/path_object.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane::test {

inline PathPoint Pt(int type, double x, double y = 0, double z = 0, double i = 0, double j = 0,
                    double k = 0, double feed = 100) {
  PathPoint p;
  p.type = type;
  p.position = {x, y, z};
  p.angles = {i, j, k};
  p.feed = feed;
  return p;
}

// The types of a path's points in order, as one text ("L C1 C2 C3 L", statements "S").
inline std::string Types(const PathObject& path) {
  static const char* const kNames[] = {"R", "L", "C1", "C2", "C3", "S"};
  std::string out;
  for (const PathPoint& p : path.points) {
    if (!out.empty()) out += ' ';
    out += p.type >= 0 && p.type <= 5 ? kNames[p.type] : "?";
  }
  return out;
}

// A document holding path "P" with `points`, recording hints and pane calls, and an editor
// on it.
struct EditorScene {
  CLumivaneDoc doc;
  RecordingHints hints;
  RecordingPane pane;
  PathPointEditor editor{doc, L"P"};

  explicit EditorScene(std::vector<PathPoint> points) {
    doc.SetHintSink(&hints);
    doc.SetPaneSink(&pane);
    PathObject path;
    path.uuID = L"P";
    path.name = L"path";
    path.points = std::move(points);
    path.CalcBoundsBox();
    doc.AppendPath(std::move(path));
  }
  const PathObject& path() const { return *doc.FindPathById(L"P"); }
  const std::vector<PathPoint>& points() const { return path().points; }
};

}  // namespace lumivane::test
