// Fuzz target: an imported or preset action list (legacy code page INI text) read and run
// over a small text, so rows no dialog checked reach the engine.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/action_list_engine.h"
#include "TorvekRobotEditor/core/action_list_file.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/string/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text =
      qorm::string::AnsiToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  qorm::filesystem::IniFile ini;
  ini.Parse(text, true);
  std::vector<std::wstring> names;
  ini.GetSectionNames(names);
  for (const std::wstring& name : names) {
    const std::vector<robot_editor::ActionRow> rows = robot_editor::LoadActionListPreset(ini, name);
    robot_editor::ApplyActionList(L"A\nP[1] ab;\n  x\n日本", rows, true);
  }
  return 0;
}
