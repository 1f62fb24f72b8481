// The document's save and G-code import through the real dialogs on a virtual display: the
// native save chooser proposes the package that reopens whole, and the start-point dialog
// refuses what a point cannot hold.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Lumivane/doc/import_dialog_values.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/viewer_strings.h"
#include "Lumivane/scene/model_tessellation.h"
#include "Lumivane/ui/dialogs/import_param_nc_data_dialog.h"
#include "Lumivane/ui/viewer_ui_sink.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/qorm_mfc/file_chooser_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_fixture.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;
using namespace qorm::test::chooser;
using qorm::math::Point3;

// The name the native save chooser shows in its name field.
std::string CurrentName(wxDialog* dialog) {
  const auto get_name = GtkCall<char* (*)(void*)>("gtk_file_chooser_get_current_name");
  const auto free = GtkCall<void (*)(void*)>("g_free");
  if (get_name == nullptr || free == nullptr) return "<no GTK call>";
  char* name = get_name(dialog->GetHandle());
  std::string text = name != nullptr ? name : "";
  free(name);
  return text;
}

// The modal dialog shown over `below`, or null.
wxDialog* ModalOver(const wxDialog* below) {
  wxDialog* found = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog != below && dialog->IsModal()) found = dialog;
  }
  return found;
}

// Every static text below `window`, one after another.
std::wstring Texts(const wxWindow* window) {
  std::wstring all;
  for (const wxWindow* child : window->GetChildren()) {
    if (const auto* text = dynamic_cast<const wxStaticText*>(child)) {
      all += text->GetLabel().ToStdWstring() + L"\n";
    }
    all += Texts(child);
  }
  return all;
}

// A document with the real dialogs (no owner window), its own settings and temporary root.
class SaveAndStartPointUi : public qorm::test::ProfileUiTest {
 protected:
  SaveAndStartPointUi() : temp_("QORM_FOLDER_TEMP", (dir_.path() / "tmp").c_str()) {
    fs::create_directory(dir_.path() / "tmp");
    RegisterViewerStrings();
    settings_.pathDefault = dir_.path().wstring();
    settings_.EnableBAKFile = 0;
    Attach(doc_);
  }
  void SetUp() override {
    ProfileUiTest::SetUp();
    chooser_.emplace();
  }
  void TearDown() override {
    chooser_.reset();
    ProfileUiTest::TearDown();
  }
  void Attach(CLumivaneDoc& doc) {
    doc.SetHintSink(&hints_);
    doc.SetPaneSink(&pane_);
    doc.SetUiSink(&sink_);
    doc.SetKeyState(&keys_);
    doc.SetUserSettings(&settings_);
    doc.SetTempRoot(dir_.path() / "tmp" / "root");
  }

  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv temp_;
  CLumivaneDoc doc_;
  test::RecordingHints hints_;
  test::RecordingPane pane_;
  test::FakeKeys keys_;
  UserDefaultSettings settings_;
  CViewerUiSink sink_{[] { return static_cast<wxWindow*>(nullptr); }};
  std::optional<ScopedModalHook> chooser_;
};

