// The extrude command started from the view's command table on the virtual display: Enter on
// its pages, and pictures of the page and of an extrusion with a hole, solid and wireframe.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <cmath>
#include <string>
#include <vector>

#include "Lumivane/doc/commands/command_extrude.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/ui/command_sheet.h"
#include "libQorm/math/arc3.h"
#include "tests/lumivane_ui/view_frame_fixture.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

// Drives the extrude command through its sheet as a user would, with synthetic keys and picks, and
// checks the model that lands in the document. Both tests build the same outline with a hole,
// start the command from the view, pick one entity of each loop and press Enter to reach the value
// page. From there one follows an accepted extrusion through to rendered pictures, and the other
// feeds values that must be refused before one that passes. Steps that finish through the event
// loop are awaited by pumping until a condition holds. The command's parameters outlive a test, so
// teardown restores their defaults.
class ExtrudeUi : public test::ViewFrameTest {
 protected:
  void TearDown() override {
    // The happy-path test leaves a thickness of 30 here; without the reset, a later test expecting
    // the default of 20 on the page would depend on run order.
    CommandExtrude::Parameters() = ExtrudeParameters{};
    ViewFrameTest::TearDown();
  }
  // One layer at height 5: the rectangle (0, 0)–(100, 60), then a circle of radius 15 about
  // (40, 30) as two arcs.
  void AddShapes() {
    ShapeObject layer;
    layer.uuID = L"L";
    layer.name = L"1";
    const double z = 5;
    const Point3 corners[] = {{0, 0, z}, {100, 0, z}, {100, 60, z}, {0, 60, z}};
    // The modulo closes the loop: at i = 3 the line runs from corners[3] back to corners[0]. These
    // lines become entities 0 to 3.
    for (int i = 0; i < 4; ++i)
      layer.entities.emplace_back(ShapeLine(corners[i], corners[(i + 1) % 4]));
    const auto arc = [](Point3 a, Point3 via, Point3 b) {
      ShapeArc e;
      // Assigns just the Arc3 base of the entity, leaving the other ShapeArc members at their
      // defaults.
      static_cast<qorm::math::Arc3&>(e) = qorm::math::Arc3::FromThreePoints(a, via, b);
      return e;
    };
    // Entities 4 and 5: the upper half from (55, 30) over (40, 45) to (25, 30), then the lower
    // half back through (40, 15), so the two ends meet.
    layer.entities.emplace_back(arc({55, 30, z}, {40, 45, z}, {25, 30, z}));
    layer.entities.emplace_back(arc({25, 30, z}, {40, 15, z}, {55, 30, z}));
    layer.CalcBoundsBox();
    doc_.AppendShape(layer);
    doc_.RenumberShapeEntities();
    doc_.CalcBoundsBox();
  }
};

TEST_F(ExtrudeUi, EnterOnThePagesExtrudesTheOutlineWithItsHole) {
  AddShapes();
  CLumivaneVw& view = Make();
  ASSERT_TRUE(view.OnViewCommand(kExtrudeCommandId));
  qorm::test::PumpUntil([&] { return view.CommandSheet() != nullptr; });
  ASSERT_NE(view.CommandSheet(), nullptr);
  EXPECT_EQ(view.CommandSheet()->GetTitle(), L"押し出し");
  // One pick per loop: entity 0 lies on the rectangle and entity 4 on the circle, which gives the
  // two outlines checked below.
  PickEntity(view, 0);
  PickEntity(view, 4);
  qorm::test::SendKey(Page(view), WXK_RETURN);
  // The sheet is fetched anew on every poll and may be null in between, so the pointer from the
  // pick page is not reused.
  qorm::test::PumpUntil([&] {
    return view.CommandSheet() != nullptr &&
           view.CommandSheet()->GetBookCtrl()->GetPageText(0) == L"押し出し";
  });
  CCommandSheet* sheet = view.CommandSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(0), L"押し出し");
  wxWindow* page = Page(view);
  EXPECT_NE(page->FindWindow(1149), nullptr);
  auto* startZ = dynamic_cast<wxTextCtrl*>(page->FindWindow(kExtrudeStartZItem));
  auto* thickness = dynamic_cast<wxTextCtrl*>(page->FindWindow(kExtrudeThicknessItem));
  ASSERT_NE(startZ, nullptr);
  ASSERT_NE(thickness, nullptr);
  EXPECT_EQ(startZ->GetValue(), L"5");
  EXPECT_EQ(thickness->GetValue(), L"20");
  // The virtual display has no window manager to keep the sheet above the frame.
  sheet->Raise();
  qorm::test::PumpUntilShown(sheet);
  qorm::test::SaveScreenshot(sheet, qorm::test::ShotDir() / "lumivane_command_extrude_page.png");

  // An expression is typed to show that the field evaluates it: 60/2 gives 30, so the solid spans
  // z = 5 to 5 + 30 = 35.
  thickness->ChangeValue(L"60/2");
  qorm::test::SendKey(page, WXK_RETURN);
  qorm::test::PumpUntil([&] { return doc_.GetModels().size() == 1u; });
  EXPECT_DOUBLE_EQ(CommandExtrude::Parameters().thickness, 30.0);
  ASSERT_EQ(doc_.GetModels().size(), 1u);
  const ModelObject& model = *doc_.GetModels()[0].object;
  EXPECT_DOUBLE_EQ(model.bounds.min.z(), 5);
  EXPECT_DOUBLE_EQ(model.bounds.max.z(), 35);
  EXPECT_EQ(model.outlines.size(), 2u);
  EXPECT_EQ(doc_.GetUndoHistory().size(), 1u);
  // The command starts over with the pick page.
  ASSERT_NE(view.CommandSheet(), nullptr);
  EXPECT_EQ(view.CommandSheet()->GetBookCtrl()->GetPageText(0), L"チェイン");
  qorm::test::SendKey(Page(view), WXK_ESCAPE);
  qorm::test::PumpUntil([&] { return view.CommandSheet() == nullptr; });

  // The solid from above at an angle, shaded and as wireframe.
  view.Camera().SetRotation(ViewCamera::StandardViewMatrix(StandardView::kIsometric));
  view.FitView();
  ASSERT_TRUE(view.EnsureCurrent());
  view.UpdateProjection();
  view.UpdateModelView();
  const std::vector<unsigned char> solid = Shot("lumivane_extrude_hole_solid.png");
  view.RenderState().switches.modelsSolid = 0;
  // Dropped after the switch changes, so that the next picture does not reuse the list built for
  // the solid one.
  view.Lists().DeleteModelList();
  const std::vector<unsigned char> wire = Shot("lumivane_extrude_hole_wireframe.png");
  EXPECT_NE(solid, wire);
}

