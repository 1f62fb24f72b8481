// Mouse and keys on the real 3D view (GLX on Mesa llvmpipe): the rotation centre from the
// depth under the pointer, a Ctrl drag turning the scene, clicks selecting, and the
// accelerators starting and stopping the simulation.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane/object_pane.h"
#include "Lumivane/doc/pane/object_tree_model.h"
#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/view/simulation_cursor.h"
#include "Lumivane/doc/view/view_input.h"
#include "Lumivane/doc/view/view_navigation.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/doc/viewer_lifecycle.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/edit/object_transform_values.h"
#include "Lumivane/ui/lumivane_view.h"
#include "Lumivane/ui/main_frame.h"
#include "Lumivane/ui/object_view.h"
#include "Lumivane/ui/viewer_edit_dialogs.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/lumivane_ui/view_frame_fixture.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

// A flat square of two facets over [−10, 10]² at height z.
ModelObject Square(const std::wstring& uuID, float z) {
  return test::SquareModel(uuID, 10.0f, z);
}

using ViewInteractionUi = test::ViewFrameTest;

// The file dialogs of the document: each request is recorded and answered with the next of
// `answers` (Cancel when they run out).
struct FileAnswers : UiSink {
  std::vector<FileDialogRequest> asked;
  std::vector<std::filesystem::path> answers;
  void Warning(const std::wstring&) override {}
  std::optional<int> ChooseFileType(const std::wstring&, const std::wstring&) override {
    return std::nullopt;
  }
  std::optional<qorm::math::Point3> AskNcStartPoint() override { return std::nullopt; }
  std::optional<AngleFixChoice> AskAngleFix() override { return std::nullopt; }
  std::optional<FileDialogChoice> AskFile(const FileDialogRequest& request) override {
    asked.push_back(request);
    if (asked.size() > answers.size()) return std::nullopt;
    return FileDialogChoice{{answers[asked.size() - 1]}, 1};
  }
};

// The object pane's messages and clipboard, unused here.
struct QuietPaneUi : ObjectPaneUi {
  bool AskYesNo(const std::wstring&) override { return false; }
  void ShowWarningMessage(const std::wstring&) override {}
  void ShowCautionMessage(const std::wstring&) override {}
  bool SetClipboardText(const std::wstring&) override { return false; }
  std::optional<std::wstring> GetClipboardText() override { return std::nullopt; }
};

std::wstring WithoutBreaks(std::wstring text) {
  std::erase(text, L'\n');
  return text;
}

struct CtrlHeld : KeyState {
  bool IsShiftDown() const override { return false; }
  bool IsCtrlDown() const override { return true; }
};

