// Path value of the whole pack: text operations on '/'-separated paths and well-known folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qorm::filesystem {

// The sixteen special-folder kinds that `Path::GetSpecialFolder` accepts.
enum SpecialFolderKind : int {
  kAppData = 0,           // $XDG_CONFIG_HOME
  kLocalAppData = 1,      // $XDG_DATA_HOME
  kLocalAppDataLow = 2,   // no equivalent: empty
  kDesktop = 3,           // XDG_DESKTOP_DIR of user-dirs.dirs
  kFavorites = 4,         // no equivalent: empty
  kPersonal = 5,          // XDG_DOCUMENTS_DIR of user-dirs.dirs (the user's documents)
  kSendTo = 6,            // no equivalent: empty
  kProgramFiles = 7,      // no equivalent: empty
  kCommonFiles = 8,       // no equivalent: empty
  kPrograms = 9,          // $XDG_DATA_HOME/applications
  kStartup = 10,          // $XDG_CONFIG_HOME/autostart
  kCommonAppData = 11,    // first folder of $XDG_DATA_DIRS
  kCommonDesktop = 12,    // no equivalent: empty
  kCommonDocuments = 13,  // $XDG_DATA_HOME, the pack's shared data root
  kCommonPrograms = 14,   // first folder of $XDG_DATA_DIRS, then "applications"
  kCommonStartup = 15,    // first folder of $XDG_CONFIG_DIRS, then "autostart"
};

// A file or folder name held as one wide text. '/' separates the parts; '\' is an ordinary
// character. The empty text stands for "no path": every query that fails yields it, and
// joining a name onto it keeps it empty, so nothing is ever written relative to "/" by
// accident. The root "/" is kept as "/". Directory paths made here carry no trailing '/'.
//
// Names that are not valid UTF-8 on disk survive the round trip through the wide text:
// each undecodable byte is held as one character U+DC80..U+DCFF.
class Path {
 public:
  Path() = default;
  Path(std::wstring text) : text_(std::move(text)) {}
  Path(const wchar_t* text) : text_(text ? text : L"") {}
  Path(const std::filesystem::path& path);
  virtual ~Path() = default;
  Path(const Path&) = default;
  Path(Path&&) noexcept = default;
  Path& operator=(const Path&) = default;
  Path& operator=(Path&&) noexcept = default;

  const std::wstring& GetText() const { return text_; }
  bool IsEmpty() const { return text_.empty(); }
  // The name as the operating system takes it (UTF-8 bytes).
  std::filesystem::path ToFsPath() const;

  // Sets the text unchanged and returns a copy of the path.
  Path Assign(std::wstring text);
  // Removes every trailing '/', but keeps the root "/" as it is.
  Path& TrimTrailingSeparator();
  // Trims trailing separators, then adds one '/' and the name. On the empty path (no path)
  // the result stays empty.
  Path& Append(std::wstring_view name);
  // A copy of this path with `Append` (name) applied; this path is unchanged.
  Path Combine(std::wstring_view name) const;
  // Appends the text in place with no separator (suffixes, extensions); returns a copy.
  Path AppendText(std::wstring_view text);
  // This path's text followed directly by the suffix; this path is unchanged.
  Path Concat(std::wstring_view suffix) const;

  // The text before the last '/'; "/" for a name directly below the root; empty when the
  // text holds no '/' or is the root itself.
  Path GetParentPath() const;
  // The text after the last '/'; the whole text when it holds no '/'.
  std::wstring GetFileName() const;
  // The file name up to its last '.'; the whole file name when it holds no '.' or when
  // nothing stands before its last '.' (".settings").
  std::wstring GetStem() const;
  // The file name after its last '.', without the point; empty when there is no '.'.
  std::wstring GetExtension() const;
  // True when the extension equals `extension` (with or without its leading '.'),
  // ignoring case.
  bool HasExtension(std::wstring_view extension) const;
  // Replaces the file name by its stem followed by the extension, a '.' being put in front
  // unless the extension starts with one. The folder part is kept as it is; an empty
  // extension leaves a lone '.'.
  Path& ReplaceExtension(std::wstring_view extension);

  // The private per-user temporary folder: $QORM_FOLDER_TEMP when set, else
  // "qorm-<uid>" in $TMPDIR (or "/tmp"). It is created with mode 0700 when missing; an
  // existing one must be a real folder (not a link) owned by this user with no access for
  // group or others. Empty when it cannot be created or fails that check.
  static Path GetTempDirectory();
  // A name in `GetTempDirectory` that starts with "~" and names nothing yet; the file is
  // not created. Empty when there is no temporary folder or no free name was found.
  static Path GetTempFileName();
  // The process's current directory; empty when it cannot be read.
  static Path GetCurrentDirectory();
  // The file of the module that holds `address` (a function or object in a shared
  // library); a null address names the program itself (/proc/self/exe). Empty on failure.
  static Path GetModulePath(const void* address = nullptr);
  // The special folder of `kind` (0-15, see SpecialFolderKind), without trailing '/'.
  // Each kind can be redirected by the environment variable QORM_FOLDER_<KIND> (an absolute
  // path). Empty for a kind outside 0-15, a kind with no Linux equivalent, or when the
  // folder cannot be determined.
  static Path GetSpecialFolder(int kind);

  friend bool operator==(const Path& a, const Path& b) { return a.text_ == b.text_; }

 private:
  std::wstring text_;
};

// Compares two names without regard to case, character by character on their upper-case
// forms (locale-independent): <0, 0 or >0.
int CompareNamesNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace qorm::filesystem
