// File-extension associations of the current user: which program opens files of an
// extension, registered with the desktop (shared-mime-info types, desktop entries and the
// default applications of mimeapps.list), without elevation.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::os {

// One change: the extension (without its leading dot) and the program that opens it; an
// empty program removes the association. The icon index has no counterpart on this desktop
// (a desktop entry names an icon, not an index into a program) and is not used.
struct ExtAssocRecord {
  std::wstring ext;
  std::wstring app;
  int icon = 0;
};

// Applies the records, in order, to the user's associations:
//   $XDG_DATA_HOME/mime/packages/torvek-robot-editor-assoc.xml   one type
//       "application/x-torvek-ext-<ext in lower case>" per extension (glob "*.<ext>",
//       weight 60, case ignored, a sub-class of text/plain); removed when no type is left;
//   $XDG_DATA_HOME/applications/torvek-assoc-<16 hex digits>.desktop   one hidden entry per
//       program (FNV-1a 64 of the program path's bytes), removed once no type uses it;
//   $XDG_CONFIG_HOME/mimeapps.list   our types' keys in "[Default Applications]", every
//       other byte kept;
// then runs update-mime-database on $XDG_DATA_HOME/mime (30 s at most). Associations the
// records do not name stay as they are; only our own types are ever removed. Files are
// replaced atomically. Returns 0 on success. Returns 1 when a record is refused (an
// extension IsValidAssocExtension refuses, a program IsUsableAssocProgramPath refuses), a
// file cannot be read or written, or the database update fails or runs too long: every
// file is then put back as it was (and the database rebuilt from them). While the update
// runs, `idle` (when given) is called about every 100 ms, so a window can keep drawing.
int SetExtAssoc(const std::vector<ExtAssocRecord>& records,
                const std::function<void()>& idle = {});

// True for 1 to 32 ASCII letters, digits, '_', '-', '+' and '.', neither starting nor ending
// with '.'.
bool IsValidAssocExtension(std::wstring_view ext);
bool IsValidAssocExtensionBytes(std::string_view ext);

// True when `path` can stand as the program of a desktop entry: absolute, free of '%' and
// control characters, valid UTF-8 once written as a file name. Whether a program is there
// is not checked.
bool IsUsableAssocProgramPath(std::wstring_view path);

// "application/x-torvek-ext-" followed by the extension in lower case.
std::string AssocMimeType(std::wstring_view ext);

// "torvek-assoc-<FNV-1a 64 of the bytes, 16 lower-case hex digits>.desktop".
std::string AssocDesktopId(std::string_view program_bytes);

}  // namespace qorm::os
