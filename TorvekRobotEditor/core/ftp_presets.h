// FTP connection values: the presets file "ftppreset.ini", the connect dialog's last values
// in the profile, and their passwords, which live in the secret store only.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "libQorm/platform/secret_store.h"

namespace qorm::platform {
class Profile;
}

namespace robot_editor {

// One set of connection values.
struct FtpConnectSettings {
  std::wstring name;  // preset name
  bool anonymous = false;
  bool binary = false;
  std::wstring address;
  std::wstring user;
  std::wstring password;
  std::wstring localPath;
  std::wstring remotePath;  // carried and stored; no control shows it
};

// Presets by name, in ordinal order of the names.
using FtpPresets = std::map<std::wstring, FtpConnectSettings>;

inline constexpr wchar_t kFtpPresetFileName[] = L"ftppreset.ini";

// Where the store keeps the password of preset `name`, and that of the last values.
qorm::platform::SecretAttributes FtpPresetSecret(std::wstring_view name);
qorm::platform::SecretAttributes FtpLastSecret();

// Empties `presets`, then reads one preset per non-empty section of `file`. A missing or
// unreadable file gives no presets. Passwords are not in the file: a non-empty `Pass` is
// ignored and every password read is empty. As the INI reader does, a value is cut at ';'
// and trimmed.
void LoadFtpPresets(const std::filesystem::path& file, FtpPresets& presets);

// Writes every preset with a non-empty name (keys Anonymous, BinaryMode, Address, User, Pass,
// LocalPath, RemotePath; Pass empty), creating the folder when needed. The file is readable by
// its owner only (mode 0600) and replaced as a whole, so on failure the previous one stays.
// Returns 0, or 1 when it could not be written.
int SaveFtpPresets(const std::filesystem::path& file, const FtpPresets& presets);

// The password stored under `where`; empty when there is none or no store answers.
std::wstring LookupFtpPassword(qorm::platform::SecretStore& store,
                               const qorm::platform::SecretAttributes& where);

// Stores `password` under `where` (an empty one removes what is stored there). False when no
// store took it: the password is then not kept anywhere and is asked for again.
bool RememberFtpPassword(qorm::platform::SecretStore& store,
                         const qorm::platform::SecretAttributes& where, std::wstring_view label,
                         std::wstring_view password);

// The connect dialog's last values, under section "DialogData" of `profile` with the
// dialog's key `key` (keys as in the presets file). The password is never read from there
// and `Pass` is written empty. Save returns false when the profile could not store them.
void LoadFtpLastValues(qorm::platform::Profile& profile, std::wstring_view key,
                       FtpConnectSettings& settings);
bool SaveFtpLastValues(qorm::platform::Profile& profile, std::wstring_view key,
                       const FtpConnectSettings& settings);

}  // namespace robot_editor
