/*
 * Turns an argument list into one ordered list of parameters, each marked as a switch or plain,
 * and answers queries by scanning that list. ParseCommandLine copies argv and hands it to
 * ParseArguments, which tests each argument with MatchSwitch and stores it through the virtual
 * ParseParam. The queries reflect what has been stored so far, so parsing comes first.
 */
#include "libQorm/os/command_line_info.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "libQorm/filesystem/path.h"

namespace qorm::os {
namespace {

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  return filesystem::CompareNamesNoCase(a, b) == 0;
}

}  // namespace

CommandLineInfo::CommandLineInfo(std::vector<std::wstring> switch_names)
    : switch_names_(std::move(switch_names)) {}

CommandLineInfo::~CommandLineInfo() = default;

void CommandLineInfo::ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // A null entry becomes an empty string, because std::string cannot be built from a null pointer.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  ParseArguments(args);
}

void CommandLineInfo::ParseArguments(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const bool last = i + 1 == args.size();
    const std::wstring text = filesystem::Path(std::filesystem::path(args[i])).GetText();
    // The flag is a member, so after a "--" a later parse on the same object takes no switches
    // either.
    if (!switches_ended_) {
      if (text == L"--") {
        switches_ended_ = true;
        continue;
      }
      // The match points into switch_names_, so with "FTP" listed, "-ftp" is stored as "/FTP".
      if (const std::wstring* name = MatchSwitch(text)) {
        ParseParam(*name, true, last);
        continue;
      }
    }
    ParseParam(text, false, last);
  }
}

void CommandLineInfo::ParseParam(std::wstring_view text, bool is_switch, bool /*is_last*/) {
  Parameter p;
  p.is_switch = is_switch;
  if (is_switch) p.text = L"/";
  p.text += text;
  parameters_.push_back(std::move(p));
}

const std::wstring* CommandLineInfo::MatchSwitch(std::wstring_view arg) const {
  std::wstring_view name;
  // The longer prefix is tested first: "--FTP" also starts with "-", which would leave "-FTP" as
  // the name.
  if (arg.starts_with(L"--")) {
    name = arg.substr(2);
  } else if (arg.starts_with(L"-") || arg.starts_with(L"/")) {
    name = arg.substr(1);
  } else {
    return nullptr;
  }
  // A lone "-" or "/" ends here and is stored as a plain parameter.
  if (name.empty()) return nullptr;
  for (const std::wstring& known : switch_names_) {
    if (EqualsNoCase(name, known)) return &known;
  }
  return nullptr;
}

int CommandLineInfo::HasOption(std::wstring_view name) const {
  const auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) {
    // Stored switches begin with "/", so substr(1) cannot throw once is_switch has been tested.
    // The comparison is case-sensitive: ask with the spelling of the switch list.
    return p.is_switch && std::wstring_view(p.text).substr(1) == name;
  });
  return it != parameters_.end() ? 1 : 0;
}

int CommandLineInfo::GetOptionValues(std::wstring_view name,
                                     std::vector<std::wstring>& values) const {
  values.clear();
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](const Parameter& p) {
    return p.is_switch && std::wstring_view(p.text).substr(1) == name;
  });
  if (it == parameters_.end()) return 0;
  for (++it; it != parameters_.end() && !it->is_switch; ++it) values.push_back(it->text);
  return 1;
}

int CommandLineInfo::GetFiles(std::vector<std::wstring>& files) const {
  files.clear();
  for (const Parameter& p : parameters_) {
    if (!p.is_switch) files.push_back(p.text);
  }
  return static_cast<int>(files.size());
}

bool CommandLineInfo::IsShellOpen() const {
  return std::any_of(parameters_.begin(), parameters_.end(),
                     [](const Parameter& p) { return !p.is_switch; });
}

}  // namespace qorm::os
