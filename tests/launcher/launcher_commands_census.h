// Every control of the launcher's three windows, as data: the window, its id, its caption,
// whether the user may use it, and what using it does. The launcher has no menus or
// toolbars: its commands are these controls and Escape.
#pragma once

#include <wx/defs.h>

#include <vector>

namespace launcher::census {

enum class Window {
  kCollecting,    // the collecting window: a picture and no controls
  kSetup,         // the setup dialog of /SETUP
  kSelectFilter,  // the select-filter dialog after the quiet time
};

enum class Effect {
  kLabel,              // a group box: nothing to use
  kFlipsFilterSelect,  // ticked or cleared: OK stores EnableFilterSelect flipped
  kFlipsSingle,        // ticked or cleared: OK stores EnableSingleInstance flipped
  kTimeout,            // the typed number: OK stores it as Timeout
  kEndsOk,             // the window ends with OK, the settings as shown
  kEndsCancel,         // the window ends with Cancel, the settings unchanged
  kShowsFiles,         // lists the collected files; a click only selects a row
  kChoosesEntry,       // another entry chosen: 開く hands it over and stores its text
  kDontShowAgain,      // ticked: 開く turns EnableFilterSelect off
};

// `id` is the control's window id, or with `key` the code of the key.
struct Row {
  Window window;
  int id;
  const wchar_t* caption;  // the control's label; empty for lists, boxes and keys
  bool enabled;
  Effect effect;
  bool key = false;  // a key pressed in the window, `id` its key code
};

inline const std::vector<Row>& LauncherControls() {
  static const std::vector<Row> rows = {
      {Window::kCollecting, WXK_ESCAPE, L"", true, Effect::kEndsCancel, true},
      {Window::kSetup, 1009, L"オプション", true, Effect::kLabel},
      {Window::kSetup, 1010,
       L"Torvekロボットコードエディタで開く前にフィルター選択ダイアログを表示する", true,
       Effect::kFlipsFilterSelect},
      {Window::kSetup, 1011, L"すべてのファイルを単一ウィンドウで開く", true, Effect::kFlipsSingle},
      {Window::kSetup, 1012, L"ファイル名でソートして開く", false, Effect::kLabel},
      {Window::kSetup, 1013, L"", true, Effect::kTimeout},
      {Window::kSetup, wxID_OK, L"OK", true, Effect::kEndsOk},
      {Window::kSetup, wxID_CANCEL, L"キャンセル", true, Effect::kEndsCancel},
      {Window::kSetup, WXK_ESCAPE, L"", true, Effect::kEndsCancel, true},
      {Window::kSelectFilter, 1008, L"", true, Effect::kShowsFiles},
      {Window::kSelectFilter, 1009, L"オプション", true, Effect::kLabel},
      {Window::kSelectFilter, 1006, L"", true, Effect::kChoosesEntry},
      {Window::kSelectFilter, 1001, L"次回からこのダイアログを表示しない", true,
       Effect::kDontShowAgain},
      {Window::kSelectFilter, wxID_OK, L"開く", true, Effect::kEndsOk},
      {Window::kSelectFilter, wxID_CANCEL, L"キャンセル", true, Effect::kEndsCancel},
      {Window::kSelectFilter, WXK_ESCAPE, L"", true, Effect::kEndsCancel, true},
  };
  return rows;
}

}  // namespace launcher::census
