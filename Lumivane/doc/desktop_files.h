// The viewer's per-user desktop entry and package file types (freedesktop files).
#pragma once

#include <filesystem>
#include <string>

namespace lumivane {

// The desktop entry "Torvek.Lumivane.desktop" that starts `program` with a file, and the
// file types "application/x-torvek-kqz" (*.kqz) and "application/x-torvek-qvard" (*.qVard).
std::string DesktopEntryText(const std::filesystem::path& program);
std::string MimePackageText();

// Writes both files below `dataHome` ("applications/Torvek.Lumivane.desktop" and
// "mime/packages/Torvek.Lumivane.xml") when missing or different, each replaced atomically,
// and refreshes the file-type database there (update-mime-database, when installed) after
// a change of the types. Returns the number of files written; -1, with `error` set, when a
// file could not be written or `program` cannot be named in a desktop entry.
int WriteDesktopFiles(const std::filesystem::path& dataHome, const std::filesystem::path& program,
                      std::string* error = nullptr);

}  // namespace lumivane
