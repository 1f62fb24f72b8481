/*
 * Hands out the table of record editors through a function-local static, built on the first call,
 * so other source files can fill their entries during static initialisation in whatever order it
 * runs.
 */
#include "Corvelle/library/record_editors.h"

#include "Corvelle/library/tool_property_dialog.h"

namespace Corvelle {
namespace {

bool RunToolEditor(wxWindow* parent, qorm::cnc::Tool& record, int editMode) {
  CToolPropertyDialog editor(editMode, parent);
  if (editMode != 0) editor.SetTool(record);
  if (editor.DoModal() != wxID_OK) return false;
  record = editor.GetTool();
  return true;
}

}  // namespace

RecordEditors& Editors() {
  static RecordEditors editors{&RunToolEditor, nullptr, nullptr};
  return editors;
}

}  // namespace Corvelle
