// The scene renderers in the view's GLX context on the virtual display: pixel probes of the
// path, model and culling rules, the pick maps and a GL_SELECT pick through the compiled
// lists, the models' own geometry lists across hints and deletion, and pictures of a demo
// scene in the light and the dark skin.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/main_frame.h"
#include "libQorm/mfc/skin/theme.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/lumivane_ui/gl_read_back.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

using qorm::math::Point3;
using Rgb = std::array<int, 3>;

// --- Scene builders ------------------------------------------------------------------------

PathPoint Pt(int type, double x, double y, double z, bool disabled = false) {
  PathPoint p = ::MakePoint(type, Point3(x, y, z));
  if (disabled) p.flags |= PathPoint::kFlagSlash;
  return p;
}

PathObject MakePath(const wchar_t* uuID, std::vector<PathPoint> points) {
  PathObject path;
  path.uuID = uuID;
  path.name = uuID;
  path.points = std::move(points);
  path.CalcBoundsBox();
  path.BuildVertexArray(ViewerSettings{});
  return path;
}

void AddFacet(std::vector<MeshFacet>& facets, const Point3& a, const Point3& b, const Point3& c) {
  MeshFacet f;
  for (int i = 0; i < 3; ++i) {
    f.vertex[0][i] = static_cast<float>(a[i]);
    f.vertex[1][i] = static_cast<float>(b[i]);
    f.vertex[2][i] = static_cast<float>(c[i]);
  }
  f.CalcNormal();
  facets.push_back(f);
}

// A closed box with its faces turned outwards.
template <class Model = ModelObject>
Model BoxModel(const wchar_t* uuID, const Point3& lo, const Point3& hi) {
  Model model;
  model.uuID = uuID;
  model.name = uuID;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      std::array<Point3, 4> q;
      const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k) {
        q[k][axis] = side ? hi[axis] : lo[axis];
        q[k][u] = corners[k][0] ? hi[u] : lo[u];
        q[k][v] = corners[k][1] ? hi[v] : lo[v];
      }
      Point3 outward(0, 0, 0);
      outward[axis] = side ? 1 : -1;
      const Eigen::Vector3d n = (q[1] - q[0]).cross(q[2] - q[1]);
      if (n.dot(outward) < 0) std::swap(q[1], q[3]);
      AddFacet(model.facets, q[0], q[1], q[2]);
      AddFacet(model.facets, q[0], q[2], q[3]);
    }
  }
  model.CalcBoundsBox();
  model.BuildVertexArrays();
  return model;
}

// Tool 1: a 4 mm square shank 25 mm long from the tip, under a 12 mm square holder.
void AddToolWithHolder(CLumivaneDoc& doc) {
  ToolObject tool = BoxModel<ToolObject>(L"T1", Point3(-2, -2, 0), Point3(2, 2, 25));
  tool.toolNumber = 1;
  ToolObject holder = BoxModel<ToolObject>(L"H1", Point3(-6, -6, 25), Point3(6, 6, 40));
  holder.partFlag = 0;
  holder.toolNumber = 1;
  doc.AppendTool(tool);
  doc.AppendTool(holder);
}

PathItemInfo PathInfo(const PathObject& path) {
  PathItemInfo info;
  info.uuID = path.uuID;
  info.name = path.name;
  return info;
}

struct RecordingStatus : StatusSink {
  std::vector<std::wstring> pushed;
  void PushStatusText(const std::wstring& text) override { pushed.push_back(text); }
  void PopStatusText() override {}
  void ClearStatusText() override {}
};

// --- Fixture -------------------------------------------------------------------------------

