/*
 * Checks how CommandLineInfo sorts arguments into switches and files and how it answers questions
 * about them. Each table row is parsed by a fresh object, which is then asked for its stored list,
 * for one option and its values, for its files, and whether there is something to open. A last
 * test enters through ParseCommandLine with an argv array, to see that the program name is skipped
 * and that a file name which is not valid UTF-8 still leads to the same file.
 */
#include "libQorm/os/command_line_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libQorm/filesystem/path.h"
#include "tests/support/case_table.h"

using qorm::os::CommandLineInfo;

namespace {

// The switches of the editor, the launcher and the catalogue together.
CommandLineInfo MakeInfo() {
  // Only these names count as switches, and the whole argument must match: -R is one, but -R.ls
  // and --Rx are stored as files.
  return CommandLineInfo({L"FTP", L"GOFILTER", L"FILTERNAME", L"GOREPLACE", L"REPLACENAME",
                          L"GOFANUCEN2JP", L"GOFANUCJP2EN", L"SETUP", L"OPENGUI", L"R"});
}

// Stored parameters, a switch written with a leading '*'.
std::vector<std::wstring> Stored(const CommandLineInfo& info) {
  std::vector<std::wstring> out;
  for (const auto& p : info.GetParameters()) out.push_back((p.is_switch ? L"*" : L"") + p.text);
  return out;
}

struct CommandLineCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::wstring> stored;
  const wchar_t* option;  // asked with HasOption and GetOptionValues
  int has_option;
  // This is 1 whenever the switch was given, even if no values follow it.
  int values_result;
  std::vector<std::wstring> values;
  std::vector<std::wstring> files;
};

// Values run from the first use of a switch up to the next switch or the end, so in /FILTERNAME x
// /GOFILTER /FILTERNAME y only x is a value. Values are listed as files too. The first "--" is
// dropped and turns everything after it into files, including a second "--". An absolute path is a
// file because it matches no known name.
const CommandLineCase kCases[] = {
    {"five_parameters",
     {"a.ls", "/GOFILTER", "/FILTERNAME", "KUKA SRC", "b.ls"},
     {L"a.ls", L"*/GOFILTER", L"*/FILTERNAME", L"KUKA SRC", L"b.ls"},
     L"FILTERNAME", 1, 1,
     {L"KUKA SRC", L"b.ls"},
     {L"a.ls", L"KUKA SRC", L"b.ls"}},
    {"five_parameters_gofilter",
     {"a.ls", "/GOFILTER", "/FILTERNAME", "KUKA SRC", "b.ls"},
     {L"a.ls", L"*/GOFILTER", L"*/FILTERNAME", L"KUKA SRC", L"b.ls"},
     L"GOFILTER", 1, 1, {},
     {L"a.ls", L"KUKA SRC", L"b.ls"}},
    {"switch_last_has_no_values", {"a.ls", "-FILTERNAME"}, {L"a.ls", L"*/FILTERNAME"},
     L"FILTERNAME", 1, 1, {}, {L"a.ls"}},
    {"switch_twice_collects_after_first",
     {"/FILTERNAME", "x", "/GOFILTER", "/FILTERNAME", "y"},
     {L"*/FILTERNAME", L"x", L"*/GOFILTER", L"*/FILTERNAME", L"y"},
     L"FILTERNAME", 1, 1, {L"x"}, {L"x", L"y"}},
    {"absent_switch", {"a.ls"}, {L"a.ls"}, L"FTP", 0, 0, {}, {L"a.ls"}},
    {"empty_quoted_is_file_and_value", {"/FILTERNAME", "", "b.ls"},
     {L"*/FILTERNAME", L"", L"b.ls"}, L"FILTERNAME", 1, 1, {L"", L"b.ls"}, {L"", L"b.ls"}},
    {"absolute_path_is_a_file", {"/home/u/a.ls"}, {L"/home/u/a.ls"}, L"FTP", 0, 0, {},
     {L"/home/u/a.ls"}},
    {"absolute_path_stays_a_value", {"--FILTERNAME", "KUKA", "/home/u/b.ls", "-FTP", "c.ls"},
     {L"*/FILTERNAME", L"KUKA", L"/home/u/b.ls", L"*/FTP", L"c.ls"}, L"FILTERNAME", 1, 1,
     {L"KUKA", L"/home/u/b.ls"}, {L"KUKA", L"/home/u/b.ls", L"c.ls"}},
    {"dash_lower_case_switch", {"-gofilter", "a.ls"}, {L"*/GOFILTER", L"a.ls"}, L"GOFILTER", 1,
     1, {L"a.ls"}, {L"a.ls"}},
    {"slash_lower_case_switch", {"/setup", "/r"}, {L"*/SETUP", L"*/R"}, L"R", 1, 1, {}, {}},
    {"double_dash_ends_switches", {"--", "/FTP"}, {L"/FTP"}, L"FTP", 0, 0, {}, {L"/FTP"}},
    {"second_double_dash_is_a_file", {"--FTP", "--", "a.ls", "--", "-R"},
     {L"*/FTP", L"a.ls", L"--", L"-R"}, L"FTP", 1, 1, {L"a.ls", L"--", L"-R"},
     {L"a.ls", L"--", L"-R"}},
    {"unknown_name_is_a_file", {"-R.ls", "--Rx", "-", "/"}, {L"-R.ls", L"--Rx", L"-", L"/"},
     L"R", 0, 0, {}, {L"-R.ls", L"--Rx", L"-", L"/"}},
    {"japanese_file_name", {"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.ls"}, {L"\u30C6\u30B9\u30C8.ls"},
     L"FTP", 0, 0, {}, {L"\u30C6\u30B9\u30C8.ls"}},
};

class CommandLineTable : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTable, StoresAndAnswers) {
  const CommandLineCase& c = GetParam();
  CommandLineInfo info = MakeInfo();
  info.ParseArguments(c.args);
  EXPECT_EQ(Stored(info), c.stored);
  EXPECT_EQ(info.HasOption(c.option), c.has_option);
  // The old content shows that the vector is emptied, also for a switch that is absent and gives
  // 0.
  std::vector<std::wstring> values{L"stale"};
  EXPECT_EQ(info.GetOptionValues(c.option, values), c.values_result);
  EXPECT_EQ(values, c.values);
  std::vector<std::wstring> files{L"stale"};
  EXPECT_EQ(info.GetFiles(files), static_cast<int>(c.files.size()));
  EXPECT_EQ(files, c.files);
  // An empty quoted argument counts as a file here as well.
  EXPECT_EQ(info.IsShellOpen(), !c.files.empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineTable, ::testing::ValuesIn(kCases),
                         CaseName<CommandLineCase>);

TEST(CommandLineInfoTest, ArgvSkipsProgramAndKeepsUndecodableBytes) {
  // The bytes FF and FE cannot occur in UTF-8, so this name has no ordinary wide form.
  const char* argv[] = {"/usr/bin/editor", "-FTP", "bad\xFF\xFEname.ls"};
  CommandLineInfo info = MakeInfo();
  info.ParseCommandLine(3, argv);
  std::vector<std::wstring> files;
  ASSERT_EQ(info.GetFiles(files), 1);
  EXPECT_EQ(info.HasOption(L"FTP"), 1);
  // Compares the raw bytes of the path: whatever the wide text holds for the two bytes, ToFsPath
  // has to turn it back into exactly them, or another file would be opened.
  EXPECT_EQ(qorm::filesystem::Path(files[0]).ToFsPath().native(), "bad\xFF\xFEname.ls")
      << "the file argument must name the file that was given";
}

}  // namespace
