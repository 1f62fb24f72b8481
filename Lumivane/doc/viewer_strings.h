// The viewer's string table entries and the context menus it registers by name.
#pragma once

#include <vector>

namespace lumivane {

// Adds the viewer's texts to the process's string table: 128 the document template
// ("Lumivane\n\nLumivane\nTorvek VELMORA Files (*.qVard;*.kqz)\n.qVard;.kqz\n
// Lumivane.Document\nLumivane.Document"), 57344 the title "Lumivane", 155 the object pane's
// caption, the names of the four context menus and the status texts of the file import
// (309 to 316, 331, 332), and the 3D view's prompts (307, 334, 340).
void RegisterViewerStrings();

// A context menu: the string id of its name and the id of its menu.
struct ContextMenuEntry {
  unsigned nameId;
  unsigned menuId;
};

// The four context menus, in the order they are registered: 306 "編集" (menu 119), 305
// "オブジェクト" (174), 156 "パスポイント編集" (332), 157 "工具ライブラリ" (427). The parts
// that own the menus fill them.
const std::vector<ContextMenuEntry>& ViewerContextMenus();

}  // namespace lumivane
