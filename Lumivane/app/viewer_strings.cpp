/*
 * Supplies the viewer's built-in resource strings and the table that pairs resource ids with
 * context menus.
 */
#include "Lumivane/app/viewer_strings.h"

#include "libQorm/string/resource_string.h"

namespace lumivane {

void RegisterViewerStrings() {
  // Static, so the table stays valid after the call returns.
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
  };
  qorm::string::RegisterResourceStrings(kStrings);
}

const std::vector<ContextMenuEntry>& ViewerContextMenus() {
  // The first number of each pair is also a string id registered above; 155 has a string but no
  // menu here.
  static const std::vector<ContextMenuEntry> kMenus = {
      {306, 119}, {305, 174}, {156, 332}, {157, 427}};
  return kMenus;
}

}  // namespace lumivane
