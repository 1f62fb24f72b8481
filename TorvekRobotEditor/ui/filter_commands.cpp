/*
 * Runs text filters over the open document or over files on disk. The document commands filter a
 * copy of the control's lines and put it back only when the run succeeded and lines were recorded
 * as changed, so a failure or Cancel costs nothing. The preset command takes its filters by name
 * and leaves the reason of a failure in one process-wide string for the caller. Registration also
 * installs the object through which script functions show their dialogs.
 */
#include "TorvekRobotEditor/ui/filter_commands.h"

#include <wx/app.h>
#include <wx/utils.h>

#include "TorvekRobotEditor/core/batch_run.h"
#include "TorvekRobotEditor/core/filter_files.h"
#include "TorvekRobotEditor/core/filter_presets.h"
#include "TorvekRobotEditor/core/plugin_host.h"
#include "TorvekRobotEditor/ui/editor_ids.h"
#include "TorvekRobotEditor/ui/editor_view.h"
#include "TorvekRobotEditor/ui/filter_dialog.h"
#include "TorvekRobotEditor/ui/preview_dialog.h"
#include "TorvekRobotEditor/ui/replace_editor_text.h"
#include "TorvekRobotEditor/ui/select_file_dialog.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

namespace {

// One string for the whole process, created on first use. The next preset run clears it, whichever
// view runs it, so the reason has to be read before then.
std::wstring& PresetError() {
  static std::wstring error;
  return error;
}

// The script functions' dialogs, owned by the main window.
class WindowScriptUi : public ScriptUi {
 public:
  // Takes a function and not a window, so the owner is looked up when a dialog opens and may be
  // created after registration.
  explicit WindowScriptUi(std::function<wxWindow*()> owner) : m_owner(std::move(owner)) {}

  void ShowInformation(const std::wstring& text) override {
    qorm::mfc::ShowInformation(text, Owner());
  }
  void ShowError(const std::wstring& text) override { qorm::mfc::ShowError(text, Owner(), L""); }
  // An answer other than IDYES counts as no.
  bool AskYesNo(const std::wstring& text) override {
    return qorm::mfc::AskYesNo(text, Owner()) == qorm::mfc::IDYES;
  }
  std::wstring OpenFileName(const std::wstring& filter) override { return Choose(true, filter); }
  std::wstring SaveFileName(const std::wstring& filter) override { return Choose(false, filter); }

 private:
  wxWindow* Owner() const { return m_owner ? m_owner() : wxTheApp->GetTopWindow(); }
  // Serves both file dialogs; `open` picks the kind. An empty string tells the script that no file
  // was chosen.
  std::wstring Choose(bool open, const std::wstring& filter) {
    qorm::mfc::CxSelectFileDialog dialog(open, {}, {}, Owner());
    dialog.SetFilter(filter);
    if (dialog.DoModal() != qorm::mfc::IDOK) return {};
    return dialog.GetPathName().GetText();
  }

  std::function<wxWindow*()> m_owner;
};

// The filters over the control's lines, with the wait cursor.
FilterRunResult FilterLines(const qorm::mfc::CxRichEditCtrl& ctrl, const std::vector<int>& ids,
                            std::vector<std::wstring>& lines, std::vector<int>& changed) {
  ctrl.GetLines(lines);
  // The destructor restores the cursor on return, so the messages the callers show afterwards
  // appear with the normal one.
  wxBusyCursor wait;
  return RunFilters(ids, lines, changed, RunPluginFilter);
}

}  // namespace

void RegisterFilterCommands(std::function<std::wstring()> presetName,
                            std::function<wxWindow*()> owner) {
  // Static because SetScriptUi gets a bare pointer that has to stay valid after this function
  // returns. A second call replaces the object and hands over the new pointer.
  static std::unique_ptr<WindowScriptUi> ui;
  ui = std::make_unique<WindowScriptUi>(std::move(owner));
  SetScriptUi(ui.get());
  CTorvekRobotEditorView::RegisterCommand(ID_TOOL_FILTER_DIALOG, OnFilterDocument);
  CTorvekRobotEditorView::RegisterCommand(ID_TOOL_BATFILTER, OnFilterFiles);
  CTorvekRobotEditorView::RegisterCommand(
      ID_TOOL_FILTER_PRESET, [presetName = std::move(presetName)](CTorvekRobotEditorView& view) {
        // The name is asked for when the command runs, not at registration, so one registration
        // serves different presets. Without a function the name is empty.
        return OnRunFilterPreset(view, presetName ? presetName() : std::wstring());
      });
}

