/*
 * Runs short Python bodies as the Run function of a plug-in file and checks what the lv functions
 * they call do to a small document. Each body goes through RunScript, which starts a host and runs
 * the file over the fixture's document and view; the effects are then read from the document, its
 * undo history and the recording hint, pane and UI sinks. Return values come back as text: the
 * script passes their repr to lvMessageBox and Infos() collects it. Most cases sit in tables, and
 * bodies are indented by four spaces because they continue a function.
 */
#include "Lumivane/plugins/plugin_api.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <variant>

#include "libQorm/filesystem/path.h"
#include "tests/lumivane_plugins/plugin_fixture.h"

namespace lumivane::test {
namespace {

// A document with path "P" (two points) and layer "S" (one line), no history.
class PluginApiTest : public PluginTest {
 protected:
  // Fills the document directly and not by script, so the undo history starts empty and the
  // modified flag unset. The tests rely on both.
  PluginApiTest() {
    doc.AppendPath(MakePath(L"P"));
    ShapeObject layer;
    layer.uuID = L"S";
    ShapeLine line;
    line.end = Point3(1.0, 1.0, 0.0);
    layer.entities.emplace_back(line);
    // The bounds are worked out from the entities, so this has to follow the line's insertion.
    layer.CalcBoundsBox();
    doc.AppendShape(std::move(layer));
  }

