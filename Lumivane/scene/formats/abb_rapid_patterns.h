// The statement patterns of the ABB RAPID reader, each matched two ways: a plain line
// (printable ASCII and tabs only) by hand, as bytes, since there every character is one the
// patterns' '.' matches and their classes (\b, \s, letters without case) are ASCII ones; any
// other line, decoded, through the pattern itself (qorm::string regex). Both give the same
// result on a plain line.
#pragma once

#include <string>
#include <string_view>

namespace lumivane::abb_patterns {

// True for printable ASCII and tabs only.
bool IsPlain(std::string_view line);

// "^!"
bool IsComment(std::string_view line);
bool IsComment(std::wstring_view line);

// "^CONST\b.*robtarget\b"
bool IsTargetDeclaration(std::string_view line);
bool IsTargetDeclaration(std::wstring_view line);

// Group 2 of "(^CONST\b.*robtarget\b\s+)(.*)".
std::string_view Declaration(std::string_view line);
std::wstring Declaration(std::wstring_view line);

// Group 2 of "(^\[)(.*)(\];)".
std::string_view AggregateOfValue(std::string_view value);
std::wstring AggregateOfValue(std::wstring_view value);

// Group 2 of "(^KEYWORD\b\s+)(.*)" for an ASCII keyword.
std::string_view AfterKeyword(std::string_view line, std::string_view keyword);
std::wstring AfterKeyword(std::wstring_view line, std::string_view keyword);

// The procedure a "PROC" line starts: group 2 of "(^PROC\b\s+)(.*)", without a parameter
// list (group 1 of "(.*)(\(.*\))" when that is not empty), trimmed.
std::wstring ProcedureName(std::string_view line);
std::wstring ProcedureName(std::wstring_view line);

// Group 1 of "(.*)(;)".
std::string_view StatementBody(std::string_view line);
std::wstring StatementBody(std::wstring_view line);

// Group 2 of "(.*)\[(\[.*?\])\](.*)": an inline robtarget aggregate.
std::string_view InlineAggregate(std::string_view line);
std::wstring InlineAggregate(std::wstring_view line);

// Group 2 of "(.*?\]\].*\[)(.*)?\].*": the speed aggregate after an inline target.
std::string_view InlineSpeedText(std::string_view line);
std::wstring InlineSpeedText(std::wstring_view line);

// "RETURN\b"
bool HasReturn(std::string_view text);
bool HasReturn(std::wstring_view text);

// "^[a-z][a-z0-9_]*$" (any case).
bool IsIdentifier(std::string_view text);
bool IsIdentifier(std::wstring_view text);

// The number of group 2 of "(^v)(.*)"; 0 when the name does not begin with v.
double SpeedOfName(std::string_view speed);
double SpeedOfName(std::wstring_view speed);

// "^KEYWORD\b" (`boundary`) or "^KEYWORD" for an ASCII keyword.
bool StartsMove(std::string_view line, std::string_view keyword, bool boundary);
bool StartsMove(std::wstring_view line, std::string_view keyword, bool boundary);

}  // namespace lumivane::abb_patterns
