/*
 * Builds the catalogue's window over a CatalogApp and carries commands between its controls and
 * the core. Ribbon, search buttons, menus and list hand a command id to DispatchCommand, which
 * asks OnUpdateUI whether the command is enabled and then changes a setting, calls a view or calls
 * the core. The core answers through the callbacks that InstallFacade puts into m_app.ui; they
 * capture the frame, so its destructor clears them. Marks and enable states are derived from the
 * settings, the tree and the list, both after a command and on idle, and the idle pass also hands
 * the search text to the core.
 */
#include "TorvekVestrel/ui/main_frame.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

#include "TorvekVestrel/core/catalog_app.h"
#include "TorvekVestrel/ui/about_dialog.h"
#include "TorvekVestrel/ui/catalog_list_view.h"
#include "TorvekVestrel/ui/catalog_tree_view.h"
#include "TorvekVestrel/ui/property_dialog.h"
#include "TorvekVestrel/ui/setup_dialog.h"
#include "TorvekVestrel/ui/vestrel_ids.h"
#include "TorvekVestrel/ui/vestrel_pictures.h"
#include "libQorm/mfc/app/clipboard.h"
#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/controls/command_popup.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/controls/splitter_wnd.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/icon_registry.h"
#include "libQorm/mfc/window/window_helpers.h"
#include "libQorm/platform/profile.h"

namespace vestrel {

namespace {

using namespace qorm::mfc;

// The search groups' buttons in group order 0-5.
constexpr int kGroupButtons[kFilterGroupCount] = {ID_GROUP_NAME,  ID_GROUP_DESCRIPTION,
                                                  ID_GROUP_MAKER, ID_GROUP_TYPE,
                                                  ID_GROUP_DATE,  ID_GROUP_SPEC};
// The position is the value kept in user.IconSize: ID_ICON_MIDDLE at index 2 is stored as 2. A new
// order would change what a kept setting selects.
constexpr int kIconSizeCommands[4] = {ID_ICON_VERYLARGE, ID_ICON_LARGE, ID_ICON_MIDDLE,
                                      ID_ICON_SMALL};
// The position is the value kept in user.SortItem, so ID_SORT_MAKER is stored as 2.
constexpr int kSortCommands[5] = {ID_SORT_NAME, ID_SORT_DESCRIPTION, ID_SORT_MAKER, ID_SORT_TYPE,
                                  ID_SORT_DATE};

// Gives -1 for a command of no group, because 0 is a real group (ID_GROUP_NAME); callers must
// compare with 0 and not test for truth.
int GroupOfCommand(int id) {
  for (int g = 0; g < kFilterGroupCount; ++g) {
    if (kGroupButtons[g] == id) return g;
  }
  return -1;
}

// Position of `id` in the array, or -1; as with the groups, 0 is a hit.
int IndexIn(const int* ids, int count, int id) {
  for (int i = 0; i < count; ++i) {
    if (ids[i] == id) return i;
  }
  return -1;
}

// The list mode of a view command.
int ModeOfCommand(int id) {
  // The cases pair the commands with modes by name, as the two do not share an order; -1 lets
  // callers go on to the next kind of command.
  switch (id) {
    case ID_VIEW_SMALLICON:
      return kViewSmallIcon;
    case ID_VIEW_LARGEICON:
      return kViewIcon;
    case ID_VIEW_LIST:
      return kViewList;
    case ID_VIEW_DETAILS:
      return kViewDetails;
    default:
      return -1;
  }
}

// The drop-down menus of the ribbon's split and menu buttons.
std::vector<CommandMenuItem> MenuOf(int id) {
  switch (id) {
    case ID_FILE_SYNC:
      return {{ID_FILE_SYNC, L"更新"}, {ID_FILE_FORCESYNC, L"ローカルデータベースを再構築"}};
    case ID_VIEW_LARGEICON:
      return {{ID_ICON_VERYLARGE, L"特大アイコン"},
              {ID_ICON_LARGE, L"大アイコン"},
              {ID_ICON_MIDDLE, L"中アイコン"},
              {ID_ICON_SMALL, L"小アイコン"}};
    case ID_VIEW_SORTMENU:
      return {{ID_SORT_NAME, L"名称"},      {ID_SORT_DESCRIPTION, L"説明"},
              {ID_SORT_MAKER, L"メーカー"}, {ID_SORT_TYPE, L"種別"},
              {ID_SORT_DATE, L"掲載日"},    {0, L""},
              {ID_SORT_ASCENDING, L"昇順"}, {ID_SORT_DESCENDING, L"降順"}};
    default:
      return {};
  }
}

// The pointer of a modal window the update opens, adapted to the core's callbacks.
class UpdateWait {
 public:
  // The parent is only kept here; a dialog exists from Open to Close, and between updates Step and
  // Close do nothing and Cancelled answers false.
  explicit UpdateWait(wxWindow* parent) : parent_(parent) {}
  void Open(const std::wstring& title, int steps, int icon, bool cancel) {
    dialog_ = std::make_unique<CxWaitDialog>(parent_, title);
    dialog_->SetIcon(icon);
    dialog_->show_cancel = cancel;
    dialog_->show_bar = true;
    SetCurrentWaitDialog(dialog_.get());
    dialog_->Start();
    // The bar gets a range of at least 1, so an update announcing 0 steps still has a valid one.
    dialog_->SetRange(std::max(steps, 1));
  }
  void Step(const std::wstring& text) {
    if (!dialog_) return;
    dialog_->SetText(text);
    dialog_->StepIt();
  }
  bool Cancelled() { return dialog_ && dialog_->IsCancelled() != 0; }
  void Close() {
    if (!dialog_) return;
    // The shared pointer to the current dialog is cleared before the dialog goes, so that nobody
    // finds a destroyed window through it.
    SetCurrentWaitDialog(nullptr);
    dialog_->DestroyWindow();
    dialog_.reset();
  }

