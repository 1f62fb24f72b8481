/*
 * Checks how folder kinds map to directories on Linux, how the private temporary folder is vetted,
 * and how the program and current folders are found. The results depend on environment variables,
 * so a common fixture clears them, points HOME into a temporary tree and puts the old values back.
 * Tables describe the cases with "$T" in place of that tree, expanded just before use. The
 * environment and the current directory belong to the whole process, so these tests must not run
 * in parallel threads.
 */
#include <gnu/libc-version.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "libQorm/filesystem/path.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using qorm::filesystem::Path;
using qorm::test::TempDir;

namespace {

// A variable missing from this list would leak from the developer's session into the tests and
// would not be restored after a test changed it. Add any new folder override here.
const char* const kVariables[] = {"HOME",
                                  "TMPDIR",
                                  "XDG_CONFIG_HOME",
                                  "XDG_DATA_HOME",
                                  "XDG_DATA_DIRS",
                                  "XDG_CONFIG_DIRS",
                                  "QORM_FOLDER_TEMP",
                                  "QORM_FOLDER_APPDATA",
                                  "QORM_FOLDER_LOCAL_APPDATA",
                                  "QORM_FOLDER_LOCAL_APPDATA_LOW",
                                  "QORM_FOLDER_DESKTOP",
                                  "QORM_FOLDER_FAVORITES",
                                  "QORM_FOLDER_PERSONAL",
                                  "QORM_FOLDER_SENDTO",
                                  "QORM_FOLDER_PROGRAM_FILES",
                                  "QORM_FOLDER_COMMON_FILES",
                                  "QORM_FOLDER_PROGRAMS",
                                  "QORM_FOLDER_STARTUP",
                                  "QORM_FOLDER_COMMON_APPDATA",
                                  "QORM_FOLDER_COMMON_DESKTOP",
                                  "QORM_FOLDER_COMMON_DOCUMENTS",
                                  "QORM_FOLDER_COMMON_PROGRAMS",
                                  "QORM_FOLDER_COMMON_STARTUP"};

// Clears every variable the folders depend on and sets HOME to a temporary tree; restores
// the environment afterwards.
class FolderEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // The value is copied into a string before unsetenv, since the pointer from getenv may no
      // longer be valid afterwards. An unset variable is kept apart from one set to an empty
      // string.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      ::unsetenv(name);
    }
    Set("HOME", "$T");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  // "$T" in `value` stands for the temporary tree.
  std::string Expand(std::string value) const {
    // Repeats until no marker is left, so "$T/a:$T/b" gets both replaced. The tree's path must not
    // contain "$T" itself, or the loop would not end.
    for (size_t pos; (pos = value.find("$T")) != std::string::npos;) {
      value.replace(pos, 2, dir_.path().string());
    }
    return value;
  }
  void Set(const char* name, const std::string& value) { ::setenv(name, Expand(value).c_str(), 1); }

  TempDir dir_;
  std::map<std::string, std::optional<std::string>> saved_;
};

// ---- special folders -------------------------------------------------------------------

struct FolderCase {
  const char* name;
  // Valid kinds run from 0 to 15; the last two table rows step just outside and expect an empty
  // path.
  int kind;
  std::vector<std::pair<const char*, const char*>> environment;
  const char* user_dirs;  // contents of $T/.config/user-dirs.dirs, or null
  const char* expected;   // "$T" is the temporary tree
};

