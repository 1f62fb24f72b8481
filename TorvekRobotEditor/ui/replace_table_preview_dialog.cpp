/*
 * Runs an action list over a text and shows input and result side by side before the caller
 * accepts the result. The caller sets m_text, m_rows and m_options and then calls ShowModal, which
 * fills the panes and keeps the outcome in m_result. Only the run button copies it to m_text.
 * Keys, wheel and scroll bar all end in ScrollPanesTo, which moves both panes and then the bar.
 * RunActionListUnseen does the same replacement without the dialog.
 */
#include "TorvekRobotEditor/ui/replace_table_preview_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "TorvekRobotEditor/core/action_list_engine.h"
#include "TorvekRobotEditor/ui/preview_dialog.h"
#include "TorvekRobotEditor/ui/replace_editor_text.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace robot_editor {
namespace {

constexpr int kWheelLinesPerNotch = 5;

// The warning of a stopped row and the caution about Japanese characters left.
void ShowEngineMessages(const ActionListResult& result, wxWindow* parent) {
  // The two messages do not exclude each other; when both apply, the warning comes first.
  if (result.regexError) {
    qorm::mfc::ShowWarningMessage(RegexErrorMessage(result.errorFindText), parent);
  }
  if (result.japanese) qorm::mfc::ShowCautionMessage(JapaneseLeftMessage(), parent);
}

// The pane gets no scroll bar, focus or wheel handling of its own, so the user cannot move one
// pane without the other.
qorm::mfc::CxRichEditCtrl* MakePane(wxWindow* parent, int id) {
  auto* pane = new qorm::mfc::CxRichEditCtrl(parent, id, wxDefaultPosition, wxSize(420, 480));
  pane->SetUseVerticalScrollBar(false);
  // Both panes may scroll to any first line, so they stay level when their lengths differ.
  pane->SetEndAtLastLine(false);
  pane->m_acceptFocus = false;
  pane->m_wheelEnabled = false;
  return pane;
}

}  // namespace

std::wstring RunActionListUnseen(const std::wstring& text, const std::vector<ActionRow>& rows,
                                 int options, wxWindow* parent) {
  ActionListResult result;
  {
    // The inner block ends the busy cursor before a message waits for the user.
    wxBusyCursor wait;
    result = ApplyActionList(text, rows, (options & kPreviewCheckJapanese) != 0, false);
  }
  ShowEngineMessages(result, parent);
  // A member of a local is not moved by a plain return, so std::move spares a copy of the whole
  // text.
  return std::move(result.text);
}

// Only builds the controls. The text and rows are not known yet, as the caller sets them before
// ShowModal.
CReplaceTablePreviewDialog::CReplaceTablePreviewDialog(wxWindow* parent)
    : baseDialog(330u, parent) {
  Create(L"実行確認");
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* labels = new wxBoxSizer(wxHORIZONTAL);
  m_changes = new wxStaticText(this, IDC_PREVIEW_LABEL, L"");
  m_others = new wxStaticText(this, IDC_PREVIEW_OTHER_LABEL, L"");
  labels->Add(m_changes, 1, wxRIGHT, 16);
  labels->Add(m_others, 1);
  column->Add(labels, 0, wxALL | wxEXPAND, 8);
  auto* panes = new wxBoxSizer(wxHORIZONTAL);
  m_before = MakePane(this, IDC_TABLE_PREVIEW_BEFORE);
  m_after = MakePane(this, IDC_TABLE_PREVIEW_AFTER);
  KeepEditorFont(m_before);
  KeepEditorFont(m_after);
  m_bar = new wxScrollBar(this, IDC_TABLE_PREVIEW_BAR, wxDefaultPosition, wxDefaultSize,
                          static_cast<long>(wxSB_VERTICAL) | wxSTATIC_BORDER);
  panes->Add(m_before, 1, wxEXPAND | wxRIGHT, 4);
  panes->Add(m_after, 1, wxEXPAND);
  panes->Add(m_bar, 0, wxEXPAND);
  column->Add(panes, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* back = new wxButton(this, IDC_PREVIEW_BACK, L"< 戻る");
  back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Back closes by the same route as Cancel, so the flag is set first to let the caller tell the
    // two apart.
    m_back = true;
    OnCancel();
  });
  m_run = new wxButton(this, wxID_OK, L"実行");
  // The result is stored before Skip lets the normal OK handling close the dialog. If the dialog
  // ends in another way, m_text still holds the input.
  m_run->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
    m_text = m_result;
    event.Skip();
  });
  buttons->Add(back, 0, wxALL, 4);
  buttons->Add(m_run, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);

  Bind(wxEVT_CHAR_HOOK, &CReplaceTablePreviewDialog::OnCharHook, this);
  for (wxWindow* window : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(m_before),
                           static_cast<wxWindow*>(m_after)}) {
    window->Bind(wxEVT_MOUSEWHEEL, &CReplaceTablePreviewDialog::OnWheel, this);
  }
  for (const auto type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP,
                          wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                          wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE}) {
    m_bar->Bind(type, &CReplaceTablePreviewDialog::OnBar, this);
  }
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    // The update waits until the layout has given the panes their new height, because the number
    // of visible lines depends on it.
    CallAfter([this] { UpdateScrollBar(); });
  });
}

