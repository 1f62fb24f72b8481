// The tool library's exported interface: the browser dialog of a .tdb library and the icon
// and attach-direction helpers. This header is what programs compile against; the setters
// and GetMode are inline, so the declaration, member layout included, is shared with them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Corvelle/library/corvelle_export.h"
#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/mfc/dialogs/dialog.h"

class wxImageList;

namespace Corvelle {

class BrowserWindow;

// The modal browser of one tool library. Set the options, then DoModal; after wxID_OK,
// GetMode tells which getter holds the chosen record (0 tool, 1 holder, 2 assembly).
// Constructing and destroying it without DoModal opens no file.
class CORVELLE_API CCorvelleDialog : public qorm::mfc::CxDialog {
 public:
  explicit CCorvelleDialog(wxWindow* parent = nullptr);
  ~CCorvelleDialog() override;

  // The full path of the .tdb file; empty (or null) means a library in memory.
  void SetLibraryPath(const wchar_t* path) { library_path_ = path != nullptr ? path : L""; }
  // The start mode: 0 tools, 1 holders, 2 assemblies.
  void SetMode(int mode) { mode_ = mode; }
  // The current mode; after DoModal the mode OK was pressed in.
  int GetMode() const { return mode_; }
  // The modes the user may switch to: bit 1 tools, 2 holders, 4 assemblies.
  void SetPage(std::uint32_t page) { page_ = page; }
  // Bits that hide tool groups in the tree (tool mode only): 0x10 router, 0x20 turning,
  // 0x40 wire EDM, 0x80 other tools.
  void SetOption(std::uint32_t option) { option_ = option; }
  // Whether the user may open another library file.
  void EnableChangeLibrary(bool enable) { change_library_ = enable; }
  // Whether the dialog only edits the library (OK hidden, Cancel reads "閉じる").
  void SetEditOnly(bool edit_only) { edit_only_ = edit_only; }
  // Whether records may be dragged out of the list.
  void EnableDragAndDrop(bool enable) { drag_and_drop_ = enable; }
  // The id of the tool or assembly to show and select at start.
  void SetDefaultTool(std::wstring id) { default_item_ = std::move(id); }

  // Runs the browser: wxID_OK when a record was chosen, wxID_CANCEL otherwise.
  int DoModal();

  // Copies of the chosen record. Each returns a default record of its type unless the last
  // run ended with OK in that type's mode.
  qorm::cnc::Tool GetSelectedTool() const;
  qorm::cnc::Holder GetSelectedHolder() const;
  qorm::cnc::Assembly GetSelectedAssembly() const;

 protected:
  void OnInitDialogEx() override;
  void OnOK() override;

 private:
  friend class BrowserWindow;

  int mode_ = 0;
  std::uint32_t page_ = 7;
  std::uint32_t option_ = 0;
  bool change_library_ = true;
  bool edit_only_ = false;
  bool drag_and_drop_ = false;
  std::wstring default_item_;
  std::wstring library_path_;
  std::unique_ptr<BrowserWindow> browser_;

  wxDECLARE_DYNAMIC_CLASS_NO_COPY(CCorvelleDialog);
};

// Empties `list`; for size 16, 24, 32 or 40 makes it a list of size × size images with a
// mask and adds the 23 tool icons (magenta is transparent). Any other size leaves it empty.
CORVELLE_API void LoadToolImage(wxImageList* list, int size);
// The icon index of a tool type or category code.
CORVELLE_API int GetToolImageIndex(int code);
// "既定", "X+", "X-", "Y+", "Y-", "Z+", "Z-" for 0-6; "不明" for any other code.
CORVELLE_API std::wstring GetToolAttachDirText(int code);

}  // namespace Corvelle
