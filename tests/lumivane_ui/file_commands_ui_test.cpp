// The file commands' dialogs on a virtual display: the open dialog's filters and the chosen
// filter's index, and the save warning; screenshots of both.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filedlg.h>
#include <wx/gdicmn.h>

#include <filesystem>

#include "Lumivane/doc/file_commands.h"
#include "Lumivane/ui/viewer_ui_sink.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "tests/qorm_mfc/file_chooser_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

using namespace qorm::test::chooser;

// The whole screen into a PNG: the native chooser is no wx window whose area wx knows.
void SaveScreen(const std::filesystem::path& file) {
  const wxSize size = wxGetDisplaySize();
  wxBitmap bitmap(size.x, size.y);
  {
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
  }
  std::filesystem::create_directories(file.parent_path());
  wxInitAllImageHandlers();
  bitmap.ConvertToImage().SaveFile(file.string(), wxBITMAP_TYPE_PNG);
}

class FileCommandsUi : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    qorm::test::ProfileUiTest::SetUp();
    modal_hook = &hook_;
    hook_.Register();
  }
  void TearDown() override {
    hook_.Unregister();
    modal_hook = nullptr;
    chooser_timers.clear();
    qorm::test::ProfileUiTest::TearDown();
  }
  ModalHook hook_;
};

TEST_F(FileCommandsUi, OpenDialogFiltersAndChosenIndex) {
  qorm::test::TempDir dir;
  const auto file = dir.Write("prog.src", "DEF prog()\nEND\n");
  CViewerUiSink sink([] { return static_cast<wxWindow*>(nullptr); });
  FileDialogRequest request;
  request.filter = kOpenFilter;
  request.folder = dir.path().wstring();
  std::size_t filters = 0;
  WhenChooserShown([&](wxDialog* shown) {
    auto* dialog = dynamic_cast<wxFileDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    // Label and pattern for each of the sixteen filters.
    wxString wildcard = dialog->GetWildcard();
    filters = (wildcard.Freq('|') + 1) / 2;
    qorm::test::PumpUntilShown(shown);
    SaveScreen(qorm::test::ShotDir() / "lumivane_open_dialog.png");
    dialog->SetFilterIndex(8);  // "Kuka SRC Files (*.src)"
    dialog->SetPath(file.wstring());
    EXPECT_TRUE(PumpUntil([&] { return dialog->GetPath() == file.wstring(); }));
    qorm::test::PumpUntilShown(shown);
    SaveScreen(qorm::test::ShotDir() / "lumivane_open_dialog_kuka.png");
    Accept(shown);
  });
  const auto choice = sink.AskFile(request);
  EXPECT_EQ(filters, 16u);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->filterIndex, 9);
  EXPECT_EQ(OpenFilterRoute(choice->filterIndex).robotKind, 1);
}

TEST_F(FileCommandsUi, SaveWarning) {
  CViewerUiSink sink([] { return static_cast<wxWindow*>(nullptr); });
  bool shot = false;
  qorm::test::WhenModalShown([&](wxDialog* shown) {
    qorm::test::PumpUntilShown(shown);
    shot = qorm::test::SaveScreenshot(shown, qorm::test::ShotDir() / "lumivane_save_failed.png");
    shown->EndModal(wxID_OK);
  });
  sink.Warning(L"KQZファイルの保存に失敗しました。");
  EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace lumivane
