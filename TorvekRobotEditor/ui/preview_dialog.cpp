/*
 * Shows a finished text with its changed lines in red and lets the user accept, cancel or go back.
 * The caller fills m_text and m_lines first; ShowModal then loads the pane, colours it and runs
 * the dialog. Afterwards m_back tells going back from a plain cancel, as both end the same way.
 */
#include "TorvekRobotEditor/ui/preview_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "TorvekRobotEditor/ui/replace_editor_text.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/string/format.h"

namespace robot_editor {

std::wstring ChangedLinesLabel(const std::wstring& label, int count) {
  return qorm::string::FormatText(L"%s    (変更箇所  %d)", label, count);
}

CPreviewDialog::CPreviewDialog(wxWindow* parent) : baseDialog(339u, parent) {
  Create(L"実行確認");
  auto* column = new wxBoxSizer(wxVERTICAL);
  m_label = new wxStaticText(this, IDC_PREVIEW_LABEL, L"実行後：");
  column->Add(m_label, 0, wxALL | wxEXPAND, 8);
  m_pane = new qorm::mfc::CxRichEditCtrl(this, IDC_PREVIEW_PANE, wxDefaultPosition,
                                          wxSize(720, 480));
  column->Add(m_pane, 1, wxLEFT | wxRIGHT | wxEXPAND, 8);
  KeepEditorFont(m_pane);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* back = new wxButton(this, IDC_PREVIEW_BACK, L"< 戻る");
  back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // Set before OnCancel, so the caller finds it when ShowModal returns.
    m_back = true;
    OnCancel();
  });
  auto* run = new wxButton(this, wxID_OK, L"実行");
  run->SetDefault();
  buttons->Add(back, 0, wxALL, 4);
  buttons->Add(run, 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0, wxALL, 4);
  column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(column);
}

int CPreviewDialog::ShowModal() {
  // The text must be in the pane before ColourLines, which works from its line positions.
  SetUpPreviewPane(*m_pane, m_text);
  m_pane->SetReadOnly(true);
  OnInitDialog();
  ColourLines();
  return baseDialog::ShowModal();
}

void CPreviewDialog::ColourLines() {
  if (m_lines.empty()) return;
  m_pane->Freeze();
  const int lines = m_pane->GetLineCount();
  for (int index : m_lines) {
    const int line = index == -1 ? lines - 1 : index;
    if (line < 0 || line >= lines) continue;  // a line the text does not have
    const long start = m_pane->LineIndex(line);
    // The last line has no following line start, so the end of the text closes its range.
    const long end = line + 1 < lines ? m_pane->LineIndex(line + 1) : m_pane->GetTextLengthChars();
    m_pane->SetSel(start, end);
    m_pane->SetSelectionColor(qorm::mfc::Rgb(255, 0, 0));
  }
  m_pane->SetSel(0, 0);
  m_pane->SetFirstVisibleLine(0);
  m_pane->Thaw();
  m_label->SetLabel(ChangedLinesLabel(m_label->GetLabel().ToStdWstring(),
                                      static_cast<int>(m_lines.size())));
}

}  // namespace robot_editor
