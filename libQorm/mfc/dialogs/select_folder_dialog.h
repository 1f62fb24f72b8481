// The folder browser that opens on a given folder.
#pragma once

#include <string>

class wxWindow;

namespace qorm::mfc {

// Browse flags of the folder browser; combine with '|'. Only folders of the file system are
// ever returned; BIF_NEWDIALOGSTYLE offers a button that makes a new folder.
inline constexpr unsigned BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr unsigned BIF_RETURNFSANCESTORS = 0x0008;
inline constexpr unsigned BIF_NEWDIALOGSTYLE = 0x0040;

// The toolkit's folder chooser (wxDirDialog). Built on the caller's stack: set the fields,
// call DoModal, read `path`. The dialog never changes the process's current directory.
class CxSelectFolderDialog {
 public:
  CxSelectFolderDialog() = default;
  virtual ~CxSelectFolderDialog() = default;

  // Shows the chooser on `initial_folder` (when not empty) with `title` ("Select Folder" /
  // "フォルダを選択して下さい" when empty), owned by `parent`, else by the application's top
  // window (which then becomes the parent). Returns 1 when a folder was chosen (`path` holds
  // it), 2 when cancelled or when no folder of the file system came back (`path` unchanged).
  int DoModal();

  unsigned flags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  wxWindow* parent = nullptr;
  std::wstring path;
  std::wstring title;
  std::wstring initial_folder;
};

}  // namespace qorm::mfc