 private:
  wxWindow* parent_;
  std::unique_ptr<CxWaitDialog> dialog_;
};

}  // namespace

CMainFrame::CMainFrame(CatalogApp& app, int appButtonBitmap)
    : wxFrame(nullptr, wxID_ANY, kAppName, wxDefaultPosition, wxSize(1200, 800)), m_app(app) {
  SetIcon(DrawAppIcon());
  if (!FindRegisteredIcon(kDownloadIconId).IsOk()) {
    RegisterIcon(kDownloadIconId, DrawDownloadIcon());
  }
  // The order matters: the sizer needs the ribbon and the splitter, and InstallFacade comes when
  // the widgets its callbacks use have been made.
  BuildRibbon(appButtonBitmap);
  BuildViews();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_ribbon, 0, wxEXPAND);
  sizer->Add(m_splitter, 1, wxEXPAND);
  SetSizer(sizer);
  BuildStatusBar();
  Layout();
  InstallFacade();
  SetWindowTopMost(this, m_app.settings.user.AlwaysTop != 0);

  // Bound only now because OnUpdateUI reads m_list, which is null until BuildViews has run.
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUI, this);
  Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { DispatchCommand(event.GetId()); });
  // Runs whenever the event loop falls idle, so both calls must stay cheap; they touch a control
  // only where its state differs.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    UpdateSearchButtons();
    UpdateSearchBox();
    event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // Written while the panes still have their sizes; Skip then lets wx go on to destroy the
    // frame.
    WriteSplitterWidths();
    event.Skip();
  });
}

CMainFrame::~CMainFrame() {
  // Covers a frame destroyed without a close event; after a normal close m_widthsWritten makes
  // this a no-op. The child windows still exist here, since the base class deletes them later.
  WriteSplitterWidths();
  // The callbacks capture this frame and its widgets, and the CatalogApp is held by reference and
  // may outlive it.
  m_app.ui = {};
}

void CMainFrame::WriteSplitterWidths() {
  // The flag is set on the first write, so the close handler's widths are not overwritten by the
  // destructor's.
  if (m_widthsWritten || m_splitter == nullptr) return;
  m_widthsWritten = true;
  qorm::platform::Profile& profile = qorm::platform::ApplicationProfile();
  profile.WriteInt(L"System", L"LeftPaneWidth", m_tree->GetSize().x);
  profile.WriteInt(L"System", L"RightPaneWidth", m_list->GetSize().x);
}

