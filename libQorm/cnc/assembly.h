// Tool-assembly record: a tool mounted in a stack of holders, all held by value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/tool.h"

namespace qorm::util {
class STLObject;
}  // namespace qorm::util

namespace qorm::cnc {

// A tool in a holder stack. Fields are named after the tool library's table columns.
class Assembly {
 public:
  // A reset record: a new ID, a reset tool, no holders.
  Assembly();
  Assembly(const Assembly&) = default;
  Assembly& operator=(const Assembly&) = default;
  Assembly(Assembly&&) = default;
  Assembly& operator=(Assembly&&) = default;
  virtual ~Assembly();

  // TYPE 0, a new GUID text as ID, texts empty (EXTPARAM included), TN, TD, TH 0,
  // PROJECTION 50.0, PARAM1-PARAM3 0.0, the tool reset and the holders removed.
  void Reset();

  // The meshes of the holders stacked along Z in list order: the first from z 0, each next
  // one on top of the previous (a holder without facets still takes its height). Empties the
  // facets first; they stay empty without holders.
  void MakeHolderMesh(util::STLObject& out) const;

  // The HOLDERID text of the tool library: each holder's ID followed by "\n", in list order;
  // empty without holders.
  std::wstring GetHolderIdText() const;

  std::int32_t TYPE = 0;
  std::wstring ID;
  std::wstring NAME;
  std::wstring COMMENT;
  std::int32_t TN = 0;
  std::int32_t TD = 0;
  std::int32_t TH = 0;
  // How far the tool projects out of the holder.
  double PROJECTION = 0.0;
  double PARAM1 = 0.0;
  double PARAM2 = 0.0;
  double PARAM3 = 0.0;
  Tool tool;
  // The holder stack; the first holder is the lowest.
  std::vector<Holder> holders;
  std::wstring EXTPARAM;
};

}  // namespace qorm::cnc
