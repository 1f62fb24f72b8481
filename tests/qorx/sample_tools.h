// Tool records of the preview tests: a milling tool of DIA 10 cutting 20, 60 long (with a
// neck of DIA 8 up to 35 when asked), and a drill of DIA 8.
#pragma once

#include "libQorx/core/tool.h"

namespace qorx::test {

inline Tool EndMill(int type, bool neck) {
  Tool tool;
  tool.type = type;
  tool.DIA = 10;
  tool.FLUTELENGTH = 20;
  tool.SHANKDIA = 10;
  tool.LENGTH = 60;
  tool.FLUTEANGLE = 90;
  if (neck) {
    tool.SHOLDERLENGTH = 35;
    tool.NECKDIA = 8;
  }
  return tool;
}

inline Tool Drill() {
  Tool tool;
  tool.type = 201;
  tool.DIA = 8;
  tool.FLUTELENGTH = 40;
  tool.SHANKDIA = 8;
  tool.LENGTH = 70;
  tool.FLUTEANGLE = 118;
  return tool;
}

}  // namespace qorx::test
