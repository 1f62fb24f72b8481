// The editor's command-line switches; the launcher builds its command lines from them.
#pragma once

#include <string>
#include <vector>

#include "libQorm/os/command_line_info.h"

namespace robot_editor {

// Switch names, as stored and asked for ("/NAME"; typed as "/NAME", "-NAME" or "--NAME").
inline constexpr wchar_t kSwitchFtp[] = L"FTP";
inline constexpr wchar_t kSwitchGoFilter[] = L"GOFILTER";
inline constexpr wchar_t kSwitchFilterName[] = L"FILTERNAME";
inline constexpr wchar_t kSwitchGoReplace[] = L"GOREPLACE";
inline constexpr wchar_t kSwitchReplaceName[] = L"REPLACENAME";
inline constexpr wchar_t kSwitchGoFanucEn2Jp[] = L"GOFANUCEN2JP";
inline constexpr wchar_t kSwitchGoFanucJp2En[] = L"GOFANUCJP2EN";

// Every switch the editor knows.
const std::vector<std::wstring>& EditorSwitchNames();

// A parser that knows the editor's switches.
qorm::os::CommandLineInfo MakeEditorCommandLine();

}  // namespace robot_editor
