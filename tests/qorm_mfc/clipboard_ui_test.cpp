// The clipboard at exit: our own copy is emptied, another program's text is kept.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <fstream>

#include "libQorm/mfc/app/clipboard.h"
#include "libQorm/platform/process.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace qorm::os {
namespace {

// The clipboard's text, or "<none>" when it offers none.
std::wstring ClipboardText() {
  if (!wxTheClipboard->Open()) return L"<closed>";
  std::wstring text = L"<none>";
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data)) text = data.GetText().ToStdWstring();
  }
  wxTheClipboard->Close();
  return text;
}

class ClipboardUi : public test::UiTest {};

TEST_F(ClipboardUi, ClearOwnKeepsAnotherProgramsTextAndEmptiesOurs) {
  test::TempDir dir;
  const auto ready = dir.path() / "ready";
  const auto release = dir.path() / "release";
  // The text has to come from a separate process: text copied by this program would count as our
  // own, and the first ClearOwnClipboard below could not show that foreign text stays.
  const pid_t owner =
      platform::SpawnProcess({test::AppSampleProgram().string(), "--hold-clipboard",
                              "held by another program", ready.string(), release.string()});
  ASSERT_GT(owner, 0);
  const bool started = test::WaitForFile(ready);
  // A child that never becomes ready skips the checks but still goes through the release and the
  // wait below; the failure is reported at the end.
  if (started) {
    ClearOwnClipboard();
    EXPECT_EQ(ClipboardText(), L"held by another program");
    ASSERT_EQ(CopyTextToClipboard(L"Lumivane:AB12"), 0);
    EXPECT_EQ(ClipboardText(), L"Lumivane:AB12");
    ClearOwnClipboard();
    EXPECT_EQ(ClipboardText(), L"<none>");
  }
  // Written before the wait, as the child holds on until it is released.
  std::ofstream(release) << "go\n";
  int code = -1;
  EXPECT_EQ(platform::WaitForProcess(owner, test::kProgramWait, &code),
            platform::WaitStatus::kExited);
  EXPECT_TRUE(started);
}

}  // namespace
}  // namespace qorm::os
