// The questions, warnings and dialogs the UI-free code asks the windows for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "libQorm/math/point3.h"

namespace lumivane {

// The angle-fix dialog's answer: the repair mode and whether repaired points keep a mark.
struct AngleFixChoice {
  int fixType = 2;
  int keepFixedMark = 1;
};

// What a file dialog is asked to show.
struct FileDialogRequest {
  bool open = true;
  bool multiple = false;
  std::wstring filter;      // in the framework's form: "label|patterns|...||"
  std::wstring folder;      // where it starts; empty for the toolkit's choice
  std::wstring fileName;    // the proposed file name
  std::wstring defaultExt;  // added to a typed name without one (save dialogs)
};

// The user's choice: the files in the dialog's order and the chosen filter (from 1).
struct FileDialogChoice {
  std::vector<std::filesystem::path> files;
  int filterIndex = 1;
};

// The two flags of the sync-done dialog: close the viewer, and do not show the dialog again.
struct SyncDoneFlags {
  int closeApp = 0;
  int doNotShowAgain = 0;
};

// The dialogs and warning boxes of the import (the main window's, or a recording fake).
class UiSink {
 public:
  virtual ~UiSink() = default;
  // A warning box ("警告") with `text`.
  virtual void Warning(const std::wstring& text) = 0;
  // The file-type dialog for `fileName` (no folder) over the ';'-separated `typeList`: the
  // chosen index, or nothing on Cancel.
  virtual std::optional<int> ChooseFileType(const std::wstring& fileName,
                                            const std::wstring& typeList) = 0;
  // The start point of a G-code import; nothing on Cancel.
  virtual std::optional<qorm::math::Point3> AskNcStartPoint() = 0;
  // The angle-fix dialog for a path with unusable orientations; nothing on Cancel.
  virtual std::optional<AngleFixChoice> AskAngleFix() = 0;
  // A file dialog; nothing on Cancel (and where no dialog can be shown).
  virtual std::optional<FileDialogChoice> AskFile(const FileDialogRequest& /*request*/) {
    return std::nullopt;
  }
  // A message box of kind 0 ("確認") with OK.
  virtual void Inform(const std::wstring& /*text*/) {}
  // "確認" with Yes and No: true only for Yes (false where no box can be shown).
  virtual bool AskYesNo(const std::wstring& /*text*/) { return false; }
  // A caution box ("注意") with OK.
  virtual void Caution(const std::wstring& /*text*/) {}
  // The sync-done dialog after a hand-over to the simulator host: made with its remembered
  // close flag and the do-not-show-again box at `doNotShowAgain`, shown modally only when
  // `show`. Returns both flags as the dialog holds them when it is gone. Where no dialog can
  // be shown, the remembered close flag and `doNotShowAgain` (simulator_handover.cpp).
  virtual SyncDoneFlags RunSyncDoneDialog(bool show, int doNotShowAgain);
  // The main window's normal close, posted (it asks to save a modified document); nothing
  // where there is no main window.
  virtual void CloseMainWindow() {}
};

}  // namespace lumivane
