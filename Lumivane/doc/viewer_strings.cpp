/*
 * Supplies the viewer's numbered texts and the list that pairs menu names with menu ids. The two
 * are tied together by number: each `nameId` in the menu list is the id of an entry in the string
 * table, so an id changed in one has to change in the other. For example, {306, 119} takes its
 * name from entry 306, "編集".
 */
#include "Lumivane/doc/viewer_strings.h"

#include "libQorm/string/resource_string.h"

namespace lumivane {

void RegisterViewerStrings() {
  // Static, so the array stays alive after the call, whatever the registry keeps of it.
  static const qorm::string::ResourceString kStrings[] = {
      {128,
       L"Lumivane\n\nLumivane\nTorvek VELMORA Files (*.qVard;*.kqz)\n.qVard;.kqz\n"
       L"Lumivane.Document\nLumivane.Document"},
      {57344, L"Lumivane"},
      {155, L"オブジェクトビュー"},
      {305, L"オブジェクト"},
      {306, L"編集"},
      {156, L"パスポイント編集"},
      {157, L"工具ライブラリ"},
      // Status texts of the file import.
      {309, L"STLファイル読み込み中..."},
      {310, L"モデルファイルを読み込み中..."},
      {311, L"工具ファイル読み込み中..."},
      {312, L"APTファイル読み込み中..."},
      {313, L"パスファイル読み込み中..."},
      {314, L"読み込まれたパスを検証中..."},
      {315, L"NC Data読み込み中..."},
      {316, L"ロボットプログラム読み込み中..."},
      {331, L"図形ファイル読み込み中..."},
      {332, L"DXFファイル読み込み中..."},
      // Status texts of the package writer and the exports.
      {317, L"パスファイル出力中..."},
      {318, L"モデルファイル出力中..."},
      {319, L"パートファイル出力中..."},
      {320, L"工具ファイル出力中..."},
      {321, L"その他のファイルを出力中..."},
      {322, L"ファイル保存中..."},
      {323, L"オブジェクトを出力中..."},
      {330, L"図形ファイル出力中..."},
      // The view's prompts and questions.
      {307, L"選択されたオブジェクトを削除します。\nよろしいですか？"},
      {334, L"オブジェクトを選択して下さい"},
      // The modelling commands' prompt and messages.
      {333, L"図形要素を選択して下さい"},
      {335, L"チェインされた図形がありません。"},
      {337, L"指定された図形は開図形です。"},
      {339, L"指定された図形は自己交差しています。"},
      {340, L"ズームする領域を指定して下さい"},
  };
  qorm::string::RegisterResourceStrings(kStrings);
}

const std::vector<ContextMenuEntry>& ViewerContextMenus() {
  // Built on the first call and shared afterwards, so callers may hold on to the returned
  // reference.
  static const std::vector<ContextMenuEntry> kMenus = {
      {306, 119}, {305, 174}, {156, 332}, {157, 427}};
  return kMenus;
}

}  // namespace lumivane
