/*
 * Runs the library browser: a category tree, a list of records, and a preview and property grid
 * for the current one. Selecting a category makes FillList load the matching records from the
 * store into records_, and a row carries its record's index as item data. current_ is a list row,
 * not a record index, and the grid, preview and commands go from it through the item data to the
 * record. Build makes the controls and enters the first mode; DeferredStart then opens the store
 * and fills the list for the first time.
 */
#include "Corvelle/library/browser_window.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Corvelle/library/corvelle_dialog.h"
#include "Corvelle/library/dialog_size.h"
#include "Corvelle/library/online_icon.h"
#include "Corvelle/library/record_drag.h"
#include "Corvelle/library/record_editor_dialog.h"
#include "Corvelle/library/tool_bitmaps.h"
#include "Corvelle/store/browse_columns.h"
#include "Corvelle/store/browse_tree.h"
#include "Corvelle/store/property_rows.h"
#include "Corvelle/store/record_preview.h"
#include "libQorm/cnc/stl_object.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/mfc/controls/button.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/controls/opengl_wnd.h"
#include "libQorm/mfc/controls/property_grid.h"
#include "libQorm/mfc/controls/tree_ctrl.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/icon_registry.h"

namespace Corvelle {

namespace browser = qorm::cnc::browser;
using browser::kAssemblyMode;
using browser::kHolderMode;
using browser::kToolMode;

namespace {

// Stands for no category: SelectedCode returns it without a selection, and FillList then loads
// nothing. A category with this code would never be listed.
constexpr int kEmptyCode = 0;

// The category code a tree item carries.
class CodeData : public wxTreeItemData {
 public:
  explicit CodeData(int code) : code(code) {}
  int code;
};

// Mode buttons and their pictures, add buttons, in mode order.
constexpr int kModeButtonIds[] = {kToolModeId, kHolderModeId, kAssemblyModeId};
constexpr ButtonPicture kModePictures[] = {ButtonPicture::kToolMode, ButtonPicture::kHolderMode,
                                           ButtonPicture::kAssemblyMode};
constexpr int kAddButtonIds[] = {kAddToolId, kAddHolderId, kAddAssemblyId};
constexpr ButtonPicture kAddPictures[] = {ButtonPicture::kAddTool, ButtonPicture::kAddHolder,
                                          ButtonPicture::kAddAssembly};
constexpr int kModeCommands[] = {kToolModeCommand, kHolderModeCommand, kAssemblyModeCommand};
// Indexed by mode, so tools, holders and assemblies each keep their own column layout and grid
// width.
constexpr int kLayoutKeys[] = {61105, 62105, 63105};

int ModeOfCommand(int id) {
  for (int m = 0; m < 3; ++m)
    if (id == kModeButtonIds[m] || id == kModeCommands[m]) return m;
  return -1;
}

template <class Record>
int ListFormat(const browser::ListColumn<Record>& column) {
  return column.align == browser::Align::kRight ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT;
}

}  // namespace

BrowserWindow::BrowserWindow(CCorvelleDialog& dialog) : dialog_(dialog) {}

BrowserWindow::~BrowserWindow() {
  dialog_.Unbind(wxEVT_CHAR_HOOK, &BrowserWindow::OnCharHook, this);
}

// The order matters: the controls come first, then ChangeMode, which works on them, then the event
// handlers. The tree selection that ChangeMode makes here therefore reaches no handler, and the
// list waits for DeferredStart.
void BrowserWindow::Build() {
  qorm::mfc::CxDialog& d = dialog_;
  const int gap = d.FromDIP(4);

  // The menu bar of the dialog as a row of menu buttons.
  auto* menus = new wxBoxSizer(wxHORIZONTAL);
  const std::pair<int, const wchar_t*> menu_buttons[] = {{kFileMenuId, L"ファイル"},
                                                         {kViewMenuId, L"表示"},
                                                         {kLibraryMenuId, L"ライブラリ"},
                                                         {kHelpMenuId, L"ヘルプ"}};
  for (const auto& [id, label] : menu_buttons) {
    auto* button = new qorm::mfc::CxButton(&d, id, label, wxDefaultPosition, wxDefaultSize,
                                           wxBU_EXACTFIT | wxBORDER_NONE);
    // BuildMenus attaches the menus by position, so the order here must match its indices.
    menu_buttons_.push_back(button);
    menus->Add(button, 0, wxRIGHT, gap);
  }
  BuildMenus();

  // The button row.
  const int big = d.FromDIP(24), small = d.FromDIP(16);
  auto make_button = [&](int id, ButtonPicture picture, int size, const wchar_t* tip) {
    auto* button = new wxBitmapButton(&d, id, DrawButtonPicture(picture, size, false));
    button->SetToolTip(tip);
    return button;
  };
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  open_button_ = make_button(kOpenButtonId, ButtonPicture::kOpen, big, L"ライブラリファイルを開く");
  buttons->Add(open_button_, 0, wxRIGHT, gap * 2);
  const wchar_t* mode_tips[] = {L"工具ライブラリ", L"ホルダーライブラリ", L"アセンブリライブラリ"};
  for (int m = 0; m < 3; ++m) {
    mode_buttons_.push_back(make_button(kModeButtonIds[m], kModePictures[m], big, mode_tips[m]));
    buttons->Add(mode_buttons_.back(), 0, wxRIGHT, gap);
  }
  buttons->AddSpacer(gap * 2);
  const wchar_t* add_tips[] = {L"新規工具を追加", L"新規ホルダーを追加", L"新規アセンブリを追加"};
  for (int m = 0; m < 3; ++m) {
    add_buttons_.push_back(make_button(kAddButtonIds[m], kAddPictures[m], big, add_tips[m]));
    buttons->Add(add_buttons_.back(), 0, wxRIGHT, gap);
  }
  buttons->AddSpacer(gap * 2);
  online_button_ = make_button(kOnlineId, ButtonPicture::kOnline, big, L"Brevnikから検索");
  buttons->Add(online_button_, 0, wxRIGHT, gap * 2);
  top_most_check_ = new wxCheckBox(&d, kTopMostCheckId, L"常に手前に表示");
  buttons->Add(top_most_check_, 0, wxALIGN_CENTER_VERTICAL);
  buttons->AddStretchSpacer();
  keyword_ = new wxTextCtrl(&d, kKeywordId, wxString(), wxDefaultPosition,
                            wxSize(d.FromDIP(180), -1), wxTE_PROCESS_ENTER);
  keyword_->SetToolTip(L"キーワードや数値を入力して検索できます");
  buttons->Add(keyword_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  buttons->Add(make_button(kSearchButtonId, ButtonPicture::kSearch, small, L"検索を実行"), 0,
               wxALIGN_CENTER_VERTICAL);

  // Tree | list | preview over grid.
  tree_ = new qorm::mfc::CxTreeCtrl();
  tree_->Create(&d, kTreeId, wxDefaultPosition, wxSize(d.FromDIP(220), -1),
                wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT);
  // SetImageList does not take ownership, so the image lists are held as members for as long as
  // the controls use them.
  tree_images_ = std::make_unique<wxImageList>();
  LoadToolImage(tree_images_.get(), 16);
  tree_->SetImageList(tree_images_.get());

  list_ = new qorm::mfc::CxListCtrl(&d, kListId, wxDefaultPosition, wxSize(d.FromDIP(480), -1));
  list_images_ = std::make_unique<wxImageList>();
  LoadToolImage(list_images_.get(), 24);
  list_->SetImageList(list_images_.get(), wxIMAGE_LIST_SMALL);
  list_->SetEmptyText(L"この種類の工具は存在しません");
  list_->EnableColumnChooser();
  list_->EnableFullRowSelect();
  list_->SetSortCompare(&BrowserWindow::CompareRows);
  list_->SetColorScheme(206);
  list_->SetTextCallback(
      [this](int, std::intptr_t data, int column) { return CellText(data, column); });

  preview_ = new qorm::mfc::CxOpenGLWnd(&d, kPreviewId, wxDefaultPosition,
                                        wxSize(d.FromDIP(300), d.FromDIP(240)));
  grid_ = new qorm::mfc::CxPropertyGridCtrl(&d, kGridId, wxDefaultPosition,
                                            wxSize(d.FromDIP(300), d.FromDIP(300)));
  grid_->SetColorScheme(103);

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(preview_, 2, wxEXPAND | wxBOTTOM, gap);
  right->Add(grid_, 3, wxEXPAND);
  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  middle->Add(tree_, 0, wxEXPAND | wxRIGHT, gap);
  middle->Add(list_, 1, wxEXPAND | wxRIGHT, gap);
  middle->Add(right, 0, wxEXPAND);

  auto* ok = new wxButton(&d, wxID_OK, "OK");
  auto* cancel = new wxButton(&d, wxID_CANCEL, L"キャンセル");
  auto* end = new wxBoxSizer(wxHORIZONTAL);
  end->AddStretchSpacer();
  end->Add(ok, 0, wxRIGHT, gap);
  end->Add(cancel, 0);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(menus, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
  column->Add(buttons, 0, wxEXPAND | wxALL, gap);
  column->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT, gap);
  column->Add(end, 0, wxEXPAND | wxALL, gap * 2);
  d.SetSizer(column);
  const wxSize size = TemplateSizeInWorkArea(&d, wxSize(645, 423));
  d.SetInitialSize(size.x, size.y);
  d.SetSize(size);
  d.SetCenterOnStart(true);

  // Start, as the dialog initialises.
  d.SetKeyFlags(d.GetKeyFlags() | qorm::mfc::CxDialog::kIgnoreEnter);
  d.BindDialogInt(L"TopMost", &top_most_, 1);
  const wxBitmap icon = DrawToolIcon(browser::kAssemblyRootIcon, d.FromDIP(32));
  d.SetDialogIcon(icon);
  // The about box and the online search's dialogs take their icons from the registry.
  qorm::mfc::RegisterIcon(qorm::mfc::kAboutIconId, icon);
  const wxBitmap online = DrawButtonPicture(ButtonPicture::kOnline, d.FromDIP(32), false);
  qorm::mfc::RegisterIcon(kOnlineIconId, online);
  // Edit-only use returns no record, so there is nothing to confirm and one closing button
  // remains.
  if (dialog_.edit_only_) {
    ok->Hide();
    cancel->SetLabel(L"閉じる");
  }
  // False forces the full set-up although the mode is already the current one, and saves no
  // layout, since none has been loaded yet.
  ChangeMode(dialog_.mode_, false);
  // page_ is a set of bits with bit m allowing mode m: the value 5, binary 101, enables tools and
  // assemblies and disables holders.
  for (int m = 0; m < 3; ++m) mode_buttons_[m]->Enable((dialog_.page_ & (1u << m)) != 0);
  open_button_->Enable(dialog_.change_library_);
  // The online import ends in tool mode, so it is offered only where the page allows that
  // mode: a holder picker must never return a tool.
  online_button_->Enable(OnlineImportAllowed());
  preview_->SetViewMatrix(EditorDefaultViewMatrix(), false);
  UpdateCommandStates();
  tree_->SetFocus();
  dialog_.SetTopMost(top_most_ != 0);

  dialog_.Bind(wxEVT_CHAR_HOOK, &BrowserWindow::OnCharHook, this);
  dialog_.Bind(wxEVT_BUTTON, &BrowserWindow::OnCommand, this);
  dialog_.Bind(wxEVT_MENU, &BrowserWindow::OnCommand, this);
  dialog_.Bind(wxEVT_CHECKBOX, &BrowserWindow::OnCommand, this, kTopMostCheckId);
  dialog_.Bind(
      wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { RunSearch(); }, kKeywordId);
  dialog_.Bind(wxEVT_TREE_SEL_CHANGED, &BrowserWindow::OnTreeSelection, this, kTreeId);
  dialog_.Bind(
      qorm::mfc::QORM_EVT_LIST_COLUMNS_CHANGED, [this](wxCommandEvent&) { FillList(); }, kListId);
  dialog_.Bind(
      wxEVT_LIST_ITEM_SELECTED,
      [this](wxListEvent& e) {
        current_ = static_cast<int>(e.GetIndex());
        // Selecting a range can send one event per row; the costly refills are done for a single
        // selection.
        if (list_->GetSelectedItemCount() == 1) {
          FillGrid();
          FillPreview();
        }
      },
      kListId);
  // A deselection (Ctrl+click) that leaves exactly one row selected makes that row the one
  // shown and the one the commands act on.
  dialog_.Bind(
      wxEVT_LIST_ITEM_DESELECTED,
      [this](wxListEvent&) {
        // The old row may be the one just deselected, so it is dropped first and set again only if
        // one row remains.
        current_ = -1;
        if (list_->GetSelectedItemCount() != 1) return;
        current_ = static_cast<int>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
        FillGrid();
        FillPreview();
      },
      kListId);
  dialog_.Bind(
      wxEVT_LIST_ITEM_ACTIVATED,
      [this](wxListEvent& e) {
        current_ = static_cast<int>(e.GetIndex());
        // A browser opened for editing has no pick to return, so activation opens the editor
        // instead of accepting.
        if (dialog_.edit_only_) {
          EditRecord();
        } else {
          dialog_.OnOK();
        }
      },
      kListId);
  dialog_.Bind(
      wxEVT_LIST_ITEM_RIGHT_CLICK,
      [this](wxListEvent& e) {
        const int row = static_cast<int>(e.GetIndex());
        if (row != current_) {
          current_ = row;
          FillGrid();
          FillPreview();
        }
        wxMenu popup;
        popup.Append(kAddCommand, L"新規(&N)...");
        popup.Append(kDeleteCommand, L"削除(&D)...");
        popup.Append(kSelectAllCommand, L"すべて選択(&A)");
        popup.Append(kPropertiesCommand, L"プロパティ(&R)...");
        // Deletion takes one or more rows, the editor exactly one.
        popup.Enable(kDeleteCommand, list_->GetSelectedItemCount() > 0);
        popup.Enable(kPropertiesCommand, list_->GetSelectedItemCount() == 1);
        list_->PopupMenu(&popup);
      },
      kListId);
  dialog_.Bind(
      wxEVT_LIST_BEGIN_DRAG,
      [this](wxListEvent&) {
        if (!dialog_.drag_and_drop_ || current_ < 0) return;
        const int record = static_cast<int>(list_->GetItemData(current_));
        choice_.Choose(dialog_.mode_, record);
        DragRecordOut(*list_, true, dialog_.mode_, records_, record);
      },
      kListId);
  preview_->Bind(wxEVT_CONTEXT_MENU,
                 [this](wxContextMenuEvent&) { ShowPreviewViewPopup(*preview_); });
}

void BrowserWindow::BuildMenus() {
  auto file = std::make_unique<wxMenu>();
  file->Append(kOpenCommand, L"ライブラリファイルを開く(&O)...");
  auto view = std::make_unique<wxMenu>();
  view->AppendCheckItem(kTopMostCommand, L"常に手前に表示");
  auto library = std::make_unique<wxMenu>();
  library->AppendCheckItem(kToolModeCommand, L"工具ライブラリ(&T)");
  library->AppendCheckItem(kHolderModeCommand, L"ホルダーライブラリ(&H)");
  library->AppendCheckItem(kAssemblyModeCommand, L"アセンブリライブラリ(&A)");
  auto help = std::make_unique<wxMenu>();
  help->Append(kAboutCommand, L"バージョン情報(&A)...");
  menu_buttons_[0]->SetMenu(std::move(file));
  menu_buttons_[1]->SetMenu(std::move(view));
  menu_buttons_[2]->SetMenu(std::move(library));
  menu_buttons_[3]->SetMenu(std::move(help));
}

// Null if no menu button has this id. UpdateCommandStates uses the result unchecked, so it asks
// just for ids that Build has created.
wxMenu* BrowserWindow::MenuOf(int button_id) const {
  for (qorm::mfc::CxButton* button : menu_buttons_)
    if (button->GetId() == button_id) return button->GetMenu();
  return nullptr;
}

// Brings buttons, menus and check box in line with mode_, page_ and top_most_. Call it after
// changing one of them, as the controls do not follow by themselves.
void BrowserWindow::UpdateCommandStates() {
  const int mode = dialog_.mode_;
  for (int m = 0; m < 3; ++m) {
    mode_buttons_[m]->SetBitmap(
        DrawButtonPicture(kModePictures[m], dialog_.FromDIP(24), m == mode));
    // AddRecord goes by the current mode and not by the button pressed, so the buttons of the
    // other modes must stay disabled.
    add_buttons_[m]->Enable(m == mode);
    wxMenu* library = MenuOf(kLibraryMenuId);
    library->Enable(kModeCommands[m], (dialog_.page_ & (1u << m)) != 0);
    library->Check(kModeCommands[m], m == mode);
  }
  MenuOf(kFileMenuId)->Enable(kOpenCommand, dialog_.change_library_);
  MenuOf(kViewMenuId)->Check(kTopMostCommand, top_most_ != 0);
  // SetValue sends no event, so this does not call ToggleTopMost again.
  top_most_check_->SetValue(top_most_ != 0);
}

int BrowserWindow::LayoutKey() const {
  const int mode = dialog_.mode_;
  return mode >= 0 && mode < 3 ? kLayoutKeys[mode] : kLayoutKeys[0];
}

// The key comes from the current mode, so a layout must be saved before mode_ changes. Before
// Build there is nothing to save.
void BrowserWindow::SaveLayout() {
  if (list_ == nullptr) return;
  list_->SaveColumnLayout(LayoutKey());
  grid_->SaveLeftColumnWidth(LayoutKey());
}

// Rebuilds what depends on the mode. A user's change saves the old layout first and stops if the
// mode is already current; a change by the program does neither, so the caller saves if needed.
// Modes outside 0 to 2 are ignored.
void BrowserWindow::ChangeMode(int mode, bool by_user) {
  if (mode < 0 || mode > 2) return;
  if (by_user) {
    if (mode == dialog_.mode_) return;
    SaveLayout();
  }
  current_ = -1;
  dialog_.mode_ = mode;
  // ChangeValue clears the keyword without a text event; FillList would otherwise apply the old
  // one to the new mode.
  keyword_->ChangeValue(wxString());
  FillGrid();
  RebuildTree();
  list_->DeleteAllItems();
  list_->DeleteAllColumns();
  preview_->background_top = 0x808080;
  preview_->background_bottom = 0xE1E1E1;
  DefineColumns();
  list_->LoadColumnLayout(LayoutKey());
  if (preview_->MakeCurrent()) preview_->ClearMeshes();
  preview_->Refresh();
  // Selecting the root fills the list.
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree_->GetFirstChild(tree_->GetRootItem(), cookie);
  if (first.IsOk()) {
    // Selecting the item that is already selected may raise no event, so the list is then filled
    // directly. Otherwise OnTreeSelection does it.
    if (tree_->GetSelection() == first) {
      FillList();
    } else {
      tree_->SelectItem(first);
    }
  }
  UpdateCommandStates();
}

// Turns the flat list of categories into a tree. A node looks for its parent among those already
// added, so parents must come first: with code 10 added, a node with parent 10 hangs below it,
// while one whose parent is not there yet goes to the top level.
void BrowserWindow::RebuildTree() {
  tree_->Freeze();
  tree_->DeleteAllItems();
  const wxTreeItemId root = tree_->AddRoot(wxString());
  std::vector<std::pair<int, wxTreeItemId>> items;
  for (const browser::CategoryNode& node : browser::CategoryTree(dialog_.mode_, dialog_.option_)) {
    wxTreeItemId parent = root;
    for (const auto& [code, item] : items)
      if (code == node.parent) parent = item;
    // The tree owns the CodeData and deletes it together with the item.
    items.emplace_back(node.code, tree_->AppendItem(parent, node.caption, node.icon, node.icon,
                                                    new CodeData(node.code)));
  }
  tree_->ExpandAll();
  tree_->Thaw();
}

// Fills column_of_id_, which leads from the list's column id to the place in the mode's column
// table. Texts and sorting use it, so it is rebuilt whenever the columns are.
void BrowserWindow::DefineColumns() {
  column_of_id_.clear();
  auto define = [this](const auto& columns) {
    for (size_t i = 0; i < columns.size(); ++i) {
      const int id = list_->AddColumn(columns[i].header, ListFormat(columns[i]),
                                      dialog_.FromDIP(columns[i].width), columns[i].shown);
      // Gaps are filled with -1: if the first id were 2, the map would become -1, -1, 0.
      if (id >= static_cast<int>(column_of_id_.size())) column_of_id_.resize(id + 1, -1);
      if (id >= 0) column_of_id_[id] = static_cast<int>(i);
    }
  };
  switch (dialog_.mode_) {
    case kToolMode:
      define(browser::ToolListColumns());
      break;
    case kHolderMode:
      define(browser::HolderListColumns());
      break;
    default:
      define(browser::AssemblyListColumns());
      break;
  }
  list_->EnableFullRowSelect();
}

int BrowserWindow::SelectedCode() const {
  const wxTreeItemId item = tree_->GetSelection();
  if (!item.IsOk()) return kEmptyCode;
  const auto* data = static_cast<const CodeData*>(tree_->GetItemData(item));
  return data != nullptr ? data->code : kEmptyCode;
}

std::wstring BrowserWindow::CellText(std::intptr_t record, int column) const {
  if (column < 0 || column >= static_cast<int>(column_of_id_.size())) return {};
  const int index = column_of_id_[column];
  // A negative index becomes a huge unsigned number, so the one comparison below rejects it too,
  // and an outdated row gets an empty text.
  const auto r = static_cast<size_t>(record);
  switch (dialog_.mode_) {
    case kToolMode:
      return r < records_.tools.size() ? browser::ToolListColumns()[index].text(records_.tools[r])
                                       : std::wstring();
    case kHolderMode:
      return r < records_.holders.size()
                 ? browser::HolderListColumns()[index].text(records_.holders[r])
                 : std::wstring();
    default:
      return r < records_.assemblies.size()
                 ? browser::AssemblyListColumns()[index].text(records_.assemblies[r])
                 : std::wstring();
  }
}

// Replaces records_ and the rows by what the store returns for the mode, category and keyword.
// Without an open store or a category it returns early and leaves the old rows. Record i is added
// with i as its item data; current_ is reset, since old row numbers mean nothing now.
void BrowserWindow::FillList() {
  const int code = SelectedCode();
  if (!store_.IsOpen() || code == kEmptyCode) return;
  list_->Freeze();
  list_->DeleteAllItems();
  current_ = -1;
  {
    wxBusyCursor wait;
    const browser::FillResult result = browser::FillRecords(
        store_, dialog_.mode_, code, keyword_->GetValue().ToStdWstring(), records_);
    if (result.searchCaption) tree_->SetItemText(tree_->GetSelection(), *result.searchCaption);
    const size_t count = records_.Count(dialog_.mode_);
    for (size_t i = 0; i < count; ++i) {
      const auto data = static_cast<std::intptr_t>(i);
      int icon = browser::kHolderIcon;
      if (dialog_.mode_ == kToolMode) icon = browser::ToolImageIndex(records_.tools[i].TYPE);
      if (dialog_.mode_ == kAssemblyMode)
        icon = browser::ToolImageIndex(records_.assemblies[i].tool.TYPE);
      list_->AddItem(CellText(data, 0), icon, data);
    }
  }
  list_->Thaw();
  list_->Refresh();
  // Built from base_caption_ each time, so repeated fills do not add path to path.
  dialog_.SetTitle(base_caption_ + L"   " + dialog_.library_path_);
}

// Without a current row, or with an index outside the records, a blank record of the mode is used,
// so the grid keeps its groups and rows.
void BrowserWindow::FillGrid() {
  grid_->Freeze();
  grid_->Clear();
  std::vector<browser::PropertyGroup> groups;
  const std::intptr_t record = current_ >= 0 ? list_->GetItemData(current_) : -1;
  const auto r = static_cast<size_t>(record);
  switch (dialog_.mode_) {
    case kToolMode:
      groups = browser::ToolProperties(
          record >= 0 && r < records_.tools.size() ? records_.tools[r] : browser::BlankTool());
      break;
    case kHolderMode:
      groups = browser::HolderProperties(record >= 0 && r < records_.holders.size()
                                             ? records_.holders[r]
                                             : browser::BlankHolder());
      break;
    default:
      groups = browser::AssemblyProperties(record >= 0 && r < records_.assemblies.size()
                                               ? records_.assemblies[r]
                                               : browser::BlankAssembly());
      break;
  }
  for (const browser::PropertyGroup& group : groups) {
    wxPGProperty* parent = grid_->AddGroup(group.caption);
    int n = 0;
    for (const browser::PropertyRow& row : group.rows) {
      // A running number keeps the names distinct when captions repeat: the second row of a group
      // ends in ".1".
      const wxString name = wxString::Format("%s.%d", group.caption, n++);
      wxPGProperty* property =
          row.fullText.empty()
              ? static_cast<wxPGProperty*>(new wxStringProperty(row.caption, name, row.value))
              : new wxLongStringProperty(row.caption, name, row.value);
      // A multi-line value shows its lines joined; the whole text is the row's help.
      if (!row.fullText.empty()) property->SetHelpString(row.fullText);
      grid_->AppendIn(parent, property);
    }
  }
  grid_->LoadLeftColumnWidth(LayoutKey());
  grid_->SetAllReadOnly();
  grid_->ExpandAll();
  grid_->Thaw();
  grid_->Refresh();
}

// Shows the current record's meshes. The context must be current before meshes are changed, and
// without it the old picture stays. No current row, or an index outside the records, leaves an
// empty view.
void BrowserWindow::FillPreview() {
  namespace preview = qorm::cnc::preview;
  wxBusyCursor wait;
  if (!preview_->MakeCurrent()) return;
  preview_->ClearMeshes();
  const std::intptr_t record = current_ >= 0 ? list_->GetItemData(current_) : -1;
  if (record < 0 || static_cast<size_t>(record) >= records_.Count(dialog_.mode_)) {
    preview_->Refresh();
    return;
  }
  const auto r = static_cast<size_t>(record);
  preview::PreviewComposition composition;
  // Holders and assemblies keep this value, so the angle the user has turned to survives moving
  // between them; a tool's type can ask for another view.
  preview::FamilyView view = preview::FamilyView::kKeep;
  if (dialog_.mode_ == kToolMode) {
    composition = preview::ComposeTool(records_.tools[r]);
    view = preview::ChangeViewFamily(records_.tools[r].TYPE);
  } else if (dialog_.mode_ == kHolderMode) {
    composition = preview::ComposeHolder(records_.holders[r]);
  } else {
    composition = preview::ComposeAssembly(records_.assemblies[r]);
  }
  preview_->culling = composition.culling ? 1 : 0;
  for (const preview::PreviewPart& part : composition.parts)
    preview_->AddMesh(part.mesh, part.preset);
  using qorm::opengl::PreviewCamera;
  using qorm::opengl::PreviewView;
  switch (view) {
    case preview::FamilyView::kIsometric:
      preview_->SetViewMatrix(PreviewCamera::FixedViewMatrix(PreviewView::kIsometric), false);
      break;
    case preview::FamilyView::kFront:
      preview_->ViewFront(false);
      break;
    case preview::FamilyView::kDefault:
      preview_->SetViewMatrix(EditorDefaultViewMatrix(), false);
      break;
    case preview::FamilyView::kKeep:
      break;
  }
  // Comes after the meshes and the view direction, since both decide how much has to fit.
  preview_->ViewFit(true);
}

// Makes one row the sole selection, focused and scrolled into view. A row out of range is ignored,
// which covers a negative result from a lookup.
void BrowserWindow::SelectRow(int row) {
  if (row < 0 || row >= list_->GetItemCount()) return;
  list_->ClearSelection();
  list_->SelectItem(row);
  list_->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  list_->EnsureVisible(row);
  list_->SetFocus();
  // Set last, because the deselection handler run by ClearSelection can reset it to -1.
  current_ = row;
}

// `column` is a column id, not a position. An id outside the map counts as equal; a record index
// out of range throws from at().
int BrowserWindow::CompareRecords(std::intptr_t a, std::intptr_t b, int column,
                                  bool ascending) const {
  if (column < 0 || column >= static_cast<int>(column_of_id_.size())) return 0;
  const int index = column_of_id_[column];
  const auto ra = static_cast<size_t>(a), rb = static_cast<size_t>(b);
  switch (dialog_.mode_) {
    case kToolMode:
      return browser::CompareBy(browser::ToolListColumns()[index], records_.tools.at(ra),
                                records_.tools.at(rb), ascending);
    case kHolderMode:
      return browser::CompareBy(browser::HolderListColumns()[index], records_.holders.at(ra),
                                records_.holders.at(rb), ascending);
    default:
      return browser::CompareBy(browser::AssemblyListColumns()[index], records_.assemblies.at(ra),
                                records_.assemblies.at(rb), ascending);
  }
}

// The list calls this without an object, so the browser is found through the dialog in the sort
// info. The sorted column comes as a position and is turned into the id that CompareRecords
// expects.
int BrowserWindow::CompareRows(std::intptr_t a, std::intptr_t b, std::intptr_t sort_data) {
  const auto* info = reinterpret_cast<const qorm::mfc::CxListSortInfo*>(sort_data);
  auto* dialog = dynamic_cast<CCorvelleDialog*>(info->parent);
  if (dialog == nullptr || dialog->browser_ == nullptr) return 0;
  const int id = info->list->ColumnIdAt(info->column);
  return dialog->browser_->CompareRecords(a, b, id, info->direction == qorm::mfc::kSortAscending);
}

// Opens the store and does the first fill. An empty path gives an in-memory store; a missing
// folder is created, and if that fails, the user is warned and also gets an in-memory store, whose
// tables have to be created. A path without a folder, such as "tools.tdb", skips the folder
// checks.
void BrowserWindow::DeferredStart() {
  base_caption_ = dialog_.GetTitle().ToStdWstring();
  const std::wstring& path = dialog_.library_path_;
  if (path.empty()) {
    store_.OpenInMemory();
    store_.CreateToolsTable();
    store_.CreateHoldersTable();
    store_.CreateAssembliesTable();
  } else {
    const std::filesystem::path folder = qorm::filesystem::WideToPath(path).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
      std::filesystem::create_directories(folder, error);
    // Asks again whether the folder exists, so it does not matter why creating it failed. The
    // error code overloads report a file system error without throwing.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
      qorm::mfc::ShowWarningMessage(
          L"指定されたパスが異常です。\n工具ライブラリの作成に失敗しました。", &dialog_);
      store_.OpenInMemory();
      store_.CreateToolsTable();
      store_.CreateHoldersTable();
      store_.CreateAssembliesTable();
    } else {
      store_.OpenLibrary(path);
    }
  }
  FillList();
  const std::wstring& id = dialog_.default_item_;
  if (id.empty()) return;
  const int mode = browser::DefaultItemMode(store_, id, dialog_.mode_);
  // The mode change selects the first category and so fills the list again; the id is looked up
  // after that, as the indices belong to the new records_.
  if (mode != dialog_.mode_) ChangeMode(mode, false);
  const int record = records_.IndexOf(dialog_.mode_, id);
  if (record >= 0) SelectRow(list_->FindItemByData(record));
}

// The choice is a mode and a record index, so it does not depend on where the row stands. Without
// a current row the user is warned and false returned.
bool BrowserWindow::Choose() {
  // A sort moves the selected row without a selection notice: the focused selected row is
  // where the current record is shown now.
  const long focused = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  // If a sort has moved the record from row 4 to row 9, the focus is on row 9 while current_ still
  // says 4; it becomes 9 here.
  if (current_ >= 0 && focused >= 0 && list_->GetItemState(focused, wxLIST_STATE_SELECTED) != 0) {
    current_ = static_cast<int>(focused);
  }
  if (current_ < 0 || current_ >= list_->GetItemCount()) {
    qorm::mfc::ShowWarningMessage(L"工具またはホルダーが選択されていません。", &dialog_);
    return false;
  }
  choice_.Choose(dialog_.mode_, static_cast<int>(list_->GetItemData(current_)));
  return true;
}

// Starts a search by making the search node the selection; FillList then reads the keyword itself.
// An empty keyword does nothing.
void BrowserWindow::RunSearch() {
  if (keyword_->GetValue().empty()) return;
  keyword_->SetFocus();
  wxTreeItemIdValue cookie;
  wxTreeItemId search;
  for (wxTreeItemId item = tree_->GetFirstChild(tree_->GetRootItem(), cookie); item.IsOk();
       item = tree_->GetNextChild(tree_->GetRootItem(), cookie))
    search = item;  // the search node is the last top-level item
  if (!search.IsOk()) return;
  tree_->UnselectAll();
  // With the node already selected or no selection left, the list is filled directly instead of
  // relying on the event. The code check makes sure the search node is really selected by then.
  if (tree_->GetSelection() == search || !tree_->GetSelection().IsOk()) {
    tree_->SelectItem(search);
    if (SelectedCode() == browser::kSearchCode) FillList();
  } else {
    tree_->SelectItem(search);
  }
}

// The mode, its tree, columns and keyword stay; the store and the rows change. The rows go before
// the refill, because they hold indices into the old library's records.
void BrowserWindow::OpenOtherLibrary() {
  qorm::mfc::CxSelectFileDialog chooser(true, L"tdb", dialog_.library_path_, &dialog_);
  chooser.SetFilter(L"工具ライブラリ(*.tdb)|*.tdb||");
  const int answer = chooser.DoModal();
  dialog_.Raise();
  if (answer != qorm::mfc::IDOK) return;
  dialog_.library_path_ = chooser.GetPathName().GetText();
  store_.OpenLibrary(dialog_.library_path_);
  list_->DeleteAllItems();
  current_ = -1;
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tree_->GetFirstChild(tree_->GetRootItem(), cookie);
  if (tree_->GetSelection() == first) {
    FillList();
  } else if (first.IsOk()) {
    tree_->SelectItem(first);
  }
}

// Flips the stored value instead of reading a control, since the menu item and the check box both
// come here; UpdateCommandStates then sets both to match.
void BrowserWindow::ToggleTopMost() {
  top_most_ = top_most_ != 0 ? 0 : 1;
  dialog_.SetTopMost(top_most_ != 0);
  UpdateCommandStates();
}

// Sees keys before the focused control does. Returning without Skip swallows the key, so Ctrl+A
// selects the rows even while the keyword is being edited, and Ctrl+Home and Ctrl+End go to the
// first and last row.
void BrowserWindow::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    // Enter never ends the dialog nor presses a button; in the keyword edit it searches.
    if (wxWindow::FindFocus() == keyword_) RunSearch();
    return;
  }
  if (event.GetModifiers() == wxMOD_CONTROL) {
    if (key == 'A') {
      list_->SelectAll();
      list_->SetFocus();
      return;
    }
    if ((key == WXK_HOME || key == WXK_END) && list_->GetItemCount() > 0) {
      SelectRow(key == WXK_HOME ? 0 : list_->GetItemCount() - 1);
      return;
    }
  }
  event.Skip();
}

