// The record editors the library browser runs for its add and edit commands, one entry per
// record kind. The tool editor's entry is built in; the holder and assembly editors fill
// theirs from their own source files when the library loads, e.g.
//   const bool kHolderEditorRegistered = (Corvelle::Editors().holder = &RunHolderEditor, true);
// A kind without an editor makes its add and edit commands do nothing.
#pragma once

#include <string>

#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/tool.h"

class wxWindow;

namespace Corvelle {

// Each runs its editor modally over `parent` with `record` copied in (edit mode 0 for a new
// record, 1 for an existing one) and returns true after OK, with the editor's record copied
// back into `record`; false (and `record` untouched) after Cancel.
using ToolEditorFn = bool (*)(wxWindow* parent, qorm::cnc::Tool& record, int editMode);
using HolderEditorFn = bool (*)(wxWindow* parent, qorm::cnc::Holder& record, int editMode);
// The assembly editor also gets the path of the library its pickers open.
using AssemblyEditorFn = bool (*)(wxWindow* parent, qorm::cnc::Assembly& record, int editMode,
                                  const std::wstring& libraryPath);

struct RecordEditors {
  ToolEditorFn tool = nullptr;
  HolderEditorFn holder = nullptr;
  AssemblyEditorFn assembly = nullptr;
};

// The process-wide table.
RecordEditors& Editors();

}  // namespace Corvelle
