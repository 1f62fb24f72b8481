/*
 * Sets up and clears a tool-assembly record and lists its holders' IDs as text.
 */
#include "libQorm/cnc/assembly.h"

#include "libQorm/platform/guid_text.h"

namespace qorm::cnc {

Assembly::Assembly() {
  Reset();
}

Assembly::~Assembly() = default;

// The constructor runs this too, so a new record has PROJECTION 50.0, not the 0.0 of its member
// initializer.
void Assembly::Reset() {
  TYPE = 0;
  ID = mfc::NewGuidText();
  NAME.clear();
  COMMENT.clear();
  EXTPARAM.clear();
  TN = TD = TH = 0;
  PROJECTION = 50.0;
  PARAM1 = PARAM2 = PARAM3 = 0.0;
  tool.Reset();
  holders.clear();
}

std::wstring Assembly::GetHolderIdText() const {
  std::wstring text;
  for (const Holder& holder : holders) {
    text += holder.ID;
    text += L'\n';
  }
  return text;
}

}  // namespace qorm::cnc
