/*
 * Checks the editing of file extension associations. ExtAssocEditModel::Check validates one dialog
 * entry and tidies its extension, the pair functions then change a working list, and
 * BuildAssocRecords compares that list with the stored one. CommitAssocChanges passes the
 * resulting records to a callback and takes over the edited list only when the callback returns 0.
 */
#include "TorvekRobotEditor/core/ext_assoc_rules.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace robot_editor {
namespace {

using Focus = ExtAssocEditModel::Focus;

// Besides the message, a row fixes which field gets the focus, so the user lands on the entry to
// correct.
struct EditCase {
  const char* name;
  ExtAssocEditModel model;
  const wchar_t* message;  // empty: passes
  Focus focus;
  const wchar_t* ext;  // the extension after the check
};

// Fills in range mode alone; the extension and program fields keep their defaults.
ExtAssocEditModel Range(int start, int end) {
  ExtAssocEditModel m;
  m.rangeMode = true;
  m.rangeStart = start;
  m.rangeEnd = end;
  return m;
}
ExtAssocEditModel Ext(const wchar_t* ext) {
  ExtAssocEditModel m;
  m.ext = ext;
  return m;
}
// An entry that names its own program, so the program path is checked in addition to the
// extension.
ExtAssocEditModel Other(const wchar_t* ext, const std::wstring& app) {
  ExtAssocEditModel m = Ext(ext);
  m.otherApp = true;
  m.app = app;
  return m;
}

// A range may hold at most 100 numbers, both ends counted: 100 to 199 is exactly 100, and 100 to
// 200 is one too many. Blanks are trimmed before leading dots are removed, so "  .SRC \t" becomes
// "SRC". A refused extension keeps its tidied form: "../x" loses its dots and fails as "/x".
const EditCase kEditCases[] = {
    {"range_100_to_199_passes", Range(100, 199), L"", Focus::kNone, L""},
    {"range_100_to_200_too_long", Range(100, 200), kAssocRangeSizeMessage, Focus::kNone, L""},
    {"range_5_to_1_reversed", Range(5, 1), kAssocRangeOrderMessage, Focus::kNone, L""},
    {"range_of_one_number", Range(7, 7), L"", Focus::kNone, L""},
    {"leading_dots_removed", Ext(L"..ls"), L"", Focus::kNone, L"ls"},
    {"trimmed_then_dots_removed", Ext(L"  .SRC \t"), L"", Focus::kNone, L"SRC"},
    {"inner_dot_kept", Ext(L"tar.gz"), L"", Focus::kNone, L"tar.gz"},
    {"blank_inside", Ext(L"a b"), kAssocBadExtensionMessage, Focus::kExtension, L"a b"},
    {"wildcard", Ext(L"*"), kAssocBadExtensionMessage, Focus::kExtension, L"*"},
    {"climbing_path", Ext(L"../x"), kAssocBadExtensionMessage, Focus::kExtension, L"/x"},
    {"only_dots", Ext(L"..."), kAssocBadExtensionMessage, Focus::kExtension, L""},
    {"trailing_dot", Ext(L"ls."), kAssocBadExtensionMessage, Focus::kExtension, L"ls."},
    {"empty", Ext(L""), kAssocNoExtensionMessage, Focus::kExtension, L""},
    {"other_program_empty", Other(L"ls", L""), kAssocNoApplicationMessage, Focus::kApplication, L"ls"},
    {"other_program_with_percent", Other(L"ls", L"/bin/10%"), kAssocBadApplicationMessage,
     Focus::kApplication, L"ls"},
    {"other_program_missing", Other(L"ls", L"/nonexistent/editor"), kAssocBadApplicationMessage,
     Focus::kApplication, L"ls"},
    {"other_program_a_folder", Other(L"ls", L"/bin"), kAssocBadApplicationMessage,
     Focus::kApplication, L"ls"},
    {"other_program_relative", Other(L"ls", L"sh"), kAssocBadApplicationMessage,
     Focus::kApplication, L"ls"},
    {"other_program_executable", Other(L"ls", L"/bin/sh"), L"", Focus::kNone, L"ls"},
};

class ExtAssocEditCheck : public ::testing::TestWithParam<EditCase> {};

TEST_P(ExtAssocEditCheck, Verdict) {
  const EditCase& c = GetParam();
  // Check changes the extension in place, so it needs a copy of the constant test row.
  ExtAssocEditModel model = c.model;
  const ExtAssocEditModel::Verdict verdict = model.Check();
  EXPECT_EQ(verdict.message, c.message);
  EXPECT_EQ(verdict.focus, c.focus);
  // A range has no single extension to compare.
  if (!model.rangeMode) {
    EXPECT_EQ(model.ext, c.ext);
  }
}
INSTANTIATE_TEST_SUITE_P(Assoc, ExtAssocEditCheck, ::testing::ValuesIn(kEditCases), CaseName<EditCase>);

// Extensions are matched without regard to case and the last spelling wins, so "SRC" then "src"
// leaves one pair.
TEST(ExtAssocPairs, UpperThenLowerCaseLeavesOnePairAndRangesReplaceTheirNumbers) {
  std::vector<ExtAssocPair> pairs = {{L"3", L"/old"}, {L"ls", L"/ed"}};
  SetAssocPair(pairs, L"SRC", L"/ed");
  SetAssocPair(pairs, L"src", L"/ed");
  // The old pair for 3 is dropped and the numbers follow at the end, giving ls, src, 1, 2, 3, 4,
  // 5. That is why number n is found at index n + 1.
  AddAssocRange(pairs, 1, 5, L"/ed");
  ASSERT_EQ(pairs.size(), 7u);
  EXPECT_EQ(pairs[0].ext, L"ls");
  EXPECT_EQ(pairs[1].ext, L"src");
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(pairs[static_cast<size_t>(n + 1)].ext, std::to_wstring(n));
    EXPECT_EQ(pairs[static_cast<size_t>(n + 1)].app, L"/ed");
  }
  // "LS" also removes "ls", and "2" removes one number of the range, so 5 of the 7 pairs remain.
  RemoveAssocExtensions(pairs, {L"LS", L"2"});
  EXPECT_EQ(pairs.size(), 5u);
  EXPECT_EQ(pairs[0].ext, L"src");
}