void CMainFrame::BuildRibbon(int appButtonBitmap) {
  m_ribbon = new CxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxRIBBON_BAR_DEFAULT_STYLE | wxRIBBON_BAR_ALWAYS_SHOW_TABS);
  auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, L"ホーム");
  auto bar = [&](const wchar_t* label) {
    return new wxRibbonButtonBar(new wxRibbonPanel(page, wxID_ANY, label));
  };
  const auto large = [](int id) { return CommandPicture(id, 32); };

  wxRibbonButtonBar* sync = bar(L"Torvek ヴェストレル");
  sync->AddHybridButton(ID_FILE_SYNC, L"更新", large(ID_FILE_SYNC));

  wxRibbonButtonBar* view = bar(L"表示");
  view->AddToggleButton(ID_VIEW_ALWAYSTOP, L"常に手前に表示", large(ID_VIEW_ALWAYSTOP));

  wxRibbonButtonBar* layout = bar(L"レイアウト");
  layout->AddHybridButton(ID_VIEW_LARGEICON, L"アイコン", large(ID_VIEW_LARGEICON));
  layout->AddToggleButton(ID_VIEW_LIST, L"一覧", large(ID_VIEW_LIST));
  layout->AddToggleButton(ID_VIEW_DETAILS, L"詳細", large(ID_VIEW_DETAILS));
  layout->AddDropdownButton(ID_VIEW_SORTMENU, L"並べ替え", large(ID_VIEW_SORTMENU));

  // The search panel: the box at FindBoxWidth over the six group toggles and クリア.
  // The ribbon panel lays out one child window: a panel holding both rows.
  auto* searchPanel = new wxRibbonPanel(page, wxID_ANY, L"検索");
  auto* searchArea = new wxPanel(searchPanel, wxID_ANY);
  m_searchBox = new wxTextCtrl(searchArea, wxID_ANY, L"", wxDefaultPosition,
                               wxSize(m_app.settings.system.FindBoxWidth, -1));
  // The group toggles and クリア: window ids stop at 32767, so each button stands for its
  // command through m_searchButtons and follows its update handler when idle.
  auto* groups = new wxGridSizer(2, 4, 2, 2);
  const wchar_t* groupLabels[kFilterGroupCount] = {L"名称", L"説明",   L"メーカー",
                                                   L"種別", L"掲載日", L"諸元"};
  // Shown in the order 名称, 説明, メーカー, 種別, 諸元, 掲載日.
  for (int g : {0, 1, 2, 3, 5, 4}) {
    auto* button = new wxToggleButton(searchArea, wxID_ANY, groupLabels[g], wxDefaultPosition,
                                      wxDefaultSize, wxBU_EXACTFIT);
    // The id is copied into the handler, as g changes with each turn of the loop.
    button->Bind(wxEVT_TOGGLEBUTTON,
                 [this, id = kGroupButtons[g]](wxCommandEvent&) { DispatchCommand(id); });
    m_searchButtons.emplace_back(button, kGroupButtons[g]);
    groups->Add(button, 0, wxEXPAND);
  }
  auto* clear = new wxButton(searchArea, wxID_ANY, L"クリア", wxDefaultPosition, wxDefaultSize,
                             wxBU_EXACTFIT);
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DispatchCommand(ID_EDIT_QUERY_CLEAR); });
  m_searchButtons.emplace_back(clear, ID_EDIT_QUERY_CLEAR);
  groups->Add(clear, 0, wxEXPAND);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(m_searchBox, 0, wxALL, 3);
  column->Add(groups, 0, wxEXPAND);
  searchArea->SetSizerAndFit(column);

  // Ribbon button events travel up from the button bars, so one handler on the ribbon serves them
  // all.
  m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED,
                 [this](wxRibbonButtonBarEvent& event) { DispatchCommand(event.GetId()); });
  m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [this](wxRibbonButtonBarEvent& event) {
    PopupMenuOf(event.GetId(), event.GetBar(), nullptr);
  });

  m_ribbon->SetApplicationMenu(
      {{ID_APP_SETUP, L"設定", CommandPicture(ID_APP_SETUP, 16)},
       {ID_APP_ABOUT, L"バージョン情報", CommandPicture(ID_APP_ABOUT, 16)},
       {ID_APP_EXIT, L"アプリケーションを終了(&X)", CommandPicture(ID_APP_EXIT, 16)}});
  m_ribbon->SetQuickAccessCommands(
      {{ID_SAVE_AS, L"名前を付けて保存", CommandPicture(ID_SAVE_AS, 16)},
       {ID_OPEN_IN_APPLICATION, L"アプリケーションで開く", CommandPicture(ID_OPEN_IN_APPLICATION, 16)},
       {ID_COMPONENT_PROPERTY, L"プロパティ", CommandPicture(ID_COMPONENT_PROPERTY, 16)}});
  m_ribbon->onCommand = [this](int id) { DispatchCommand(id); };
  m_ribbon->isEnabled = [this](int id) { return IsCommandEnabled(id); };
  m_ribbon->pictureOf = [](int id, int size) { return CommandPicture(id, size); };
  m_ribbon->ApplyVisualStyle(appButtonBitmap ? DrawAppButtonBitmap() : wxBitmap());
  // Read after ApplyVisualStyle, so the panel gets the page colour that holds once the style is
  // set.
  searchArea->SetBackgroundColour(
      m_ribbon->GetArtProvider()->GetColour(wxRIBBON_ART_PAGE_BACKGROUND_COLOUR));
  searchArea->Fit();
  // Comes last: Realize lays out the pages and needs all the panels, with the search area at its
  // final size.
  m_ribbon->Realize();
}

