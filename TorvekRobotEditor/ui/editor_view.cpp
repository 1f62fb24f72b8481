/*
 * Joins one document to a text control in its own frame and carries out the editing commands.
 * Ribbon commands, mapped keys and context menu choices arrive as menu events at OnCommand, which
 * handles the ids it knows and looks up the others in a process-wide table of registered handlers;
 * OnUpdateUI holds the matching rules for enabling them. OnCreate makes the control, and OnUpdate
 * then fills it once from the document. Font, margin and line number choices live in the shared
 * settings, and a font choice reaches the other views as a queued event.
 */
#include "TorvekRobotEditor/ui/editor_view.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/fontdlg.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <chrono>
#include <map>

#include "TorvekRobotEditor/core/encoding_rules.h"
#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/child_frame.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/editor_print.h"
#include "TorvekRobotEditor/ui/editor_ribbon.h"
#include "TorvekRobotEditor/ui/encoding_dialog.h"
#include "TorvekRobotEditor/ui/find_dialog.h"
#include "TorvekRobotEditor/ui/replace_dialog.h"
#include "TorvekRobotEditor/ui/find_commands.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/format.h"
#include "libQorm/util/run_process.h"

using robot_editor::ProcessFindOptions;
using robot_editor::Settings;

// Makes the class known to wxWidgets' run-time type information, through which a view can be
// created without arguments.
wxIMPLEMENT_DYNAMIC_CLASS(CTorvekRobotEditorView, wxView);
wxDEFINE_EVENT(EVT_EDITOR_APPLY_LOOK, wxCommandEvent);

namespace {

// Menu ids of the context menu (window and menu ids stop at 32767).
enum ContextMenuId { kMenuCut = 21001, kMenuCopy, kMenuPaste, kMenuSelectAll };

std::map<int, CTorvekRobotEditorView::CommandHandler>& Commands() {
  // Created on first use, so a handler may be registered even while other static objects are still
  // being set up. The table belongs to all views; each handler is passed the view it has to act
  // on.
  static std::map<int, CTorvekRobotEditorView::CommandHandler> commands;
  return commands;
}

}  // namespace

void CTorvekRobotEditorView::RegisterCommand(int id, CommandHandler handler) {
  // Registering an id again replaces its earlier handler.
  Commands()[id] = std::move(handler);
}

bool CTorvekRobotEditorView::HasCommand(int id) { return Commands().contains(id); }

bool CTorvekRobotEditorView::RunCommand(int id) {
  const auto it = Commands().find(id);
  // False for an unknown id, for a view without a control and when the handler reports false. The
  // control is tested before the call, so a handler can count on it.
  return it != Commands().end() && m_wndEdit && it->second(*this);
}

CTorvekRobotEditorView::CTorvekRobotEditorView() {
  Bind(wxEVT_MENU, &CTorvekRobotEditorView::OnCommand, this);
  Bind(wxEVT_UPDATE_UI, &CTorvekRobotEditorView::OnUpdateUI, this);
  // OnViewFont queues this event to every open view, and one of them may have no control at that
  // moment, hence the test.
  Bind(EVT_EDITOR_APPLY_LOOK, [this](wxCommandEvent&) {
    if (m_wndEdit) ApplyLook();
  });
}

CTorvekRobotEditorDoc* CTorvekRobotEditorView::GetEditorDocument() const {
  // Null when there is no document or it is of another class, so callers test the result before
  // using it.
  return dynamic_cast<CTorvekRobotEditorDoc*>(GetDocument());
}

