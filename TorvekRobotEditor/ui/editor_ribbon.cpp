/*
 * Describes the ribbon and its menus as one constant tree of entries and answers whether a command
 * id occurs in it. Build makes the tree on the first call of GetEditorRibbon, and later calls
 * share it. FindIn walks a list depth first, going into nested menus; EditorRibbon::Find applies
 * it to the panels alone, while IsRibbonCommand also covers the menus and buttons outside them.
 */
#include "TorvekRobotEditor/ui/editor_ribbon.h"

#include "TorvekRobotEditor/ui/editor_ids.h"

namespace robot_editor {

namespace {

using Kind = RibbonEntry::Kind;

// Entries keep the label pointer and do not copy the text, so labels have to outlive the ribbon;
// the string literals used here do.
RibbonEntry Command(int id, const wchar_t* label, bool large = false, int image = -1) {
  return {Kind::kCommand, id, label, large, image, {}};
}
// Labels and separators carry id 0 as a filler, and FindIn passes over both kinds, so a search for
// 0 does not stop at a heading.
RibbonEntry Label(const wchar_t* label) { return {Kind::kLabel, 0, label, false, -1, {}}; }
RibbonEntry Separator() { return {Kind::kSeparator, 0, L"", false, -1, {}}; }

EditorRibbon Build() {
  EditorRibbon ribbon;
  ribbon.applicationMenu = {
      Command(ID_FILE_NEW, L"新規作成(&N)"),
      Command(ID_FILE_OPEN, L"開く(&O)..."),
      Command(ID_FILE_CLOSE, L"閉じる"),
      Command(ID_FILE_SAVE, L"上書き保存(&S)"),
      Command(ID_FILE_SAVE_ALL, L"すべて保存"),
      Command(ID_FILE_SAVE_AS, L"名前を付けて保存(&A)..."),
      Separator(),
      Command(ID_OPTION_SETUP, L"設定"),
      Command(ID_APP_ABOUT, L"バージョン情報..."),
      Command(ID_APP_EXIT, L"アプリケーションの終了"),
  };
  ribbon.quickAccess = {Command(ID_EDIT_UNDO, L"元に戻す", false, 5),
                        Command(ID_EDIT_REDO, L"やり直す", false, 6)};
  ribbon.windowMenu = {Kind::kMenu, ID_VIEW_WINDOWMENU, L"ウィンドウ", false, -1,
                       {Command(ID_VIEW_STATUS_BAR, L"ステータスバー"),
                        Command(ID_WINDOW_LIST, L"ウィンドウ(&W)...")}};
  ribbon.aboutButton = Command(ID_APP_ABOUT, L"バージョン情報");
  // An id may stand in several places with different labels, as ID_FILE_NEW does here and in the
  // application menu. Find sees only the entries listed here.
  ribbon.panels = {
      {L"ファイル",
       {Command(ID_FILE_NEW, L"新規作成", true), Command(ID_FILE_OPEN, L"開く", true),
        Command(ID_FILE_SAVE, L"保存", true), Command(ID_FILE_SAVE_AS, L"別名保存"),
        Command(ID_FILE_ENCODING, L"文字コード変更")}},
      {L"編集",
       {Command(ID_EDIT_PASTE, L"貼り付け", true), Command(ID_EDIT_CUT, L"切り取り"),
        Command(ID_EDIT_COPY, L"コピー"), Command(ID_EDIT_FIND, L"検索", true),
        Command(ID_EDIT_FIND_PREV, L"前を検索"), Command(ID_EDIT_FIND_NEXT, L"次を検索"),
        Command(ID_EDIT_REPLACE, L"置換", true), Command(ID_EDIT_REPLACETABLE, L"一括置換", true)}},
      {L"表示", {Command(ID_VIEW_LINENO, L"行番号", true), Command(ID_VIEW_FONT, L"フォント", true)}},
      {L"ツール",
       {{Kind::kMenu, ID_TOOL_ROBOTUTILITY, L"ロボットコード ユーティリティ", true, -1,
         {Label(L"共通"), Command(ID_TOOL_FILTER, L"現在のファイルをフィルター処理"),
          Command(ID_TOOL_BATFILTER, L"ファイルを指定してフィルター処理"),
          Command(ID_TOOL_EXTASSOC, L"拡張子関連付け設定"), Label(L"FANUC"),
          Command(ID_TOOL_FANUC_JPCONVERT, L"現在のファイルを日本語/英語相互変換"),
          Command(ID_TOOL_FANUC_JPBATCONVERT, L"ファイルを指定して日本語/英語相互変換"),
          Label(L"Yaskawa"), Command(ID_TOOL_YASKAWA_MERGE, L"ファイルマージ")}},
        Command(ID_TOOL_LUMIVANE, L"Lumivane", true),
        Command(ID_TOOL_FTPCLIENT, L"FTPクライアント", true)}},
  };
  return ribbon;
}

// Gives the first match in depth-first order, or null. The pointer leads into `entries`, so it is
// good only as long as that vector is.
const RibbonEntry* FindIn(const std::vector<RibbonEntry>& entries, int id) {
  for (const RibbonEntry& entry : entries) {
    // A menu counts as a match too, since it has an id of its own besides those of its items.
    if (entry.kind != Kind::kLabel && entry.kind != Kind::kSeparator && entry.id == id) {
      return &entry;
    }
    if (const RibbonEntry* inner = FindIn(entry.items, id)) return inner;
  }
  return nullptr;
}

}  // namespace

const RibbonEntry* EditorRibbon::Find(int id) const {
  for (const RibbonPanelEntry& panel : panels) {
    if (const RibbonEntry* entry = FindIn(panel.items, id)) return entry;
  }
  return nullptr;
}

const EditorRibbon& GetEditorRibbon() {
  // Because the object is static and constant, pointers returned by Find stay valid until the
  // program ends.
  static const EditorRibbon ribbon = Build();
  return ribbon;
}

bool IsRibbonCommand(int id) {
  const EditorRibbon& ribbon = GetEditorRibbon();
  // The window menu and the about button are single entries, so they are copied into a temporary
  // list to go through the same walk. That list is gone after the statement, which is fine here
  // because the result is only tested for null.
  return ribbon.Find(id) || FindIn(ribbon.applicationMenu, id) || FindIn(ribbon.quickAccess, id) ||
         FindIn({ribbon.windowMenu, ribbon.aboutButton}, id);
}

bool IsCommandAvailable(int /*id*/) { return true; }

}  // namespace robot_editor