void CMainFrame::BuildStatusBar() {
  wxStatusBar* bar = CreateStatusBar(2);
  // The first field takes the remaining space (-1). The second is measured from the text of a
  // six-digit count plus 24 pixels, so counts up to that length fit in the current font.
  const int widths[] = {-1, bar->GetTextExtent(ComponentCountText(100000)).x + 24};
  bar->SetStatusWidths(2, widths);
  bar->SetStatusText(kStatusMessageText, 0);
  bar->SetStatusText(kStatusCountText, 1);
  // These replace the two placeholder texts set just before, so the bar starts with the folder's
  // text and a count of 0.
  MainFrame_setStatusText(0, m_app.Folder().GetText());
  MainFrame_setCount(0);
}

void CMainFrame::BuildViews() {
  m_splitter = new CxSplitterWnd(this, wxID_ANY);
  m_tree = new CTorvekVestrelTreeView(m_splitter, m_app);
  m_list = new CTorvekVestrelView(m_splitter, m_app);
  qorm::platform::Profile& profile = qorm::platform::ApplicationProfile();
  // The stored widths go in as a pair, but only the left one is handed to the splitter; the list
  // gets whatever remains.
  const SplitterWidths widths = MainFrame_splitterWidths(
      profile.GetInt(L"System", L"LeftPaneWidth", kDefaultLeftPaneWidth),
      profile.GetInt(L"System", L"RightPaneWidth", kDefaultRightPaneWidth));
  // With a minimum of 0, wx lets the user drag a pane shut and removes it from the split; 1 keeps
  // both panes.
  m_splitter->SetMinimumPaneSize(1);
  m_splitter->SplitVertically(m_tree, m_list, widths.left);
  m_tree->OnInitialUpdate();
  m_list->OnInitialUpdate();
  // Connected after OnInitialUpdate. The status bar is made later still, and until then
  // MainFrame_setStatusText ignores a count because GetStatusBar gives null.
  m_list->onCount = [this](int count) { MainFrame_setCount(count); };
  m_list->onCommand = [this](int id) { DispatchCommand(id); };
}

