/*
 * Runs the FANUC keyword conversion and the Yaskawa job merge as commands of the editor view. The
 * document commands take the text from the rich edit control, build the new text apart from it and
 * write it back as the last step, so leaving a dialog or preview early keeps the document as it
 * was. Choices made in the dialogs travel through process-wide values such as
 * FanucBatchDirection() and YaskawaMergeFile(), which are read only after the dialog closed with
 * OK. The batch command works on disk files and ignores the view.
 */
#include "TorvekRobotEditor/ui/fanuc_commands.h"

#include <wx/app.h>

#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/fanuc_keywords.h"
#include "TorvekRobotEditor/core/yaskawa_merge.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/fanuc_bat_converter_dialog.h"
#include "TorvekRobotEditor/ui/fanuc_converter_dialog.h"
#include "TorvekRobotEditor/ui/preview_dialog.h"
#include "TorvekRobotEditor/ui/replace_editor_text.h"
#include "TorvekRobotEditor/ui/replace_table_preview_dialog.h"
#include "TorvekRobotEditor/ui/yaskawa_merge_dialog.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/dialogs/task_dialog.h"

namespace robot_editor {

namespace {

// Text converted to Japanese is expected to contain Japanese, so the check is requested for the
// other direction only.
int PreviewOptions(int direction) {
  return direction == kFanucJapaneseToEnglish ? kPreviewCheckJapanese : 0;
}

// The direction comes in as an argument and FanucDocumentDirection() is neither read nor changed,
// so a run without windows does not depend on the last choice in the dialog.
bool ConvertUnseen(CTorvekRobotEditorView& view, int direction) {
  qorm::mfc::CxRichEditCtrl* ctrl = view.GetRichEditCtrl();
  if (ctrl == nullptr) return false;
  FanucKeywordTables tables;
  BuildFanucKeywordTables(tables);
  const std::wstring text = RunActionListUnseen(ctrl->GetText().ToStdWstring(),
                                                MakeFanucActionRows(tables, direction),
                                                PreviewOptions(direction), view.GetFrame());
  ReplaceEditorText(*ctrl, text);
  return true;
}

}  // namespace

void RegisterRobotToolCommands() {
  CTorvekRobotEditorView::RegisterCommand(ID_TOOL_FANUC_JPCONVERT, OnFanucConvert);
  CTorvekRobotEditorView::RegisterCommand(ID_TOOL_FANUC_JPBATCONVERT, OnFanucBatchConvert);
  CTorvekRobotEditorView::RegisterCommand(ID_TOOL_FANUC_EN2JP, OnFanucConvertEnToJp);
  CTorvekRobotEditorView::RegisterCommand(ID_TOOL_FANUC_JP2EN, OnFanucConvertJpToEn);
  CTorvekRobotEditorView::RegisterCommand(ID_TOOL_YASKAWA_MERGE, OnYaskawaMerge);
}

bool OnFanucConvert(CTorvekRobotEditorView& view) {
  qorm::mfc::CxRichEditCtrl& ctrl = *view.GetRichEditCtrl();
  // Built once ahead of the loop because the tables hold for both directions; only the rows made
  // from them depend on the direction.
  FanucKeywordTables tables;
  BuildFanucKeywordTables(tables);
  for (;;) {
    {
      CFanucJPConverterDialog dialog(nullptr);
      if (dialog.ShowModal() != wxID_OK) return true;
    }
    // Read again in each round, since going back from the preview lets the user pick the other
    // direction.
    const int direction = FanucDocumentDirection();
    CReplaceTablePreviewDialog preview(view.GetFrame());
    // m_text works both ways: the document's text goes in here, and after OK the same member is
    // what gets applied. Taking it from the control in each round keeps a rejected result out of
    // the next one.
    preview.m_text = ctrl.GetText().ToStdWstring();
    preview.m_rows = MakeFanucActionRows(tables, direction);
    preview.m_options = PreviewOptions(direction);
    if (preview.ShowModal() == wxID_OK) {
      ReplaceEditorText(ctrl, preview.m_text);
      return true;
    }
    // Back and Cancel both end the preview without wxID_OK; m_back tells them apart, and only Back
    // starts another round.
    if (!preview.m_back) return true;
  }
}

bool OnFanucBatchConvert(CTorvekRobotEditorView& /*view*/) {
  wxWindow* frame = wxTheApp->GetTopWindow();
  std::vector<std::filesystem::path> files;
  FanucBatchOptions options;
  {
    CFanucJPBatConverterDialog dialog(frame);
    // OK with an empty list ends the command like Cancel, so the wait window below never gets a
    // range of 0.
    if (dialog.ShowModal() != wxID_OK || dialog.GetFiles().empty()) return true;
    for (const qorm::filesystem::Path& file : dialog.GetFiles()) files.push_back(file.ToFsPath());
    options.keepBackup = dialog.GetKeepBackup();
  }
  options.direction = FanucBatchDirection();
  std::vector<FilterFileOutcome> outcomes;
  {
    // The block takes the wait window down before the result messages open. The progress callback
    // holds a reference to `wait`, so the conversion has to run inside the block and the callback
    // must not be called after it.
    qorm::mfc::CxWaitDialog wait(frame, kFanucProgressText);
    wait.show_bar = true;
    wait.Start();
    wait.SetRange(static_cast<std::int64_t>(files.size()));
    options.progress = [&wait](std::size_t, const std::filesystem::path& path) {
      wait.StepIt();
      wait.SetText(L"変換中: " + qorm::filesystem::PathToWide(path.filename()));
      return wait.IsCancelled() == 0;
    };
    outcomes = ConvertFanucFiles(files, options);
  }
  const FanucBatchReport report = ReportFanucBatch(outcomes);
  qorm::mfc::ShowInformation(report.message, frame);
  if (!report.failureReport.empty()) qorm::mfc::ShowWarningMessage(report.failureReport, frame);
  return true;
}

bool OnFanucConvertEnToJp(CTorvekRobotEditorView& view) {
  return ConvertUnseen(view, kFanucEnglishToJapanese);
}

bool OnFanucConvertJpToEn(CTorvekRobotEditorView& view) {
  return ConvertUnseen(view, kFanucJapaneseToEnglish);
}

bool OnYaskawaMerge(CTorvekRobotEditorView& view) {
  qorm::mfc::CxRichEditCtrl& ctrl = *view.GetRichEditCtrl();
  wxWindow* parent = view.GetFrame();
  for (;;) {
    {
      CYaskawaMergeDialog dialog(parent);
      if (dialog.ShowModal() != wxID_OK) return true;
    }
    // The file is read before the document: on failure `continue` returns to the dialog with the
    // document untouched.
    parent = nullptr;  // later rounds open the dialog without a parent
    std::vector<std::wstring> second;
    if (!ReadYaskawaJobFile(qorm::filesystem::Path(YaskawaMergeFile()).ToFsPath(), second)) {
      qorm::mfc::ShowInformation(kYaskawaCannotOpen, view.GetFrame());
      continue;
    }
    std::vector<std::wstring> first;
    ctrl.GetLines(first);
    CPreviewDialog preview(view.GetFrame());
    // The document is the first job and the chosen file the second. The preview gets a finished
    // merge here, whereas the FANUC preview gets the source text and the rows to apply.
    preview.m_text = MergeYaskawaJobs(first, CollectYaskawaMergeJob(second), YaskawaMergedName());
    if (preview.ShowModal() == wxID_OK) {
      ReplaceEditorText(ctrl, preview.m_text);
      return true;
    }
    if (!preview.m_back) return true;
  }
}

}  // namespace robot_editor