  // Runs `body` and expects it to succeed.
  void Run(const std::string& body) {
    // The last UI call is printed because a failed run reports its Python error there. ASSERT_TRUE
    // leaves only this helper, so the calling test goes on after a failure.
    ASSERT_TRUE(RunScript(body)) << (ui.calls.empty() ? std::string() : Utf8(ui.calls.back()));
  }
};

// One call with the hint codes it must send, in order, and the number of times it must fit the
// view. Calls that edit the document expect no codes: sending hints is left to the script.
struct HintCase {
  const char* name;
  const char* call;
  std::vector<int> codes;
  int fits;
};

const HintCase kHintCases[] = {
    {"display_list", "lvInitDisplayList()", {2}, 0},
    {"path", "lvInitDisplayListPath()", {4, 3}, 0},
    {"model", "lvInitDisplayListModel()", {5}, 0},
    {"tool", "lvInitDisplayListTool()", {6}, 0},
    {"shape", "lvInitDisplayListShape()", {7}, 0},
    {"simulation_reset", "lvSimulationReset()", {8}, 0},
    {"fit", "lvViewFit()", {}, 1},
    {"create_path", "lvCreateNewPathObject('n')", {}, 0},
    {"create_shape", "lvCreateNewShapeObject('n')", {}, 0},
    {"add_point", "lvAddLinearPoint('P', (5, 0, 0), (0, 0, 1), 10.0)", {}, 0},
    {"add_line", "lvAddShapeLine('S', (0, 0, 0), (5, 0, 0), 1, 1, 1)", {}, 0},
    {"recalc_bounds", "lvRecalcBoundsBox()", {}, 0},
    {"update_object_view", "lvUpdateObjectView('P')", {}, 0},
};

// PluginApiTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PluginHints : public PluginApiTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(PluginHints, SendsItsHints) {
  const HintCase& c = GetParam();
  Run(std::string("    ") + c.call + "\n");
  EXPECT_EQ(hints.Codes(), c.codes);
  EXPECT_EQ(view.fits, c.fits);
}

INSTANTIATE_TEST_SUITE_P(Api, PluginHints, ::testing::ValuesIn(kHintCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The shape hint gives the layer's first entity the first pick id. A view update then takes a
// different pane call for a layer than for a path, and the id 'none', which matches neither,
// causes no call and no error.
TEST_F(PluginApiTest, ShapeHintRenumbersAndObjectViewRefreshesTheItem) {
  Run("    lvInitDisplayListShape()\n    lvUpdateObjectView('S')\n    lvUpdateObjectView('P')\n"
      "    lvUpdateObjectView('none')\n");
  EXPECT_EQ(ShapeHolder::GetShapeType(doc.GetShapes()[0].object->entities.front())->pickId,
            CLumivaneDoc::kFirstPickId);
  EXPECT_EQ(pane.calls, (std::vector<std::wstring>{L"UpdateShapeItem S", L"AddPathItem P"}));
}

struct UnknownCase {
  const char* name;
  const char* call;
};

// Besides ids that match nothing, the table holds input that gives no usable geometry: three
// points on one line or in one place, which define no circle, and NaN or infinite numbers. 'P' in
// point_on_path_id does exist, but as a path, so the search for a layer fails.
const UnknownCase kUnknownCases[] = {
    {"rapid", "lvAddRapidPoint('X', (1, 2, 3), (0, 0, 1), 1.0)"},
    {"linear", "lvAddLinearPoint('X', (1, 2, 3), (0, 0, 1), 1.0)"},
    {"arc1", "lvAddArcPoint1('X', (1, 2, 3), (0, 0, 1), 1.0)"},
    {"arc2", "lvAddArcPoint2('X', (1, 2, 3), (0, 0, 1), 1.0)"},
    {"arc3", "lvAddArcPoint3('X', (1, 2, 3), (0, 0, 1), 1.0)"},
    {"point_on_path_id", "lvAddShapePoint('P', (1, 2, 3), 1)"},
    {"line", "lvAddShapeLine('X', (0, 0, 0), (1, 0, 0), 1, 1, 1)"},
    {"arc", "lvAddShapeArc('X', (0, 0, 0), (1, 1, 0), (2, 0, 0), 1, 1, 1)"},
    {"collinear_arc", "lvAddShapeArc('S', (0, 0, 0), (1, 0, 0), (2, 0, 0), 1, 1, 1)"},
    {"coincident_arc", "lvAddShapeArc('S', (1, 1, 0), (1, 1, 0), (1, 1, 0), 1, 1, 1)"},
    {"nan_position", "lvAddLinearPoint('P', (float('nan'), 0, 0), (0, 0, 1), 1.0)"},
    {"infinite_vector", "lvAddRapidPoint('P', (0, 0, 0), (0, float('inf'), 1), 1.0)"},
    {"nan_feed", "lvAddArcPoint1('P', (0, 0, 0), (0, 0, 1), float('nan'))"},
    {"infinite_line", "lvAddShapeLine('S', (0, 0, 0), (float('inf'), 0, 0), 1, 1, 1)"},
    {"nan_arc", "lvAddShapeArc('S', (0, 0, 0), (1, float('nan'), 0), (2, 0, 0), 1, 1, 1)"},
    {"nan_point", "lvAddShapePoint('S', (float('nan'), 0, 0), 1)"},
};

class PluginNotAdded : public PluginApiTest, public ::testing::WithParamInterface<UnknownCase> {};

// True, nothing changed, no snapshot, the document not modified.
TEST_P(PluginNotAdded, ReturnsTrueAndChangesNothing) {
  // True means that nothing was added; AddFunctionsAppend shows False for calls that succeed.
  Run(std::string("    lvMessageBox(repr(") + GetParam().call + "))\n");
  EXPECT_EQ(Infos(), std::vector<std::wstring>{L"True"});
  // Two points and one entity are what the fixture put in.
  EXPECT_EQ(doc.FindPathById(L"P")->points.size(), 2u);
  EXPECT_EQ(doc.FindShapeById(L"S")->entities.size(), 1u);
  EXPECT_TRUE(doc.GetUndoHistory().empty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(hints.hints.empty());
}

INSTANTIATE_TEST_SUITE_P(Api, PluginNotAdded, ::testing::ValuesIn(kUnknownCases),
                         [](const auto& i) { return std::string(i.param.name); });

// Points get their type, position, angles and feed; the path's bounds grow; entities get
// their attributes and the fourth attribute 1; a far point leaves the layer's bounds.
TEST_F(PluginApiTest, AddFunctionsAppend) {
  // Two points give 6 coordinates. Reading them before the run matters: a polyline kept from this
  // read would still have 6 values at the later check, which expects 9.
  ASSERT_EQ(doc.FindPathById(L"P")->vertices().size(), 6u);
  Run("    r = [lvAddRapidPoint('P', (0, 0, 9), (1, 0, 0), 1.5),\n"
      "         lvAddArcPoint2('P', (0, 50, 0), (0, 0, 2), 2)]\n"
      "    r += [lvAddShapePoint('S', (1000, 1000, 1000), 3),\n"
      "          lvAddShapeLine('S', (0, 0, 0), (0, -7, 0), 5, 2, 4),\n"
      "          lvAddShapeArc('S', (10, 0, 0), (0, 10, 0), (-10, 0, 0), 6, 3, 2)]\n"
      "    lvRecalcBoundsBox()\n"
      "    lvMessageBox(repr(r))\n");
  EXPECT_EQ(Infos(), std::vector<std::wstring>{L"[False, False, False, False, False]"});
  const PathObject& path = *doc.FindPathById(L"P");
  ASSERT_EQ(path.points.size(), 4u);
  EXPECT_EQ(path.points[2].type, PathPoint::kRapid);
  EXPECT_EQ(path.points[2].position, Point3(0, 0, 9));
  // The direction (1, 0, 0) is stored as a turn of 90 degrees about Y.
  EXPECT_NEAR(path.points[2].angles.y(), 90.0, 1e-9);
  EXPECT_EQ(path.points[2].feed, 1.5);
  EXPECT_EQ(path.points[3].type, PathPoint::kArcMiddle);
  // The direction (0, 0, 2) gives zero angles although it is not of unit length.
  EXPECT_EQ(path.points[3].angles, Eigen::Vector3d::Zero());
  // Each maximum comes from a different new point: 50 from the arc point, 9 from the rapid point.
  EXPECT_EQ(path.bounds.max.y(), 50.0);
  EXPECT_EQ(path.bounds.max.z(), 9.0);
  // The drawing polyline follows the new points.
  EXPECT_EQ(path.vertices().size(), 4u * 3u - 3u);

  const ShapeObject& layer = *doc.FindShapeById(L"S");
  ASSERT_EQ(layer.entities.size(), 4u);
  // Skips the fixture's own line; the new entities follow in the order of the calls. std::get
  // throws when an entity is of another kind, which fails the test.
  auto it = std::next(layer.entities.begin());
  const auto& point = std::get<ShapePoint>(*it++);
  EXPECT_EQ(point.colour, 3);
  EXPECT_EQ(point.layer, 1);
  const auto& line = std::get<ShapeLine>(*it++);
  EXPECT_EQ(std::tuple(line.colour, line.lineType, line.arrow, line.layer), std::tuple(5, 2, 4, 1));
  const auto& arc = std::get<ShapeArc>(*it);
  EXPECT_EQ(std::tuple(arc.colour, arc.lineType, arc.arrow, arc.layer), std::tuple(6, 3, 2, 1));
  // The three points lie on a circle of radius 10 about the origin.
  EXPECT_NEAR(arc.radius, 10.0, 1e-9);
  // Still 0, because the script sent no shape hint, which is what hands out pick ids.
  EXPECT_EQ(arc.pickId, 0);
  // The point at 1000 leaves the bounds: the line and the arc set them.
  EXPECT_EQ(layer.bounds.max.x(), 10.0);
  EXPECT_EQ(layer.bounds.min.y(), -7.0);
  // The document's box is read after the script's lvRecalcBoundsBox call and leaves out the far
  // point as well.
  EXPECT_EQ(doc.GetBoundsBox()->max.x(), 10.0);
}

// One undo step per run that changes the document, with the modified flag; one undo takes
// the whole run back. A run that changes nothing leaves both.
TEST_F(PluginApiTest, ChangingRunIsOneUndoStep) {
  Run("    lvMessageBox('only a message')\n");
  EXPECT_TRUE(doc.GetUndoHistory().empty());
  EXPECT_FALSE(doc.IsModified());

  Run("    p = lvCreateNewPathObject(b'\\x83\\x70\\x83\\x58')\n"
      "    for x in range(3):\n        lvAddLinearPoint(p, (x, 0, 0), (0, 0, 1), 100.0)\n");
  ASSERT_EQ(doc.GetPaths().size(), 2u);
  // Refers to an object inside the document, so it may be used only until the Undo below removes
  // that path.
  const PathObject& made = *doc.GetPaths()[1].object;
  // The script gave the name as bytes; it arrives decoded to text.
  EXPECT_EQ(made.name, L"パス");
  EXPECT_EQ(made.points.size(), 3u);
  EXPECT_EQ(made.bounds.max.x(), 100.0);  // a new path's bounds are ±100
  // One creation and three added points, four changes in all, make a single step.
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(pane.calls, std::vector<std::wstring>{L"InsertPathItem " + made.uuID + L" 1"});
  doc.Undo();
  EXPECT_EQ(doc.GetPaths().size(), 1u);
  EXPECT_EQ(doc.FindPathById(L"P")->points.size(), 2u);

  // A run that fails after a change keeps it, as one undo step.
  EXPECT_FALSE(RunScript("    lvAddLinearPoint('P', (9, 9, 9), (0, 0, 1), 1.0)\n"
                         "    lvAddLinearPoint('P', (8, 8, 8), (0, 0, 1), 1.0)\n"
                         "    raise ValueError('half done')\n"));
  // Both points added before the exception stay: 2 + 2 = 4.
  EXPECT_EQ(doc.FindPathById(L"P")->points.size(), 4u);
  EXPECT_EQ(doc.GetUndoHistory().size(), 1u);
  // The first run was undone above; a new change drops what could have been redone.
  EXPECT_TRUE(doc.GetRedoHistory().empty());
  doc.Undo();
  EXPECT_EQ(doc.FindPathById(L"P")->points.size(), 2u);
}

TEST_F(PluginApiTest, DialogsAndAnswers) {
  // First round: the answer is no and the file dialogs are cancelled, which the script sees as
  // False and two empty strings.
  ui.yes = false;
  Run("    lvMessageBox(repr((lvMessageBoxYesNo('go?'), lvFileOpenDialog('T|*.txt||'),\n"
      "                       lvFileSaveDialog(b'\\x83\\x65|*.t||'))))\n"
      "    lvMessageBoxError('bad')\n");
  // Python evaluates the arguments first, so the question and both dialogs are recorded before the
  // message that shows their results.
  EXPECT_EQ(ui.calls, (std::vector<std::wstring>{L"ask:go?", L"open:T|*.txt||", L"save:テ|*.t||",
                                                 L"info:(False, '', '')", L"warning:bad"}));
  // Infos() reads the whole record, so the first round has to be cleared away.
  ui.calls.clear();
  ui.yes = true;
  ui.chosen = dir / "日本.txt";
  Run("    lvMessageBox(repr((lvMessageBoxYesNo('go?'), lvFileOpenDialog('T|*.txt||'))))\n");
  EXPECT_EQ(Infos(), std::vector<std::wstring>{L"(True, '" + qorm::filesystem::Path(dir / "日本.txt").GetText() + L"')"});
}

// An expression and the exact repr text it must give. For the arcs, take the ends (0, 0) and (2,
// 0) with centre (1, 1.732): radius 2 puts the middle point at 1.732 - 2 = -0.268, and radius -2
// picks the other side, 1.732 + 2 = 3.732. With ends 5 apart, radius 2 cannot span them and the
// result is an empty tuple.
struct ValueCase {
  const char* name;
  const char* expression;
  const wchar_t* result;
};

// Results rounded to three decimals (and -0.0 made 0.0) for exact texts.
const ValueCase kValueCases[] = {
    {"equal_points", "lvIsEquPoint((1, 2, 3), (1.0000005, 2, 3))", L"True"},
    {"unequal_points", "lvIsEquPoint((1, 2, 3), (1.00001, 2, 3))", L"False"},
    {"distance", "R(lvGetDistance((1, 2, 3), (4, 6, 3)))", L"5.0"},
    {"euler_of_x", "R(lvVector2EulerXYZ((1, 0, 0)))", L"(0.0, 90.0, 0.0)"},
    {"euler_of_nothing", "R(lvVector2EulerXYZ((0, 0, 0)))", L"(0.0, 0.0, 0.0)"},
    {"arc_too_far", "lvGet3PointArcFrom2PointCenterArc((0, 0), (5, 0), (2.5, 0), 2.0)", L"()"},
    {"arc_short_centre", "R(lvGet3PointArcFrom2PointCenterArc((0, 0), (2, 0), (1, 3**.5), 2.0))",
     L"((0.0, 0.0), (1.0, -0.268), (2.0, 0.0))"},
    {"arc_long_centre", "R(lvGet3PointArcFrom2PointCenterArc((0, 0), (2, 0), (1, -3**.5), 2.0))",
     L"((0.0, 0.0), (1.0, -3.732), (2.0, 0.0))"},
    {"arc_clockwise", "R(lvGet3PointArcFrom2PointCenterArc((0, 0), (2, 0), (1, 3**.5), -2.0))",
     L"((0.0, 0.0), (1.0, 3.732), (2.0, 0.0))"},
    {"arc_integers", "R(lvGet3PointArcFrom2PointCenterArc((0, 0), (2, 0), (1, 0), 1))",
     L"((0.0, 0.0), (1.0, -1.0), (2.0, 0.0))"},
};

class PluginValues : public PluginApiTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PluginValues, Computes) {
  // R calls itself for tuples, so nested points are rounded too. Expressions that give a bool
  // leave it out, since it would turn True into 1.0.
  Run("    def R(v):\n"
      "        return tuple(R(x) for x in v) if isinstance(v, tuple) else round(v, 3) + 0.0\n"
      "    lvMessageBox(repr(" + std::string(GetParam().expression) + "))\n");
  EXPECT_EQ(Infos(), std::vector<std::wstring>{GetParam().result});
}

INSTANTIATE_TEST_SUITE_P(Api, PluginValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& i) { return std::string(i.param.name); });

struct TypeCase {
  const char* name;
  const char* call;
};

// Python would accept many of these values elsewhere, but here a list does not pass for a tuple, a
// tuple must have the exact length, and a float is refused where an integer attribute is expected.
const TypeCase kTypeCases[] = {
    {"list_point", "lvAddLinearPoint('P', [0, 0, 0], (0, 0, 1), 1.0)"},
    {"short_tuple", "lvAddLinearPoint('P', (0, 0), (0, 0, 1), 1.0)"},
    {"none_item", "lvGetDistance((0, 0, None), (0, 0, 0))"},
    {"number_as_id", "lvAddShapePoint(5, (0, 0, 0), 1)"},
    {"float_attribute", "lvAddShapeLine('S', (0, 0, 0), (1, 0, 0), 1.5, 1, 1)"},
    {"long_2d_point", "lvGet3PointArcFrom2PointCenterArc((0, 0, 0), (2, 0), (1, 0), 1.0)"},
    {"list_message", "lvMessageBox(['x'])"},
};

class PluginTypeErrors : public PluginApiTest, public ::testing::WithParamInterface<TypeCase> {};

// A wrong argument raises TypeError, which fails the run with the caution; nothing changed.
TEST_P(PluginTypeErrors, RaiseTypeError) {
  EXPECT_FALSE(RunScript(std::string("    ") + GetParam().call + "\n"));
  // Exactly one call: the failure is reported once, and nothing else reached the UI.
  ASSERT_EQ(ui.calls.size(), 1u);
  EXPECT_NE(ui.calls[0].find(L"\n\nTypeError: "), std::wstring::npos) << Utf8(ui.calls[0]);
  EXPECT_EQ(doc.FindPathById(L"P")->points.size(), 2u);
  EXPECT_FALSE(doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Api, PluginTypeErrors, ::testing::ValuesIn(kTypeCases),
                         [](const auto& i) { return std::string(i.param.name); });

// The functions are installed afresh before every run, by the names in the table's order.
TEST_F(PluginApiTest, FunctionsInstalledBeforeEachRun) {
  // Without `global` the assignment would make a local name and leave the installed function in
  // place. The next run can show its message only if the function was put back.
  Run("    global lvMessageBox\n    lvMessageBox = None\n");
  Run("    lvMessageBox(' '.join(n for n in dir(__import__('__main__')) if n.startswith('lv')))\n");
  std::vector<std::string> names(kScriptFunctionNames.begin(), kScriptFunctionNames.end());
  // dir() returns its names sorted, so the copy of the table has to be sorted before the two lists
  // are compared.
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const auto& n : names) joined += (joined.empty() ? "" : " ") + n;
  // An exact match, so a missing function fails the test and so does an extra name starting with
  // "lv".
  EXPECT_EQ(Infos(), std::vector<std::wstring>{qorm::string::Utf8ToWide(joined)});
}

}  // namespace
}  // namespace lumivane::test