void CMainFrame::InstallFacade() {
  CatalogAppUi& ui = m_app.ui;
  // The four wait callbacks share this one object, so a step reaches the dialog that the open call
  // made. It lives as long as any of them does, and the destructor's reset of m_app.ui lets go of
  // them.
  auto wait = std::make_shared<UpdateWait>(this);
  // Messages and questions are task dialogs over the frame: the heading is their main
  // instruction, the kind gives the title and icon (0 "確認", 1 "注意", 2 "警告").
  ui.catalog.message = [this](const std::wstring& text, const std::wstring& heading,
                              MessageKind kind) {
    const int task_kind = kind == MessageKind::kInformation ? 0
                          : kind == MessageKind::kWarning   ? 1
                                                            : 2;
    ShowMessageTaskDialog(this, text, heading, TDCBF_OK_BUTTON, IDOK, task_kind);
  };
  ui.catalog.open_wait = [wait](const std::wstring& title, int steps, int icon, bool cancel) {
    wait->Open(title, steps, icon, cancel);
  };
  ui.catalog.step_wait = [wait](const std::wstring& text) { wait->Step(text); };
  ui.catalog.cancelled = [wait] { return wait->Cancelled(); };
  ui.catalog.close_wait = [wait] { wait->Close(); };
  ui.question = [this](const std::wstring& text, const std::wstring& heading, bool defaultYes) {
    // defaultYes only picks the preselected button. The answer is true for IDYES alone, so any
    // other way out of the dialog counts as no.
    return ShowMessageTaskDialog(this, text, heading, TDCBF_YES_BUTTON | TDCBF_NO_BUTTON,
                                 defaultYes ? IDYES : IDNO, 0) == IDYES;
  };
  ui.wait_cursor = [](bool busy) {
    if (busy) {
      // wx counts nested busy cursors and complains about one end too many, so an end without a
      // running busy cursor is dropped.
      wxBeginBusyCursor();
    } else if (wxIsBusy()) {
      wxEndBusyCursor();
    }
  };
  ui.tree_rebuilt = [this] { m_tree->RebuildItems(); };
  ui.refresh_list = [this] { m_list->View_refresh(); };
  ui.rebuild_image_lists = [this] { m_list->View_rebuildImageLists(); };
  // ChangeValue sends no text event, unlike SetValue. The idle pass still reads the new text and
  // hands it to MainFrame_onIdleSearch.
  ui.set_search_box = [this](const std::wstring& text) { m_searchBox->ChangeValue(text); };
  ui.focus_search_box = [this] { m_searchBox->SetFocus(); };
  ui.run_setup_dialog = [this](IconSizes& sizes) { return RunSetupDialog(this, m_app, sizes); };
}

void CMainFrame::MainFrame_setStatusText(int index, const std::wstring& text) {
  wxStatusBar* bar = GetStatusBar();
  // The bar has fields 0 and 1; any other index, or a call before the bar exists, is ignored.
  if (bar == nullptr || index < 0 || index >= bar->GetFieldsCount()) return;
  bar->SetStatusText(text, index);
}

std::wstring CMainFrame::GetStatusText(int index) const {
  wxStatusBar* bar = GetStatusBar();
  if (bar == nullptr || index < 0 || index >= bar->GetFieldsCount()) return {};
  return bar->GetStatusText(index).ToStdWstring();
}

void CMainFrame::MainFrame_setCount(int count) {
  MainFrame_setStatusText(1, ComponentCountText(count));
}

void CMainFrame::UpdateSearchBox() {
  const bool can = Tree_canSearch(m_app.tree);
  // Compared first, as this runs on each idle pass and needless Enable calls would keep touching
  // the control.
  if (m_searchBox->IsEnabled() != can) m_searchBox->Enable(can);
  // Called on each pass, changed text or not and even while the box is disabled; the box has no
  // text handler of its own here, so this is how typing reaches the search.
  MainFrame_onIdleSearch(m_app, m_searchBox->GetValue().ToStdWstring());
}

