/*
 * Runs two modal boxes, one to pick a library record and one to type a tool number, and returns an
 * empty optional when a box is left without OK, so callers can tell a cancel from an accepted
 * empty text.
 */
#include "Lumivane/ui/tool_library_ui.h"

#include <wx/defs.h>

#include <cstdint>

#include "Corvelle/library/corvelle_dialog.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/mfc/dialogs/input_dialog.h"

namespace lumivane {
namespace {

// Bit 5 of the option: the category tree leaves out turning tools.
constexpr std::uint32_t kHideTurningTools = 32;
// Tools (bit 1) and assemblies (bit 4) may be chosen, holders not.
constexpr std::uint32_t kToolsAndAssemblies = 5;

}  // namespace

std::optional<LibraryChoice> CViewerToolLibrary::ChooseFromLibrary(
    const std::filesystem::path& library) {
  Corvelle::CCorvelleDialog dialog(nullptr);
  dialog.SetOption(kHideTurningTools);
  dialog.SetLibraryPath(qorm::filesystem::PathToWide(library).c_str());
  dialog.SetPage(kToolsAndAssemblies);
  if (dialog.DoModal() != wxID_OK) return std::nullopt;
  LibraryChoice choice;
  choice.mode = dialog.GetMode();
  // Mode 0 fills only the tool and mode 2 only the assembly; with another mode neither is filled,
  // so callers must look at the mode first.
  if (choice.mode == 0) choice.tool = dialog.GetSelectedTool();
  if (choice.mode == 2) choice.assembly = dialog.GetSelectedAssembly();
  return choice;
}

std::optional<std::wstring> CViewerToolLibrary::AskToolNumber(const std::wstring& initial) {
  qorm::mfc::CxInputDialog box(owner_ ? owner_() : nullptr, std::nullopt, kToolNumberPrompt);
  box.LoadBoxIcon();
  box.value = initial;
  // This box reports acceptance as 1, not as the wxID_OK tested above.
  if (box.DoModal() != 1) return std::nullopt;
  return box.value;
}

}  // namespace lumivane
