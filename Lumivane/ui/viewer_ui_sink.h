// The questions, warnings and dialogs of the UI-free code as the viewer's windows answer them.
#pragma once

#include <functional>

#include "Lumivane/doc/ui_sink.h"

class wxWindow;

namespace lumivane {

class CViewerUiSink : public UiSink {
 public:
  // `owner` gives the window that owns the boxes and dialogs (the main window while it exists;
  // null shows them unowned).
  explicit CViewerUiSink(std::function<wxWindow*()> owner) : owner_(std::move(owner)) {}

  void Warning(const std::wstring& text) override;
  std::optional<int> ChooseFileType(const std::wstring& fileName,
                                    const std::wstring& typeList) override;
  std::optional<qorm::math::Point3> AskNcStartPoint() override;
  // The angle-fix dialog on the remembered answer; nothing when the user skips the path.
  std::optional<AngleFixChoice> AskAngleFix() override;
  std::optional<FileDialogChoice> AskFile(const FileDialogRequest& request) override;
  void Inform(const std::wstring& text) override;
  bool AskYesNo(const std::wstring& text) override;
  void Caution(const std::wstring& text) override;
  // The sync-done dialog (381) over the main window.
  SyncDoneFlags RunSyncDoneDialog(bool show, int doNotShowAgain) override;
  // Posts the main window's close: it runs once the command has returned.
  void CloseMainWindow() override;

 private:
  wxWindow* Owner() const { return owner_ ? owner_() : nullptr; }

  std::function<wxWindow*()> owner_;
};

}  // namespace lumivane
