// The editor's persistent settings: the "System", "UserDefault" and "ExtAssoc" records of the
// application profile, and the limits the setup dialog applies.
#pragma once

#include <string>
#include <vector>

namespace qorm::platform {
class Profile;
}
namespace qorm::util {
class PropertyTree;
}

namespace robot_editor {

// The maker under which the profile is kept, and the profile's name for a major version
// ("TorvekRobotCodeEditor1").
inline constexpr const wchar_t* kProfileMaker = L"Torvek";
std::wstring EditorProfileName(int majorVersion);

// Section "System": the editor-wide look.
struct SystemSettings {
  int VisualStyle = 2;      // 0 Windows7 ... 6 Office Aqua
  int LineSpacing = 22;     // twentieths of a line (20 single spacing)
  int LeftMargin = 5;       // left margin in pixels while line numbers are hidden
  int WheelScrollLine = 5;  // lines per wheel notch

  // Reads the four keys, the current values as fallbacks (a missing key or a text that is
  // no integer keeps the current value). Values are taken as stored, without limits.
  void Load(qorm::platform::Profile& profile);
  // Writes the four keys in one step; false (nothing written) when the profile refuses.
  bool Save(qorm::platform::Profile& profile) const;
};

// Section "UserDefault": the look of new views.
struct UserDefaultSettings {
  int DisplayLineNo = 1;  // 1: line-number gutter shown
  int LineNoKeta = 5;     // digits the gutter is sized for
  int FontSize = 10;      // points
  std::wstring FontName = L"Consolas";
};

// One pair of section "ExtAssoc": an extension without its leading dot and the program that
// opens it.
struct ExtAssocPair {
  std::wstring ext;
  std::wstring app;
};

struct ExtAssocSettings {
  std::vector<ExtAssocPair> pairs;
};

// The gutter digits as read (a stored value outside is brought into the range).
inline constexpr int kMinLineNoKeta = 1;
inline constexpr int kMaxLineNoKeta = 10;
// The most extension pairs read: far more than anyone associates with the editor.
inline constexpr int kMaxExtAssocPairs = 256;

// Reads "UserDefault" (current values as fallbacks, LineNoKeta brought into 1-10), then
// empties the pair list and reads "Count" pairs "Ext<n>" / "App<n>", numbered from 1 (one
// missing text reads as empty), ending early at the first number with neither key and after
// kMaxExtAssocPairs pairs.
void LoadUserDefault(qorm::platform::Profile& profile, UserDefaultSettings& view,
                     ExtAssocSettings& assoc);
// Writes "UserDefault", "Count" and every pair in one step. Pair keys beyond the new count
// stay in the profile (never read, since "Count" bounds the reading). False, nothing
// written, when the profile refuses.
bool SaveUserDefault(qorm::platform::Profile& profile, const UserDefaultSettings& view,
                     const ExtAssocSettings& assoc);

// The three records while the program runs: read once at start-up, written once at exit,
// shared by every view.
struct EditorSettings {
  SystemSettings system;
  UserDefaultSettings view;
  ExtAssocSettings assoc;
};
EditorSettings& Settings();

// A row of the setup dialog's advanced settings: key, default and description.
struct SetupRow {
  const wchar_t* name;
  int defaultValue;
  const wchar_t* description;
};
inline constexpr const wchar_t* kSetupSeparator = L"【基本】";
inline constexpr SetupRow kSetupRows[] = {
    {L"VisualStyle", 2,
     L"ユーザーインターフェーススタイル (0:Windows7, 1:Windows10, 2:Windows10 Dark, "
     L"3:Office Blue, 4:Office Black, 5:Office Silver, 6:Office Aqua)"},
    {L"LineSpacing", 22, L"行間隔"},
    {L"WheelScrollLine", 5, L"マウスホイールによるスクロール行数"},
};

// Takes the setup rows edited in the settings editor into `system`: each key as an int (a
// missing key or a text that is no integer gives the row's default), VisualStyle limited to
// 0..6, LineSpacing to 1..100, WheelScrollLine to 1..20.
void ApplySetupRows(const qorm::util::PropertyTree& rows, SystemSettings& system);

}  // namespace robot_editor
