// A host program on the exported header: it runs the browser as the path viewer does and
// the dialog keeps its placement and flags in the program's own profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Corvelle/store/corvelle.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/platform/profile_file.h"
#include "tests/qord/qord_ui_test_support.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/program_locales.h"
#include "tests/support/scoped_env.h"

namespace Corvelle {
namespace {

class HostProgram : public qord::test::HostProgramTest {};

TEST_F(HostProgram, RunsTheBrowserThroughTheExportedHeader) {
  const std::filesystem::path library = dir_ / "tools" / "library.tdb";
  {
    std::filesystem::create_directories(library.parent_path());
    qorm::cnc::Corvelle store;
    ASSERT_EQ(store.OpenLibrary(library.wstring()), 0);
    qorm::cnc::Tool tool(8.0, 16.0, 60.0);
    tool.TYPE = 101;
    tool.NAME = L"host mill";
    ASSERT_EQ(store.InsertTool(tool), 0);
  }
  const std::filesystem::path program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "corvelle_host_sample";
  EXPECT_EQ(qord::test::RunProgram({program.string(), library.string()}), 0);

  qorm::platform::FileProfile profile(
      qorm::platform::FileProfile::PathFor(L"CorvelleHost", L"corvelle_host_sample"));
  EXPECT_EQ(
      profile.GetString(L"WindowPlacement", L"Corvelle.Dialog:61105", L"").rfind(L"flags(", 0), 0u);
  EXPECT_EQ(profile.GetString(L"DialogData", L"Corvelle.Dialog:61105:TopMost", L"<missing>"), L"1");
}

// A library in a Japanese folder, under each locale a user may run: the host opens it and
// gets the tool back.
class HostProgramLocale : public HostProgram, public ::testing::WithParamInterface<const char*> {
 protected:
  qorm::test::ProgramLocaleEnv locale_env_{GetParam()};
};

TEST_P(HostProgramLocale, JapaneseLibraryFolderOpensAndReturnsTheTool) {
  const std::filesystem::path library = dir_ / "工具" / "ライブラリ.tdb";
  {
    std::filesystem::create_directories(library.parent_path());
    qorm::cnc::Corvelle store;
    ASSERT_EQ(store.OpenLibrary(qorm::filesystem::PathToWide(library)), 0);
    qorm::cnc::Tool tool(8.0, 16.0, 60.0);
    tool.TYPE = 101;
    tool.NAME = L"エンドミル";
    ASSERT_EQ(store.InsertTool(tool), 0);
  }
  const std::filesystem::path program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "corvelle_host_sample";
  EXPECT_EQ(qord::test::RunProgram({program.string(), library.string()}), 0);
}

INSTANTIATE_TEST_SUITE_P(Locales, HostProgramLocale,
                         ::testing::ValuesIn(qorm::test::kProgramLocales),
                         qorm::test::LocaleCaseName);

}  // namespace
}  // namespace Corvelle
