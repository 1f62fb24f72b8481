/*
 * Moves FTP connection settings between memory and two places, an INI file of named presets and a
 * profile section of last used values, while passwords travel separately through a secret store.
 * Loading leaves the password empty, so a caller that wants it looks it up afterwards with the
 * attributes built here. Saving writes an empty Pass key in both places and does not touch the
 * store; keeping the password is a separate call.
 */
#include "TorvekRobotEditor/core/ftp_presets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "libQorm/filesystem/ini_file.h"
#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_values.h"
#include "libQorm/string/code_page.h"

namespace robot_editor {

namespace {

constexpr char kProgram[] = "TorvekRobotEditor";

// Makes `file` exist with mode 0600 before it is replaced: the replacement keeps the mode of
// the file it replaces, so the presets are never readable by others, not even for a moment.
bool PrepareOwnerOnlyFile(const std::filesystem::path& file) {
  // Opened without O_TRUNC, so an existing file keeps its content if a later step fails.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // The mode given to open applies only when the file is created, so a file that already exists
  // with wider permissions is narrowed here.
  const bool ok = ::fchmod(fd, 0600) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

// The preset name is part of the key, so a renamed preset no longer finds the password stored
// under its old name.
qorm::platform::SecretAttributes FtpPresetSecret(std::wstring_view name) {
  return {{"program", kProgram},
          {"service", "ftp-preset"},
          {"name", qorm::string::WideToUtf8(name)}};
}

qorm::platform::SecretAttributes FtpLastSecret() {
  // The different service value keeps this entry apart from every preset, whatever the preset is
  // called.
  return {{"program", kProgram}, {"service", "ftp-last"}};
}

void LoadFtpPresets(const std::filesystem::path& file, FtpPresets& presets) {
  presets.clear();
  qorm::filesystem::IniFile ini;
  // The map is already empty here, so a failed load cannot leave old presets behind.
  if (ini.Load(file) != 0) return;
  std::vector<std::wstring> names;
  ini.GetSectionNames(names);
  for (const std::wstring& name : names) {
    if (name.empty()) continue;
    FtpConnectSettings s;
    s.name = name;
    s.anonymous = ini.GetIntValue(name, L"Anonymous") != 0;
    s.binary = ini.GetIntValue(name, L"BinaryMode") != 0;
    s.address = ini.GetValue(name, L"Address");
    s.user = ini.GetValue(name, L"User");
    s.localPath = ini.GetValue(name, L"LocalPath");
    s.remotePath = ini.GetValue(name, L"RemotePath");
    presets[name] = std::move(s);
  }
}

int SaveFtpPresets(const std::filesystem::path& file, const FtpPresets& presets) {
  // Starts from an empty INI object and not from the file on disk, so a preset removed from the
  // map also disappears from the file.
  qorm::filesystem::IniFile ini;
  for (const auto& [name, s] : presets) {
    if (name.empty()) continue;
    ini.SetIntValue(name, L"Anonymous", s.anonymous ? 1 : 0);
    ini.SetIntValue(name, L"BinaryMode", s.binary ? 1 : 0);
    ini.SetValue(name, L"Address", s.address);
    ini.SetValue(name, L"User", s.user);
    ini.SetValue(name, L"Pass", L"");
    ini.SetValue(name, L"LocalPath", s.localPath);
    ini.SetValue(name, L"RemotePath", s.remotePath);
  }
  std::error_code ec;
  // The error code is not examined: if the folder could not be made, opening the file in the next
  // step fails and 1 is returned.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Must come before Save, which relies on the mode set here.
  if (!PrepareOwnerOnlyFile(file)) return 1;
  return ini.Save(file);
}

std::wstring LookupFtpPassword(qorm::platform::SecretStore& store,
                               const qorm::platform::SecretAttributes& where) {
  std::string secret;
  // Every result but kOk reads as an empty password, so callers cannot tell a missing entry from a
  // store that failed.
  if (store.Lookup(where, secret) != qorm::platform::SecretResult::kOk) return {};
  return qorm::string::Utf8ToWide(secret);
}

bool RememberFtpPassword(qorm::platform::SecretStore& store,
                         const qorm::platform::SecretAttributes& where, std::wstring_view label,
                         std::wstring_view password) {
  if (password.empty()) {
    // For removal, every result except kNoStore counts as success; storing below accepts kOk
    // alone.
    return store.Clear(where) != qorm::platform::SecretResult::kNoStore;
  }
  return store.Store(where, qorm::string::WideToUtf8(label), qorm::string::WideToUtf8(password)) ==
         qorm::platform::SecretResult::kOk;
}

void LoadFtpLastValues(qorm::platform::Profile& profile, std::wstring_view key,
                       FtpConnectSettings& s) {
  using qorm::mfc::DialogDataEntry;
  using qorm::mfc::kDialogDataSection;
  s.anonymous = profile.GetInt(kDialogDataSection, DialogDataEntry(key, L"Anonymous"), 0) != 0;
  s.binary = profile.GetInt(kDialogDataSection, DialogDataEntry(key, L"BinaryMode"), 0) != 0;
  s.address = profile.GetString(kDialogDataSection, DialogDataEntry(key, L"Address"), L"");
  s.user = profile.GetString(kDialogDataSection, DialogDataEntry(key, L"User"), L"");
  // Cleared so that a password already in the caller's settings is not paired with the address and
  // user just loaded. The preset name is left as it was.
  s.password.clear();
  s.localPath = profile.GetString(kDialogDataSection, DialogDataEntry(key, L"LocalPath"), L"");
  s.remotePath = profile.GetString(kDialogDataSection, DialogDataEntry(key, L"RemotePath"), L"");
}

bool SaveFtpLastValues(qorm::platform::Profile& profile, std::wstring_view key,
                       const FtpConnectSettings& s) {
  using qorm::mfc::DialogDataEntry;
  using qorm::mfc::kDialogDataSection;
  bool ok = profile.WriteInt(kDialogDataSection, DialogDataEntry(key, L"Anonymous"), s.anonymous);
  // The write stands to the left of && so that it still runs after an earlier one failed: one bad
  // value does not stop the rest from being saved.
  ok = profile.WriteInt(kDialogDataSection, DialogDataEntry(key, L"BinaryMode"), s.binary) && ok;
  for (const auto& [name, value] :
       {std::pair<const wchar_t*, const std::wstring*>{L"Address", &s.address},
        {L"User", &s.user},
        {L"LocalPath", &s.localPath},
        {L"RemotePath", &s.remotePath}}) {
    ok = profile.WriteString(kDialogDataSection, DialogDataEntry(key, name), *value) && ok;
  }
  return profile.WriteString(kDialogDataSection, DialogDataEntry(key, L"Pass"), L"") && ok;
}

}  // namespace robot_editor