bool CTorvekRobotEditorView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxWindow* frame = nullptr;
  // Under the program's main frame the view gets a child frame of it; with any other top window it
  // gets a plain document frame of its own, 800 by 600.
  if (auto* parent = dynamic_cast<CMainFrameBase*>(wxTheApp->GetTopWindow())) {
    frame = new CChildFrame(doc, this, parent, doc->GetUserReadableName());
  } else {
    frame = new wxDocChildFrame(doc, this, nullptr, wxID_ANY, doc->GetUserReadableName(),
                                wxDefaultPosition, wxSize(800, 600));
  }
  m_wndEdit = new qorm::mfc::CxRichEditCtrl(frame, robot_editor::IDC_RICHEDIT);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndEdit, 1, wxEXPAND);
  frame->SetSizer(sizer);
  SetFrame(frame);
  // The control receives the keys and text changes, but the view handles them, since the commands
  // and the document are reached from here.
  m_wndEdit->Bind(wxEVT_KEY_DOWN, &CTorvekRobotEditorView::OnKeyDown, this);
  m_wndEdit->Bind(wxEVT_STC_CHANGE, &CTorvekRobotEditorView::OnTextChange, this);
  // The control's built-in popup is switched off so that it does not compete with the menu of
  // ShowContextMenu.
  m_wndEdit->UsePopUp(wxSTC_POPUP_NEVER);
  m_wndEdit->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    wxPoint point = event.GetPosition();
    // A context menu opened from the keyboard has no position. The control's top left corner
    // stands in for it, converted because ShowContextMenu expects screen coordinates.
    if (point == wxDefaultPosition) point = m_wndEdit->ClientToScreen(wxPoint(0, 0));
    ShowContextMenu(point);
  });
  // Look and wheel step are set before the frame is shown, so its first painting already has them.
  ApplyLook();
  m_wndEdit->m_wheelScrollLines = Settings().system.WheelScrollLine;
  frame->Show();
  return true;
}

void CTorvekRobotEditorView::OnUpdate(wxView* sender, wxObject* hint) {
  wxView::OnUpdate(sender, hint);
  CTorvekRobotEditorDoc* doc = GetEditorDocument();
  // The text is taken once, and only for a document that has a saved file behind it. Later updates
  // leave the control alone, or they would overwrite what the user has typed.
  if (m_textLoaded || !doc || !doc->GetDocumentSaved()) return;
  // Raised before the text is set, so an update arriving in the middle of loading does not load
  // again.
  m_textLoaded = true;
  m_wndEdit->SetTextUtf8(doc->TakeLoadedText());
  m_wndEdit->SetFontName(Settings().view.FontName);
  // Filling the control counts as an edit: OnTextChange marks the document as modified, and the
  // step could be undone. Clearing both afterwards keeps a newly opened file unmodified and stops
  // undo from emptying it.
  m_wndEdit->EmptyUndoBuffer();
  doc->Modify(false);
}

bool CTorvekRobotEditorView::OnClose(bool deleteWindow) {
  // The base class asks the document to close, which the user can refuse; the view and its frame
  // then stay as they are.
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    // The frame is on its way out after Destroy, so the view lets go of it.
    SetFrame(nullptr);
  }
  return true;
}

void CTorvekRobotEditorView::OnChangeFilename() {
  if (GetFrame() && GetDocument()) GetFrame()->SetLabel(GetDocument()->GetUserReadableName());
}

void CTorvekRobotEditorView::HideLineNumbers() {
  // Without numbers the text keeps the LeftMargin margin (also kept as the gutter width).
  m_wndEdit->SetLineNumberDigits(0);
  m_wndEdit->SetTextMargins(Settings().system.LeftMargin, 0);
  m_wndEdit->m_gutterWidth = Settings().system.LeftMargin;
}

void CTorvekRobotEditorView::ApplyMargins() {
  const auto& view = Settings().view;
  if (view.DisplayLineNo) {
    m_wndEdit->SetLineNumberDigits(view.LineNoKeta);
  } else {
    HideLineNumbers();
  }
}