void CMainFrame::UpdateSearchButtons() {
  for (const auto& [button, id] : m_searchButtons) {
    const bool enable = IsCommandEnabled(id);
    if (button->IsEnabled() != enable) button->Enable(enable);
    // クリア is a plain button and fails this cast, so it follows the enable state only.
    if (auto* toggle = dynamic_cast<wxToggleButton*>(button)) {
      const bool checked = IsCommandChecked(id);
      // A click flips a toggle before its command runs, and this puts the mark back in line with
      // the settings. Clicking 名称 turns it off, but OnUpdateUI always reports group 0 as checked,
      // so it is switched on again. SetValue sends no toggle event, so no second command follows.
      if (toggle->GetValue() != checked) toggle->SetValue(checked);
    }
  }
}

bool CMainFrame::IsCommandEnabled(int id) {
  // Sends a made-up update event through the frame's handlers and reads the answer, so OnUpdateUI
  // stays the one place that holds the rules.
  wxUpdateUIEvent event(id);
  event.SetEventObject(this);
  ProcessWindowEvent(event);
  // A command nobody ruled on counts as enabled: ID_FILE_SYNC is skipped by OnUpdateUI,
  // GetSetEnabled is false and the result is true.
  return !event.GetSetEnabled() || event.GetEnabled();
}

bool CMainFrame::IsCommandChecked(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(this);
  ProcessWindowEvent(event);
  // The opposite default to IsCommandEnabled: without an answer the command is unmarked.
  return event.GetSetChecked() && event.GetChecked();
}

// Answers for a command's state without changing anything, as it is asked very often. A branch
// that calls only Check leaves the command enabled. The chain must know the same id tables as
// DispatchCommand, or a command would run without its mark following.
void CMainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
  const int id = event.GetId();
  CatalogUserSettings& user = m_app.settings.user;
  if (const int mode = ModeOfCommand(id); mode >= 0) {
    event.Check(m_list->GetViewMode() == mode);
  } else if (id == ID_VIEW_ARRANGE) {
    event.Enable(m_list->GetViewMode() == kViewIcon || m_list->GetViewMode() == kViewSmallIcon);
  } else if (id == ID_VIEW_ALWAYSTOP) {
    event.Check(user.AlwaysTop != 0);
  } else if (const int size = IndexIn(kIconSizeCommands, 4, id); size >= 0) {
    event.Check(user.IconSize == size);
  } else if (const int sort = IndexIn(kSortCommands, 5, id); sort >= 0) {
    event.Check(user.SortItem == sort);
  } else if (id == ID_SORT_ASCENDING || id == ID_SORT_DESCENDING) {
    // Both sides say "ascending". With SortType 1, ID_SORT_DESCENDING compares false with false
    // and is checked, while ID_SORT_ASCENDING compares false with true and is not.
    event.Check((user.SortType == 0) == (id == ID_SORT_ASCENDING));
  } else if (const int group = GroupOfCommand(id); group >= 0) {
    // Group 0 is always shown as on, whatever the settings hold.
    event.Check(group == 0 || user.Filter(group) != 0);
  } else if (id == ID_EDIT_QUERY_CLEAR || id == ID_EDIT_QUERY) {
    event.Enable(Tree_canSearch(m_app.tree));
  } else if (id == ID_COMPONENT_PROPERTY || id == ID_COPY_NAME) {
    event.Enable(m_list->GetSelectedIndex() != -1);
  } else if (id == ID_SAVE_AS || id == ID_OPEN_IN_APPLICATION) {
    // No handler: shown disabled.
    event.Enable(false);
  } else {
    event.Skip();
  }
}

