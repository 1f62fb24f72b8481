// The values a property dialog is opened on in the tests: a path with every field set.
#pragma once

#include "Lumivane/doc/object_edit_dialogs.h"

namespace lumivane::test {

inline PathProperties SamplePathProperties() {
  PathProperties p;
  p.name = L"粗加工";
  p.file = "/work/paths/rough.path";
  p.toolNumber = 7;
  p.spindleSpeed = 12000;
  p.headNumber = 2;
  p.op_id = L"OP10";
  p.toolName = L"EM10";
  p.wcsName = L"G54";
  p.toolpathGroup = L"Group A";
  p.variables = L"A=1,B=2";
  return p;
}

}  // namespace lumivane::test
