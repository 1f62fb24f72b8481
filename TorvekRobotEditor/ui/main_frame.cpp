/*
 * Routes commands between the ribbon, its menus, the status bar and the active view. A click
 * becomes a wxEVT_MENU event through DispatchCommand, and OnCommand carries out what the view has
 * not taken. Enabled states travel the same way: IsCommandEnabled sends an update event, which
 * OnUpdateUI answers for the frame's own commands. Popup items carry temporary ids that
 * m_menuCommands turns back into command ids. Idle time brings the status fields, the title and
 * the quick-access states up to date.
 */
#include "TorvekRobotEditor/ui/main_frame.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "TorvekRobotEditor/ui/about_dialog.h"
#include "TorvekRobotEditor/ui/editor_doc_manager.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "TorvekRobotEditor/ui/editor_print.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/ext_assoc_dialog.h"
#include "TorvekRobotEditor/ui/ftp_client_dialog.h"
#include "TorvekRobotEditor/ui/setup_dialog.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"

namespace robot_editor {

namespace {

constexpr wchar_t kProgramTitle[] = L"TorvekRobotEditor";

// Commands the frame carries out itself (those of the application object included).
bool IsFrameCommand(int id) {
  // OnUpdateUI disables ribbon commands that are not listed here, so a command newly handled in
  // OnCommand needs its id in this list too.
  switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_CLOSE:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_SAVE_ALL:
    case ID_FILE_PRINT_SETUP:
    case ID_OPTION_SETUP:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
    case ID_VIEW_WINDOWMENU:
    case ID_VIEW_STATUS_BAR:
    case ID_WINDOW_LIST:
    case ID_TOOL_ROBOTUTILITY:
    case ID_TOOL_EXTASSOC:
    case ID_TOOL_FTPCLIENT:
      return true;
    default:
      return false;
  }
}

// Commands that need an open document.
bool NeedsDocument(int id) {
  // Saving all is not in this test, because it goes through the manager and not through the
  // current document.
  return id == ID_FILE_CLOSE || id == ID_FILE_SAVE || id == ID_FILE_SAVE_AS;
}

}  // namespace

// The order matters: Create makes the client window and BuildRibbon makes m_ribbon, and the sizer
// needs both. The ribbon keeps its own height (proportion 0) while the document area takes the
// rest.
CMainFrame::CMainFrame(CEditorDocManager* manager, int appButtonImage) : m_manager(manager) {
  Create(manager, nullptr, wxID_ANY, kProgramTitle, wxDefaultPosition, wxSize(1100, 760));
  SetIcon(wxIcon());
  BuildRibbon(appButtonImage);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_ribbon, 0, wxEXPAND);
  sizer->Add(GetClientWindow(), 1, wxEXPAND);
  SetSizer(sizer);
  BuildStatusBar();
  Layout();
  Bind(wxEVT_MENU, &CMainFrame::OnCommand, this);
  Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateUI, this);
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    UpdateFromActiveView();
    // The quick-access toolbar asks for its commands' state when it paints: it paints again
    // when one of them changed.
    if (qorm::mfc::CxQuickAccessBar* quick = m_ribbon->GetQuickAccessBar()) {
      // The states are compared in the order of shown(), so a change in the number of commands
      // also counts as a change. m_quickEnabled starts empty, so the first idle pass with commands
      // shown repaints the bar.
      std::vector<bool> enabled;
      for (int id : quick->shown()) enabled.push_back(IsCommandEnabled(id));
      if (enabled != m_quickEnabled) {
        m_quickEnabled = std::move(enabled);
        quick->Refresh();
      }
    }
    // Lets wx go on with its own idle work, which this handler would otherwise cut off.
    event.Skip();
  });
}

CMainFrame::~CMainFrame() = default;

// Asks by sending an update event and reading the answer back. GetSetEnabled is false when no
// handler called Enable, so a command that nobody answers for counts as disabled.
bool CMainFrame::IsCommandEnabled(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(this);
  ProcessWindowEvent(event);
  return event.GetSetEnabled() && event.GetEnabled();
}

