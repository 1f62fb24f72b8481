#include "TorvekRobotEditor/ui/editor_view.h"

#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include "TorvekRobotEditor/core/encoding_rules.h"
#include "TorvekRobotEditor/core/settings.h"
#include "TorvekRobotEditor/ui/editor_doc.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/encoding_dialog.h"
#include "TorvekRobotEditor/ui/find_dialog.h"
#include "TorvekRobotEditor/ui/replace_dialog.h"
#include "TorvekRobotEditor/ui/find_commands.h"
#include "libQorm/mfc/task_dialog.h"
#include "libQorm/string/format.h"

using robot_editor::ProcessFindOptions;
using robot_editor::Settings;

wxIMPLEMENT_DYNAMIC_CLASS(CTorvekRobotEditorView, wxView);

CTorvekRobotEditorView::CTorvekRobotEditorView() {
  Bind(wxEVT_MENU, &CTorvekRobotEditorView::OnCommand, this);
}

CTorvekRobotEditorDoc* CTorvekRobotEditorView::GetEditorDocument() const {
  return dynamic_cast<CTorvekRobotEditorDoc*>(GetDocument());
}

bool CTorvekRobotEditorView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxFrame* frame = nullptr;
  if (auto* parent = dynamic_cast<wxDocMDIParentFrame*>(wxTheApp->GetTopWindow())) {
    frame = new wxDocMDIChildFrame(doc, this, parent, wxID_ANY, doc->GetUserReadableName(),
                                   wxDefaultPosition, wxDefaultSize,
                                   wxDEFAULT_FRAME_STYLE & ~(wxMINIMIZE_BOX | wxMAXIMIZE_BOX));
  } else {
    frame = new wxDocChildFrame(doc, this, nullptr, wxID_ANY, doc->GetUserReadableName(),
                                wxDefaultPosition, wxSize(800, 600));
  }
  m_wndEdit = new qorm::mfc::CxRichEditCtrl(frame, robot_editor::IDC_RICHEDIT);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_wndEdit, 1, wxEXPAND);
  frame->SetSizer(sizer);
  SetFrame(frame);
  m_wndEdit->Bind(wxEVT_KEY_DOWN, &CTorvekRobotEditorView::OnKeyDown, this);
  m_wndEdit->Bind(wxEVT_STC_CHANGE, &CTorvekRobotEditorView::OnTextChange, this);
  ApplyLook();
  m_wndEdit->m_wheelScrollLines = Settings().system.WheelScrollLine;
  frame->Show();
  return true;
}

void CTorvekRobotEditorView::OnUpdate(wxView* sender, wxObject* hint) {
  wxView::OnUpdate(sender, hint);
  CTorvekRobotEditorDoc* doc = GetEditorDocument();
  if (m_textLoaded || !doc || !doc->GetDocumentSaved()) return;
  m_textLoaded = true;
  m_wndEdit->SetTextUtf8(doc->TakeLoadedText());
  m_wndEdit->SetFontName(Settings().view.FontName);
  m_wndEdit->EmptyUndoBuffer();
  doc->Modify(false);
}

bool CTorvekRobotEditorView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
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
  const int first = m_wndEdit->GetFirstVisibleLine();
  auto& view = Settings().view;
  view.FontSize = m_wndEdit->GetFontPointSize();
  if (view.FontSize < 2) return;
  view.FontSize -= 1;
  m_wndEdit->SetFontPointSize(view.FontSize);
  if (view.DisplayLineNo) m_wndEdit->SetLineNumberDigits(view.LineNoKeta);
  m_wndEdit->ScrollToLine(first);
}

void CTorvekRobotEditorView::OnFontLarger() {
  const int first = m_wndEdit->GetFirstVisibleLine();
  auto& view = Settings().view;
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
  if (m_wndEdit->m_lineNumberDigits < 1) {
    m_wndEdit->SetLineNumberDigits(view.LineNoKeta);
  } else {
    HideLineNumbers();
  }
  view.DisplayLineNo = IsLineNumbersShown() ? 1 : 0;
}

bool CTorvekRobotEditorView::FindStep(bool next) {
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
  doc->Modify(true);
}

std::wstring CTorvekRobotEditorView::GetEncodingPaneText() const {
  const CTorvekRobotEditorDoc* doc = GetEditorDocument();
  return robot_editor::EncodingStatusText(doc ? doc->GetEncoding() : 0);
}

std::wstring CTorvekRobotEditorView::GetSizePaneText() const {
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

void CTorvekRobotEditorView::OnKeyDown(wxKeyEvent& event) {
  // Tab types a tab in place of the selection (one undo step) and never moves the focus.
  if (event.GetKeyCode() == WXK_TAB && event.GetModifiers() == wxMOD_NONE) {
    m_wndEdit->ReplaceSelection("\t");
    return;
  }
  event.Skip();
}

void CTorvekRobotEditorView::OnTextChange(wxStyledTextEvent& event) {
  if (GetDocument()) GetDocument()->Modify(true);
  event.Skip();
}

void CTorvekRobotEditorView::OnCommand(wxCommandEvent& event) {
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
      OnFileEncoding();
      return;
    default:
      event.Skip();
  }
}
