// The catalogue's main window: ribbon with the search box, status bar, and the splitter with
// the tree on the left and the list on the right.
#pragma once

#include <wx/frame.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxTextCtrl;
class wxAnyButton;
class wxRibbonButtonBar;
class wxDialog;

namespace qorm::mfc {
class CxRibbonBar;
class CxSplitterWnd;
}  // namespace qorm::mfc

namespace vestrel {

struct CatalogApp;
class CTorvekVestrelView;
class CTorvekVestrelTreeView;

class CMainFrame : public wxFrame {
 public:
  // Builds the windows over `app` and fills its window facade. `appButtonBitmap` 112 gives
  // the Office skins' application button picture, 0 none.
  CMainFrame(CatalogApp& app, int appButtonBitmap);
  ~CMainFrame() override;

  CTorvekVestrelTreeView* MainFrame_getTree() const { return m_tree; }
  CTorvekVestrelView* MainFrame_getList() const { return m_list; }
  qorm::mfc::CxRibbonBar* GetRibbon() const { return m_ribbon; }
  qorm::mfc::CxSplitterWnd* GetSplitter() const { return m_splitter; }
  wxTextCtrl* GetSearchBox() const { return m_searchBox; }

  // Index 0 the first pane, 1 the count pane.
  void MainFrame_setStatusText(int index, const std::wstring& text);
  std::wstring GetStatusText(int index) const;
  void MainFrame_setCount(int count);

  // Runs a command as the ribbon, the menus and the quick-access bar do.
  void DispatchCommand(int id);
  // Whether the command is enabled now, asked through its update-UI handler.
  bool IsCommandEnabled(int id);
  // Whether the command is marked now (checked or radio).
  bool IsCommandChecked(int id);
  // The idle pass of the search box: its enable state and the search it drives.
  void UpdateSearchBox();
  // The group toggles' marks and the buttons' enable states from their update handlers.
  void UpdateSearchButtons();

 private:
  void BuildRibbon(int appButtonBitmap);
  void BuildStatusBar();
  void BuildViews();
  void InstallFacade();
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnCharHook(wxKeyEvent& event);
  void PopupMenuOf(int id, wxRibbonButtonBar* bar, wxWindow* window);
  void ShowPropertyDialog();
  void ShowAboutBox();
  void WriteSplitterWidths();

  CatalogApp& m_app;
  qorm::mfc::CxRibbonBar* m_ribbon = nullptr;
  qorm::mfc::CxSplitterWnd* m_splitter = nullptr;
  CTorvekVestrelTreeView* m_tree = nullptr;
  CTorvekVestrelView* m_list = nullptr;
  wxTextCtrl* m_searchBox = nullptr;
  std::vector<std::pair<wxAnyButton*, int>> m_searchButtons;  // button, command id
  bool m_widthsWritten = false;
};

}  // namespace vestrel