void CMainFrame::BuildRibbon(int appButtonImage) {
  const EditorRibbon& model = GetEditorRibbon();
  // One category only: its tab is shown all the same, with the application button before it.
  m_ribbon = new qorm::mfc::CxRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxRIBBON_BAR_DEFAULT_STYLE | wxRIBBON_BAR_ALWAYS_SHOW_TABS);
  auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, model.category);
  auto addPanel = [&](const wchar_t* label, const std::vector<RibbonEntry>& items) {
    auto* panel = new wxRibbonPanel(page, wxID_ANY, label);
    auto* bar = new wxRibbonButtonBar(panel);
    for (const RibbonEntry& item : items) {
      // Large entries get a picture of 32 pixels, the others one of 16.
      const int size = item.large ? 32 : 16;
      const wxBitmap image = CommandPicture(item.id, size);
      if (item.kind == RibbonEntry::Kind::kMenu) {
        bar->AddDropdownButton(item.id, item.label, image);
      } else {
        bar->AddButton(item.id, item.label, image);
      }
    }
  };
  for (const RibbonPanelEntry& panel : model.panels) addPanel(panel.label, panel.items);
  // The tab-row "ウィンドウ" menu stands in a panel of its own; the about button is the
  // ribbon's help button at the right end of the tab row.
  addPanel(model.windowMenu.label, {model.windowMenu});
  m_ribbon->Bind(wxEVT_RIBBONBAR_HELP_CLICK,
                 [this](wxRibbonBarEvent&) { DispatchCommand(ID_APP_ABOUT); });
  m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED,
                 [this](wxRibbonButtonBarEvent& event) { DispatchCommand(event.GetId()); });
  m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [this](wxRibbonButtonBarEvent& event) {
    const EditorRibbon& ribbon = GetEditorRibbon();
    // The window menu is a field of its own in the ribbon data, beside the panels, so its id is
    // tested before the search.
    const RibbonEntry* entry =
        event.GetId() == ID_VIEW_WINDOWMENU ? &ribbon.windowMenu : ribbon.Find(event.GetId());
    if (!entry || entry->items.empty()) return;
    // Starts the numbering again at kMenuFirstId for this popup. The map keeps its entries after
    // the popup closes, until the next drop-down clears it.
    m_menuCommands.clear();
    wxMenu menu;
    AppendEntries(menu, entry->items);
    event.PopupMenu(&menu);
  });
  m_ribbon->pictureOf = [](int id, int size) { return CommandPicture(id, size); };
  m_ribbon->ApplyVisualStyle(appButtonImage ? LoadEditorBitmap(IDB_MAIN, wxSize(24, 24))
                                            : wxBitmap());
  // The application menu (then the recent files) and the quick-access undo and redo are the
  // ribbon's own; their commands reach the active view first.
  std::vector<qorm::mfc::RibbonCommand> menu;
  for (const RibbonEntry& entry : model.applicationMenu) {
    const bool separator = entry.kind == RibbonEntry::Kind::kSeparator;
    menu.push_back(
        {entry.id, entry.label, separator ? wxBitmap() : CommandPicture(entry.id, 16), separator,
         false});
  }
  m_ribbon->SetApplicationMenu(std::move(menu));
  m_ribbon->SetRecentFiles(m_manager->GetFileHistory());
  std::vector<qorm::mfc::RibbonCommand> quick;
  for (const RibbonEntry& entry : model.quickAccess) {
    quick.push_back({entry.id, entry.label, CommandPicture(entry.id, 16), false, false});
  }
  // A command must pass both tests: the view or frame enables it, and a document is open if it
  // needs one. The second test also holds when a view has answered the update event itself.
  m_ribbon->isEnabled = [this](int id) {
    return IsCommandEnabled(id) && (!NeedsDocument(id) || m_manager->GetCurrentDocument());
  };
  m_ribbon->onCommand = [this](int id) { DispatchCommand(id); };
  m_ribbon->onOpenRecent = [this](const std::wstring& file) { m_manager->OpenDocumentFile(file); };
  m_ribbon->SetQuickAccessCommands(std::move(quick));
  m_ribbon->Realize();
}

void CMainFrame::BuildStatusBar() {
  wxStatusBar* bar = CreateStatusBar(4);
  const int pad = 16;
  // The -1 lets the message field take the width that is left. The other fields are measured from
  // their sample texts in the bar's font, plus 16 pixels.
  const int widths[] = {-1, bar->GetTextExtent(kEncodingPaneSample).x + pad,
                        bar->GetTextExtent(kSizePaneSample).x + pad,
                        bar->GetTextExtent(kCaretPaneSample).x + pad};
  bar->SetStatusWidths(4, widths);
  for (int i = 0; i < 4; ++i) bar->SetStatusText(wxEmptyString, i);
  bar->Bind(wxEVT_LEFT_DOWN, &CMainFrame::OnStatusBarClick, this);
}

