// The command line of a program that takes switches with values: parameters kept in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorm::os {

// Parses a program's arguments and keeps every parameter in command-line order, so the
// program can ask for a switch, for the values that follow it and for its plain arguments.
//
// Only the names the program knows are switches: "/NAME", "-NAME" or "--NAME" with a known
// NAME in any case is stored as "/" and the name as the program lists it, marked as a
// switch. Every other argument, "/home/u/a.ls" too, is stored as given and unmarked. The
// first lone "--" ends the switches and is not stored; a later "--" is a plain parameter.
// Arguments that are not valid UTF-8 keep their bytes (filesystem::Path's escaping), so a
// file argument always names the file that was given.
class CommandLineInfo {
 public:
  struct Parameter {
    std::wstring text;
    bool is_switch = false;
  };

  // `switch_names`: the switches this program knows, as they are stored ("FTP", "SETUP").
  explicit CommandLineInfo(std::vector<std::wstring> switch_names);
  virtual ~CommandLineInfo();
  CommandLineInfo(const CommandLineInfo&) = default;
  CommandLineInfo& operator=(const CommandLineInfo&) = default;

  // Parses the program's own argv; argv[0], the program, is skipped. Parameters of an
  // earlier parse are kept, the new ones follow them.
  void ParseCommandLine(int argc, const char* const* argv);
  // Parses an argument list without the program name.
  void ParseArguments(const std::vector<std::string>& args);

  // 1 when a switch `name` (without "/") was given, else 0.
  int HasOption(std::wstring_view name) const;

  // Empties `values`; when switch `name` was given, fills it with the parameters after its
  // first occurrence up to the next switch and returns 1 (also when none followed), else 0.
  int GetOptionValues(std::wstring_view name, std::vector<std::wstring>& values) const;

  // Empties `files` and fills it with every parameter that is not a switch (switch values
  // included), in order; returns their count.
  int GetFiles(std::vector<std::wstring>& files) const;

  // True when a plain parameter was given: the program opens it (the "open" shell command).
  bool IsShellOpen() const;

  const std::vector<Parameter>& GetParameters() const { return parameters_; }

 protected:
  // Stores one parameter; `text` of a switch is the switch name without its prefix.
  virtual void ParseParam(std::wstring_view text, bool is_switch, bool is_last);

 private:
  // The listed name when `arg` is a known switch ("/NAME", "-NAME", "--NAME"), else empty.
  const std::wstring* MatchSwitch(std::wstring_view arg) const;

  std::vector<std::wstring> switch_names_;
  std::vector<Parameter> parameters_;
  bool switches_ended_ = false;
};

}  // namespace qorm::os