const Rgb kBackground{0, 0, 48};
const Rgb kFeed{0, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kRapid{192, 192, 192};
const Rgb kGrey{64, 64, 64};
const Rgb kSelect{255, 0, 255};

class SceneRenderUi : public qorm::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GetViewerProfile() = ViewerProfile{};
    // An even dark blue background, apart from every colour the probes look for.
    GetViewerProfile().user.ColorBack1b = 0x300000;
    GetViewerProfile().user.ColorBack2b = 0x300000;
  }
  void TearDown() override {
    SetStatusSink(nullptr);
    if (frame_) frame_->Destroy();
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
    GetViewerProfile() = ViewerProfile{};
    qorm::mfc::SetColorTheme(0);
  }

  // The probe scene, top view: three paths (A default colour with a rapid and a disabled
  // point, B its own blue, C hidden), an opaque and a selected box, and a box face turned
  // away from the eye.
  void BuildProbeScene() {
    doc_.AppendPath(MakePath(L"A", {Pt(1, 0, 30, 0), Pt(1, 40, 30, 0), Pt(0, 40, 45, 0),
                                    Pt(1, 80, 45, 0), Pt(1, 80, 60, 0, true)}));
    PathObject b = MakePath(L"B", {Pt(1, 0, 40, 0), Pt(1, 30, 40, 0)});
    b.hasColor = true;
    b.color = 0xFF0000;  // blue
    doc_.AppendPath(b);
    doc_.AppendPath(MakePath(L"C", {Pt(1, 0, 52, 0), Pt(1, 30, 52, 0)}));
    doc_.InsertPathItem(PathInfo(*doc_.FindPathById(L"C")), false);
    doc_.AppendModel(BoxModel(L"M1", Point3(0, 0, -10), Point3(20, 20, -5)));
    doc_.AppendModel(BoxModel(L"M2", Point3(30, 0, -10), Point3(50, 20, -5)));
    // Only the bottom face of a box, seen from above: its back.
    ModelObject away = BoxModel(L"M3", Point3(60, 0, -10), Point3(80, 20, -5));
    std::vector<MeshFacet> bottom;
    for (const MeshFacet& f : away.facets)
      if (f.normal[2] < -0.5f) bottom.push_back(f);
    away.facets = bottom;
    away.CalcBoundsBox();
    away.BuildVertexArrays();
    doc_.AppendModel(away);
    doc_.CalcBoundsBox();
  }

  CLumivaneVw& MakeView(wxSize client = wxSize(640, 480)) {
    frame_ = new wxFrame(nullptr, wxID_ANY, "scene");
    frame_->SetClientSize(client);
    view_ = CLumivaneVw::Create(frame_, &doc_);
    EXPECT_NE(view_, nullptr);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    frame_->SetSizer(sizer);
    frame_->Show();
    qorm::test::PumpUntil([&] { return view_->IsShownOnScreen(); });
    view_->OnInitialUpdate();
    EXPECT_TRUE(view_->EnsureCurrent());
    // A change of the selection deletes the model list.
    view_->Selection().BeginObjectSelection();
    view_->Selection().SelectObject(L"M2");
    return *view_;
  }

  // Draws one frame (no swap) and reads it back.
  void Frame() {
    ASSERT_TRUE(view_->EnsureCurrent());
    view_->UpdateProjection();
    view_->UpdateModelView();
    view_->DrawFrame();
    glFinish();
    size_ = view_->GetClientSize();
    pixels_ = test::ReadPixels(size_.x, size_.y);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView_.data());
    glGetDoublev(GL_PROJECTION_MATRIX, projection_.data());
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
  }

  // The window pixel (from the top) of a model point in the last frame.
  wxPoint PixelOf(const Point3& p) const {
    double x = 0, y = 0, z = 0;
    gluProject(p.x(), p.y(), p.z(), modelView_.data(), projection_.data(), viewport_.data(), &x, &y,
               &z);
    return {static_cast<int>(std::lround(x)), size_.y - 1 - static_cast<int>(std::lround(y))};
  }
  Rgb At(wxPoint p) const {
    const std::size_t i = (static_cast<std::size_t>(p.y) * size_.x + p.x) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }
  static int Distance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
  }
  // How much of `colour` over the background the pixels within 1 pixel of the model point
  // show at most (smoothed lines cover pixels partly): 1 for the colour itself, 0 for the
  // background or any pixel of another hue.
  double Coverage(const Point3& p, const Rgb& colour) const {
    const wxPoint c = PixelOf(p);
    const Eigen::Vector3d towards(colour[0] - kBackground[0], colour[1] - kBackground[1],
                                  colour[2] - kBackground[2]);
    double best = 0.0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Rgb pixel = At(c + wxPoint(dx, dy));
        const Eigen::Vector3d off(pixel[0] - kBackground[0], pixel[1] - kBackground[1],
                                  pixel[2] - kBackground[2]);
        const double t = off.dot(towards) / towards.squaredNorm();
        if ((off - t * towards).norm() <= 24.0) best = std::max(best, t);
      }
    }
    return best;
  }
  // The most coverage of `colour` along the segment a-b (ends left out).
  double CoverageAlong(const Point3& a, const Point3& b, const Rgb& colour) const {
    double best = 0.0;
    for (int i = 5; i <= 95; ++i)
      best = std::max(best, Coverage(a + (b - a) * (i / 100.0), colour));
    return best;
  }

  CLumivaneDoc doc_;
  wxFrame* frame_ = nullptr;
  CLumivaneVw* view_ = nullptr;
  wxSize size_;
  std::vector<unsigned char> pixels_;
  Eigen::Matrix4d modelView_;
  Eigen::Matrix4d projection_;
  std::array<GLint, 4> viewport_{};
};

