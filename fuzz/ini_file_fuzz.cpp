// Fuzz target: INI parsing, value access, changes and formatting of arbitrary texts.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "libQorm/filesystem/ini_file.h"
#include "libQorm/string/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::wstring text =
      qorm::string::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  qorm::filesystem::IniFile ini;
  ini.Parse(text);
  ini.GetIntValue(L"ExtParam", L"AttachDir");
  ini.SetIntValue(L"ExtParam", L"AttachDir", 1);
  qorm::filesystem::IniFile again;
  again.Parse(ini.Format());
  // The preset files' form: empty lines skipped, sections listed and removed.
  qorm::filesystem::IniFile presets;
  presets.Parse(text, true);
  std::vector<std::wstring> names;
  presets.GetSectionNames(names);
  for (const std::wstring& name : names) {
    presets.GetStringValue(name, L"FindText1", L"");
    presets.DeleteSection(name);
  }
  return 0;
}