int CReplaceTablePreviewDialog::ShowModal() {
  m_changes->SetLabel(L"");
  m_others->SetLabel(L"");
  SetUpPreviewPane(*m_before, m_text);
  SetUpPreviewPane(*m_after, m_text);
  ActionListResult result;
  {
    wxBusyCursor wait;
    m_before->Freeze();
    m_after->Freeze();
    result = ApplyActionList(m_text, m_rows, (m_options & kPreviewCheckJapanese) != 0);
    // The runs are applied after this because they mark places in the final texts: beforeRuns in
    // m_text and afterRuns in result.text.
    SetUpPreviewPane(*m_after, result.text);
    ApplyStyleRuns(*m_before, result.beforeRuns);
    ApplyStyleRuns(*m_after, result.afterRuns);
    m_before->SetFirstVisibleLine(0);
    m_after->SetFirstVisibleLine(0);
    m_before->Thaw();
    m_after->Thaw();
  }
  m_before->SetReadOnly(true);
  m_after->SetReadOnly(true);
  m_result = result.text;
  m_changes->SetLabel(ChangesLabel(result));
  m_others->SetLabel(OtherChangesLabel(result));
  // Either count is enough. With 0 changes and 3 other changes the first label is black, yet the
  // run button is enabled.
  const bool changed = result.changes > 0 || result.otherChanges > 0;
  m_changes->SetForegroundColour(result.changes > 0 ? *wxRED : *wxBLACK);
  m_others->SetForegroundColour(*wxBLUE);
  m_run->Enable(changed);
  if (changed) m_run->SetDefault();
  OnInitDialog();
  // Deferred until the modal loop handles events, so the messages appear over the open dialog.
  // `result` is captured by value because the local may be gone by then.
  CallAfter([this, result] {
    UpdateScrollBar();
    ShowEngineMessages(result, this);
  });
  return baseDialog::ShowModal();
}

// At least 1, so a page step still moves and the bar's thumb never has size 0.
int CReplaceTablePreviewDialog::VisibleLines() const {
  return std::max(1, m_after->LinesOnScreen());
}

// With 100 lines and 30 visible the last first line is 70; with 10 lines it is 0. Only the after
// pane counts, and the before pane follows it.
int CReplaceTablePreviewDialog::MaxFirstLine() const {
  return std::max(0, m_after->GetLineCount() - VisibleLines());
}

// The range is never smaller than the thumb: 10 lines with 30 visible give a range of 30, which
// leaves nothing to scroll.
void CReplaceTablePreviewDialog::UpdateScrollBar() {
  const int visible = VisibleLines();
  m_bar->SetScrollbar(m_after->GetFirstVisibleLine(), visible,
                      std::max(m_after->GetLineCount(), visible), visible);
}

void CReplaceTablePreviewDialog::ScrollPanesTo(int line) {
  line = std::clamp(line, 0, MaxFirstLine());
  m_before->SetFirstVisibleLine(line);
  m_after->SetFirstVisibleLine(line);
  UpdateScrollBar();
}

// Handled at the dialog because the panes do not take the focus. Other keys are skipped, so Tab,
// Enter and Esc keep their usual effect.
void CReplaceTablePreviewDialog::OnCharHook(wxKeyEvent& event) {
  const int first = m_after->GetFirstVisibleLine();
  switch (event.GetKeyCode()) {
    case WXK_DOWN: ScrollPanesTo(first + 1); return;
    case WXK_UP: ScrollPanesTo(first - 1); return;
    case WXK_HOME: ScrollPanesTo(0); return;
    case WXK_END: ScrollPanesTo(MaxFirstLine()); return;
    case WXK_PAGEDOWN: ScrollPanesTo(first + VisibleLines()); return;
    case WXK_PAGEUP: ScrollPanesTo(first - VisibleLines()); return;
    default: event.Skip();
  }
}

void CReplaceTablePreviewDialog::OnWheel(wxMouseEvent& event) {
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
  // One notch up, a rotation of 120 with a delta of 120, gives 5 lines and lowers the first line
  // by 5. Two notches down give -10 and raise it by 10.
  const int lines = event.GetWheelRotation() / delta * kWheelLinesPerNotch;
  ScrollPanesTo(m_after->GetFirstVisibleLine() - lines);
}

void CReplaceTablePreviewDialog::OnBar(wxScrollEvent& event) {
  const int first = m_after->GetFirstVisibleLine();
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_SCROLL_LINEUP) {
    ScrollPanesTo(first - 1);
  } else if (type == wxEVT_SCROLL_LINEDOWN) {
    ScrollPanesTo(first + 1);
  } else if (type == wxEVT_SCROLL_PAGEUP) {
    ScrollPanesTo(first - VisibleLines());
  } else if (type == wxEVT_SCROLL_PAGEDOWN) {
    ScrollPanesTo(first + VisibleLines());
  } else if (type == wxEVT_SCROLL_TOP) {
    ScrollPanesTo(0);
  } else if (type == wxEVT_SCROLL_BOTTOM) {
    ScrollPanesTo(MaxFirstLine());
  } else {
    // The thumb events carry the target line itself, unlike the line and page steps, which count
    // from the current first line.
    ScrollPanesTo(event.GetPosition());
  }
}

}  // namespace robot_editor