TEST_F(SceneRenderUi, PathColoursRapidsDisabledAndHiddenPaths) {
  BuildProbeScene();
  RecordingStatus status;
  SetStatusSink(&status);
  MakeView();
  Frame();
  EXPECT_GT(Coverage(Point3(20, 30, 0), kFeed), 0.4) << "the feed colour";
  EXPECT_GT(Coverage(Point3(15, 40, 0), kBlue), 0.4) << "the path's own colour";
  EXPECT_GT(CoverageAlong(Point3(40, 30, 0), Point3(40, 45, 0), kRapid), 0.4) << "rapid";
  EXPECT_LT(CoverageAlong(Point3(40, 30, 0), Point3(40, 45, 0), kFeed), 0.2)
      << "no feed line along the rapid";
  EXPECT_GT(CoverageAlong(Point3(80, 45, 0), Point3(80, 60, 0), kGrey), 0.4) << "disabled grey";
  EXPECT_LT(CoverageAlong(Point3(80, 45, 0), Point3(80, 60, 0), kFeed), 0.2);
  EXPECT_GT(Coverage(Point3(60, 45, 0), kFeed), 0.4);
  EXPECT_EQ(CoverageAlong(Point3(0, 52, 0), Point3(30, 52, 0), kFeed), 0.0) << "the hidden path";
  for (const wchar_t* text : {L"Rendering Model...", L"Rendering Shape...", L"Rendering Path..."})
    EXPECT_NE(std::find(status.pushed.begin(), status.pushed.end(), text), status.pushed.end())
        << text;

  // Paths switched off: neither feed nor rapid lines; the vectors go with them.
  view_->RenderState().switches.showPaths = 0;
  doc_.UpdateViewsWithHint(3);
  Frame();
  EXPECT_EQ(Coverage(Point3(20, 30, 0), kFeed), 0.0);
  EXPECT_EQ(view_->Lists()[ViewLists::kVectors], 0u) << "no vector list without paths";
}

// TransparentModel 100 is opaque, 10 lets the background through except for the selected
// model; culling on hides a face turned away, off fills it.
TEST_F(SceneRenderUi, TransparencySelectionAndCulling) {
  BuildProbeScene();
  MakeView();
  struct Case {
    int transparency;
    int culling;
  };
  for (const Case c : {Case{100, 0}, Case{10, 1}}) {
    GetViewerProfile().user.TransparentModel = c.transparency;
    GetViewerProfile().user.EnableCulling = c.culling;
    doc_.UpdateViewsWithHint(2);
    Frame();
    const Rgb model = At(PixelOf(Point3(10, 10, -5)));
    const Rgb selected = At(PixelOf(Point3(40, 10, -5)));
    const Rgb away = At(PixelOf(Point3(70, 10, -10)));
    SCOPED_TRACE(c.transparency);
    EXPECT_LE(Distance(selected, kSelect), 10) << "a selected model stays opaque";
    if (c.transparency == 100) {
      EXPECT_GT(model[1], 100) << "opaque ColorModel";
      EXPECT_GT(model[2], 150);
    } else {
      EXPECT_LT(model[1], 40) << "ColorModel at alpha 0.1";
      EXPECT_GT(model[1], 5);
      EXPECT_LE(std::abs(model[2] - kBackground[2]), 40);
    }
    if (c.culling) {
      EXPECT_LE(Distance(away, kBackground), 2) << "culled";
    } else {
      EXPECT_GT(Distance(away, kBackground), 60) << "filled";
    }
  }
}