TEST_F(ViewInteractionUi, RotationCentreOnTheModelOrTheMiddleOfTheBounds) {
  doc_.AppendModel(Square(L"M", 2.0f));
  doc_.AppendModel(Square(L"N", -4.0f));
  doc_.CalcBoundsBox();
  CLumivaneVw& view = Make();
  view.FitView();

  Mouse(wxEVT_LEFT_DOWN, Middle(), true);
  EXPECT_EQ(view.Navigator().Mode(), kMouseRotate);
  // The nearer square's point under the pointer (a pixel is 20 / 0.9 / h units wide).
  const qorm::math::Point3 centre = view.Navigator().RotationCentre();
  EXPECT_NEAR(centre.z(), 2.0, 0.05);
  EXPECT_NEAR(centre.x(), 0.0, 0.2);
  Mouse(wxEVT_MOTION, Middle() + wxPoint(40, 10), true);
  Mouse(wxEVT_LEFT_UP, Middle() + wxPoint(40, 10), true);
  EXPECT_EQ(view.Navigator().Mode(), kMouseNone);
  EXPECT_FALSE(view.Camera().Rotation().isIdentity());

  // On background: the middle of the bounds (z from −4 to 2).
  Mouse(wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
  EXPECT_TRUE(view.Navigator().RotationCentre().isApprox(Eigen::Vector3d(0, 0, -1)));
  Mouse(wxEVT_LEFT_UP, wxPoint(2, 2), true);
}

TEST_F(ViewInteractionUi, ClickSelectsTheModelUnderThePointer) {
  doc_.AppendModel(Square(L"M", 0.0f));
  doc_.CalcBoundsBox();
  CLumivaneVw& view = Make();
  view.FitView();
  view.Selection().BeginObjectSelection();
  Mouse(wxEVT_LEFT_DOWN, Middle());
  Mouse(wxEVT_LEFT_UP, Middle());
  EXPECT_EQ(view.Selection().Selected(), (std::set<std::wstring>{L"M"}));
  Mouse(wxEVT_LEFT_DOWN, wxPoint(2, 2));
  Mouse(wxEVT_LEFT_UP, wxPoint(2, 2));
  EXPECT_TRUE(view.Selection().Selected().empty());
}

// Real key presses (XTest) on the focused view: Space reaches the frame's accelerator and
// starts and stops the simulation; Delete runs through the view's own keys and asks before
// the selected model goes.
TEST_F(ViewInteractionUi, SpaceAndDeleteFromTheKeyboard) {
  doc_.AppendPath(test::MakePath(L"P", 400));
  doc_.AppendModel(Square(L"M", 0.0f));
  doc_.CalcBoundsBox();
  ObjectTreeModel tree;
  QuietPaneUi paneUi;
  ObjectPane pane(doc_, tree, paneUi);
  doc_.RebuildObjectTree();
  CLumivaneVw& view = Make();
  view.SetObjectPane(&pane);
  view.Simulation().Reset();
  view.SetFocus();
  ASSERT_TRUE(qorm::test::PumpUntil([&] { return wxWindow::FindFocus() == &view; }));
  wxUIActionSimulator keys;

  keys.Char(WXK_SPACE);
  EXPECT_TRUE(qorm::test::PumpUntil([&] { return view.Simulation().IsRunning(); }));
  // No area zoom while the timer runs.
  EXPECT_EQ(view.IsViewCommandEnabled(33058), false);
  keys.Char(WXK_SPACE);
  EXPECT_TRUE(qorm::test::PumpUntil([&] { return !view.Simulation().IsRunning(); }));
  EXPECT_EQ(view.IsViewCommandEnabled(33058), true);

  view.Selection().BeginObjectSelection();
  view.Selection().SelectObject(L"M");
  ASSERT_EQ(view.Selection().Selected(), (std::set<std::wstring>{L"M"}));
  std::vector<std::wstring> texts;
  for (const int answer : {wxID_NO, wxID_YES}) {
    texts.clear();
    qorm::test::WhenModalShown([&](wxDialog* box) {
      const std::function<void(const wxWindow*)> collect = [&](const wxWindow* window) {
        // The box wraps its text: compared without line breaks.
        if (const auto* text = dynamic_cast<const wxStaticText*>(window))
          texts.push_back(WithoutBreaks(text->GetLabelText().ToStdWstring()));
        for (const wxWindow* child : window->GetChildren()) collect(child);
      };
      collect(box);
      qorm::test::SendCommand(box->FindWindow(answer), wxEVT_BUTTON);
    });
    keys.Char(WXK_DELETE);
    // The answer is handled before the dialog's loop returns to this one.
    EXPECT_TRUE(qorm::test::PumpUntil([&] {
      return std::find(texts.begin(), texts.end(), WithoutBreaks(ObjectPane::kAskDelete)) !=
             texts.end();
    }));
    EXPECT_EQ(doc_.FindModelById(L"M") != nullptr, answer == wxID_NO);
  }
  view.SetObjectPane(nullptr);
}

// The view's properties, move and rotate commands show the viewer's dialogs for the
// selection and change the document on OK.
TEST_F(ViewInteractionUi, PropertiesMoveAndRotateOfTheSelection) {
  doc_.AppendModel(Square(L"M", 0.0f));
  doc_.AppendModel(Square(L"N", 1.0f));
  doc_.CalcBoundsBox();
  ObjectTreeModel tree;
  QuietPaneUi paneUi;
  ObjectPane pane(doc_, tree, paneUi);
  CViewerEditDialogs dialogs(nullptr);
  pane.SetDialogs(&dialogs);
  doc_.RebuildObjectTree();
  CLumivaneVw& view = Make();
  view.SetObjectPane(&pane);
  LastObjectMove() = {};
  view.Selection().BeginObjectSelection();
  CtrlHeld ctrl;
  view.Selection().SetKeyState(&ctrl);
  view.Selection().SelectObject(L"M");
  view.Selection().SelectObject(L"N");
  view.Selection().SetKeyState(nullptr);
  for (const int id : {32816, 32897, 32900}) EXPECT_EQ(view.IsViewCommandEnabled(id), id != 32816);

  const float zM = doc_.FindModelById(L"M")->facets.front().vertex[0][2];
  qorm::test::WhenModalShown([](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), L"オブジェクトを移動");
    dynamic_cast<wxTextCtrl*>(dialog->FindWindow(1009))->ChangeValue(L"2*3");
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  ASSERT_TRUE(view.OnViewCommand(32897));
  EXPECT_FLOAT_EQ(doc_.FindModelById(L"M")->facets.front().vertex[0][2], zM + 6.0f);
  EXPECT_FLOAT_EQ(doc_.FindModelById(L"N")->facets.front().vertex[0][2], zM + 7.0f);

  qorm::test::WhenModalShown([](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), L"オブジェクトを回転");
    qorm::test::SendCommand(dialog->FindWindow(wxID_CANCEL), wxEVT_BUTTON);
  });
  ASSERT_TRUE(view.OnViewCommand(32900));

  view.Selection().ResetSelection(false);
  view.Selection().SelectObject(L"N");
  EXPECT_EQ(view.IsViewCommandEnabled(32816), true);
  qorm::test::WhenModalShown([](wxDialog* dialog) {
    EXPECT_EQ(dialog->GetTitle(), L"モデルのプロパティ");
    auto* grid = dynamic_cast<wxPropertyGrid*>(dialog->FindWindow(1002));
    ASSERT_NE(grid, nullptr);
    grid->SetPropertyValueString(grid->GetProperty(L"名前"), L"治具");
    qorm::test::SendCommand(dialog->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  ASSERT_TRUE(view.OnViewCommand(32816));
  EXPECT_EQ(doc_.FindModelById(L"N")->name, L"治具");
  view.SetObjectPane(nullptr);
}

// Esc pressed (XTest) in the object tree ends the view's area zoom, as the program connects
// the pane to the view.
TEST_F(ViewInteractionUi, EscapeInTheObjectTreeEndsTheAreaZoom) {
  doc_.AppendModel(Square(L"M", 0.0f));
  doc_.CalcBoundsBox();
  CLumivaneVw& view = Make();
  auto* objects = new CObjectView(frame_->objectPane(), doc_);
  objects->escapeToView = [&view] { view.Input().KeyDown(ViewKey::kEscape, {}); };
  auto* paneSizer = new wxBoxSizer(wxVERTICAL);
  paneSizer->Add(objects, 1, wxEXPAND);
  frame_->objectPane()->SetSizer(paneSizer);
  frame_->objectPane()->Layout();
  doc_.RebuildObjectTree();
  ASSERT_TRUE(view.OnViewCommand(33058));
  ASSERT_EQ(view.Navigator().Mode(), kMouseAreaZoom);
  objects->tree()->SetFocus();
  ASSERT_TRUE(qorm::test::PumpUntil([&] {
    for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent())
      if (w == objects->tree()) return true;
    return false;
  }));
  wxUIActionSimulator keys;
  keys.Char(WXK_ESCAPE);
  EXPECT_TRUE(qorm::test::PumpUntil([&] { return view.Navigator().Mode() == kMouseNone; }));
}

TEST_F(ViewInteractionUi, AreaZoomBandAndSelectionPictures) {
  doc_.AppendModel(Square(L"A", 0.0f));
  ModelObject right = Square(L"B", 0.0f);
  for (auto& facet : right.facets) {
    for (auto& v : facet.vertex) v[0] += 25.0f;
  }
  right.CalcBoundsBox();
  doc_.AppendModel(std::move(right));
  PathObject path = test::MakePath(L"P", 2);
  path.points[0].position = qorm::math::Point3(-10, -15, 1);
  path.points[1].position = qorm::math::Point3(35, -15, 1);
  path.CalcBoundsBox();
  doc_.AppendPath(std::move(path));
  doc_.CalcBoundsBox();
  CLumivaneVw& view = Make();
  view.FitView();
  const wxSize size = view.GetClientSize();

  // A hovered model beside a selected model and path.
  const auto pixelOf = [&](double x, double y) {
    const double s = view.Camera().Scale();
    const auto& c = view.Camera().Centre();
    return wxPoint(static_cast<int>(size.x / 2 + (x - c.x()) * s),
                   static_cast<int>(size.y / 2 - (y - c.y()) * s));
  };
  view.Selection().BeginObjectSelection();
  view.Selection().Click(pixelOf(0, 0).x, pixelOf(0, 0).y);
  view.Selection().Click(pixelOf(10, -15).x, pixelOf(10, -15).y);
  view.Selection().Hover(pixelOf(25, 0).x, pixelOf(25, 0).y);
  EXPECT_EQ(view.Selection().Selected(), (std::set<std::wstring>{L"A", L"P"}));
  EXPECT_EQ(view.Selection().Highlighted(), (std::set<std::wstring>{L"B"}));
  Shot("lumivane_view_hover_and_selection.png");

  // The band from (100, 100) to (400, 300) in ColorSelect over the frame.
  ASSERT_TRUE(view.OnViewCommand(33058));
  Mouse(wxEVT_LEFT_DOWN, wxPoint(100, 100));
  Mouse(wxEVT_LEFT_UP, wxPoint(100, 100));
  Mouse(wxEVT_MOTION, wxPoint(400, 300));
  const std::vector<unsigned char> pixels = Shot("lumivane_view_area_zoom_band.png");
  const int colour = GetViewerProfile().user.ColorSelect;
  const std::size_t at = (static_cast<std::size_t>(100) * size.x + 250) * 3;
  EXPECT_EQ(pixels[at], colour & 0xFF);
  EXPECT_EQ(pixels[at + 1], (colour >> 8) & 0xFF);
  EXPECT_EQ(pixels[at + 2], (colour >> 16) & 0xFF);
  const double scale = view.Camera().Scale();
  Mouse(wxEVT_LEFT_DOWN, wxPoint(400, 300));
  Mouse(wxEVT_LEFT_UP, wxPoint(400, 300));
  EXPECT_EQ(view.Navigator().Mode(), kMouseNone);
  EXPECT_GT(view.Camera().Scale(), scale);

  // The rotation centre shown during a drag.
  view.FitView();
  Mouse(wxEVT_LEFT_DOWN, pixelOf(0, 0), true);
  Mouse(wxEVT_MOTION, pixelOf(0, 0) + wxPoint(30, 20), true);
  Shot("lumivane_view_rotation_centre.png");
  Mouse(wxEVT_LEFT_UP, pixelOf(0, 0) + wxPoint(30, 20), true);
}

// Each selected object in key order asks for its file and is written there; a shape layer
// has no export.
TEST_F(ViewInteractionUi, ExportWritesEachSelectedObjectInKeyOrder) {
  doc_.AppendPath(test::MakePath(L"B", 3));
  doc_.AppendModel(test::MakeModel(L"A", 2));
  doc_.AppendShape(test::MakeLayer(L"C", {test::Line({0, 0, 0}, {10, 0, 0})}));
  doc_.CalcBoundsBox();
  ObjectTreeModel tree;
  QuietPaneUi paneUi;
  ObjectPane pane(doc_, tree, paneUi);
  doc_.RebuildObjectTree();
  const qorm::test::TempDir dir;
  FileAnswers files;
  files.answers = {dir / "a.stl", dir / "b.path"};
  doc_.SetUiSink(&files);
  CLumivaneVw& view = Make();
  view.SetObjectPane(&pane);
  const CtrlHeld ctrl;
  view.Selection().SetKeyState(&ctrl);
  view.Selection().BeginObjectSelection();
  EXPECT_EQ(view.IsViewCommandEnabled(32902), false);
  for (const wchar_t* id : {L"C", L"B", L"A"}) view.Selection().SelectObject(id);
  EXPECT_EQ(view.IsViewCommandEnabled(32902), true);

  ASSERT_TRUE(view.OnViewCommand(32902));
  ASSERT_EQ(files.asked.size(), 2u);
  EXPECT_EQ(files.asked[0].filter, L"STL Files (*.stl)|*.stl||");
  EXPECT_EQ(files.asked[1].filter, L"VELMORA Path Files (*.path)|*.path|CSV Files (*.*)|*.*||");
  EXPECT_GT(std::filesystem::file_size(dir / "a.stl"), 84u);
  EXPECT_GT(std::filesystem::file_size(dir / "b.path"), 0u);
  view.Selection().SetKeyState(nullptr);
  view.SetObjectPane(nullptr);
  doc_.SetUiSink(nullptr);
}

// The button bar of the ribbon that holds `id`, or null.
wxRibbonButtonBar* BarWith(wxWindow* window, int id) {
  if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(window); bar && bar->GetItemById(id)) return bar;
  for (wxWindow* child : window->GetChildren()) {
    if (wxRibbonButtonBar* bar = BarWith(child, id)) return bar;
  }
  return nullptr;
}

