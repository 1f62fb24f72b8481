/*
 * Checks the start-up rules of an application without opening a window. The rules that only map
 * values run as tables: a row names the case and holds the input and the expected result, and one
 * test body serves the whole table. The rules that touch the system work on private state instead:
 * a temporary folder, an environment variable set for the case, or a profile in memory. The
 * instance lock cases build several lock objects in one process to play several program starts.
 */
#include "libQorm/mfc/app/win_app_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "libQorm/mfc/dialogs/message_kind.h"
#include "tests/support/case_table.h"
#include "tests/support/locale_guard.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::mfc {
namespace {

struct VersionCase {
  const char* name;
  util::Version version;
  const wchar_t* text;
};

// The third part follows the second with no separator: {2, 0, 10, 5} gives "2." + "0" + "10", so
// 2.010. The text is for display only, since different versions can read alike.
const VersionCase kVersions[] = {
    {"one_digit_parts", {1, 2, 3, 4}, L"Version 1.23 (Build:4)"},
    {"minor_and_build_side_by_side", {2, 0, 10, 5}, L"Version 2.010 (Build:5)"},
    {"no_version_resource", {0, 0, 0, 0}, L"Version 0.00 (Build:0)"},
};

class VersionText : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionText, Formats) {
  EXPECT_EQ(FormatVersionText(GetParam().version), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(WinApp, VersionText, ::testing::ValuesIn(kVersions),
                         CaseName<VersionCase>);

struct CaptionCase {
  const char* name;
  unsigned type;
  const wchar_t* caption;
  // The task-dialog icon expected for the same type.
  TaskIcon icon;
};

// The icon bits form one value, not separate flags. 0x50 holds the bits of both MB_ICONERROR
// (0x10) and MB_ICONINFORMATION (0x40) but equals neither, so it gets the plain caption and no
// icon; testing single bits would take it for an error. A question shows the information icon, as
// task dialogs have no standard question icon.
const CaptionCase kCaptions[] = {
    {"question", MB_YESNO | MB_ICONQUESTION, L"確認", TaskIcon::kInformation},
    {"information", MB_ICONINFORMATION, L"確認", TaskIcon::kInformation},
    {"warning", MB_ICONWARNING, L"注意", TaskIcon::kWarning},
    {"error", MB_OKCANCEL | MB_ICONERROR, L"警告", TaskIcon::kError},
    {"no_icon", MB_OK, L"確認", TaskIcon::kNone},
    {"icon_bits_as_one_value", 0x50, L"確認", TaskIcon::kNone},
};

class MessageBoxCaption : public ::testing::TestWithParam<CaptionCase> {};

// The framework's message box and the task-dialog messages share one caption rule.
TEST_P(MessageBoxCaption, ByIcon) {
  // Caption and icon are both derived from the kind in the request, so neither reads the type bits
  // for itself.
  const MessageBoxRequest request = MessageBoxRequestOfType(GetParam().type);
  EXPECT_EQ(MessageKindCaption(request.kind), GetParam().caption);
  EXPECT_EQ(TaskIconOfKind(request.kind, TaskIcon::kNone), GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(WinApp, MessageBoxCaption, ::testing::ValuesIn(kCaptions),
                         CaseName<CaptionCase>);

struct ButtonsCase {
  const char* name;
  unsigned type;
  int common_buttons;
  int default_button;
};

// MB_DEFBUTTON2 and MB_DEFBUTTON3 give a position, while the request holds the id of the button
// found there: the second of OK and Cancel is IDCANCEL. A position past the last button falls back
// to the first, so the third of Yes and No is IDYES.
const ButtonsCase kButtons[] = {
    {"ok", MB_OK, TDCBF_OK_BUTTON, IDOK},
    {"ok_cancel_second_default", MB_OKCANCEL | MB_DEFBUTTON2, TDCBF_OK_BUTTON | TDCBF_CANCEL_BUTTON,
     IDCANCEL},
    {"yes_no", MB_YESNO, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON, IDYES},
    {"yes_no_cancel_third_default", MB_YESNOCANCEL | MB_DEFBUTTON3,
     TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON, IDCANCEL},
    {"retry_cancel", MB_RETRYCANCEL, TDCBF_RETRY_BUTTON | TDCBF_CANCEL_BUTTON, IDRETRY},
    {"third_default_of_two_is_first", MB_YESNO | MB_DEFBUTTON3, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
     IDYES},
};

class MessageBoxButtons : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(MessageBoxButtons, ByType) {
  const MessageBoxRequest request = MessageBoxRequestOfType(GetParam().type);
  EXPECT_EQ(request.common_buttons, GetParam().common_buttons);
  EXPECT_EQ(request.default_button, GetParam().default_button);
}

INSTANTIATE_TEST_SUITE_P(WinApp, MessageBoxButtons, ::testing::ValuesIn(kButtons),
                         CaseName<ButtonsCase>);

struct FolderCase {
  const char* name;
  const wchar_t* root;
  const wchar_t* key;
  const wchar_t* product;
  const wchar_t* internal;
  const wchar_t* folder;
};

// Empty parts are left out without doubling the separator. With no root the result is empty,
// because joining the other parts alone would give a relative path below the current folder.
const FolderCase kFolders[] = {
    {"all_parts", L"/home/u/.local/share", L"Maker", L"Pack", L"Lumivane",
     L"/home/u/.local/share/Maker/Pack/Lumivane"},
    {"no_version_strings", L"/data", L"Maker", L"", L"", L"/data/Maker"},
    {"root_with_trailing_separator", L"/data/", L"Maker", L"Pack", L"Corvelle",
     L"/data/Maker/Pack/Corvelle"},
    {"unknown_root", L"", L"Maker", L"Pack", L"Lumivane", L""},
};

class DataFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolder, Composed) {
  const FolderCase& c = GetParam();
  EXPECT_EQ(ComposeAppDataFolder(c.root, c.key, c.product, c.internal).GetText(), c.folder);
}

INSTANTIATE_TEST_SUITE_P(WinApp, DataFolder, ::testing::ValuesIn(kFolders), CaseName<FolderCase>);

TEST(WinAppRules, InstanceMutexNameFromProgramStem) {
  EXPECT_EQ(InstanceMutexName(L"Lumivane"), L"hLumivaneInstance");
}

// Locks live in a private runtime folder of the test, so no other run shares them.
class InstanceMutex : public ::testing::Test {
 protected:
  // A runtime folder under the XDG rules is open to its owner only.
  void SetUp() override { ::chmod(dir_.path().c_str(), 0700); }
  // Declared before runtime_, which reads its path while being built.
  test::TempDir dir_;
  test::ScopedEnv runtime_{"XDG_RUNTIME_DIR", dir_.path().c_str()};
};

TEST_F(InstanceMutex, FirstStartHoldsTheLock) {
  os::Mutex mine;
  // False means that no other instance was found and that `mine` now holds the lock.
  EXPECT_FALSE(TakeInstanceMutex(mine, L"hSampleInstance"));
  // A second object in the same process must see the lock, so it has to conflict between objects
  // and not only between processes.
  os::Mutex probe;
  EXPECT_TRUE(probe.Exists(L"hSampleInstance"));
  mine.Release();
  EXPECT_FALSE(probe.Exists(L"hSampleInstance"));
}

// The flag comes from the taking step itself: a start that finds the lock held is another
// instance and holds nothing, so the name is free as soon as the first one lets go.
TEST_F(InstanceMutex, StartWhileHeldIsAnotherInstanceAndHoldsNothing) {
  os::Mutex first;
  ASSERT_FALSE(TakeInstanceMutex(first, L"hSampleInstance"));
  os::Mutex second;
  EXPECT_TRUE(TakeInstanceMutex(second, L"hSampleInstance"));
  first.Release();
  os::Mutex probe;
  EXPECT_FALSE(probe.Exists(L"hSampleInstance"));
  // `second` is still alive here, so this start succeeds only if the losing attempt kept nothing.
  os::Mutex third;
  EXPECT_FALSE(TakeInstanceMutex(third, L"hSampleInstance"));
}

TEST(WinAppRules, LastRunInTheProfileRoot) {
  platform::MemoryProfile profile;
  ASSERT_TRUE(WriteLastRun(profile, filesystem::Path(L"/opt/pack/Lumivane"), {2, 0, 10, 5}));
  // The empty section name is the profile root. The default "-" differs from the stored texts, so
  // a missing entry fails the comparison.
  EXPECT_EQ(profile.GetString(L"", L"LastPath", L"-"), L"/opt/pack/Lumivane");
  // Stored with all four parts separated, unlike the display text, so that no part runs into the
  // next.
  EXPECT_EQ(profile.GetString(L"", L"LastVersion", L"-"), L"2.0.10.5");
  EXPECT_EQ(profile.sections().size(), 1u);

  platform::MemoryProfile failing;
  failing.set_fail_writes(true);
  EXPECT_FALSE(WriteLastRun(failing, filesystem::Path(L"/opt/pack/Lumivane"), {1, 2, 3, 4}));
}

TEST(WinAppRules, StaleLogRemovedOthersKept) {
  test::TempDir dir;
  const auto log = dir.Write("Lumivane.log", "old");
  // A log of another program in the same folder: the clean-up goes by the program's stem, not by
  // the extension.
  const auto other = dir.Write("Corvelle.log", "keep");
  RemoveStaleLog(filesystem::Path(dir.path()), L"Lumivane");
  EXPECT_FALSE(std::filesystem::exists(log));
  EXPECT_TRUE(std::filesystem::exists(other));
  RemoveStaleLog(filesystem::Path(dir.path()), L"Lumivane");  // nothing there: no failure
  RemoveStaleLog(filesystem::Path(), L"Corvelle");            // no data folder: nothing happens
  EXPECT_TRUE(std::filesystem::exists(other));
}

// The user's locale for texts, but '.' stays the decimal point of every number.
TEST(WinAppRules, UserLocaleKeepsNumbersWithPoint) {
  test::LocaleGuard restore("C");
  test::ScopedEnv german("LC_ALL", "de_DE.UTF-8");
  const std::string ctype = SetUserLocale();
  // Without the locale the process would keep a point anyway, and the checks below would pass
  // without proving anything.
  if (ctype.rfind("de_DE", 0) != 0) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  // German numbers use a comma: under its LC_NUMERIC, strtod would stop at the point and return 1,
  // and the print below would give "2,5".
  EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 2.5);
  EXPECT_STREQ(text, "2.5");
}

}  // namespace
}  // namespace qorm::mfc