TEST_F(SceneRenderUi, PickMapsAndASelectPickThroughTheLists) {
  BuildProbeScene();
  MakeView();
  Frame();
  const std::map<unsigned, std::wstring> paths{{10001, L"A"}, {10002, L"B"}, {10003, L"C"},
                                               {10004, L"A"}, {10005, L"B"}, {10006, L"C"}};
  EXPECT_EQ(view_->Renderer().PathPickMap(), paths) << "rapid names first, then feed names";
  const std::map<unsigned, std::wstring> models{{20001, L"M1"}, {20002, L"M2"}, {20003, L"M3"}};
  EXPECT_EQ(view_->Renderer().ModelPickMap(), models);

  const wxPoint at = PixelOf(Point3(15, 40, 0));
  std::array<GLuint, 100> buffer{};
  glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
  glRenderMode(GL_SELECT);
  glInitNames();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPickMatrix(at.x, size_.y - 1 - at.y, 5, 5, viewport_.data());
  glMultMatrixd(projection_.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView_.data());
  for (ViewLists::Kind kind : {ViewLists::kModels, ViewLists::kRapid, ViewLists::kPaths})
    glCallList(view_->Lists()[kind]);
  const GLint hits = glRenderMode(GL_RENDER);
  std::vector<GLuint> names;
  for (GLint h = 0, i = 0; h < hits; ++h) {
    const GLuint count = buffer[i];
    for (GLuint n = 0; n < count; ++n) names.push_back(buffer[i + 3 + n]);
    i += 3 + static_cast<GLint>(count);
  }
  EXPECT_EQ(names, std::vector<GLuint>{10005}) << "the feed name of path B";
  view_->UpdateProjection();

  // Both path lists deleted: the map starts again from the paths that are left.
  ASSERT_EQ(doc_.DeleteObjectById(L"C"), 0);
  doc_.UpdateViewsWithHint(4);
  Frame();
  const std::map<unsigned, std::wstring> left{
      {10001, L"A"}, {10002, L"B"}, {10003, L"A"}, {10004, L"B"}};
  EXPECT_EQ(view_->Renderer().PathPickMap(), left);
}

// The tool with its holder at the simulation pose when a tool carries the number and the
// switch is on; the marker otherwise.
TEST_F(SceneRenderUi, SimulationToolOrMarker) {
  BuildProbeScene();
  AddToolWithHolder(doc_);
  UserDefaultSettings& user = GetViewerProfile().user;
  user.TransparentTool = 100;
  user.CurrentMarkerSize = 4;
  user.ColorCurrentMarker = 0x00FF00;
  MakeView();
  SceneViewState& state = view_->RenderState();
  state.simPosition = Point3(100, 10, 0);
  state.simOrientation = {0.0, 0.0, 0.0};
  struct Case {
    const char* name;
    int toolNumber;
    int showTool;
    bool holderShown;
  };
  for (const Case c : {Case{"tool_and_holder", 1, 1, true}, Case{"no_tool_numbered_2", 2, 1, false},
                       Case{"switch_off", 1, 0, false}}) {
    SCOPED_TRACE(c.name);
    state.toolNumber = c.toolNumber;
    state.switches.showSimulationTool = c.showTool;
    doc_.UpdateViewsWithHint(6);
    Frame();
    const Rgb centre = At(PixelOf(Point3(100, 10, 0)));
    if (c.holderShown) {
      EXPECT_GT(centre[0], 100) << "the holder's maroon from above";
      EXPECT_LT(centre[1], 30);
    } else {
      EXPECT_GT(centre[1], 200) << "the marker in ColorCurrentMarker";
      EXPECT_LT(centre[0], 30);
    }
  }
}

