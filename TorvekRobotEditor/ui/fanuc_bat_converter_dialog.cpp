/*
 * Adds a translation direction and a backup option to a base dialog that handles the file list.
 * ShowModal loads both choices into the controls and OnOK stores them before the base finishes;
 * the direction lives outside the dialog behind FanucBatchDirection, while the backup choice is
 * also written through WriteDialogInt.
 */
#include "TorvekRobotEditor/ui/fanuc_bat_converter_dialog.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "TorvekRobotEditor/core/fanuc_keywords.h"
#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "TorvekRobotEditor/ui/fanuc_converter_dialog.h"
#include "libQorm/mfc/controls/list_ctrl.h"

namespace robot_editor {

namespace {
constexpr wchar_t kEnableBackup[] = L"EnableBackup";
}  // namespace

CFanucJPBatConverterDialog::CFanucJPBatConverterDialog(wxWindow* parent)
    : CSelectFileDialog(340u, L"FANUC ロボットファイル 日本語/英語 相互一括変換", L"実行", parent) {
  m_noFilesWarning = kFanucNoFilesWarning;
  m_folderExtension = L"ls";
  SetFilter(kFanucFileFilter);
  GetList()->EnableFullRowSelect();
  // The direction and the backup box go above the file list, beside the picture.
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  AddFanucDirectionControls(this, row, m_jpToEn, m_enToJp);
  m_backup = new wxCheckBox(this, IDC_FANUC_BACKUP, L"元のファイルをバックアップ");
  m_backup->SetToolTip(L"元のファイルを拡張子 .bak で保存");
  row->Add(m_backup, 0, wxALL | wxALIGN_BOTTOM, 12);
  // The base constructor has already set up the sizer, so the row is inserted at index 0 and the
  // size hints are computed again to make room.
  GetSizer()->Insert(0, row, 0, wxEXPAND);
  GetSizer()->SetSizeHints(this);
  SetSidePicture(IDB_FANUC_CONVERT);
  m_keepBackup = ReadDialogInt(kEnableBackup, 1) != 0;
}

int CFanucJPBatConverterDialog::ShowModal() {
  (FanucBatchDirection() == kFanucEnglishToJapanese ? m_enToJp : m_jpToEn)->SetValue(true);
  m_backup->SetValue(m_keepBackup);
  OnInitDialog();
  return CSelectFileDialog::ShowModal();
}

void CFanucJPBatConverterDialog::OnOK() {
  // With no files the base is called early, so a refused OK neither changes the direction nor
  // writes the backup choice.
  if (GetFiles().empty()) {
    CSelectFileDialog::OnOK();  // the warning; the dialog stays
    return;
  }
  FanucBatchDirection() = m_enToJp->GetValue() ? kFanucEnglishToJapanese : kFanucJapaneseToEnglish;
  m_keepBackup = m_backup->GetValue();
  WriteDialogInt(kEnableBackup, m_keepBackup ? 1 : 0);
  CSelectFileDialog::OnOK();
}

}  // namespace robot_editor