// What the screen shows of the ribbon button `id`, the bar drawn anew with the frame's states.
wxImage ButtonPicture(CMainFrame& frame, int id) {
  frame.UpdateViewButtons();
  wxRibbonButtonBar* bar = BarWith(frame.ribbon(), id);
  if (bar == nullptr) return {};
  bar->Refresh();
  bar->Update();
  const wxRect r = bar->GetItemRect(id);
  wxBitmap bitmap(r.width, r.height);
  {
    wxMemoryDC memory(bitmap);
    wxWindowDC source(bar);
    memory.Blit(0, 0, r.width, r.height, &source, r.x, r.y);
  }
  return bitmap.ConvertToImage();
}

bool SamePicture(const wxImage& a, const wxImage& b) {
  return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
         std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// The ribbon shows the view's check states: on a switch's toggle button, on a switch's
// button with a drop-down (in the viewer's skin), and on the drop-down's items (a switch
// and a setting).
TEST_F(ViewInteractionUi, RibbonButtonsAndDropDownsShowTheChecks) {
  CLumivaneVw& view = Make(qorm::VISUALSKIN_WINDOWS10);
  frame_->viewCommandState = [&view](int id) { return view.IsViewCommandEnabled(id); };
  frame_->viewCommandChecked = [&view](int id) { return view.IsViewCommandChecked(id); };
  for (const int id : {32888, 32886}) {
    ASSERT_EQ(view.IsViewCommandChecked(id), true) << id;
    const wxImage on = ButtonPicture(*frame_, id);
    ASSERT_TRUE(on.IsOk()) << id;
    view.OnViewCommand(id);
    EXPECT_EQ(view.IsViewCommandChecked(id), false) << id;
    EXPECT_TRUE(qorm::test::PumpUntil([&] { return !SamePicture(on, ButtonPicture(*frame_, id)); }))
        << id;
    view.OnViewCommand(id);
    EXPECT_TRUE(qorm::test::PumpUntil([&] { return SamePicture(on, ButtonPicture(*frame_, id)); }))
        << id;
  }

  view.OnViewCommand(33093);  // the model at 50 %
  wxMenu menu;
  frame_->AppendItems(menu, frame_->ribbonModel().Find(32886)->subItems);
  const wxMenuItem* solid = menu.FindItemByPosition(0);
  ASSERT_TRUE(solid->IsCheckable());
  EXPECT_EQ(solid->IsChecked(), view.RenderState().switches.modelsSolid != 0);
  const wxMenu* transparency = menu.FindItemByPosition(1)->GetSubMenu();
  ASSERT_NE(transparency, nullptr);
  for (std::size_t i = 0; i < transparency->GetMenuItemCount(); ++i) {
    EXPECT_EQ(transparency->FindItemByPosition(i)->IsChecked(), i == 2) << i;
  }

  EXPECT_EQ(view.IsViewCommandChecked(32891), false);
  view.OnViewCommand(32891);
  EXPECT_EQ(view.IsViewCommandChecked(32891), true);
  EXPECT_EQ(view.IsViewCommandChecked(32790), std::nullopt);
}

// Undo, redo and the deletion of a layer free the entities the chain and the highlight
// named: the next frame finds a newer shape generation and draws neither.
TEST_F(ViewInteractionUi, EntityListsEmptyAfterUndoRedoAndLayerDeletion) {
  doc_.AppendShape(test::MakeLayer(
      L"L", {test::Line({0, 0, 0}, {10, 0, 0}), test::Line({10, 0, 0}, {10, 10, 0})}));
  doc_.RenumberShapeEntities();
  doc_.CalcBoundsBox();
  CLumivaneVw& view = Make();
  const auto chainAgain = [&] {
    view.Selection().ChainEntities() = {CLumivaneDoc::kFirstPickId, CLumivaneDoc::kFirstPickId + 1};
    view.DrawFrame();
    EXPECT_EQ(view.RenderState().chainEntities.size(), 2u);
  };
  chainAgain();
  doc_.PushUndoState({});
  ASSERT_EQ(doc_.DeleteObjectById(L"L"), 0);
  view.DrawFrame();
  EXPECT_TRUE(view.Selection().ChainEntities().empty());
  EXPECT_TRUE(view.RenderState().chainEntities.empty());

  doc_.Undo();
  view.DrawFrame();
  chainAgain();
  doc_.Redo();
  view.DrawFrame();
  EXPECT_TRUE(view.Selection().ChainEntities().empty());
  EXPECT_TRUE(view.RenderState().chainEntities.empty());
}

}  // namespace
}  // namespace lumivane
