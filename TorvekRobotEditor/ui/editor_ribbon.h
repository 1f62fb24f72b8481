// The editor's ribbon as data: the application menu, the quick-access commands, the "ホーム"
// category with its panels and the robot-utility menu, and the tab-row "ウィンドウ" menu.
#pragma once

#include <vector>

namespace robot_editor {

struct RibbonEntry {
  enum class Kind {
    kCommand,    // a button or menu item that sends `id`
    kMenu,       // a button that drops `items` down (and sends `id` when clicked)
    kLabel,      // a heading inside a menu
    kSeparator,  // a line inside a menu
  };
  Kind kind = Kind::kCommand;
  int id = 0;
  const wchar_t* label = L"";
  bool large = false;
  int image = -1;  // index in the button strip 113; -1 for a button without an image
  std::vector<RibbonEntry> items;
};

struct RibbonPanelEntry {
  const wchar_t* label;
  std::vector<RibbonEntry> items;
};

struct EditorRibbon {
  const wchar_t* applicationButton = L"ファイル";
  std::vector<RibbonEntry> applicationMenu;
  // Shown by the tabs: undo and redo (strip 113, images 5 and 6).
  std::vector<RibbonEntry> quickAccess;
  // The tab-row "ウィンドウ" menu and the about button.
  RibbonEntry windowMenu;
  RibbonEntry aboutButton;
  const wchar_t* category = L"ホーム";
  std::vector<RibbonPanelEntry> panels;

  // The entry with `id` among the panels (menus included); null when none.
  const RibbonEntry* Find(int id) const;
};

// The editor's ribbon; built once.
const EditorRibbon& GetEditorRibbon();

// Whether `id` is a command of the ribbon, its menus, the application menu or the quick
// access.
bool IsRibbonCommand(int id);

// Whether the command is carried out by this program: every ribbon command is now (the view
// still enables the tools by what it holds).
bool IsCommandAvailable(int id);

}  // namespace robot_editor
