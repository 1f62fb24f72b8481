/*
 * Associates file extensions with programs inside a temporary home and checks the files this
 * leaves: the MIME package, the glob database, the desktop entries and mimeapps.list. SetExtAssoc
 * takes a batch of records and returns 0, or 1 with the files expected as they were before. The
 * fixture points the data and configuration folders into its own tree through environment
 * variables, so it has to stand before the first call. One test lets gio open a file, to see that
 * the program really starts. The last tests use the naming and text functions alone, without the
 * fixture.
 */
#include "libQorm/os/ext_assoc.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "libQorm/os/desktop_entry.h"
#include "libQorm/os/mimeapps_list.h"
#include "libQorm/platform/process.h"
#include "tests/support/case_table.h"
#include "tests/support/child_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace qorm::os {
namespace {

namespace fs = std::filesystem;
using qorm::test::ReadBytes;
using qorm::test::ScopedEnv;
using qorm::test::TempDir;

// Runs a program to its end, 20 s at most (then it is killed): its exit code, -1 when it
// could not start or ran too long.
int RunToEnd(const std::vector<std::string>& argv) {
  const pid_t pid = platform::SpawnProcess(argv);
  if (pid < 0) return -1;
  int code = -1;
  const platform::WaitStatus status = platform::WaitForProcess(pid, std::chrono::seconds(20), &code);
  if (status == platform::WaitStatus::kTimedOut) {
    ::kill(pid, SIGKILL);
    // The killed child is waited for once more, so that it is reaped and does not stay behind as a
    // zombie.
    platform::WaitForProcess(pid, std::chrono::seconds(10));
    return -1;
  }
  // A program that did not exit by itself has no exit code to report and gives -1.
  return status == platform::WaitStatus::kExited ? code : -1;
}

fs::path WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
  const fs::path file = dir.Write(name, "#!/bin/sh\n" + body);
  // Without the execute permission the script could not be started as a program.
  fs::permissions(file, fs::perms::owner_all);
  return file;
}

// The user's folders in a temporary tree, with no system data folder (so a type without our
// association has no program at all) and GIO kept off the session bus and remote file systems.
class ExtAssocTest : public ::testing::Test {
 protected:
  // The order of these members matters: the folder comes first, then the strings built from it,
  // then the variables that take pointers into those strings. They are destroyed in reverse, so
  // the variables go before the folder.
  TempDir dir_;
  const std::string data_ = (dir_ / "data").string();
  const std::string config_ = (dir_ / "config").string();
  const std::string system_ = (dir_ / "system").string();
  ScopedEnv data_env_{"XDG_DATA_HOME", data_.c_str()};
  ScopedEnv config_env_{"XDG_CONFIG_HOME", config_.c_str()};
  ScopedEnv dirs_env_{"XDG_DATA_DIRS", system_.c_str()};
  ScopedEnv no_data_override_{"QORM_FOLDER_LOCAL_APPDATA", nullptr};
  ScopedEnv no_config_override_{"QORM_FOLDER_APPDATA", nullptr};
  ScopedEnv desktop_{"XDG_CURRENT_DESKTOP", nullptr};
  ScopedEnv bus_{"DBUS_SESSION_BUS_ADDRESS", nullptr};
  ScopedEnv display_{"DISPLAY", nullptr};
  ScopedEnv vfs_{"GIO_USE_VFS", "local"};