TEST_F(SceneRenderUi, ModelGeometryListSurvivesHintTwoAndGoesWithItsModel) {
  BuildProbeScene();
  MakeView();
  Frame();
  const std::uint64_t revision = doc_.GetRevision(L"M1");
  ASSERT_TRUE(view_->Renderer().HasModelGeometryList(L"M1", revision));
  EXPECT_EQ(view_->Renderer().ModelGeometryListCount(), 3u);

  doc_.UpdateViewsWithHint(2);
  view_->Selection().SelectObject(L"M1");
  Frame();
  EXPECT_TRUE(view_->Renderer().HasModelGeometryList(L"M1", revision));
  EXPECT_EQ(view_->Renderer().ModelGeometryListCount(), 3u) << "no list made twice";
  EXPECT_LE(Distance(At(PixelOf(Point3(10, 10, -5))), kSelect), 10) << "selection recompiled";

  // An edit gives the model a new revision: its old list goes at the next frame.
  doc_.EditModel(L"M2");
  ASSERT_EQ(doc_.DeleteObjectById(L"M1"), 0);
  doc_.UpdateViewsWithHint(2);
  Frame();
  EXPECT_FALSE(view_->Renderer().HasModelGeometryList(L"M1", revision));
  EXPECT_EQ(view_->Renderer().ModelGeometryListCount(), 2u);
  EXPECT_TRUE(view_->Renderer().HasModelGeometryList(L"M2", doc_.GetRevision(L"M2")));
}

// --- Pictures ------------------------------------------------------------------------------

ShapeObject DemoShapes() {
  ShapeObject layer;
  layer.uuID = L"S1";
  ShapeLine line(Point3(-40, -30, 0), Point3(20, -30, 0));
  line.colour = 6;
  line.arrow = 4;
  ShapeLine dashed(Point3(-40, -40, 0), Point3(20, -40, 0));
  dashed.colour = 5;
  dashed.lineType = 2;
  dashed.arrow = 2;
  ShapeArc arc;
  arc.centre = Point3(-60, 0, 0);
  arc.radius = 15;
  arc.startAngle = 0;
  arc.endAngle = 3.0;
  arc.colour = 3;
  arc.arrow = 2;
  ShapePoint point(-60, 0, 0);
  point.colour = 7;
  ShapeText text;
  text.position = Point3(-40, -52, 0);
  text.height = 6;
  text.width = 4;
  text.spacing = 1;
  text.text = L"Lumivane 3D";
  text.colour = 7;
  layer.entities = {line, dashed, arc, point, text};
  int id = CLumivaneDoc::kFirstPickId;
  for (ShapeValue& v : layer.entities) ShapeHolder::GetShapeType(v)->pickId = id++;
  layer.CalcBoundsBox();
  return layer;
}

void BuildDemoScene(CLumivaneDoc& doc) {
  // A path with rapids, arcs, a disabled point and a statement.
  std::vector<PathPoint> points = {
      Pt(0, 0, 0, 40),  Pt(0, 0, 0, 5),    Pt(1, 0, 0, 0),   Pt(1, 40, 0, 0),       Pt(2, 40, 0, 0),
      Pt(3, 50, 10, 0), Pt(4, 40, 20, 0),  Pt(5, 0, 0, 0),   Pt(1, 0, 20, 0, true), Pt(1, 0, 30, 0),
      Pt(0, 0, 30, 30), Pt(0, 60, 50, 30), Pt(1, 60, 50, 0), Pt(1, 90, 50, 0)};
  for (std::size_t i = 0; i < points.size(); ++i) points[i].angles = {i * 4.0, -i * 3.0, 0.0};
  doc.AppendPath(MakePath(L"P1", points));
  doc.AppendModel(BoxModel(L"Part", Point3(-10, -10, -20), Point3(100, 70, -2)));
  ModelObject selected = BoxModel(L"Fixture", Point3(-50, 20, -20), Point3(-20, 60, 10));
  selected.outlines = {{{Point3(-50, 20, -20), Point3(-50, 20, 10)},
                        {Point3(-20, 20, -20), Point3(-20, 20, 10)},
                        {Point3(-20, 60, -20), Point3(-20, 60, 10)},
                        {Point3(-50, 60, -20), Point3(-50, 60, 10)},
                        {Point3(-50, 20, -20), Point3(-50, 20, 10)}}};
  doc.AppendModel(selected);
  AddToolWithHolder(doc);
  doc.AppendShape(DemoShapes());
  doc.CalcBoundsBox();
}

