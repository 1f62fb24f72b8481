/*
 * The tests feed lines of robot programs through numbered filters and compare both the edited text
 * and the list of changed line indexes. Filters run in the order of the ids given, each on the
 * output of the one before, and append their records to a shared list. Ids that are not built in
 * can go to a callback standing for the plugin host, whose failure must undo the whole run. The
 * renumbering filter is also called directly, to reach line counts too large for the table.
 */
#include "TorvekRobotEditor/core/text_filters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace robot_editor;

namespace {

// The changed list holds zero-based line indexes in the order they were recorded, and a line may
// appear more than once. With ids 201 and 202, "M29 M6" first becomes "M30 M6" and then "M30 ;M6",
// which records 0 twice.
struct FilterCase {
  const char* name;
  std::vector<int> ids;
  std::vector<std::wstring> lines;
  std::vector<std::wstring> expected;
  std::vector<int> changed;
};

const FilterCase kCases[] = {
    {"call_at_column_0", {100}, {L"Sub()"}, {L"gCodeExecute(\"Sub.nc\")"}, {0}},
    {"call_with_blanks_inside", {100}, {L"Sub(  ) ; go"}, {L"gCodeExecute(\"Sub.nc\") ; go"}, {0}},
    {"indented_call_unchanged", {100}, {L"  Sub()"}, {L"  Sub()"}, {}},
    {"call_with_arguments_unchanged", {100}, {L"Sub(1)"}, {L"Sub(1)"}, {}},
    {"x1_to_u", {200}, {L"G1 X1=10 Y2 X1=3", L"X 1"}, {L"G1 U10 Y2 U3", L"X 1"}, {0}},
    {"m29_to_m30", {201}, {L"N10 M29", L"M 29 M 29", L"m29"}, {L"N10 M30", L"M30 M30", L"m29"},
     {0, 1}},
    {"m290_becomes_m300", {201}, {L"M290"}, {L"M300"}, {0}},
    {"m6_before_semicolon", {202}, {L"T1 M6 ;change"}, {L"T1 ;M6 ;change"}, {0}},
    {"m6_after_semicolon_unchanged", {202}, {L";M6"}, {L";M6"}, {}},
    {"m06_and_m60_matched", {202}, {L"M06", L"M60"}, {L";M06", L";M60"}, {0, 1}},
    {"trans_section",
     {300},
     {L"X,1", L".TRANS", L"  p1  1,2,  3", L".END", L"a,b"},
     {L"X,1", L".TRANS", L" p1 1 2 3", L".END", L"a,b"},
     {2}},
    {"trans_header_with_comma_processed", {300}, {L".TRANS a,b", L"c,d"}, {L".TRANS a b", L"c d"},
     {0, 1}},
    {"tool_command_on", {301}, {L";TOOL COMMAND = 1"}, {L"CALL WJ_ON"}, {0}},
    {"tool_command_both_recorded_twice",
     {301},
     {L";TOOL COMMAND=1 ;TOOL  COMMAND = 0"},
     {L"CALL WJ_ON CALL WJ_OFF"},
     {0, 0}},
    {"renumber_main_section",
     {400},
     {L"/PROG  MAIN", L"/MN", L"   7:  J P[1] 100% FINE    ;", L"  8:  L P[2] 2000mm/sec CNT100    ;",
      L"/POS", L"P[1]{", L"   1:  x"},
     {L"/PROG  MAIN", L"/MN", L"   1:  J P[1] 100% FINE    ;", L"   2:  L P[2] 2000mm/sec CNT100    ;",
      L"/POS", L"P[1]{", L"   1:  x"},
     {2, 3}},
    {"renumber_records_unchanged_lines", {400}, {L"/MN", L"   1:  END ;"}, {L"/MN", L"   1:  END ;"},
     {1}},
    {"renumber_keeps_continuation_line",
     {400},
     {L"/MN", L"  5:  IF (DI[1]=ON", L"    :  DO[100:OFF] AND DI[2]) THEN ;", L"  9:  ENDIF ;"},
     {L"/MN", L"   1:  IF (DI[1]=ON", L"    :  DO[100:OFF] AND DI[2]) THEN ;", L"   2:  ENDIF ;"},
     {1, 3}},
    {"filters_in_order", {201, 202}, {L"M29 M6"}, {L"M30 ;M6"}, {0, 0}},
    {"unknown_ids_ignored", {0, 7999, 101}, {L"M29"}, {L"M29"}, {}},
};

class FilterTable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTable, GivesLinesAndRecords) {
  const FilterCase& c = GetParam();
  // The filters edit in place and the case is const, so each run needs its own copy.
  std::vector<std::wstring> lines = c.lines;
  std::vector<int> changed;
  const FilterRunResult result = RunFilters(c.ids, lines, changed);
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(lines, c.expected);
  EXPECT_EQ(changed, c.changed);
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Filters, FilterTable, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

// Numbers are padded to four places, and a fifth digit widens the line instead of being cut off.
// The header sits at index 0, so the line at index n gets number n, and the header itself is not
// recorded.
TEST(RenumberMainSequence, FiveDigitsFromLine10000) {
  std::vector<std::wstring> lines = {L"/MN"};
  for (int i = 0; i < 10000; ++i) lines.push_back(L"  1:  L P[1] 100mm/sec FINE ;");
  std::vector<int> changed;
  RenumberMainSequence(lines, changed);
  EXPECT_EQ(lines[9999], L"9999:  L P[1] 100mm/sec FINE ;");
  EXPECT_EQ(lines[10000], L"10000:  L P[1] 100mm/sec FINE ;");
  EXPECT_EQ(changed.size(), 10000u);
}

TEST(RunFilters, PluginFailureDropsTheWholeRun) {
  std::vector<std::wstring> lines = {L"M29", L"b"};
  // The earlier record 7 must survive: a failed run may neither add to the caller's list nor clear
  // it.
  std::vector<int> changed = {7};
  int calls = 0;
  const PluginFilterRunner plugins = [&](int id, std::vector<std::wstring>& buffer,
                                         std::vector<int>& records) {
    ++calls;
    PluginRunResult run;
    // The failing plugin damages both buffers before it reports, so the test passes only if the
    // run works on copies or restores the originals. Filter 201 has also turned M29 into M30 by
    // then, and that edit must vanish too.
    if (id == 8001) {
      buffer.clear();
      records.push_back(0);
      run.status = PluginRunResult::Status::kFailed;
      run.file = L"/p/a.py";
      run.message = L"ValueError: no";
    } else {
      run.status = PluginRunResult::Status::kNoPlugin;
    }
    return run;
  };
  const FilterRunResult result = RunFilters({201, 8000, 8001, 200}, lines, changed, plugins);
  EXPECT_TRUE(result.failed);
  // The runner is asked for 8000 and 8001 but not for the built-in 201. Having no plugin for 8000
  // does not stop the run, otherwise 8001 would not be reached.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"M29", L"b"}));
  EXPECT_EQ(changed, std::vector<int>{7});
  EXPECT_EQ(ScriptRunFailedMessage(result.failedFile, result.failedMessage),
            L"スクリプトの実行に失敗しました\n/p/a.py\n\nValueError: no");
}

TEST(RunFilters, PluginIdsWithoutHostAreMissing) {
  std::vector<std::wstring> lines = {L"a"};
  std::vector<int> changed;
  // Without a runner a plugin id is reported as missing, and the run still counts as successful.
  const FilterRunResult result = RunFilters({8000, 100}, lines, changed);
  EXPECT_FALSE(result.failed);
  EXPECT_EQ(result.missingPlugins, std::vector<int>{8000});
}

TEST(BuiltInFilters, TableInListOrder) {
  std::vector<int> ids;
  for (const FilterEntry& entry : BuiltInFilters()) ids.push_back(entry.id);
  // The order is checked as well as the contents, so a new filter has to be added here at its
  // place in the list.
  EXPECT_EQ(ids, (std::vector<int>{100, 200, 201, 202, 300, 301, 400}));
  EXPECT_EQ(BuiltInFilters()[0].description,
            L"サブプログラムの呼び出し形式を Sub() から gCodeExecute(\"Sub.nc\") 形式へ変換します。");
}

}  // namespace