  fs::path Package() const { return fs::path(data_) / "mime/packages/torvek-robot-editor-assoc.xml"; }
  // The name of a desktop entry is derived from the bytes of the program path, so one program
  // keeps one entry however many extensions it has.
  fs::path Desktop(const fs::path& program) const {
    return fs::path(data_) / "applications" / AssocDesktopId(program.native());
  }
  fs::path MimeApps() const { return fs::path(config_) / "mimeapps.list"; }
  std::string Globs() const { return ReadBytes(fs::path(data_) / "mime/globs2"); }
  // The names in the applications folder.
  std::vector<std::string> Applications() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code the iterator is simply empty when the folder does not exist, instead of
    // throwing; a test can then ask for the list at any time.
    for (const auto& entry : fs::directory_iterator(fs::path(data_) / "applications", ec)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // A program that writes each of its arguments on a line of `args`.
  fs::path Recorder(const std::string& folder) {
    // The script writes to args.tmp and renames it at the end, so a test that waits for args never
    // reads a half-written file. As printf repeats its format for each argument, a path split at a
    // blank would show as two lines.
    const std::string args = (dir_ / "args").string();
    return WriteScript(dir_, folder + "/stub",
                       "printf '%s\\n' \"$@\" > '" + args + ".tmp' && mv '" + args + ".tmp' '" +
                           args + "'\n");
  }
};

TEST_F(ExtAssocTest, RangeOneToFiveThenUpperAndLowerCaseKeepOneType) {
  const fs::path editor = WriteScript(dir_, "bin/TorvekRobotEditor", "exit 0\n");
  std::vector<ExtAssocRecord> range;
  for (int n = 1; n <= 5; ++n) range.push_back({std::to_wstring(n), editor.wstring(), 0});
  ASSERT_EQ(SetExtAssoc(range), 0);
  // Each call adds to what earlier calls stored. The two spellings SRC and src must end in one
  // type, which makes six types in all with 1 to 5.
  ASSERT_EQ(SetExtAssoc({{L"SRC", editor.wstring(), 0}}), 0);
  ASSERT_EQ(SetExtAssoc({{L"src", editor.wstring(), 0}}), 0);

  const std::string globs = Globs();
  for (int n = 1; n <= 5; ++n) {
    // A line of globs2 holds a weight, the type and the pattern, with colons between them.
    const std::string line = "60:application/x-torvek-ext-" + std::to_string(n) + ":*." + std::to_string(n) + "\n";
    EXPECT_NE(globs.find(line), std::string::npos) << line;
  }
  EXPECT_NE(globs.find("60:application/x-torvek-ext-src:*.src\n"), std::string::npos) << globs;
  // Only the lower-case pattern is written, even though the capitals were registered first.
  EXPECT_EQ(globs.find("*.SRC"), std::string::npos);
  // One program, one desktop entry listing all six types; each type's default is it.
  EXPECT_EQ(Applications(), std::vector<std::string>{AssocDesktopId(editor.native())});
  const std::string entry = ReadBytes(Desktop(editor));
  EXPECT_NE(entry.find("MimeType=application/x-torvek-ext-1;application/x-torvek-ext-2;"
                       "application/x-torvek-ext-3;application/x-torvek-ext-4;"
                       "application/x-torvek-ext-5;application/x-torvek-ext-src;\n"),
            std::string::npos)
      << entry;
  EXPECT_NE(entry.find("NoDisplay=true\n"), std::string::npos);
  const auto defaults = ReadDefaultApplications(ReadBytes(MimeApps()), "application/x-torvek-ext-");
  ASSERT_EQ(defaults.size(), 6u);
  for (const auto& [type, value] : defaults) EXPECT_EQ(value, AssocDesktopId(editor.native()) + ";");
}

TEST_F(ExtAssocTest, GioOpensThroughAQuotedProgramPathAndRemovingAllEndsIt) {
  // The folder name holds a blank, a double quote, a dollar sign, a backslash and a backtick,
  // characters that need quoting or escaping in the Exec line.
  const fs::path stub = Recorder("a b\"c$d\\e`f");
  // The name has a blank and a capital extension, while the association is made for "ls"; opening
  // it needs a match that ignores case.
  const fs::path file = dir_.Write("q r.LS", "1: J P[1] 100% FINE ;\n");
  ASSERT_EQ(SetExtAssoc({{L"ls", stub.wstring(), 0}}), 0);
  EXPECT_EQ(ReadDesktopEntryProgram(ReadBytes(Desktop(stub))), stub.native());

  ASSERT_EQ(RunToEnd({"gio", "open", file.string()}), 0);
  // gio can return before the started program has written its file, so the test has to wait for
  // it.
  ASSERT_TRUE(qorm::test::WaitForFile(dir_ / "args", std::chrono::seconds(20)));
  EXPECT_EQ(ReadBytes(dir_ / "args"), file.string() + "\n");

  // The old record must go, or the final check could not tell whether the program was started
  // again.
  fs::remove(dir_ / "args");
  // An empty program removes the association, here given in capitals for the type made as "ls". It
  // was the last one, so the package and the desktop entry go with it.
  ASSERT_EQ(SetExtAssoc({{L"LS", L"", 0}}), 0);
  EXPECT_FALSE(fs::exists(Package()));
  EXPECT_TRUE(Applications().empty());
  EXPECT_EQ(ReadBytes(MimeApps()).find("torvek"), std::string::npos);
  EXPECT_EQ(Globs().find("torvek"), std::string::npos);
  EXPECT_NE(RunToEnd({"gio", "open", file.string()}), 0);
  EXPECT_FALSE(fs::exists(dir_ / "args"));
}

TEST_F(ExtAssocTest, ForeignLinesOfMimeappsListKeptByteForByte) {
  // The type application/x-torvek-extension shares its beginning with ours but lacks the hyphen
  // after "ext", so it belongs to someone else and has to stay.
  const std::string foreign =
      "# written by hand\n"
      "[Added Associations]\n"
      "text/plain=gvim.desktop;\n"
      "\n"
      "[Default Applications]\n"
      "text/plain = org.gnome.gedit.desktop;\n"
      "application/x-torvek-extension=other.desktop;\n"
      "\n"
      "[Removed Associations]\n"
      "image/png=gimp.desktop;\n";
  dir_.Write("config/mimeapps.list", foreign);
  const fs::path editor = WriteScript(dir_, "bin/editor", "exit 0\n");
  const fs::path other = WriteScript(dir_, "bin/other", "exit 0\n");
  ASSERT_EQ(SetExtAssoc({{L"ls", editor.wstring(), 0}, {L"jbi", other.wstring(), 0}}), 0);
  const std::string added = ReadBytes(MimeApps());
  // Our lines go after the last entry of the group and before the blank line that follows. They
  // are sorted by type, so jbi stands before ls although the call named ls first.
  EXPECT_EQ(added, "# written by hand\n"
                   "[Added Associations]\n"
                   "text/plain=gvim.desktop;\n"
                   "\n"
                   "[Default Applications]\n"
                   "text/plain = org.gnome.gedit.desktop;\n"
                   "application/x-torvek-extension=other.desktop;\n"
                   "application/x-torvek-ext-jbi=" + AssocDesktopId(other.native()) + ";\n"
                   "application/x-torvek-ext-ls=" + AssocDesktopId(editor.native()) + ";\n"
                   "\n"
                   "[Removed Associations]\n"
                   "image/png=gimp.desktop;\n");
  EXPECT_EQ(Applications().size(), 2u);
  // Moving "ls" to the other program leaves the editor's entry unused: it goes.
  ASSERT_EQ(SetExtAssoc({{L"ls", other.wstring(), 0}}), 0);
  EXPECT_EQ(Applications(), std::vector<std::string>{AssocDesktopId(other.native())});
  ASSERT_EQ(SetExtAssoc({{L"ls", L"", 0}, {L"jbi", L"", 0}}), 0);
  // Removing both types gives back the starting text exactly, blanks around '=' and empty lines
  // included.
  EXPECT_EQ(ReadBytes(MimeApps()), foreign);
}

TEST_F(ExtAssocTest, FailingDatabaseUpdateGivesOneAndTheOldFiles) {
  const fs::path editor = WriteScript(dir_, "bin/editor", "exit 0\n");
  // This list uses CR LF, and the line added to it has to end the same way.
  dir_.Write("config/mimeapps.list", "[Default Applications]\r\ntext/plain=a.desktop;\r\n");
  ASSERT_EQ(SetExtAssoc({{L"ls", editor.wstring(), 0}}), 0);
  const std::string package = ReadBytes(Package());
  const std::string list = ReadBytes(MimeApps());
  const std::string entry = ReadBytes(Desktop(editor));
  EXPECT_NE(list.find("application/x-torvek-ext-ls=" + AssocDesktopId(editor.native()) + ";\r\n"),
            std::string::npos);

  WriteScript(dir_, "failing/update-mime-database", "exit 3\n");
  // The failing script stands in front of the real tool on the search path and is found first; the
  // rest of PATH is kept for the other programs.
  const std::string path = (dir_ / "failing").string() + ":" + std::getenv("PATH");
  ScopedEnv failing("PATH", path.c_str());
  const fs::path other = WriteScript(dir_, "bin/other", "exit 0\n");
  // The batch would remove one type and add another, so a partial undo would show either as a lost
  // entry for the editor or as a new one for the other program.
  EXPECT_EQ(SetExtAssoc({{L"ls", L"", 0}, {L"jbi", other.wstring(), 0}}), 1);
  EXPECT_EQ(ReadBytes(Package()), package);
  EXPECT_EQ(ReadBytes(MimeApps()), list);
  EXPECT_EQ(ReadBytes(Desktop(editor)), entry);
  EXPECT_EQ(Applications(), std::vector<std::string>{AssocDesktopId(editor.native())});
}

struct RefusedCase {
  const char* name;
  std::wstring ext;
  std::wstring app;
};
// The extension becomes part of a type name and a glob pattern, which rules out blanks, wildcards
// and path characters. A percent sign starts a field code in an Exec line. The row with the empty
// extension also has an empty program: it is refused, although an empty program otherwise means
// removal.
const RefusedCase kRefused[] = {
    {"climbing_extension", L"../x", L"/bin/true"},
    {"blank_in_extension", L"a b", L"/bin/true"},
    {"wildcard_extension", L"*", L"/bin/true"},
    {"empty_extension", L"", L""},
    {"leading_dot", L".ls", L"/bin/true"},
    {"trailing_dot", L"ls.", L"/bin/true"},
    {"too_long_extension", std::wstring(33, L'a'), L"/bin/true"},
    {"non_ascii_extension", L"ジョブ", L"/bin/true"},
    {"percent_in_program", L"ls", L"/opt/100%/editor"},
    {"line_feed_in_program", L"ls", L"/opt/a\nb"},
    {"relative_program", L"ls", L"bin/editor"},
    {"undecodable_program", L"ls", L"/opt/\xDCFF"},
};
class ExtAssocRefused : public ExtAssocTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ExtAssocRefused, GivesOneAndWritesNothing) {
  const RefusedCase& c = GetParam();
  // The first record is valid and comes before the bad one. As not even the folders may exist
  // afterwards, the whole batch has to be checked before the first write.
  EXPECT_EQ(SetExtAssoc({{L"jbi", L"/bin/true", 0}, {c.ext, c.app, 0}}), 1);
  EXPECT_FALSE(fs::exists(data_));
  EXPECT_FALSE(fs::exists(config_));
}
INSTANTIATE_TEST_SUITE_P(Assoc, ExtAssocRefused, ::testing::ValuesIn(kRefused), CaseName<RefusedCase>);