// Buttons, menus and the check box arrive here, so a command does the same wherever it comes from.
// An id without a case, such as OK or Cancel, is first offered to the preview and then skipped, so
// that the dialog can handle it.
void BrowserWindow::OnCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  if (const int mode = ModeOfCommand(id); mode >= 0) {
    // Tested again although the controls are disabled, so no command leads to a mode the page
    // forbids.
    if ((dialog_.page_ & (1u << mode)) != 0) ChangeMode(mode, true);
    return;
  }
  switch (id) {
    case kOpenButtonId:
    case kOpenCommand:
      if (dialog_.change_library_) OpenOtherLibrary();
      return;
    case kTopMostCheckId:
    case kTopMostCommand:
      ToggleTopMost();
      return;
    case kSearchButtonId:
      RunSearch();
      return;
    case kSelectAllCommand:
      list_->SelectAll();
      list_->SetFocus();
      return;
    case kAboutCommand:
      qorm::mfc::ShowAboutMessage(L"工具/ホルダー/アセンブリ ライブラリ", &dialog_);
      return;
    case kAddToolId:
    case kAddHolderId:
    case kAddAssemblyId:
    case kAddCommand:
      AddRecord();
      return;
    case kDeleteCommand:
      DeleteSelectedRecords();
      return;
    case kPropertiesCommand:
      EditRecord();
      return;
    case kOnlineId:
      // A page without tool mode never starts it, even when the command arrives with the
      // button disabled.
      ImportOnline();
      return;
    default:
      if (!RunPreviewViewCommand(*preview_, id)) event.Skip();
      return;
  }
}

// Bit 0 stands for tool mode: a page_ of 6, binary 110, allows holders and assemblies but no
// import.
bool BrowserWindow::OnlineImportAllowed() const { return (dialog_.page_ & 1u) != 0; }

// current_ is dropped first, since FillList can return before it does so itself. Skip passes the
// event on to other handlers.
void BrowserWindow::OnTreeSelection(wxTreeEvent& event) {
  current_ = -1;
  FillList();
  event.Skip();
}

}  // namespace Corvelle