void CMainFrame::SetPaneText(int index, const std::wstring& text) {
  wxStatusBar* bar = GetStatusBar();
  if (!bar || index < 0 || index >= bar->GetFieldsCount()) return;
  // UpdateFromActiveView runs on idle, so an unchanged text is not set again; this spares the bar
  // needless repainting.
  if (bar->GetStatusText(index) == text) return;
  bar->SetStatusText(text, index);
}

std::wstring CMainFrame::GetPaneText(int index) const {
  wxStatusBar* bar = GetStatusBar();
  if (!bar || index < 0 || index >= bar->GetFieldsCount()) return {};
  return bar->GetStatusText(index).ToStdWstring();
}

// Gives null without a manager, without a current view, or when that view is of another type, so
// callers must test the result.
CTorvekRobotEditorView* CMainFrame::GetActiveEditorView() const {
  return dynamic_cast<CTorvekRobotEditorView*>(m_manager ? m_manager->GetCurrentView() : nullptr);
}

void CMainFrame::UpdateFromActiveView() {
  CTorvekRobotEditorView* view = GetActiveEditorView();
  // A view without its edit control clears fields 1 to 3 but can still supply the title below.
  // Field 0 is left alone here, so a message stays.
  if (view && view->GetRichEditCtrl()) {
    SetPaneText(1, view->GetEncodingPaneText());
    SetPaneText(2, view->GetSizePaneText());
    SetPaneText(3, view->GetCaretPaneText());
  } else {
    for (int i = 1; i < 4; ++i) SetPaneText(i, L"");
  }
  // The document's name precedes the program's name.
  wxString title = kProgramTitle;
  if (view && view->GetDocument()) {
    title = view->GetDocument()->GetUserReadableName() + L" - " + kProgramTitle;
  }
  // With "a.txt" active the title is "a.txt - TorvekRobotEditor". It is set only on a change,
  // since this runs on idle.
  if (GetTitle() != title) SetTitle(title);
}

// The event is processed at once, not queued, so the command has run by the time this returns,
// including any modal dialog it opens.
void CMainFrame::DispatchCommand(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(this);
  ProcessWindowEvent(event);
}

void CMainFrame::AppendEntries(wxMenu& menu, const std::vector<RibbonEntry>& entries) {
  for (const RibbonEntry& entry : entries) {
    switch (entry.kind) {
      case RibbonEntry::Kind::kSeparator:
        menu.AppendSeparator();
        break;
      case RibbonEntry::Kind::kLabel:
        menu.Append(wxID_ANY, entry.label)->Enable(false);
        break;
      case RibbonEntry::Kind::kCommand:
      case RibbonEntry::Kind::kMenu: {
        // The map's size gives the next free id: the first command gets 20000, the second 20001.
        // Separators and labels use no number. A second call without clearing the map goes on
        // counting, so several calls can fill one menu.
        const int menuId = kMenuFirstId + static_cast<int>(m_menuCommands.size());
        m_menuCommands[menuId] = entry.id;
        const bool check = entry.id == ID_VIEW_STATUS_BAR;
        wxMenuItem* item =
            menu.Append(menuId, entry.label, wxEmptyString, check ? wxITEM_CHECK : wxITEM_NORMAL);
        // The check mark is read when the menu is built, so the menu must be built anew for each
        // opening.
        if (check) item->Check(GetStatusBar() && GetStatusBar()->IsShown());
        // The same rule as the command's ribbon button: the active view's first.
        item->Enable(IsCommandEnabled(entry.id) &&
                     (!NeedsDocument(entry.id) || m_manager->GetCurrentDocument()));
        break;
      }
    }
  }
}

void CMainFrame::ShowApplicationMenu() { m_ribbon->ShowApplicationMenu(); }

void CMainFrame::OnStatusFieldClick(int index) {
  if (index == 1) DispatchCommand(ID_PANE_ENCODING);
  if (index == 2) DispatchCommand(ID_PANE_SIZE);
}

void CMainFrame::OnStatusBarClick(wxMouseEvent& event) {
  wxStatusBar* bar = GetStatusBar();
  // Only the encoding and size fields react to a click; a click elsewhere is skipped on to the
  // bar's default handling.
  for (int i = 1; i <= 2; ++i) {
    wxRect rect;
    if (bar->GetFieldRect(i, rect) && rect.Contains(event.GetPosition())) {
      OnStatusFieldClick(i);
      return;
    }
  }
  event.Skip();
}