TEST(ExtAssocNames, DesktopIdIsFnv1a64OfThePathBytes) {
  // With no bytes to mix in, FNV-1a gives its starting value, which is the number seen here. The
  // ids are fixed text because another hash would give a known program a new file name.
  EXPECT_EQ(AssocDesktopId(""), "torvek-assoc-cbf29ce484222325.desktop");
  EXPECT_EQ(AssocDesktopId("a"), "torvek-assoc-af63dc4c8601ec8c.desktop");
  EXPECT_EQ(AssocMimeType(L"JBI"), "application/x-torvek-ext-jbi");
}

TEST(DesktopEntry, ExecQuotingRoundTripsAwkwardPaths) {
  // The second path holds a backslash followed by n, which must come back as two characters and
  // not as a line feed.
  for (const std::string program : {"/opt/a b/editor", "/x/\"q\"/$HOME/`id`/\\n/e", "/x/ \\\\ /e",
                                    "/ü/ジョブ"}) {
    const std::string entry = FormatAssocDesktopEntry(program, {"application/x-torvek-ext-ls"});
    EXPECT_EQ(ReadDesktopEntryProgram(entry), program) << entry;
  }
  // One backslash in the path becomes four in the file: it is doubled inside the quoted argument,
  // and each of those is doubled again as a desktop entry string. The eight in this literal are
  // those four.
  EXPECT_NE(FormatAssocDesktopEntry("/a b/c\\d", {}).find("Exec=\"/a b/c\\\\\\\\d\" %F\n"),
            std::string::npos);
  // An unclosed quote gives an empty program instead of a guess at where the path ends.
  EXPECT_EQ(ReadDesktopEntryProgram("[Desktop Entry]\nExec=\"/unclosed %F\n"), "");
  // An Exec line counts only inside the [Desktop Entry] group.
  EXPECT_EQ(ReadDesktopEntryProgram("[Other]\nExec=/bin/true\n"), "");
}