// The comparison ignores case for extensions but respects it for programs, since paths that differ
// in case can name different files.
TEST(ExtAssocRecords, RemovalsFirstThenChangedPairsAndTheStoredListOnlyOnSuccess) {
  ExtAssocSettings stored;
  stored.pairs = {{L"ls", L"/ed"}, {L"JBI", L"/ed"}, {L"src", L"/ed"}, {L"pg", L"/Ed"}};
  const std::vector<ExtAssocPair> edited = {
      {L"jbi", L"/ed"},   // only the case changed: nothing to do
      {L"src", L"/other"},
      {L"pg", L"/ed"},    // another program, whose name differs in case only
      {L"dat", L"/ed"}};
  const auto records = BuildAssocRecords(stored.pairs, edited);
  // One removal, ls, and three changes: src, pg and dat. An empty program marks a removal.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].ext, L"ls");
  EXPECT_EQ(records[0].app, L"");
  EXPECT_EQ(records[1].ext, L"src");
  EXPECT_EQ(records[1].app, L"/other");
  EXPECT_EQ(records[2].ext, L"pg");
  EXPECT_EQ(records[3].ext, L"dat");

  // A failure keeps the stored pairs; OK without changes still applies (no records).
  const auto old = stored.pairs;
  // Any other result than 0 is passed back to the caller, and the stored list keeps its old pairs
  // and spelling.
  EXPECT_EQ(CommitAssocChanges(stored, edited, [](const auto&) { return 1; }), 1);
  EXPECT_EQ(stored.pairs.size(), old.size());
  EXPECT_EQ(stored.pairs[1].ext, L"JBI");
  int calls = 0;
  // Returns the number of records as its result, so the 0 expected below also proves that the list
  // was empty.
  EXPECT_EQ(CommitAssocChanges(stored, stored.pairs, [&](const auto& r) {
              ++calls;
              return static_cast<int>(r.size());
            }),
            0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(CommitAssocChanges(stored, edited, [](const auto&) { return 0; }), 0);
  EXPECT_EQ(stored.pairs.size(), edited.size());
  // The edited list is stored as it stands, so the new spelling arrives although no record was
  // made for it.
  EXPECT_EQ(stored.pairs[0].ext, L"jbi");
}

}  // namespace
}  // namespace robot_editor
