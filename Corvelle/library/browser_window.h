// The controls and state of the tool library browser behind CCorvelleDialog: tree, list,
// property grid, preview, buttons and menu buttons, and the records of the last fill.
#pragma once

#include <wx/event.h>
#include <wx/treebase.h>

#include <memory>
#include <string>
#include <vector>

#include "Corvelle/store/browse_records.h"
#include "Corvelle/store/corvelle.h"

class wxBitmapButton;
class wxCheckBox;
class wxImageList;
class wxMenu;
class wxTextCtrl;

namespace qorm::mfc {
class CxButton;
class CxListCtrl;
class CxOpenGLWnd;
class CxPropertyGridCtrl;
class CxTreeCtrl;
}  // namespace qorm::mfc

namespace Corvelle {

class CCorvelleDialog;

// Window and menu ids stop at 32767, so the browser's control and command numbers (57601 to
// 61904) are offset by this amount.
inline constexpr int kIdOffset = 40000;

// The message when the tool of the online import cannot be saved.
inline constexpr wchar_t kOnlineInsertFailedText[] = L"新規工具の登録に失敗しました。";

// Control and command ids of the browser, as window and menu ids.
enum BrowserId : int {
  kTreeId = 61000 - kIdOffset,
  kListId = 61001 - kIdOffset,
  kPreviewId = 61002 - kIdOffset,
  kOpenButtonId = 61003 - kIdOffset,
  kGridId = 61005 - kIdOffset,
  kAddToolId = 61006 - kIdOffset,
  kToolModeId = 61008 - kIdOffset,
  kAddHolderId = 61009 - kIdOffset,
  kHolderModeId = 61010 - kIdOffset,
  kKeywordId = 61011 - kIdOffset,
  kSearchButtonId = 61012 - kIdOffset,
  kAssemblyModeId = 61013 - kIdOffset,
  kAddAssemblyId = 61014 - kIdOffset,
  kOnlineId = 61032 - kIdOffset,
  kTopMostCheckId = 61109 - kIdOffset,
  // Menu buttons standing for the dialog's menu bar.
  kFileMenuId = 61901 - kIdOffset,
  kViewMenuId = 61902 - kIdOffset,
  kLibraryMenuId = 61903 - kIdOffset,
  kHelpMenuId = 61904 - kIdOffset,
  // Commands.
  kOpenCommand = 57601 - kIdOffset,
  kAboutCommand = 57664 - kIdOffset,
  kViewTopCommand = 60008 - kIdOffset,
  kViewFrontCommand = 60011 - kIdOffset,
  kViewSideCommand = 60013 - kIdOffset,
  kViewIsoCommand = 60015 - kIdOffset,
  kViewDefaultCommand = 60019 - kIdOffset,
  kToolModeCommand = 60024 - kIdOffset,
  kHolderModeCommand = 60026 - kIdOffset,
  kAddCommand = 60027 - kIdOffset,
  kDeleteCommand = 60028 - kIdOffset,
  kPropertiesCommand = 60029 - kIdOffset,
  kAssemblyModeCommand = 60042 - kIdOffset,
  kSelectAllCommand = 60062 - kIdOffset,
  kTopMostCommand = 60072 - kIdOffset,
};

class BrowserWindow : public wxEvtHandler {
 public:
  explicit BrowserWindow(CCorvelleDialog& dialog);
  ~BrowserWindow() override;

  // Builds the controls in the start mode (the store stays closed).
  void Build();
  // Opens the library, fills the list and applies the default item.
  void DeferredStart();
  // OK: fixes the chosen record; false (after the warning) without a current item.
  bool Choose();
  // Saves the list layout and grid width of the current mode.
  void SaveLayout();
  // Copies of the chosen record.
  const qorm::cnc::browser::BrowseRecords& Records() const { return records_; }
  const qorm::cnc::browser::BrowseChoice& Choice() const { return choice_; }
  void ResetChoice() { choice_.Reset(); }

 private:
  void BuildMenus();
  wxMenu* MenuOf(int button_id) const;
  void UpdateCommandStates();
  void ChangeMode(int mode, bool by_user);
  void RebuildTree();
  void DefineColumns();
  void FillList();
  void FillGrid();
  void FillPreview();
  void SelectRow(int row);
  void RunSearch();
  // The online import switches to tool mode: only pages that allow tool mode offer it.
  bool OnlineImportAllowed() const;
  // Runs the online search and inserts the picked tool, selected, in tool mode.
  void ImportOnline();
  void OpenOtherLibrary();
  void ToggleTopMost();
  int LayoutKey() const;
  int SelectedCode() const;
  std::wstring CellText(std::intptr_t record, int column) const;
  int CompareRecords(std::intptr_t a, std::intptr_t b, int column, bool ascending) const;
  static int CompareRows(std::intptr_t a, std::intptr_t b, std::intptr_t sort_data);

  // Record actions (browser_actions.cpp): each editor runs with the preview's context saved.
  void AddRecord();
  void EditRecord();
  void DeleteSelectedRecords();
  // Fills the list, grid and preview again and selects the row of the record with `id`.
  void RefillAndSelect(const std::wstring& id);

  void OnCharHook(wxKeyEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnTreeSelection(wxTreeEvent& event);

  CCorvelleDialog& dialog_;
  qorm::cnc::Corvelle store_;
  qorm::cnc::browser::BrowseRecords records_;
  qorm::cnc::browser::BrowseChoice choice_;
  int current_ = -1;
  int top_most_ = 1;
  std::wstring base_caption_;
  std::vector<int> column_of_id_;  // list column id -> index in the mode's column table

  qorm::mfc::CxTreeCtrl* tree_ = nullptr;
  qorm::mfc::CxListCtrl* list_ = nullptr;
  qorm::mfc::CxPropertyGridCtrl* grid_ = nullptr;
  qorm::mfc::CxOpenGLWnd* preview_ = nullptr;
  wxTextCtrl* keyword_ = nullptr;
  wxCheckBox* top_most_check_ = nullptr;
  std::vector<wxBitmapButton*> mode_buttons_;
  std::vector<wxBitmapButton*> add_buttons_;
  wxBitmapButton* open_button_ = nullptr;
  wxBitmapButton* online_button_ = nullptr;
  std::vector<qorm::mfc::CxButton*> menu_buttons_;
  std::unique_ptr<wxImageList> tree_images_;
  std::unique_ptr<wxImageList> list_images_;
};

}  // namespace Corvelle
