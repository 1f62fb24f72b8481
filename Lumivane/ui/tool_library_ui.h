// The tool library's exported dialog and the tool number box behind the object pane's 33069.
#pragma once

#include <functional>

#include "Lumivane/doc/tool_handoff.h"

class wxWindow;

namespace lumivane {

class CViewerToolLibrary : public ToolLibraryUi {
 public:
  // `owner` gives the window that owns the number box (the main window).
  explicit CViewerToolLibrary(std::function<wxWindow*()> owner) : owner_(std::move(owner)) {}

  // Corvelle's dialog without parent, option 32 (no turning-tool group), the library path,
  // page 5 (tools and assemblies), run modally; after OK its mode and the record of that mode.
  std::optional<LibraryChoice> ChooseFromLibrary(const std::filesystem::path& library) override;
  // The input box "工具番号を入力して下さい" with its icon.
  std::optional<std::wstring> AskToolNumber(const std::wstring& initial) override;

 private:
  std::function<wxWindow*()> owner_;
};

}  // namespace lumivane
