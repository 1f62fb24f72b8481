// The editor's main window: ribbon with the application menu and quick access, tabbed
// document windows, and the four status fields (message, encoding, size, caret).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TorvekRobotEditor/ui/child_frame.h"
#include "TorvekRobotEditor/ui/editor_ribbon.h"

class wxMenu;
class CTorvekRobotEditorView;

namespace qorm::mfc {
class CxRibbonBar;
}

namespace robot_editor {

class CEditorDocManager;

// Menu items of the ribbon's drop-down menus carry ids of this range (window and menu ids
// stop at 32767) and stand for the command ids of the ribbon data.
inline constexpr int kMenuFirstId = 20000;

// The samples that size the status fields 1 to 3.
inline constexpr wchar_t kEncodingPaneSample[] = L"Shift-JIS (ANSI)  ";
inline constexpr wchar_t kSizePaneSample[] = L"0000.00 KB";
inline constexpr wchar_t kCaretPaneSample[] = L"000000 : 000";

class CMainFrame : public CMainFrameBase {
 public:
  // Builds the ribbon (its application menu and quick access included) and the status bar. `appButtonImage` 112 shows the drawn
  // application button image (Office skins), 0 none.
  CMainFrame(CEditorDocManager* manager, int appButtonImage);
  ~CMainFrame() override;

  // Field 0 is the message, 1 encoding, 2 size, 3 caret.
  void SetPaneText(int index, const std::wstring& text);
  std::wstring GetPaneText(int index) const;

  // Sends command `id` as the ribbon does: to the active view first, then the frame.
  void DispatchCommand(int id);
  // The status fields and the title from the active view (also run when idle).
  void UpdateFromActiveView();
  CTorvekRobotEditorView* GetActiveEditorView() const;
  // Drops down the ribbon's application menu: its items, then the recent files.
  void ShowApplicationMenu();
  // Fills `menu` with `entries` (headings disabled, commands mapped to menu ids).
  void AppendEntries(wxMenu& menu, const std::vector<RibbonEntry>& entries);

  qorm::mfc::CxRibbonBar* GetRibbon() const { return m_ribbon; }
  // Run when the FTP client (command 32822), opened from the ribbon, has closed.
  std::function<void()> onFtpClientClosed;
  // Whether command `id` is enabled now, asked as the ribbon asks (the active view first).
  bool IsCommandEnabled(int id);
  // What a click on status field `index` runs: 1 the encoding dialog, 2 the size message.
  void OnStatusFieldClick(int index);
  // Command 131: a list of the open documents; the chosen one becomes the active tab.
  void ShowWindowList();

 private:
  void BuildRibbon(int appButtonImage);
  void BuildStatusBar();
  void OnCommand(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnStatusBarClick(wxMouseEvent& event);

  CEditorDocManager* m_manager;
  qorm::mfc::CxRibbonBar* m_ribbon = nullptr;
  std::vector<bool> m_quickEnabled;   // the quick-access commands' state when last painted
  std::map<int, int> m_menuCommands;  // menu id -> command id of the open popup
};

}  // namespace robot_editor