// Besides the look, this empties the undo history and puts the caret at the start of the text.
// Margins follow the font and size, in the same order as in OnFontSmaller and OnFontLarger.
// Freezing hides the steps in between.
void CTorvekRobotEditorView::ApplyLook() {
  m_wndEdit->Freeze();
  m_wndEdit->SetFontName(Settings().view.FontName);
  m_wndEdit->SetFontPointSize(Settings().view.FontSize);
  m_wndEdit->SetLineSpacing(Settings().system.LineSpacing);
  ApplyMargins();
  m_wndEdit->EmptyUndoBuffer();
  m_wndEdit->SetSel(0, 0);
  m_wndEdit->Thaw();
  m_wndEdit->Refresh();
}

// Undo and redo take the caret to the place of the edit. The selection is saved before and
// restored after, and the control is frozen so that the jump there and back is not painted.
void CTorvekRobotEditorView::UndoOrRedo(bool redo) {
  // The caret returns to where it was before the command.
  m_wndEdit->Freeze();
  m_wndEdit->PushSelection();
  if (redo) {
    m_wndEdit->Redo();
  } else {
    m_wndEdit->Undo();
  }
  m_wndEdit->CollapseSelection(false);
  m_wndEdit->PopSelection();
  m_wndEdit->Thaw();
}

void CTorvekRobotEditorView::OnEditUndo() {
  UndoOrRedo(false);
}

void CTorvekRobotEditorView::OnEditRedo() {
  UndoOrRedo(true);
}

void CTorvekRobotEditorView::OnFontSmaller() {
  // A new size changes which lines fit in the window, so the first visible line is noted now and
  // scrolled back to at the end.
  const int first = m_wndEdit->GetFirstVisibleLine();
  auto& view = Settings().view;
  view.FontSize = m_wndEdit->GetFontPointSize();
  // A size of 2 still goes down to 1; at 1 the command stops here, so the size cannot reach 0.
  if (view.FontSize < 2) return;
  view.FontSize -= 1;
  m_wndEdit->SetFontPointSize(view.FontSize);
  // Digits have another width at the new size, so the number gutter is set up again.
  if (view.DisplayLineNo) m_wndEdit->SetLineNumberDigits(view.LineNoKeta);
  m_wndEdit->ScrollToLine(first);
}

void CTorvekRobotEditorView::OnFontLarger() {
  const int first = m_wndEdit->GetFirstVisibleLine();
  auto& view = Settings().view;
  // Counts from the size the control has now, not from the stored one, and stores the result.
  view.FontSize = m_wndEdit->GetFontPointSize() + 1;
  m_wndEdit->SetFontPointSize(view.FontSize);
  if (view.DisplayLineNo) m_wndEdit->SetLineNumberDigits(view.LineNoKeta);
  m_wndEdit->ScrollToLine(first);
}

bool CTorvekRobotEditorView::IsLineNumbersShown() const {
  return m_wndEdit->m_lineNumberDigits > 0;
}

void CTorvekRobotEditorView::OnViewLineNumbers() {
  auto& view = Settings().view;
  // The control's own state decides which way to switch, and the setting is then written from the
  // outcome, so the two agree even if they differed before.
  if (m_wndEdit->m_lineNumberDigits < 1) {
    m_wndEdit->SetLineNumberDigits(view.LineNoKeta);
  } else {
    HideLineNumbers();
  }
  view.DisplayLineNo = IsLineNumbersShown() ? 1 : 0;
}

bool CTorvekRobotEditorView::FindStep(bool next) {
  // These options are shared by the process, so F3 in one view repeats a search entered in
  // another. Without a search text there is nothing to repeat, and the bell is the only answer.
  const robot_editor::FindOptions& options = ProcessFindOptions().options;
  if (options.findText.empty()) {
    wxBell();
    return false;
  }
  const robot_editor::FindOutcome outcome = next ? robot_editor::FindNext(*m_wndEdit, options)
                                                 : robot_editor::FindPrevious(*m_wndEdit, options);
  if (!outcome.found) qorm::mfc::ShowInformation(outcome.message, wxTheApp->GetTopWindow());
  return outcome.found;
}

bool CTorvekRobotEditorView::OnFindNext() {
  return FindStep(true);
}

bool CTorvekRobotEditorView::OnFindPrevious() {
  return FindStep(false);
}

