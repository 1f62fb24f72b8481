// Every command of the tool library browser, as data: where the user reaches it, its caption
// (the button's tooltip, the menu item's label, the key), the states in which it must be
// enabled, the state it is clicked in, and what the click must do.
#pragma once

#include <wx/defs.h>

#include <vector>

#include "Corvelle/library/browser_window.h"

namespace Corvelle::census {

// The states the enable rules tell apart: how the caller set the dialog up, its mode and the
// selection of the list.
enum State : unsigned {
  kToolNone = 1u << 0,      // all modes allowed, tool mode, no row selected
  kToolOne = 1u << 1,       // the same with one row selected
  kToolMany = 1u << 2,      // the same with two rows selected
  kHolder = 1u << 3,        // holder mode, its one row selected
  kAssembly = 1u << 4,      // assembly mode, its one row selected
  kViewerPick = 1u << 5,    // the path viewer's call: page 5, turning tools hidden, no row selected
  kHolderPick = 1u << 6,    // the assembly editor's holder picker: page 2, holder mode, no
                            // other library, no row selected
  kEditOnly = 1u << 7,      // the library edited only, tool mode, one row selected
};
inline constexpr unsigned kAllStates = (kEditOnly << 1) - 1;
inline constexpr unsigned kToolStates = kToolNone | kToolOne | kToolMany | kViewerPick | kEditOnly;
inline constexpr unsigned kWithSelection = kToolOne | kToolMany | kHolder | kAssembly | kEditOnly;
inline constexpr unsigned kOneSelected = kToolOne | kHolder | kAssembly | kEditOnly;

enum class Place {
  kButton,         // a button or check box of the dialog
  kMenu,           // an item of a menu of the dialog's menu row; `owner` is its menu button
  kListPopup,      // an item of the list's right-click menu
  kPreviewPopup,   // an item of the preview's right-click menu
  kKey,            // a key pressed with the focus in the list (`id` a key code, Ctrl held)
  kKeywordEnter,   // Enter in the keyword edit
  kTreeEnter,      // Enter with the focus in the tree
  kDoubleClick,    // a double click on the selected row
};

enum class Effect {
  kOpenFile,       // the file chooser opens
  kToolMode,       // the dialog shows tools
  kHolderMode,     // the dialog shows holders
  kAssemblyMode,   // the dialog shows assemblies
  kTopMost,        // the always-on-top flag inverts: check box and menu item follow it
  kDialog,         // a modal dialog opens (an editor, the about box, the online search)
  kDeleteAsks,     // the deletion asks first; Cancel keeps every row
  kSelectAll,      // every row selected, the list focused
  kSelectRows,     // every row selected (from a menu: the focus is the menu's to give back)
  kSearch,         // the search node selected and the list refilled with the matches
  kPreviewView,    // the preview turns to another view
  kFirstRow,       // only the first row selected and focused
  kLastRow,        // only the last row selected and focused
  kChooses,        // the dialog ends with OK
  kCancels,        // the dialog ends with Cancel
  kStaysOpen,      // nothing ends the dialog and no dialog opens
};

struct Row {
  Place place;
  int id;
  const wchar_t* caption;
  unsigned enabledIn;  // the states in which the control must be enabled
  State clickIn;       // the state it is clicked in
  Effect effect;
  int owner = 0;       // kMenu: the menu button
};

inline const std::vector<Row>& BrowserCommands() {
  static const std::vector<Row> rows = {
      {Place::kButton, kOpenButtonId, L"ライブラリファイルを開く", kAllStates & ~kHolderPick,
       kToolNone, Effect::kOpenFile},
      {Place::kButton, kToolModeId, L"工具ライブラリ", kAllStates & ~kHolderPick, kHolder,
       Effect::kToolMode},
      {Place::kButton, kHolderModeId, L"ホルダーライブラリ", kAllStates & ~kViewerPick, kToolNone,
       Effect::kHolderMode},
      {Place::kButton, kAssemblyModeId, L"アセンブリライブラリ", kAllStates & ~kHolderPick,
       kToolNone, Effect::kAssemblyMode},
      {Place::kButton, kAddToolId, L"新規工具を追加", kToolStates, kToolNone, Effect::kDialog},
      {Place::kButton, kAddHolderId, L"新規ホルダーを追加", kHolder | kHolderPick, kHolder,
       Effect::kDialog},
      {Place::kButton, kAddAssemblyId, L"新規アセンブリを追加", kAssembly, kAssembly,
       Effect::kDialog},
      // The online import ends in tool mode: a page without tool mode (the holder picker)
      // leaves it off, so that a holder picker never returns a tool.
      {Place::kButton, kOnlineId, L"Brevnikから検索", kAllStates & ~kHolderPick, kToolNone,
       Effect::kDialog},
      {Place::kButton, kTopMostCheckId, L"常に手前に表示", kAllStates, kToolNone, Effect::kTopMost},
      {Place::kButton, kSearchButtonId, L"検索を実行", kAllStates, kToolNone, Effect::kSearch},
      {Place::kButton, wxID_OK, L"OK", kAllStates & ~kEditOnly, kToolOne, Effect::kChooses},
      {Place::kButton, wxID_CANCEL, L"キャンセル", kAllStates & ~kEditOnly, kToolNone,
       Effect::kCancels},
      {Place::kButton, wxID_CANCEL, L"閉じる", kEditOnly, kEditOnly, Effect::kCancels},
      {Place::kMenu, kOpenCommand, L"ライブラリファイルを開く(&O)...", kAllStates & ~kHolderPick,
       kToolOne, Effect::kOpenFile, kFileMenuId},
      {Place::kMenu, kTopMostCommand, L"常に手前に表示", kAllStates, kToolOne, Effect::kTopMost,
       kViewMenuId},
      {Place::kMenu, kToolModeCommand, L"工具ライブラリ(&T)", kAllStates & ~kHolderPick, kAssembly,
       Effect::kToolMode, kLibraryMenuId},
      {Place::kMenu, kHolderModeCommand, L"ホルダーライブラリ(&H)", kAllStates & ~kViewerPick,
       kToolOne, Effect::kHolderMode, kLibraryMenuId},
      {Place::kMenu, kAssemblyModeCommand, L"アセンブリライブラリ(&A)", kAllStates & ~kHolderPick,
       kViewerPick, Effect::kAssemblyMode, kLibraryMenuId},
      {Place::kMenu, kAboutCommand, L"バージョン情報(&A)...", kAllStates, kToolNone,
       Effect::kDialog, kHelpMenuId},
      {Place::kListPopup, kAddCommand, L"新規(&N)...", kAllStates, kHolder, Effect::kDialog},
      {Place::kListPopup, kDeleteCommand, L"削除(&D)...", kWithSelection, kToolMany,
       Effect::kDeleteAsks},
      {Place::kListPopup, kSelectAllCommand, L"すべて選択(&A)", kAllStates, kToolOne,
       Effect::kSelectRows},
      {Place::kListPopup, kPropertiesCommand, L"プロパティ(&R)...", kOneSelected, kAssembly,
       Effect::kDialog},
      {Place::kPreviewPopup, kViewTopCommand, L"トップ(&T)", kAllStates, kToolOne,
       Effect::kPreviewView},
      {Place::kPreviewPopup, kViewFrontCommand, L"フロント(&F)", kAllStates, kToolOne,
       Effect::kPreviewView},
      {Place::kPreviewPopup, kViewSideCommand, L"サイド(&R)", kAllStates, kToolOne,
       Effect::kPreviewView},
      {Place::kPreviewPopup, kViewIsoCommand, L"アイソメ(&I)", kAllStates, kToolOne,
       Effect::kPreviewView},
      {Place::kPreviewPopup, kViewDefaultCommand, L"デフォルト(&D)", kAllStates, kToolOne,
       Effect::kPreviewView},
      {Place::kKey, 'A', L"Ctrl+A", kAllStates, kToolOne, Effect::kSelectAll},
      {Place::kKey, WXK_HOME, L"Ctrl+Home", kAllStates, kToolMany, Effect::kFirstRow},
      {Place::kKey, WXK_END, L"Ctrl+End", kAllStates, kToolMany, Effect::kLastRow},
      {Place::kKeywordEnter, WXK_RETURN, L"Enter (キーワード)", kAllStates, kToolOne,
       Effect::kSearch},
      {Place::kTreeEnter, WXK_RETURN, L"Enter (ツリー)", kAllStates, kToolOne, Effect::kStaysOpen},
      {Place::kDoubleClick, 0, L"ダブルクリック", kAllStates, kToolOne, Effect::kChooses},
  };
  return rows;
}

}  // namespace Corvelle::census