// A start height or thickness beyond what the facets' coordinates hold: the range message on
// Enter, the page stays and nothing is extruded; a sound thickness then extrudes.
TEST_F(ExtrudeUi, ValuesWhoseFacetsWouldNotBeFiniteAreRefused) {
  AddShapes();
  CLumivaneVw& view = Make();
  ASSERT_TRUE(view.OnViewCommand(kExtrudeCommandId));
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return view.CommandSheet() != nullptr; }));
  PickEntity(view, 0);
  PickEntity(view, 4);
  qorm::test::SendKey(Page(view), WXK_RETURN);
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return Page(view)->FindWindow(kExtrudeThicknessItem); }));
  wxWindow* page = Page(view);
  const struct {
    int id;
    // 1e39 exceeds the single-precision maximum of about 3.4e38, but -2e38 does not, so the
    // accepted range is narrower than that type's. The 3e37 typed after the loop lies inside it.
    const wchar_t* typed;
  } cases[] = {{kExtrudeThicknessItem, L"1e39"},
               {kExtrudeThicknessItem, L"-2e38"},
               {kExtrudeStartZItem, L"1e39"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
    auto* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(c.id));
    ASSERT_NE(field, nullptr);
    const wxString before = field->GetValue();
    field->ChangeValue(c.typed);
    std::wstring message;
    wxTimer answer;
    // The message box is modal and holds up the SendKey call below, so a timer started beforehand
    // answers it from within the box's own event loop. Ticks that find no box leave the timer
    // running.
    answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      wxDialog* box = qorm::test::ShownModalDialog();
      if (box == nullptr) return;
      answer.Stop();
      for (const wxWindow* child : box->GetChildren()) {
        if (const auto* text = dynamic_cast<const wxStaticText*>(child))
          message += text->GetLabel().ToStdWstring();
      }
      box->EndModal(wxID_OK);
    });
    answer.Start(20);
    qorm::test::SendKey(page, WXK_RETURN);
    // The timer stops only once it has found a box, so a stopped timer means the message did
    // appear.
    EXPECT_TRUE(qorm::test::PumpUntil([&] { return !answer.IsRunning(); }));
    EXPECT_NE(message.find(L"の範囲で入力して下さい。"), std::wstring::npos) << message;
    EXPECT_EQ(Page(view), page) << "the page stays";
    EXPECT_TRUE(doc_.GetModels().empty());
    // Puts the valid text back so that the next case has a single bad field.
    field->ChangeValue(before);
  }
  auto* thickness = dynamic_cast<wxTextCtrl*>(page->FindWindow(kExtrudeThicknessItem));
  thickness->ChangeValue(L"3e37");
  qorm::test::SendKey(page, WXK_RETURN);
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return !doc_.GetModels().empty(); }));
  const ModelObject& model = *doc_.GetModels()[0].object;
  // Start height and thickness act along z, so that is the coordinate checked.
  for (const MeshFacet& facet : model.facets) {
    for (const auto& vertex : facet.vertex) ASSERT_TRUE(std::isfinite(vertex[2]));
  }
  qorm::test::SendKey(Page(view), WXK_ESCAPE);
}

}  // namespace
}  // namespace lumivane
