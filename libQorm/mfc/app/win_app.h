// The application base of the pack's programs: single instance, data folder, last run, versions.
#pragma once

#include <wx/app.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/os/mutex.h"
#include "libQorm/util/version.h"

class wxDocument;

namespace qorm::platform {
class FileProfile;
}

namespace qorm::mfc {

// Base of the programs' application objects. wx calls OnInit and OnExit, which run
// InitInstance and ExitInstance; a derived application overrides those two and calls the
// base's first (InitInstance) and last (ExitInstance). When InitInstance returns false,
// ExitInstance still runs (OnInit calls it) and the program ends. The command line is left to the
// derived application: the pack's switches are not wx options.
class CxWinApp : public wxApp {
 public:
  CxWinApp();
  ~CxWinApp() override;

  bool OnInit() override;
  int OnExit() override;

  // Sets the user's locale for the C run time (numbers keep '.', see SetUserLocale), takes
  // the instance lock "h<program stem>Instance" (IsAnotherInstanceRunning tells whether
  // another program held it), sets the data folder and removes a stale "<program stem>.log"
  // from it. Returns true; a lock that cannot be made at all counts as no other instance.
  virtual bool InitInstance();

  // Writes "LastPath" and "LastVersion" to the root section of the application profile (a
  // failed write is ignored), releases the instance lock. Returns wxApp::OnExit's result.
  virtual int ExitInstance();

  // The framework's message box (AppMessageBox comes here): `text` with the buttons and
  // the caption and icon that `type` (MB_* flags) gives, see MessageBoxRequestOfType.
  // `help_id` is not used. Returns the pressed button id (IDOK, IDCANCEL, IDYES, IDNO,
  // IDRETRY); 0 when the box cannot be shown.
  virtual int DoMessageBox(const std::wstring& text, unsigned type, unsigned help_id);

  // Names the maker whose settings folder holds this program's profile, and makes the file
  // profile "<app name>" of that maker the application profile (platform::FileProfile).
  void SetRegistryKey(const std::wstring& key);
  const std::wstring& GetRegistryKey() const { return registry_key_; }

  // The common documents folder joined with the registry key, the product name and the
  // internal name (ComposeAppDataFolder); empty when the folder is unknown.
  filesystem::Path GetAppDataFolder() const;
  // The folder InitInstance set (GetAppDataFolder at that moment); empty before.
  const filesystem::Path& GetDataFolder() const { return data_folder_; }

  // The folder the programs of the pack share their data in: the common documents folder
  // joined with "shared Torvek" and the running program's product and internal names
  // (ComposeAppDataFolder; names are left out when the application is no CxWinApp or has no
  // version strings). The folder is not created. Empty when the common documents folder is
  // unknown.
  static filesystem::Path GetSharedDataFolder();

  // The four numbers of the program file's "FileVersion"; all 0 when it has none.
  util::Version GetModuleVersion() const;
  // The program file's version strings, sorted by name; empty when it has none.
  std::map<std::wstring, std::wstring> GetVersionInfo() const;
  // "Version %d.%d%d (Build:%d)" of GetModuleVersion (FormatVersionText).
  std::wstring GetVersionText() const;
  // "ProductName" and "InternalName" of the version strings; empty when missing.
  std::wstring GetProductName() const;
  std::wstring GetInternalName() const;

  // True when InitInstance found the instance lock held by another program.
  bool IsAnotherInstanceRunning() const { return another_instance_; }

 private:
  std::wstring VersionString(const wchar_t* name) const;

  bool another_instance_ = false;
  os::Mutex instance_mutex_;
  filesystem::Path data_folder_;
  std::wstring registry_key_;
  std::unique_ptr<platform::FileProfile> profile_;
};

// The documents of the document manager's first template, in the order they were opened;
// empty without a document manager or template.
std::vector<wxDocument*> GetOpenDocuments();

// The framework's message box: through the running CxWinApp's DoMessageBox, or, when the
// application is no CxWinApp, straight through ShowMessageBoxOfType. Returns as DoMessageBox.
int AppMessageBox(const std::wstring& text, unsigned type = MB_OK, unsigned help_id = 0);

}  // namespace qorm::mfc