void CMainFrame::DispatchCommand(int id) {
  CatalogUserSettings& user = m_app.settings.user;
  // Asked again here because callers such as the list's double click do not check first.
  // ID_SAVE_AS and ID_OPEN_IN_APPLICATION stop at this line.
  if (!IsCommandEnabled(id)) return;
  if (const int mode = ModeOfCommand(id); mode >= 0) {
    m_list->View_setViewMode(mode);
  } else if (const int size = IndexIn(kIconSizeCommands, 4, id); size >= 0) {
    // The setting must be stored first, since the rebuild takes its sizes from the settings. The
    // rebuild also forgets the pictures, so the list is shown afresh after it.
    user.IconSize = size;
    m_list->View_rebuildImageLists();
    m_list->View_refresh();
  } else if (const int sort = IndexIn(kSortCommands, 5, id); sort >= 0) {
    user.SortItem = sort;
    m_list->View_resort();
  } else if (id == ID_SORT_ASCENDING || id == ID_SORT_DESCENDING) {
    // The sort commands work the same way: store the choice, then let the list sort by the
    // settings.
    user.SortType = id == ID_SORT_ASCENDING ? 0 : 1;
    m_list->View_resort();
  } else if (const int group = GroupOfCommand(id); group > 0) {
    MainFrame_toggleSearchGroup(m_app, group);
  } else if (group == 0) {
    // The name group cannot be switched off; its command only sets the flag again.
    user.FilterItem[0] = 1;
  } else {
    switch (id) {
      case ID_VIEW_ALWAYSTOP:
        user.AlwaysTop = user.AlwaysTop ? 0 : 1;
        SetWindowTopMost(this, user.AlwaysTop != 0);
        break;
      case ID_EDIT_QUERY_CLEAR:
        MainFrame_clearSearch(m_app, 1);
        break;
      case ID_FILE_SYNC:
        // The update may replace thumbnails of the same name: the cached pictures go.
        App_OnUpdateNow(m_app);
        m_list->DropPictures();
        break;
      case ID_FILE_FORCESYNC:
        App_OnRebuildDb(m_app);
        break;
      case ID_APP_SETUP:
        App_OnSettings(m_app);
        break;
      case ID_APP_ABOUT:
        ShowAboutBox();
        break;
      case ID_APP_EXIT:
        // Goes through the close event, which stores the pane widths before the frame is
        // destroyed.
        Close();
        break;
      case ID_COMPONENT_PROPERTY:
        ShowPropertyDialog();
        break;
      case ID_COPY_NAME:
        // Without a selection the record is null and the clipboard keeps its content.
        if (const ComponentRecord* record = m_list->GetSelectedRecord()) {
          qorm::os::CopyTextToClipboard((*record)[kColName]);
        }
        break;
      case ID_VIEW_SORTMENU:
      case ID_VIEW_ARRANGE:
        break;
      default:
        break;
    }
  }
  // The ribbon's marks follow at once, not only at the next idle pass.
  m_ribbon->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  UpdateSearchButtons();
}

void CMainFrame::PopupMenuOf(int id, wxRibbonButtonBar* bar, wxWindow* window) {
  const std::vector<CommandMenuItem> items = MenuOf(id);
  // Only the ids that MenuOf knows have a menu; for others nothing opens.
  if (items.empty()) return;
  // The menu opens over the button bar when there is one, else over the given window, else over
  // the frame.
  wxWindow* owner = bar ? static_cast<wxWindow*>(bar) : window ? window : this;
  const int chosen = PopupCommandMenu(*owner, items, [this](int command) {
    return CommandItemState{IsCommandEnabled(command), IsCommandChecked(command)};
  });
  // A result of 0 means that nothing was chosen. The callback above only greys and marks the
  // entries; the chosen command runs here, after the menu has closed.
  if (chosen != 0) DispatchCommand(chosen);
}

void CMainFrame::OnCharHook(wxKeyEvent& event) {
  // Other keys are skipped, or no control in the frame would receive them.
  if (event.GetKeyCode() != WXK_ESCAPE) {
    event.Skip();
    return;
  }
  // The focused list takes Escape first (clearing its selection); anywhere else the frame
  // consumes it and puts the focus into the search box.
  for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent()) {
    if (w == m_list) {
      m_list->ClearSelection();
      return;
    }
    if (w == this) break;
  }
  m_searchBox->SetFocus();
}

void CMainFrame::ShowPropertyDialog() {
  const ComponentRecord* record = m_list->GetSelectedRecord();
  // A guard for the dereference below, should the row have no record.
  if (record == nullptr) return;
  RunPropertyDialog(this, m_app, *record);
}

void CMainFrame::ShowAboutBox() {
  RunAboutBox(this);
}

}  // namespace vestrel