// An absolute override wins over the XDG variable or user-dirs entry, which in turn wins over the
// default; empty and relative values are passed over. In ":rel:$T/share/:/usr/share" the empty and
// relative entries are skipped, $T/share/ is taken and its trailing slash dropped. In
// user-dirs.dirs, $HOME is expanded and \" becomes a plain quote. Kinds 2, 7 and 8 have no default
// and give an empty path unless overridden.
const FolderCase kFolders[] = {
    {"appdata_default", 0, {}, nullptr, "$T/.config"},
    {"appdata_from_xdg", 0, {{"XDG_CONFIG_HOME", "$T/cfg/"}}, nullptr, "$T/cfg"},
    {"relative_xdg_ignored", 0, {{"XDG_CONFIG_HOME", "cfg"}}, nullptr, "$T/.config"},
    {"local_appdata_default", 1, {}, nullptr, "$T/.local/share"},
    {"local_appdata_low_none", 2, {}, nullptr, ""},
    {"desktop_default", 3, {}, nullptr, "$T/Desktop"},
    {"desktop_absolute_in_user_dirs", 3, {}, "XDG_DESKTOP_DIR=\"/srv/desk\"\n", "/srv/desk"},
    {"documents_default_is_home", 5, {}, nullptr, "$T"},
    {"documents_from_user_dirs",
     5,
     {},
     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
     "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\"\"\n",
     "$T/My \"Docs\""},
    {"documents_disabled_is_home", 5, {}, "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "$T"},
    {"documents_relative_ignored", 5, {}, "XDG_DOCUMENTS_DIR=\"Docs\"\n", "$T"},
    {"program_files_none", 7, {}, nullptr, ""},
    {"common_files_none", 8, {}, nullptr, ""},
    {"programs_menu", 9, {{"XDG_DATA_HOME", "$T/d"}}, nullptr, "$T/d/applications"},
    {"startup", 10, {}, nullptr, "$T/.config/autostart"},
    {"common_appdata_default", 11, {}, nullptr, "/usr/local/share"},
    {"common_appdata_first_absolute",
     11,
     {{"XDG_DATA_DIRS", ":rel:$T/share/:/usr/share"}},
     nullptr,
     "$T/share"},
    {"common_documents_is_data_home", 13, {}, nullptr, "$T/.local/share"},
    {"common_documents_from_xdg", 13, {{"XDG_DATA_HOME", "$T/data"}}, nullptr, "$T/data"},
    {"common_startup", 15, {{"XDG_CONFIG_DIRS", "$T/etc:/etc/xdg"}}, nullptr, "$T/etc/autostart"},
    {"override_wins",
     13,
     {{"XDG_DATA_HOME", "$T/data"}, {"QORM_FOLDER_COMMON_DOCUMENTS", "$T/shared//"}},
     nullptr,
     "$T/shared"},
    {"override_for_kind_without_equivalent",
     8,
     {{"QORM_FOLDER_COMMON_FILES", "$T/cf"}},
     nullptr,
     "$T/cf"},
    {"override_of_documents",
     5,
     {{"QORM_FOLDER_PERSONAL", "$T/p"}},
     "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
     "$T/p"},
    {"empty_override_ignored", 0, {{"QORM_FOLDER_APPDATA", ""}}, nullptr, "$T/.config"},
    {"relative_override_ignored", 0, {{"QORM_FOLDER_APPDATA", "x"}}, nullptr, "$T/.config"},
    {"kind_below_range", -1, {{"QORM_FOLDER_APPDATA", "$T/x"}}, nullptr, ""},
    {"kind_above_range", 16, {}, nullptr, ""},
};

// WithParamInterface supplies only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from the fixture.
class SpecialFolder : public FolderEnvironment, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(SpecialFolder, MappedFolder) {
  const FolderCase& c = GetParam();
  for (const auto& [name, value] : c.environment) Set(name, value);
  // Expand replaces "$T" only; "$HOME" stays in the written file for the folder lookup to resolve.
  if (c.user_dirs) dir_.Write(".config/user-dirs.dirs", Expand(c.user_dirs));
  EXPECT_EQ(Path::GetSpecialFolder(c.kind).ToFsPath(), fs::path(Expand(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Filesystem, SpecialFolder, ::testing::ValuesIn(kFolders),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FolderEnvironment, NamesBelowAMissingFolderStayEmpty) {
  // The data folder of a program is composed below a special folder; when that folder
  // does not exist here, nothing may end up at the file-system root.
  Path data = Path::GetSpecialFolder(qorm::filesystem::kCommonFiles);
  // With the override cleared this kind is empty, and Combine has to keep it empty through both
  // steps instead of producing a relative or root-level name.
  EXPECT_TRUE(data.Combine(L"Torvek Shared").Combine(L"Python").IsEmpty());
}

// ---- temporary folder ------------------------------------------------------------------

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  // lstat describes a link itself rather than its target. A failed call gives 0, which has no type
  // bits, so S_ISDIR is false for a missing path.
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST_F(FolderEnvironment, TemporaryFolderIsCreatedPrivate) {
  Set("QORM_FOLDER_TEMP", "$T/tmp/");
  Path temp = Path::GetTempDirectory();
  EXPECT_EQ(temp.ToFsPath(), dir_ / "tmp");
  EXPECT_TRUE(S_ISDIR(ModeOf(dir_ / "tmp")));
  // The mask strips the file type bits, leaving the permissions to compare: access for the owner
  // alone.
  EXPECT_EQ(ModeOf(dir_ / "tmp") & 07777, 0700u);
  // A second call accepts the folder it made.
  EXPECT_EQ(Path::GetTempDirectory(), temp);
}

TEST_F(FolderEnvironment, TemporaryFolderDefaultsToAPerUserNameInTmpdir) {
  Set("TMPDIR", "$T/");
  Path temp = Path::GetTempDirectory();
  // The name carries the effective user id, for example qorm-1000, so users sharing one TMPDIR do
  // not collide.
  EXPECT_EQ(temp.ToFsPath(), dir_ / ("qorm-" + std::to_string(::geteuid())));
  EXPECT_EQ(ModeOf(temp.ToFsPath()) & 07777, 0700u);
}

struct PlantedCase {
  const char* name;
  // Puts something unsuitable at the given path before the folder is asked for. A lambda without
  // captures converts to this plain function pointer.
  void (*plant)(const fs::path& folder);
};

const PlantedCase kPlanted[] = {
    {"readable_by_group_and_others",
     [](const fs::path& f) {
       // The mode is set by a separate chmod because the one given at creation is narrowed by the
       // umask.
       fs::create_directory(f);
       ::chmod(f.c_str(), 0755);
     }},
    {"writable_by_group",
     [](const fs::path& f) {
       fs::create_directory(f);
       ::chmod(f.c_str(), 0770);
     }},
    {"link_to_a_private_folder",
     [](const fs::path& f) {
       // The real folder is private and owned by the user, so the link is the one reason left to
       // refuse it.
       fs::create_directory(f.string() + "-real");
       ::chmod((f.string() + "-real").c_str(), 0700);
       fs::create_directory_symlink(f.string() + "-real", f);
     }},
    {"dangling_link",
     [](const fs::path& f) { fs::create_directory_symlink(f.string() + "-nowhere", f); }},
    {"a_file", [](const fs::path& f) { std::ofstream(f) << "x"; }},
    {"owned_by_another_user",
     [](const fs::path& f) {
       fs::create_directory(f);
       ::chmod(f.c_str(), 0700);
       // Giving a folder away needs privileges. When it fails the folder is removed, and its
       // absence tells the test to skip.
       if (::chown(f.c_str(), 65534, 65534) != 0) fs::remove(f);
     }},
};

class PlantedTemporaryFolder : public FolderEnvironment,
                               public ::testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedTemporaryFolder, IsRefused) {
  const fs::path folder = dir_ / "tmp";
  GetParam().plant(folder);
  // Checked without following links, so the dangling link counts as planted and its case is not
  // skipped by mistake.
  if (!fs::exists(fs::symlink_status(folder))) {
    GTEST_SKIP() << "cannot give a folder to another user without root";
  }
  Set("QORM_FOLDER_TEMP", folder.string());
  EXPECT_TRUE(Path::GetTempDirectory().IsEmpty());
  // File names are composed below the same folder, so a refused folder must yield no name either.
  EXPECT_TRUE(Path::GetTempFileName().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Filesystem, PlantedTemporaryFolder, ::testing::ValuesIn(kPlanted),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FolderEnvironment, TemporaryFileNamesAreFreshNamesInsideTheFolder) {
  Set("QORM_FOLDER_TEMP", "$T/tmp");
  std::set<std::wstring> seen;
  for (int i = 0; i < 20; ++i) {
    Path name = Path::GetTempFileName();
    ASSERT_FALSE(name.IsEmpty());
    EXPECT_EQ(name.GetParentPath().ToFsPath(), dir_ / "tmp");
    EXPECT_EQ(name.GetFileName().front(), L'~');
    EXPECT_FALSE(fs::exists(fs::symlink_status(name.ToFsPath())));
    // The file created next has .stl appended, so the bare name never appears on disk. Looking for
    // existing files would therefore not prevent a repeat; the names themselves must differ
    // between calls.
    EXPECT_TRUE(seen.insert(name.GetText()).second) << "name handed out twice";
    // Callers add an extension and let a converter create the file.
    std::ofstream(name.Concat(L".stl").ToFsPath()) << "solid";
  }
}

// ---- program and current folder --------------------------------------------------------

TEST_F(FolderEnvironment, ModuleAndCurrentDirectory) {
  Path program = Path::GetModulePath();
  EXPECT_EQ(program.GetFileName(), L"qorm_filesystem_tests");
  EXPECT_TRUE(fs::is_regular_file(program.ToFsPath()));
  // The address of a libc function stands for any address inside a shared library, whose file is
  // then looked up. Only the first four letters are compared because the rest of the file name
  // varies between systems.
  Path libc = Path::GetModulePath(reinterpret_cast<const void*>(&::gnu_get_libc_version));
  EXPECT_EQ(libc.GetFileName().substr(0, 4), L"libc");

  const fs::path before = fs::current_path();
  fs::current_path(dir_.path());
  Path current = Path::GetCurrentDirectory();
  // Restored before the comparison, so a mismatch cannot leave later tests in the temporary
  // folder.
  fs::current_path(before);
  // The system reports the current directory with links resolved, so the expected path is made
  // canonical in case the temporary tree lies behind a link.
  EXPECT_EQ(current.ToFsPath(), fs::canonical(dir_.path()));
}

}  // namespace