void CTorvekRobotEditorView::OnEditFind() {
  auto& find = ProcessFindOptions();
  // The dialog comes back after each search, found or not, until it is closed or confirmed with an
  // empty search text. A new dialog is built each time from the shared options.
  for (;;) {
    robot_editor::CFindDialog dialog(GetFrame(), find);
    if (dialog.ShowModal() != wxID_OK || find.options.findText.empty()) return;
    const robot_editor::FindOutcome outcome =
        robot_editor::FindFromSelection(*m_wndEdit, find.options, find.down);
    if (!outcome.found) qorm::mfc::ShowInformation(outcome.message, wxTheApp->GetTopWindow());
  }
}

void CTorvekRobotEditorView::OnEditReplace() {
  auto& options = robot_editor::ProcessReplaceOptions();
  for (;;) {
    robot_editor::CReplaceDialog dialog(GetFrame(), options);
    if (dialog.ShowModal() != wxID_OK || options.findText.empty()) return;
    const robot_editor::FindOutcome outcome =
        robot_editor::RunReplace(*m_wndEdit, options, dialog.GetMode());
    // The message and not the found flag decides whether something is shown, so a replacement that
    // succeeded can report its result too.
    if (!outcome.message.empty()) {
      qorm::mfc::ShowInformation(outcome.message, wxTheApp->GetTopWindow());
    }
  }
}

void CTorvekRobotEditorView::OnFileEncoding() {
  CTorvekRobotEditorDoc* doc = GetEditorDocument();
  if (!doc) return;
  robot_editor::CEncodingDialog dialog(GetFrame(), doc->GetEncoding());
  if (dialog.ShowModal() != wxID_OK) return;
  doc->SetEncoding(dialog.GetCode());
  // The text in the control stays the same, so no change event comes; the document is marked by
  // hand to make the new encoding count as something to save.
  doc->Modify(true);
}

std::wstring CTorvekRobotEditorView::GetEncodingPaneText() const {
  const CTorvekRobotEditorDoc* doc = GetEditorDocument();
  return robot_editor::EncodingStatusText(doc ? doc->GetEncoding() : 0);
}

std::wstring CTorvekRobotEditorView::GetSizePaneText() const {
  // Divided by 1024.0 to keep the fraction: 1536 characters show as 1.50 KB.
  return qorm::string::FormatText(L"%.2f KB", m_wndEdit->GetCharCountCrLf() / 1024.0);
}

std::wstring CTorvekRobotEditorView::GetCaretPaneText() const {
  const auto [column, line] = m_wndEdit->GetCaretPosition();
  return qorm::string::FormatText(L"%d : %d", line + 1, column + 1);
}

std::wstring CTorvekRobotEditorView::GetSizeMessage() const {
  const long n = m_wndEdit->GetCharCountCrLf();
  return qorm::string::FormatText(
      L"現在編集中のファイルサイズは %ld Byte (%.2f KByte) です。\n\n"
      L"(ファイル中に2バイト文字が含まれる場合は保存時にこの値より大きくなります)",
      n, n / 1024.0);
}

void CTorvekRobotEditorView::OnEditPaste() {
  wxTextDataObject text;
  {
    // The lock is confined to this block, so the clipboard is free again before the text changes.
    // If it cannot be opened or holds no Unicode text, the selection stays untouched.
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(text)) {
      return;
    }
  }
  m_wndEdit->ReplaceSelection(text.GetText());
}

