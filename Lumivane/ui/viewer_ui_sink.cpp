/*
 * Answers the document code's questions with modal boxes and dialogs. Each call asks for the owner
 * window afresh, runs its dialog on the stack and copies the answer into a plain value before the
 * dialog goes. A cancelled question comes back as an empty optional, so callers can tell it from a
 * real answer. Closing the main window is the exception: it is posted, not done at once.
 */
#include "Lumivane/ui/viewer_ui_sink.h"

#include "Lumivane/doc/import_dialog_values.h"
#include "Lumivane/ui/dialogs/import_param_nc_data_dialog.h"
#include "Lumivane/ui/dialogs/message_sync_done_dialog.h"
#include "Lumivane/ui/dialogs/path_error_angle_fix_dialog.h"
#include "Lumivane/ui/dialogs/select_file_type_dialog.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace lumivane {

void CViewerUiSink::Warning(const std::wstring& text) {
  qorm::mfc::ShowWarningMessage(text, Owner());
}

std::optional<int> CViewerUiSink::ChooseFileType(const std::wstring& fileName,
                                                 const std::wstring& typeList) {
  CSelectFileTypeDialog dialog(Owner());
  dialog.fileName = fileName;
  dialog.typeList = typeList;
  // OK without a chosen type leaves a negative index and is treated like a cancel.
  if (dialog.DoModal() != wxID_OK || dialog.typeIndex < 0) return std::nullopt;
  return dialog.typeIndex;
}

std::optional<qorm::math::Point3> CViewerUiSink::AskNcStartPoint() {
  CImportParamNCDataDialog dialog(Owner());
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  return qorm::math::Point3(dialog.initX, dialog.initY, dialog.initZ);
}

std::optional<AngleFixChoice> CViewerUiSink::AskAngleFix() {
  CPathErrorAngleFixDialog dialog(Owner());
  // The last answer is offered again; it is stored whenever the dialog ends.
  dialog.BindDialogInt(L"FixType", &dialog.fixType, 2);
  dialog.BindDialogInt(L"KeepFixedMark", &dialog.keepFixedMark, 1);
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  return AngleFixChoice{dialog.fixType, dialog.keepFixedMark};
}

std::optional<FileDialogChoice> CViewerUiSink::AskFile(const FileDialogRequest& request) {
  qorm::mfc::CxSelectFileDialog dialog(request.open, request.defaultExt, request.fileName, Owner());
  if (request.multiple) dialog.EnableMultiSelect();
  dialog.SetFilter(request.filter);
  dialog.SetInitialDirectory(request.folder);
  // This dialog comes from qorm::mfc and answers with that library's IDOK, not with wxID_OK as the
  // dialogs above.
  if (dialog.DoModal() != qorm::mfc::IDOK) return std::nullopt;
  std::vector<qorm::filesystem::Path> paths;
  dialog.GetPathNames(paths);
  FileDialogChoice choice;
  for (const auto& path : paths) choice.files.push_back(path.ToFsPath());
  choice.filterIndex = dialog.GetFilterIndex();
  return choice;
}

void CViewerUiSink::Inform(const std::wstring& text) {
  qorm::mfc::ShowInformation(text, Owner());
}

bool CViewerUiSink::AskYesNo(const std::wstring& text) {
  // Every answer but Yes counts as no.
  return qorm::mfc::AskYesNo(text, Owner()) == qorm::mfc::IDYES;
}

void CViewerUiSink::Caution(const std::wstring& text) {
  qorm::mfc::ShowCautionMessage(text, Owner());
}

SyncDoneFlags CViewerUiSink::RunSyncDoneDialog(bool show, int doNotShowAgain) {
  CMessageSyncDoneDialog dialog(Owner());
  dialog.doNotShowAgain = doNotShowAgain;
  // With show false the dialog is built but never run, so the caller gets its own doNotShowAgain
  // back along with the dialog's initial closeApp.
  if (show) dialog.DoModal();
  return SyncDoneFlags{dialog.closeApp, dialog.doNotShowAgain};
}

void CViewerUiSink::CloseMainWindow() {
  // Closing directly could destroy the window while its command handler is still on the stack.
  // Without a main window nothing is posted.
  if (wxWindow* owner = Owner()) owner->CallAfter([owner] { owner->Close(); });
}

}  // namespace lumivane
