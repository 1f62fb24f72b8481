// The replace-all cases that every text the replace commands run on must pass: a plain text
// in the core tests and the editor's text control in the UI tests.
#pragma once

#include "TorvekRobotEditor/core/find_replace.h"

namespace robot_editor {

struct ReplaceAllCase {
  const char* name;
  const wchar_t* text;
  FindOptions options;
  const wchar_t* expected;
  int count;
};

inline FindOptions Plain(const wchar_t* find, const wchar_t* by, bool matchCase = false,
                  bool wholeWord = false) {
  return {find, by, matchCase, wholeWord, false};
}
inline FindOptions Regex(const wchar_t* find, const wchar_t* by) {
  return {find, by, false, false, true};
}

inline const ReplaceAllCase kReplaceAllCases[] = {
    {"insertion_containing_match", L"aaa", Plain(L"a", L"aa"), L"aaaaaa", 3},
    {"deleting_every_match", L"xxaxx", Plain(L"x", L""), L"a", 4},
    {"regex_empty_matches_deleted_ends", L"xxaxx", Regex(L"x*", L""), L"axx", 1},
    {"caret_comments_every_line_once", L"a\nb\n", Regex(L"^", L"// "), L"// a\n// b\n// ", 3},
    {"dollar_ends_every_line", L"a\nb", Regex(L"$", L";"), L"a;\nb;", 2},
    {"word_boundary_sees_only_the_empty_match", L"ab cd", Regex(L"\\b", L"|"), L"ab cd", 0},
    {"regex_groups", L"P1 P22", Regex(L"P(\\d+)", L"Q$1"), L"Q1 Q22", 2},
    {"bad_pattern_changes_nothing", L"abc", Regex(L"(", L"x"), L"abc", 0},
    {"plain_case_ignored", L"Lin lin", Plain(L"LIN", L"PTP"), L"PTP PTP", 2},
    {"plain_case_matched", L"Lin lin", Plain(L"lin", L"PTP", true), L"Lin PTP", 1},
    {"plain_whole_word", L"ab abc ab", Plain(L"ab", L"X", false, true), L"X abc X", 2},
};

}  // namespace robot_editor