void CTorvekRobotEditorView::OnViewFont() {
  auto& view = Settings().view;
  wxFontData data;
  data.SetInitialFont(wxFont(wxFontInfo(view.FontSize).FaceName(view.FontName)));
  data.EnableEffects(false);
  data.SetAllowSymbols(false);
  wxFontDialog dialog(GetFrame(), data);
  if (dialog.ShowModal() != wxID_OK) return;
  const wxFont font = dialog.GetFontData().GetChosenFont();
  // A cancelled dialog or an unusable font returns before the settings are written, so name and
  // size change together or not at all.
  if (!font.IsOk()) return;
  view.FontName = font.GetFaceName().ToStdWstring();
  view.FontSize = font.GetPointSize();
  // Every view of every document takes the new look.
  for (wxDocument* doc : GetDocumentManager()->GetDocumentsVector()) {
    for (wxView* other : doc->GetViewsVector()) {
      // QueueEvent takes ownership, so each view needs an event of its own. The views, this one
      // included, change their look only after this handler has returned.
      other->QueueEvent(new wxCommandEvent(EVT_EDITOR_APPLY_LOOK));
    }
  }
}

void CTorvekRobotEditorView::OnOpenInViewer() {
  CTorvekRobotEditorDoc* doc = GetEditorDocument();
  if (!doc) return;
  // The viewer is given a path and not the text, so pending changes are offered for saving first.
  // A refusal, or a document that is still modified afterwards, ends the command, and so does one
  // without a file below.
  if (doc->IsModified() || !doc->GetDocumentSaved()) {
    if (!doc->OnSaveModified() || doc->IsModified()) return;
  }
  const wxString path = doc->GetFilename();
  if (path.empty() || !doc->GetDocumentSaved()) return;
  // The viewer is looked for beside the program's own module, not on the search path.
  const std::filesystem::path viewer =
      qorm::filesystem::Path::GetModulePath().ToFsPath().parent_path() / "Lumivane";
  // A failed start is silent.
  qorm::util::RunProcess({viewer.string(), path.ToStdString(wxConvFile)}, false);
}

void CTorvekRobotEditorView::ShowContextMenu(const wxPoint& screenPoint) {
  // Each entry is enabled as the view's update rule has its command (select all only while
  // there is text to select).
  const auto enabled = [this](int command) {
    // OnUpdateUI is called directly with an event made up for the purpose, so menu and ribbon
    // follow one rule. If the rule sets nothing, the entry counts as enabled.
    wxUpdateUIEvent update(command);
    OnUpdateUI(update);
    return !update.GetSetEnabled() || update.GetEnabled();
  };
  wxMenu menu;
  menu.Append(kMenuCut, L"切り取り(&T)")->Enable(enabled(robot_editor::ID_EDIT_CUT));
  menu.Append(kMenuCopy, L"コピー(&C)")->Enable(enabled(robot_editor::ID_EDIT_COPY));
  // Asked of the control directly, because the shared rule may answer from a result up to half a
  // second old.
  menu.Append(kMenuPaste, L"貼り付け(&P)")->Enable(m_wndEdit->CanPaste());
  menu.AppendSeparator();
  menu.Append(kMenuSelectAll, L"すべて選択(&A)")->Enable(enabled(robot_editor::ID_EDIT_SELECT_ALL));
  // The popup wants a point relative to the control. A menu closed without a choice gives an id
  // that matches none of the four, so the command becomes 0 and nothing runs.
  const int chosen = m_wndEdit->GetPopupMenuSelectionFromUser(
      menu, m_wndEdit->ScreenToClient(screenPoint));
  const int command = chosen == kMenuCut        ? robot_editor::ID_EDIT_CUT
                      : chosen == kMenuCopy     ? robot_editor::ID_EDIT_COPY
                      : chosen == kMenuPaste    ? robot_editor::ID_EDIT_PASTE
                      : chosen == kMenuSelectAll ? robot_editor::ID_EDIT_SELECT_ALL
                                                 : 0;
  if (command == 0) return;
  // The command runs once the right click's handling has ended: the menu's choice was read
  // through a handler bound and unbound on the text while that click was being handled, and a
  // command that runs an event loop of its own (paste waits for the clipboard) would otherwise
  // handle the text's events in the middle of it.
  CallAfter([this, command] {
    wxCommandEvent event(wxEVT_MENU, command);
    ProcessEvent(event);
  });
}