// The demo scene as the view draws it, read back before the swap and as the screen shows the
// frame: solid models with the tool and holder in the light skin, wire models with the marker
// in the dark skin.
TEST_F(SceneRenderUi, PicturesOfADemoScene) {
  GetViewerProfile() = ViewerProfile{};
  GetViewerProfile().user.VectorMarkerSize = 2;
  for (int theme : {0, qorm::mfc::kDarkThemeId}) {
    qorm::mfc::SetColorTheme(theme);
    GetViewerProfile().user.CurrentMarkerSize = 6;
    CLumivaneDoc doc;
    BuildDemoScene(doc);
    auto* frame = new CMainFrame({}, L"Version 1.00 (Build:0)", 0);
    CLumivaneVw* view = CLumivaneVw::Create(frame->viewArea(), &doc);
    ASSERT_NE(view, nullptr);
    frame->viewArea()->GetSizer()->Add(view, 1, wxEXPAND);
    frame->viewArea()->Layout();
    frame->Show();
    qorm::test::PumpUntil([&] { return view->IsShownOnScreen(); });
    view->OnInitialUpdate();
    SceneViewState& state = view->RenderState();
    state.selected = {L"Fixture"};
    view->Lists().DeleteModelList();
    state.highlighted = {L"Part"};
    state.switches.modelsSolid = theme == 0 ? 1 : 0;
    state.toolNumber = theme == 0 ? 1 : 0;
    state.simPosition = Point3(40, 0, 0);
    state.simOrientation = {20.0, 10.0, 0.0};
    state.mouseMode = 1;
    state.rotationCentre = Point3(45, 30, 0);
    const ShapeObject& shapes = *doc.GetShapes()[0].object;
    state.highlightedEntities = {ShapeHolder::GetShapeType(shapes.entities.front())};
    qorm::math::Poly3& chain = state.chainPolylines.polys.emplace_back();
    chain.AddPoint(Point3(-80, -60, 0));
    chain.AddPoint(Point3(-60, -60, 0));
    chain.AddArc(Point3(-40, -60, 0), Point3(-50, -50, 0));
    view->Camera().SetRotation(ViewCamera::StandardViewMatrix(StandardView::kIsometric));
    view->FitView();
    ASSERT_TRUE(view->EnsureCurrent());
    view->UpdateProjection();
    view->UpdateModelView();
    view->DrawFrame();
    const wxSize size = view->GetClientSize();
    const std::vector<unsigned char> pixels = test::ReadPixels(size.x, size.y);
    const std::filesystem::path dir = qorm::test::ShotDir();
    std::filesystem::create_directories(dir);
    const std::string name = theme == 0 ? "light" : "dark";
    EXPECT_NE(stbi_write_png((dir / ("scene_render_" + name + ".png")).c_str(), size.x, size.y, 3,
                             pixels.data(), size.x * 3),
              0);
    view->SwapBuffers();
    qorm::test::SaveScreenshot(frame, dir / ("scene_render_frame_" + name + ".png"));
    frame->Destroy();
    EXPECT_TRUE(qorm::test::PumpUntil(qorm::test::NothingLeftToDelete));
  }
}

}  // namespace
}  // namespace lumivane