void CMainFrame::ShowWindowList() {
  // The list is a copy, and the names are added in its order, so the chosen index leads straight
  // back to the document. Cancelling gives -1.
  const wxDocVector documents = m_manager->GetDocumentsVector();
  if (documents.empty()) return;
  wxArrayString names;
  for (wxDocument* doc : documents) names.Add(doc->GetUserReadableName());
  const int chosen = wxGetSingleChoiceIndex(L"", L"ウィンドウ", names, this);
  if (chosen < 0) return;
  // A document may have no view, and its frame may not be a tab; in both cases nothing is
  // activated.
  wxView* view = documents[static_cast<std::size_t>(chosen)]->GetFirstView();
  if (auto* child = view ? dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()) : nullptr) {
    child->Activate();
  }
}

void CMainFrame::OnCommand(wxCommandEvent& event) {
  int id = event.GetId();
  // This lookup comes before the switch, so a real command id must not fall among the menu ids in
  // use, or it would be translated as a popup item. The dispatched command comes back through this
  // method if the view does not take it.
  if (const auto it = m_menuCommands.find(id); it != m_menuCommands.end()) {
    // A popup's item: sent on as its command, so the active view sees it first.
    DispatchCommand(it->second);
    return;
  }
  wxDocument* doc = m_manager->GetCurrentDocument();
  switch (id) {
    case ID_FILE_NEW:
      m_manager->CreateNewDocument();
      return;
    case ID_FILE_OPEN: {
      qorm::mfc::CxSelectFileDialog dialog(true, {}, {}, this);
      dialog.SetFilter(L"すべてのファイル (*.*)|*.*||");
      dialog.EnableMultiSelect();
      if (dialog.DoModal() != qorm::mfc::IDOK) return;
      std::vector<qorm::filesystem::Path> paths;
      dialog.GetPathNames(paths);
      // The busy cursor lasts until the end of this block, so it covers the opening of every
      // chosen file.
      wxBusyCursor wait;
      for (const auto& path : paths) m_manager->OpenDocumentFile(wxString(path.ToFsPath().native()));
      return;
    }
    case ID_FILE_CLOSE:
      if (doc) m_manager->CloseDocument(doc);
      return;
    case ID_FILE_SAVE:
      if (doc) doc->Save();
      return;
    case ID_FILE_SAVE_AS:
      if (doc) doc->SaveAs();
      return;
    case ID_FILE_SAVE_ALL:
      m_manager->SaveAllDocuments();
      return;
    case ID_FILE_PRINT_SETUP:
      ShowPageSetup(this);
      return;
    case ID_OPTION_SETUP: {
      CSetupDialog dialog(this);
      dialog.ShowModal();
      return;
    }
    case ID_APP_ABOUT: {
      CAboutDialog dialog(this);
      dialog.ShowModal();
      return;
    }
    case ID_APP_EXIT:
      // Close raises the close event, so its handlers can still refuse, for example over unsaved
      // text.
      Close();
      return;
    case ID_VIEW_STATUS_BAR:
      if (wxStatusBar* bar = GetStatusBar()) {
        bar->Show(!bar->IsShown());
        // Showing or hiding the bar does not lay out the frame by itself; the size event makes the
        // document area take or give up the room.
        SendSizeEvent();
      }
      return;
    case ID_WINDOW_LIST:
      ShowWindowList();
      return;
    case ID_TOOL_FTPCLIENT: {
      CFTPClientDialog dialog(this);
      dialog.ShowModal();
      // ShowModal returns once the dialog has ended, so the callback runs after that. It is
      // optional, hence the test.
      if (onFtpClientClosed) onFtpClientClosed();
      return;
    }
    case ID_TOOL_EXTASSOC:
      RunExtAssocCommand(this, Settings().assoc, [](const auto& records) {
        // The callback lets pending events through while the associations are set. wxSafeYield
        // blocks user input meanwhile, so no second command can start from a click.
        return qorm::os::SetExtAssoc(records, [] { wxSafeYield(nullptr, true); });
      });
      return;
    default:
      event.Skip();
  }
}

void CMainFrame::OnUpdateUI(wxUpdateUIEvent& event) {
  // Reached when the active view did not take the command: the frame's own commands are
  // enabled, a view's command without a view and a tool not built yet are not.
  const int id = event.GetId();
  // Ids outside the ribbon data get no answer here and are skipped on to other handlers.
  if (!IsRibbonCommand(id)) {
    event.Skip();
    return;
  }
  if (id == ID_VIEW_STATUS_BAR) event.Check(GetStatusBar() && GetStatusBar()->IsShown());
  event.Enable(IsCommandAvailable(id) && IsFrameCommand(id) &&
               (!NeedsDocument(id) || m_manager->GetCurrentDocument()));
}

}  // namespace robot_editor