bool OnFilterDocument(CTorvekRobotEditorView& view) {
  qorm::mfc::CxRichEditCtrl& ctrl = *view.GetRichEditCtrl();
  wxWindow* parent = view.GetFrame();
  for (;;) {
    std::vector<int> ids;
    bool preview = false;
    {
      CFilterDialog dialog(parent);
      // A document in the editor has no file to back up here; the flag disables the box and keeps
      // the dialog from overwriting the remembered choice.
      dialog.m_backupAvailable = false;
      if (dialog.ShowModal() != wxID_OK || dialog.m_ids.empty()) return true;
      ids = dialog.m_ids;
      preview = dialog.m_preview;
    }
    // Later rounds open the dialog without a parent, as the first one left it.
    parent = nullptr;
    // Fresh in each round: after Back the filters start from the document again and not from the
    // previous result.
    std::vector<std::wstring> lines;
    std::vector<int> changed;
    const FilterRunResult run = FilterLines(ctrl, ids, lines, changed);
    // Tested before `changed`, so lines altered ahead of the failure are dropped with the local
    // copy.
    if (run.failed) {
      qorm::mfc::ShowCautionMessage(ScriptRunFailedMessage(run.failedFile, run.failedMessage),
                                    view.GetFrame());
      return true;
    }
    if (changed.empty()) {
      qorm::mfc::ShowInformation(kNoChangesText, view.GetFrame());
      return true;
    }
    const std::wstring text = qorm::string::JoinLines(lines);
    if (!preview) {
      ReplaceEditorText(ctrl, text);
      return true;
    }
    CPreviewDialog dialog(view.GetFrame());
    dialog.m_text = text;
    dialog.m_lines = changed;
    if (dialog.ShowModal() == wxID_OK) {
      // Applies the local `text`, not the dialog's m_text; the preview only confirms it.
      ReplaceEditorText(ctrl, text);
      return true;
    }
    if (!dialog.m_back) return true;
  }
}

bool OnFilterFiles(CTorvekRobotEditorView& view) {
  wxWindow* frame = wxTheApp->GetTopWindow();
  std::vector<std::filesystem::path> files;
  {
    CSelectFileDialog select(frame);
    select.SetHint(kFilterFilesHint);
    if (select.ShowModal() != wxID_OK) return true;
    for (const qorm::filesystem::Path& file : select.GetFiles()) files.push_back(file.ToFsPath());
  }
  FilterFilesOptions options;
  {
    CFilterDialog dialog(nullptr);
    // Nothing is previewed for files on disk, which leaves the backup box as the one usable
    // option.
    dialog.m_previewAvailable = false;
    if (dialog.ShowModal() != wxID_OK || dialog.m_ids.empty()) return true;
    options.ids = dialog.m_ids;
    options.keepBackup = dialog.m_backup;
  }
  options.plugins = RunPluginFilter;
  std::vector<FilterFileOutcome> outcomes;
  {
    // The wait window lives only for this block, so it is gone before the reports open. The
    // callback refers to it, which is why FilterFiles is called inside.
    qorm::mfc::CxWaitDialog wait(frame, kFilterFilesProgressText);
    wait.show_bar = true;
    wait.Start();
    wait.SetRange(static_cast<std::int64_t>(files.size()));
    options.progress = [&wait](std::size_t, const std::filesystem::path& path) {
      wait.StepIt();
      wait.SetText(L"処理中: " + qorm::filesystem::PathToWide(path.filename()));
      // True means carry on; it turns false once Cancel was pressed in the wait window.
      return wait.IsCancelled() == 0;
    };
    outcomes = FilterFiles(files, options);
  }
  const FilterFilesReport report = ReportFilterFiles(outcomes);
  // The first message is shown for each run; the two below depend only on their own text, so one
  // run can show up to three in a row.
  qorm::mfc::ShowInformation(report.message, frame);
  if (!report.failureReport.empty()) qorm::mfc::ShowWarningMessage(report.failureReport, frame);
  if (!report.scriptFailure.empty()) qorm::mfc::ShowCautionMessage(report.scriptFailure, frame);
  (void)view;
  return true;
}

bool OnRunFilterPreset(CTorvekRobotEditorView& view, const std::wstring& name) {
  // Cleared first, so a successful run leaves no reason from an earlier failure behind.
  PresetError().clear();
  const FilterPresetPlan plan = PlanFilterPreset(FilterPresetPath(), name);
  if (!plan.warning.empty()) {
    PresetError() = plan.warning;
    qorm::mfc::ShowWarningMessage(plan.warning, view.GetFrame());
    return false;
  }
  qorm::mfc::CxRichEditCtrl& ctrl = *view.GetRichEditCtrl();
  std::vector<std::wstring> lines;
  std::vector<int> changed;
  const FilterRunResult run = FilterLines(ctrl, plan.ids, lines, changed);
  if (run.failed) {
    PresetError() = ScriptRunFailedMessage(run.failedFile, run.failedMessage);
    return false;
  }
  // Checked before the result is applied: when one plug-in of the preset is missing, the changes
  // made by its other filters are discarded too, and the document never gets half a preset.
  if (!run.missingPlugins.empty()) {
    PresetError() = L"プラグインが見つかりません: " + qorm::string::JoinIntList(run.missingPlugins);
    return false;
  }
  // Without a changed line the control is not written to, and the command still counts as done.
  if (!changed.empty()) ReplaceEditorText(ctrl, qorm::string::JoinLines(lines));
  return true;
}

const std::wstring& LastFilterPresetError() { return PresetError(); }

}  // namespace robot_editor