// A drawing with an extruded model, saved from its ".dxf" through the save chooser: the
// chooser proposes "<name>.kqz", and what it writes reopens with the drawing and the model's
// type and outline, also after a second save; ".qVard" typed over the proposal is kept.
TEST_F(SaveAndStartPointUi, SaveProposesThePackageThatReopensWhole) {
  const fs::path folder = dir_ / "drawings";
  fs::create_directories(folder);
  doc_.AppendShape(test::MakeLayer(L"S1", {test::Line(Point3(0, 0, 0), Point3(5, 5, 0))}));
  ModelObject extrusion = test::MakeModel(L"M1", 2, 1.0f);
  extrusion.type = kModelExtrusion;
  extrusion.outlines = {{{Point3(0, 0, 0), Point3(0, 0, 1)}, {Point3(1, 0, 0), Point3(1, 0, 1)}}};
  doc_.AppendModel(std::move(extrusion));
  doc_.SetPathName(folder / "part.dxf");

  std::string proposed;
  WhenChooserShown([&](wxDialog* shown) {
    EXPECT_TRUE(PumpUntil([&] { return !CurrentName(shown).empty(); }));
    proposed = CurrentName(shown);
    Accept(shown);
  });
  const fs::path drawing = doc_.GetPathName();
  ASSERT_TRUE(doc_.DoSave(&drawing));
  EXPECT_EQ(proposed, "part.kqz");
  const fs::path saved = folder / "part.kqz";
  ASSERT_EQ(doc_.GetPathName(), saved);

  // Reopened, saved again (no question: it is a package now) and reopened once more.
  for (const char* round : {"first", "second"}) {
    SCOPED_TRACE(round);
    CLumivaneDoc reopened;
    Attach(reopened);
    ASSERT_TRUE(reopened.OnOpenDocument(saved));
    EXPECT_EQ(reopened.GetShapes().size(), 1u);
    ASSERT_EQ(reopened.GetModels().size(), 1u);
    EXPECT_EQ(reopened.GetModels()[0].object->type, kModelExtrusion);
    EXPECT_EQ(reopened.GetModels()[0].object->outlines.size(), 1u);
    ASSERT_TRUE(reopened.OnSaveDocument(saved));
  }
  Attach(doc_);

  // The synchronisation package stays available when the user types its name.
  WhenChooserShown([&](wxDialog* shown) {
    EXPECT_TRUE(PumpUntil([&] { return !CurrentName(shown).empty(); }));
    static_cast<wxFileDialog*>(shown)->SetFilename(L"part.qVard");
    EXPECT_TRUE(PumpUntil([&] { return CurrentName(shown) == "part.qVard"; }));
    Accept(shown);
  });
  ASSERT_TRUE(doc_.DoSave(nullptr));
  EXPECT_EQ(doc_.GetPathName(), folder / "part.qVard");
  const auto names = qorm::test::ZipNames(folder / "part.qVard");
  EXPECT_NE(std::find(names.begin(), names.end(), "velmora.path"), names.end());
}

// "1e999", "nan" or "1e39" for the start point's X: the range message, the dialog stays
// open, and the value typed next starts the path.
TEST_F(SaveAndStartPointUi, StartPointRefusesWhatAPointCannotHold) {
  const fs::path nc = dir_.Write("nc/mill.nc", "G90\nG01 X10 Y0 Z0 F100\nG01 X20\n");
  std::wstring message;
  bool stillOpen = false;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    auto* x = dynamic_cast<wxTextCtrl*>(shown->FindWindow(CImportParamNCDataDialog::kInitXId));
    ASSERT_NE(x, nullptr);
    for (const wchar_t* typed : {L"1e999", L"nan", L"1e39"}) {
      x->ChangeValue(typed);
      wxTheApp->CallAfter([&] {
        wxDialog* box = ModalOver(shown);
        ASSERT_NE(box, nullptr) << "no message";
        message = Texts(box);
        box->EndModal(wxID_OK);
      });
      qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
      EXPECT_NE(message.find(L"の範囲で入力して下さい。"), std::wstring::npos) << typed;
      message.clear();
    }
    stillOpen = shown->IsModal();
    x->ChangeValue(L"12.5");
    qorm::test::SendCommand(shown->FindWindow(wxID_OK), wxEVT_BUTTON);
  });
  ASSERT_EQ(doc_.ImportNCDataFile(nc), ImportResult::kRead);
  EXPECT_TRUE(stillOpen);
  ASSERT_FALSE(doc_.GetPaths().empty());
  for (const PathPoint& point : doc_.GetPaths()[0].object->points) {
    EXPECT_TRUE(point.position.allFinite()) << point.position.transpose();
  }
  EXPECT_EQ(NcStartPointValues::Load(), Point3(12.5, 0.0, 500.0));
}

}  // namespace
}  // namespace lumivane
