// Every command the editor's main window offers, as data: where the user clicks it, its
// caption, the document states in which it must be enabled, and what a click must do.
#pragma once

#include <vector>

#include "TorvekRobotEditor/ui/editor_ids.h"

namespace robot_editor::census {

// The document states the enable rules tell apart.
enum State : unsigned {
  kNoDocument = 1u << 0,  // every document closed
  kEmpty = 1u << 1,       // an empty untitled document
  kText = 1u << 2,        // a saved file with text, unchanged, nothing selected
  kSelected = 1u << 3,    // the same with text selected
  kEdited = 1u << 4,      // a typed change: modified, undo possible
  kUndone = 1u << 5,      // that change undone: redo possible
};
inline constexpr unsigned kAllStates = kNoDocument | kEmpty | kText | kSelected | kEdited | kUndone;
inline constexpr unsigned kAnyDocument = kAllStates & ~kNoDocument;
inline constexpr unsigned kWithText = kText | kSelected | kEdited | kUndone;

enum class Place {
  kRibbon,           // a button of the ribbon's panels
  kDropDown,         // an item of a ribbon button's drop-down menu
  kApplicationMenu,  // an item of the application button's menu
  kQuickAccess,      // a button of the quick-access toolbar
  kHelpButton,       // the help button at the right end of the tab row
  kContextMenu,      // an item of the text's right-click menu
};

enum class Effect {
  kDialog,         // a modal dialog shows (a file dialog included)
  kDropDown,       // its drop-down menu opens
  kNewDocument,    // one more document
  kCloseDocument,  // one document fewer
  kSaved,          // nothing left unsaved: the file holds the text, or the save-as dialog asks
  kTextChanged,    // the text changes
  kSelectAll,      // the whole text selected
  kCopied,         // the selection on the clipboard
  kStatusBar,      // the status bar shown or hidden
  kLineNumbers,    // the line numbers shown or hidden
  kExit,           // the program ends, asking first about a modified document
  kStartsViewer,   // the viewer starts over the saved file (nothing the window shows)
  kFindsNext,      // the next match of the last search selected; before any search nothing
                   // changes and no dialog opens
};

struct Row {
  Place place;
  int id;
  const wchar_t* caption;
  unsigned enabledIn;  // the states in which the control must be enabled
  Effect effect;
};

inline const std::vector<Row>& EditorCommands() {
  static const std::vector<Row> rows = {
      {Place::kApplicationMenu, ID_FILE_NEW, L"新規作成(&N)", kAllStates, Effect::kNewDocument},
      {Place::kApplicationMenu, ID_FILE_OPEN, L"開く(&O)...", kAllStates, Effect::kDialog},
      {Place::kApplicationMenu, ID_FILE_CLOSE, L"閉じる", kAnyDocument, Effect::kCloseDocument},
      {Place::kApplicationMenu, ID_FILE_SAVE, L"上書き保存(&S)", kAnyDocument, Effect::kSaved},
      {Place::kApplicationMenu, ID_FILE_SAVE_ALL, L"すべて保存", kAllStates, Effect::kSaved},
      {Place::kApplicationMenu, ID_FILE_SAVE_AS, L"名前を付けて保存(&A)...", kAnyDocument,
       Effect::kDialog},
      {Place::kApplicationMenu, ID_OPTION_SETUP, L"設定", kAllStates, Effect::kDialog},
      {Place::kApplicationMenu, ID_APP_ABOUT, L"バージョン情報...", kAllStates, Effect::kDialog},
      {Place::kApplicationMenu, ID_APP_EXIT, L"アプリケーションの終了", kAllStates, Effect::kExit},
      {Place::kQuickAccess, ID_EDIT_UNDO, L"元に戻す", kEdited, Effect::kTextChanged},
      {Place::kQuickAccess, ID_EDIT_REDO, L"やり直す", kUndone, Effect::kTextChanged},
      {Place::kHelpButton, ID_APP_ABOUT, L"バージョン情報", kAllStates, Effect::kDialog},
      {Place::kRibbon, ID_FILE_NEW, L"新規作成", kAllStates, Effect::kNewDocument},
      {Place::kRibbon, ID_FILE_OPEN, L"開く", kAllStates, Effect::kDialog},
      {Place::kRibbon, ID_FILE_SAVE, L"保存", kAnyDocument, Effect::kSaved},
      {Place::kRibbon, ID_FILE_SAVE_AS, L"別名保存", kAnyDocument, Effect::kDialog},
      {Place::kRibbon, ID_FILE_ENCODING, L"文字コード変更", kAnyDocument, Effect::kDialog},
      {Place::kRibbon, ID_EDIT_PASTE, L"貼り付け", kAnyDocument, Effect::kTextChanged},
      {Place::kRibbon, ID_EDIT_CUT, L"切り取り", kSelected, Effect::kTextChanged},
      {Place::kRibbon, ID_EDIT_COPY, L"コピー", kSelected, Effect::kCopied},
      {Place::kRibbon, ID_EDIT_FIND, L"検索", kWithText, Effect::kDialog},
      {Place::kRibbon, ID_EDIT_FIND_PREV, L"前を検索", kWithText, Effect::kFindsNext},
      {Place::kRibbon, ID_EDIT_FIND_NEXT, L"次を検索", kWithText, Effect::kFindsNext},
      {Place::kRibbon, ID_EDIT_REPLACE, L"置換", kWithText, Effect::kDialog},
      {Place::kRibbon, ID_EDIT_REPLACETABLE, L"一括置換", kWithText, Effect::kDialog},
      {Place::kRibbon, ID_VIEW_LINENO, L"行番号", kAnyDocument, Effect::kLineNumbers},
      {Place::kRibbon, ID_VIEW_FONT, L"フォント", kAnyDocument, Effect::kDialog},
      {Place::kRibbon, ID_TOOL_ROBOTUTILITY, L"ロボットコード ユーティリティ", kAllStates,
       Effect::kDropDown},
      {Place::kRibbon, ID_TOOL_LUMIVANE, L"Lumivane", kWithText, Effect::kStartsViewer},
      {Place::kRibbon, ID_TOOL_FTPCLIENT, L"FTPクライアント", kAllStates, Effect::kDialog},
      {Place::kRibbon, ID_VIEW_WINDOWMENU, L"ウィンドウ", kAllStates, Effect::kDropDown},
      {Place::kDropDown, ID_TOOL_FILTER, L"現在のファイルをフィルター処理", kWithText,
       Effect::kDialog},
      {Place::kDropDown, ID_TOOL_BATFILTER, L"ファイルを指定してフィルター処理", kAnyDocument,
       Effect::kDialog},
      {Place::kDropDown, ID_TOOL_EXTASSOC, L"拡張子関連付け設定", kAllStates, Effect::kDialog},
      {Place::kDropDown, ID_TOOL_FANUC_JPCONVERT, L"現在のファイルを日本語/英語相互変換",
       kWithText, Effect::kDialog},
      {Place::kDropDown, ID_TOOL_FANUC_JPBATCONVERT, L"ファイルを指定して日本語/英語相互変換",
       kAnyDocument, Effect::kDialog},
      {Place::kDropDown, ID_TOOL_YASKAWA_MERGE, L"ファイルマージ", kWithText, Effect::kDialog},
      {Place::kDropDown, ID_VIEW_STATUS_BAR, L"ステータスバー", kAllStates, Effect::kStatusBar},
      {Place::kDropDown, ID_WINDOW_LIST, L"ウィンドウ(&W)...", kAllStates, Effect::kDialog},
      {Place::kContextMenu, ID_EDIT_CUT, L"切り取り(&T)", kSelected, Effect::kTextChanged},
      {Place::kContextMenu, ID_EDIT_COPY, L"コピー(&C)", kSelected, Effect::kCopied},
      {Place::kContextMenu, ID_EDIT_PASTE, L"貼り付け(&P)", kAnyDocument, Effect::kTextChanged},
      {Place::kContextMenu, ID_EDIT_SELECT_ALL, L"すべて選択(&A)", kWithText, Effect::kSelectAll},
  };
  return rows;
}

}  // namespace robot_editor::census