void CTorvekRobotEditorView::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const int modifiers = event.GetModifiers();
  // Tab types a tab in place of the selection (one undo step) and never moves the focus.
  if (key == WXK_TAB && modifiers == wxMOD_NONE) {
    m_wndEdit->ReplaceSelection("\t");
    return;
  }
  // The editor's own commands in place of the control's keys: undo and redo keep the caret,
  // paste takes plain text; F3 and Shift+F3 find next and previous; Ctrl+P prints.
  int command = 0;
  // Modifiers are compared for equality, so Ctrl+Shift+Z is not taken as undo and goes on to the
  // control.
  if (modifiers == wxMOD_CONTROL && key == 'Z') command = robot_editor::ID_EDIT_UNDO;
  if (modifiers == wxMOD_CONTROL && key == 'Y') command = robot_editor::ID_EDIT_REDO;
  if (modifiers == wxMOD_CONTROL && key == 'V') command = robot_editor::ID_EDIT_PASTE;
  if (modifiers == wxMOD_CONTROL && key == 'F') command = robot_editor::ID_EDIT_FIND;
  if (modifiers == wxMOD_CONTROL && key == 'H') command = robot_editor::ID_EDIT_REPLACE;
  if (modifiers == wxMOD_CONTROL && key == 'P') command = robot_editor::ID_FILE_PRINT;
  if (modifiers == wxMOD_NONE && key == WXK_F3) command = robot_editor::ID_EDIT_FIND_NEXT;
  if (modifiers == wxMOD_SHIFT && key == WXK_F3) command = robot_editor::ID_EDIT_FIND_PREV;
  if (command == 0) {
    // Skipping lets the control handle the key. Mapped keys are not skipped, or the control would
    // carry out its own undo or paste as well.
    event.Skip();
    return;
  }
  wxCommandEvent commandEvent(wxEVT_MENU, command);
  ProcessEvent(commandEvent);
}

void CTorvekRobotEditorView::OnTextChange(wxStyledTextEvent& event) {
  // Any change to the text counts, including the loading of a file, which is why OnUpdate clears
  // the mark afterwards.
  if (GetDocument()) GetDocument()->Modify(true);
  event.Skip();
}

void CTorvekRobotEditorView::OnCommand(wxCommandEvent& event) {
  // The rules of OnUpdateUI are repeated here for commands that need text, because a key reaches
  // this method through OnKeyDown even while its button is disabled.
  const bool hasText = m_wndEdit && m_wndEdit->GetTextLengthChars() != 0;
  switch (event.GetId()) {
    case robot_editor::ID_EDIT_UNDO:
      OnEditUndo();
      return;
    case robot_editor::ID_EDIT_REDO:
      OnEditRedo();
      return;
    case robot_editor::ID_EDIT_SELECT_ALL:
      if (hasText) m_wndEdit->SetSel(0, -1);
      return;
    case robot_editor::ID_FONT_SMALLER:
      if (hasText) OnFontSmaller();
      return;
    case robot_editor::ID_FONT_LARGER:
      if (hasText) OnFontLarger();
      return;
    case robot_editor::ID_VIEW_LINENO:
      OnViewLineNumbers();
      return;
    case robot_editor::ID_EDIT_FIND_NEXT:
      if (hasText) OnFindNext();
      return;
    case robot_editor::ID_EDIT_FIND_PREV:
      if (hasText) OnFindPrevious();
      return;
    case robot_editor::ID_EDIT_FIND:
      if (hasText) OnEditFind();
      return;
    case robot_editor::ID_EDIT_REPLACE:
      if (hasText) OnEditReplace();
      return;
    case robot_editor::ID_FILE_ENCODING:
    case robot_editor::ID_PANE_ENCODING:
      OnFileEncoding();
      return;
    case robot_editor::ID_PANE_SIZE:
      qorm::mfc::ShowInformation(GetSizeMessage(), wxTheApp->GetTopWindow());
      return;
    case robot_editor::ID_EDIT_CUT:
      // Cut and copy without a selection do nothing, so the clipboard keeps what it holds.
      if (m_wndEdit->HasSelection()) m_wndEdit->Cut();
      return;
    case robot_editor::ID_EDIT_COPY:
      if (m_wndEdit->HasSelection()) m_wndEdit->Copy();
      return;
    case robot_editor::ID_EDIT_PASTE:
      OnEditPaste();
      return;
    case robot_editor::ID_VIEW_FONT:
      OnViewFont();
      return;
    case robot_editor::ID_TOOL_LUMIVANE:
      if (hasText) OnOpenInViewer();
      return;
    case robot_editor::ID_FILE_PRINT:
    case robot_editor::ID_FILE_PRINT_DIRECT:
      // Both ids print the same way; only ID_FILE_PRINT asks with the print dialog first.
      robot_editor::PrintControl(*m_wndEdit, GetDocument()->GetUserReadableName(),
                                 event.GetId() == robot_editor::ID_FILE_PRINT, GetFrame());
      return;
    case robot_editor::ID_FILE_PRINT_PREVIEW:
      robot_editor::PreviewControl(*m_wndEdit, GetDocument()->GetUserReadableName(),
                                   wxTheApp->GetTopWindow());
      return;
    default:
      // Ids without a case of their own, such as the filter tools, go to the registered handlers.
      // An id unknown there too is skipped, so that the event can travel on to other handlers.
      if (HasCommand(event.GetId())) {
        RunCommand(event.GetId());
        return;
      }
      event.Skip();
  }
}