TEST(MimeAppsList, NewGroupAndLineEndsWhereTheListHasNone) {
  const std::vector<MimeAppsEntry> ours = {{"application/x-torvek-ext-ls", "t.desktop;"}};
  const std::string prefix = "application/x-torvek-ext-";
  // An empty list gets the group without a blank line before it, and with plain LF line ends.
  EXPECT_EQ(ReplaceDefaultApplications("", prefix, ours),
            "[Default Applications]\napplication/x-torvek-ext-ls=t.desktop;\n");
  // The last line has no line end, so it is completed first; then come a blank line and the new
  // group. The CR LF is taken over from the list.
  EXPECT_EQ(ReplaceDefaultApplications("[Added Associations]\r\nx=y;", prefix, ours),
            "[Added Associations]\r\nx=y;\r\n\r\n[Default Applications]\r\n"
            "application/x-torvek-ext-ls=t.desktop;\r\n");
  // The group already exists, so the unfinished line is closed and ours follows it with no second
  // heading.
  EXPECT_EQ(ReplaceDefaultApplications("[Default Applications]\nx=y;", prefix, ours),
            "[Default Applications]\nx=y;\napplication/x-torvek-ext-ls=t.desktop;\n");
  // With nothing to add, no empty group is made.
  EXPECT_EQ(ReplaceDefaultApplications("", prefix, {}), "");
}

}  // namespace
}  // namespace qorm::os
