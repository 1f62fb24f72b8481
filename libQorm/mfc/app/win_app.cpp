/*
 * Runs the start and end of a program around one application object. InitInstance takes the
 * instance lock and fixes the data folder, and ExitInstance records the run and releases the lock.
 * Folder, version and name queries all start from the path of the running module, and the names
 * come from its version strings. The registry key feeds both the profile and the data folder, so
 * SetRegistryKey has to come before InitInstance for the stored folder to contain it.
 */
#include "libQorm/mfc/app/win_app.h"

#include <wx/docview.h>

#include "libQorm/mfc/app/win_app_rules.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/platform/profile_file.h"
#include "libQorm/util/file_version.h"

namespace qorm::mfc {
namespace {

filesystem::Path ModulePath() {
  return filesystem::Path::GetModulePath();
}

}  // namespace

CxWinApp::CxWinApp() = default;

CxWinApp::~CxWinApp() {
  // The application profile is a global that points into this object. It is cleared before
  // `profile_` is destroyed, but only if no other profile has been installed since.
  if (profile_ != nullptr && &platform::ApplicationProfile() == profile_.get()) {
    platform::SetApplicationProfile(nullptr);
  }
}

bool CxWinApp::OnInit() {
  if (InitInstance()) return true;
  // wx skips OnExit when OnInit fails; a program whose whole run takes place in
  // InitInstance still gets its ExitInstance.
  ExitInstance();
  return false;
}

int CxWinApp::OnExit() {
  return ExitInstance();
}

bool CxWinApp::InitInstance() {
  SetUserLocale();
  const std::wstring stem = ModulePath().GetStem();
  // The same stem names the lock and the log: for a program file Viewer, "hViewerInstance" and
  // "Viewer.log".
  another_instance_ = TakeInstanceMutex(instance_mutex_, InstanceMutexName(stem));
  data_folder_ = GetAppDataFolder();
  RemoveStaleLog(data_folder_, stem);
  return true;
}

int CxWinApp::ExitInstance() {
  WriteLastRun(platform::ApplicationProfile(), ModulePath(), GetModuleVersion());
  instance_mutex_.Release();
  return wxApp::OnExit();
}

int CxWinApp::DoMessageBox(const std::wstring& text, unsigned type, unsigned /*help_id*/) {
  return ShowMessageBoxOfType(nullptr, text, type);
}

void CxWinApp::SetRegistryKey(const std::wstring& key) {
  registry_key_ = key;
  auto profile = std::make_unique<platform::FileProfile>(
      platform::FileProfile::PathFor(key, GetAppName().ToStdWstring()));
  // The new profile is installed before the assignment below destroys the previous one; in the
  // opposite order a second call would leave the global pointing at a deleted profile for a
  // moment.
  platform::SetApplicationProfile(profile.get());
  profile_ = std::move(profile);
}

filesystem::Path CxWinApp::GetSharedDataFolder() {
  std::wstring product;
  std::wstring internal;
  // The function is static, so it looks up the running application itself; with none, or one of
  // another class, the cast gives null and both names stay empty.
  if (const auto* app = dynamic_cast<const CxWinApp*>(wxApp::GetInstance())) {
    product = app->GetProductName();
    internal = app->GetInternalName();
  }
  return ComposeAppDataFolder(filesystem::Path::GetSpecialFolder(filesystem::kCommonDocuments),
                              L"shared Torvek", product, internal);
}

std::vector<wxDocument*> GetOpenDocuments() {
  std::vector<wxDocument*> documents;
  wxDocManager* manager = wxDocManager::GetDocumentManager();
  if (manager == nullptr) return documents;
  const wxDocTemplateVector templates = manager->GetTemplatesVector();
  if (templates.empty()) return documents;
  const wxDocTemplate* first = templates.front();
  for (wxDocument* document : manager->GetDocumentsVector()) {
    // Documents of the other templates are skipped, so a program with several document types gets
    // only those of the first one registered.
    if (document->GetDocumentTemplate() == first) documents.push_back(document);
  }
  return documents;
}

filesystem::Path CxWinApp::GetAppDataFolder() const {
  return ComposeAppDataFolder(filesystem::Path::GetSpecialFolder(filesystem::kCommonDocuments),
                              registry_key_, GetProductName(), GetInternalName());
}

util::Version CxWinApp::GetModuleVersion() const {
  util::Version version;
  util::ReadFileVersion(ModulePath().ToFsPath(), version.major, version.minor, version.build,
                        version.revision);
  return version;
}

std::map<std::wstring, std::wstring> CxWinApp::GetVersionInfo() const {
  return util::ReadVersionStrings(ModulePath().ToFsPath());
}

std::wstring CxWinApp::GetVersionText() const {
  return FormatVersionText(GetModuleVersion());
}

std::wstring CxWinApp::VersionString(const wchar_t* name) const {
  // Nothing is kept in the object: each name query asks for the whole table again, and
  // GetAppDataFolder does so twice.
  const auto strings = GetVersionInfo();
  const auto it = strings.find(name);
  return it == strings.end() ? std::wstring() : it->second;
}

std::wstring CxWinApp::GetProductName() const {
  return VersionString(L"ProductName");
}

std::wstring CxWinApp::GetInternalName() const {
  return VersionString(L"InternalName");
}

int AppMessageBox(const std::wstring& text, unsigned type, unsigned help_id) {
  // The call goes through the virtual DoMessageBox, so a derived application can replace the box
  // for all callers of this function.
  if (auto* app = dynamic_cast<CxWinApp*>(wxTheApp)) return app->DoMessageBox(text, type, help_id);
  return ShowMessageBoxOfType(nullptr, text, type);
}

}  // namespace qorm::mfc
