// The assembly editor without its window: the tool line, the grid rows, the holder list and its
// commands with the selection each leaves, the tool pick and the check of OK.
#pragma once

#include <string>
#include <vector>

#include "Corvelle/store/form_rows.h"
#include "libQorm/cnc/assembly.h"

namespace qorm::cnc::editor {

// The tool line before a tool was picked.
inline constexpr wchar_t kNoToolText[] = L"選択されていません";
// The warning of a picked tool that cannot carry an assembly (a wire).
inline constexpr wchar_t kWireToolWarning[] = L"選択された工具からはアセンブリを作成できません。";

// The commands of the holder list's popup.
enum class HolderCommand { kInsert, kChange, kDelete, kUp, kDown };

class AssemblyForm {
 public:
  // 0 edits a new assembly, any other value an existing one (the caller fills `record`).
  explicit AssemblyForm(int edit_mode = 0) : edit_mode_(edit_mode) {}

  int EditMode() const { return edit_mode_; }

  // At opening: a new assembly is reset (a new ID, PROJECTION 50) and its tool's ID emptied,
  // which marks that no tool has been picked yet. An existing one stays as the caller gave it.
  void Open();

  // The picked tool as one line: " type/name/径(DIA)/厚み(PARAM1)" for a saw blade (501),
  // " type/name/径(DIA)/全長(LENGTH)" for any other tool (3 decimals, trailing zeros removed);
  // kNoToolText while no tool is picked.
  std::wstring ToolLine() const;

  // The grid: "基本情報" (ID disabled, name, comment) and "パラメータ" (T, D, H and the
  // projection with exactly 3 decimals, the only row that rebuilds the preview).
  std::vector<FormGroup> Rows() const;
  // Copies the rows present in `values` back: texts as they stand, T/D/H as _wtoi reads them,
  // the projection as _wtof reads it (its sign kept). ID is never read.
  void ReadGrid(const RowValues& values);

  // One row per holder in list order: type name, name, total height (3 decimals, trailing
  // zeros removed), tool-side type name and an empty fifth column.
  std::vector<std::vector<std::wstring>> HolderRows() const;

  // The picker's tool: any tool but a wire (401) becomes the assembly's tool (true); a wire
  // is refused and the previous tool kept (false).
  bool TakeTool(const Tool& tool);

  // Whether a popup command applies to `selection` (-1 for none).
  bool IsEnabled(HolderCommand command, int selection) const;
  // Appends the picked holder; the selection stays as it was.
  void AddHolder(const Holder& holder) { record.holders.push_back(holder); }
  // Inserts the picked holder before the selected one, or replaces the selected one; returns
  // the index to select (the same index). Without a selection nothing changes and -1 comes back.
  int InsertHolder(int selection, const Holder& holder);
  int ChangeHolder(int selection, const Holder& holder);
  // Delete, up and down; each returns the index to select afterwards: the moved holder at its
  // new place, -1 after a delete. A command that does not apply changes nothing and returns
  // `selection`.
  int Run(HolderCommand command, int selection);

  // OK, after ReadGrid: refused when the projection lies within 0.001 of 0, when the
  // assembly has no ID or when its tool is not valid (no tool picked yet included). The holder
  // list may be empty; a negative projection is accepted.
  bool CanSave() const;

  Assembly record;

 private:
  bool Selected(int selection) const {
    return selection >= 0 && selection < static_cast<int>(record.holders.size());
  }

  int edit_mode_;
};

}  // namespace qorm::cnc::editor