void CTorvekRobotEditorView::OnUpdateUI(wxUpdateUIEvent& event) {
  using namespace robot_editor;
  const int id = event.GetId();
  const bool hasText = m_wndEdit && m_wndEdit->GetTextLengthChars() != 0;
  switch (id) {
    case ID_EDIT_UNDO:
      event.Enable(m_wndEdit && m_wndEdit->CanUndo());
      return;
    case ID_EDIT_REDO:
      event.Enable(m_wndEdit && m_wndEdit->CanRedo());
      return;
    case ID_EDIT_PASTE: {
      // Asking the clipboard is a round trip to its owner: at most twice a second, not on
      // every idle moment.
      static auto asked = std::chrono::steady_clock::time_point();
      static bool canPaste = false;
      const auto now = std::chrono::steady_clock::now();
      if (now - asked > std::chrono::milliseconds(500)) {
        canPaste = m_wndEdit && m_wndEdit->CanPaste();
        asked = now;
      }
      event.Enable(canPaste);
      return;
    }
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
      event.Enable(m_wndEdit && m_wndEdit->HasSelection());
      return;
    case ID_VIEW_LINENO:
      event.Enable(true);
      // The check mark follows the control, not the setting, so it shows what this view really
      // displays.
      event.Check(IsLineNumbersShown());
      return;
    case ID_FONT_SMALLER:
    case ID_FONT_LARGER:
    case ID_EDIT_REPLACETABLE:
    case ID_EDIT_FIND_NEXT:
    case ID_EDIT_FIND_PREV:
    case ID_TOOL_FILTER:
    case ID_TOOL_FANUC_JPCONVERT:
    case ID_TOOL_YASKAWA_MERGE:
    case ID_TOOL_LUMIVANE:
    case ID_EDIT_FIND:
    case ID_EDIT_REPLACE:
    case ID_EDIT_SELECT_ALL:
      // These commands work on the current text, so an empty one disables them. The batch tools in
      // the next group do not depend on it and stay enabled.
      event.Enable(hasText && IsCommandAvailable(id));
      return;
    case ID_FILE_ENCODING:
    case ID_VIEW_FONT:
    case ID_TOOL_FANUC_JPBATCONVERT:
    case ID_TOOL_BATFILTER:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
      event.Enable(IsCommandAvailable(id));
      return;
    default:
      // The view has no rule for this id and leaves the decision to other handlers.
      event.Skip();
  }
}
