// The file open and save dialog with the pack's defaults and multiple selection.
#pragma once

#include <string>
#include <vector>

#include "libQorm/filesystem/path.h"

class wxWindow;

namespace qorm::mfc {

// The system's file dialog (GTK's through wxFileDialog). Open dialogs accept existing files
// only; save dialogs ask before replacing a file. Filters are given in the framework's form
// ("Text (*.txt)|*.txt|All Files (*.*)|*.*||") and match extensions in either case; "*.*"
// matches names without a point too.
//
// The dialog never changes the process's current directory: a caller that needs the folder
// of the choice takes it from the chosen path.
class CxSelectFileDialog {
 public:
  // `open` chooses an open or a save dialog. A name typed into a save dialog without an
  // extension takes the chosen filter's extension, else `default_ext` (without the point). The
  // owner is `parent`, else the application's top window at the time of DoModal.
  CxSelectFileDialog(bool open, const std::wstring& default_ext = {},
                     const std::wstring& file_name = {}, wxWindow* parent = nullptr);
  virtual ~CxSelectFileDialog() = default;
  CxSelectFileDialog(const CxSelectFileDialog&) = delete;
  CxSelectFileDialog& operator=(const CxSelectFileDialog&) = delete;

  // Lets an open dialog choose several files (GetPathNames then yields them all).
  void EnableMultiSelect() { multi_select_ = true; }

  // The filter in the framework's form; empty means "All Files (*.*)|*.*||" (Japanese under a
  // Japanese interface).
  void SetFilter(const std::wstring& filter) { filter_ = filter; }
  // The folder the dialog opens in; empty means the toolkit's choice.
  void SetInitialDirectory(const std::wstring& directory) { initial_directory_ = directory; }

  // Shows the dialog and waits. IDOK when the user chose (the chosen path or paths are then
  // set), IDCANCEL when cancelled or when the dialog cannot be shown; the chosen paths stay
  // as they were then. A save dialog asks before replacing an existing file (under its
  // complete name, extension added); No returns to the dialog.
  virtual int DoModal();

  // Without multiple selection, appends the chosen path to `paths`; with it, `paths` becomes
  // the chosen paths. Returns the size of `paths`.
  int GetPathNames(std::vector<filesystem::Path>& paths) const;

  // The chosen path (full path), empty before a choice.
  const filesystem::Path& GetPathName() const { return path_; }

  // The filter chosen with the path, counted from 1 in the caller's filter; 1 before a choice.
  int GetFilterIndex() const { return filter_index_; }

 protected:
  // Stores what the dialog returned (every full path, in the dialog's order): all of them with
  // multiple selection, else the first as the chosen path. An empty list changes nothing.
  void SetChosenPaths(const std::vector<std::wstring>& paths);

 private:
  bool open_;
  std::wstring default_ext_;
  std::wstring file_name_;
  wxWindow* parent_;
  bool multi_select_ = false;
  std::wstring filter_;
  std::wstring initial_directory_;
  filesystem::Path path_;
  std::vector<filesystem::Path> paths_;
  int filter_index_ = 1;
};

}  // namespace qorm::mfc
