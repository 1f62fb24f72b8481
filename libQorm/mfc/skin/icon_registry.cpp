/*
 * Holds one process-wide map from id to bitmap, which registration fills and lookup reads.
 */
#include "libQorm/mfc/skin/icon_registry.h"

#include <map>

namespace qorm::mfc {
namespace {

std::map<unsigned, wxBitmap>& Icons() {
  // Built on first use, so icons can be registered even during static initialization.
  static std::map<unsigned, wxBitmap> icons;
  return icons;
}

}  // namespace

void RegisterIcon(unsigned id, const wxBitmap& icon) {
  Icons()[id] = icon;
}

wxBitmap FindRegisteredIcon(unsigned id) {
  // Uses find because operator[] would insert an empty entry for an unknown id.
  const auto found = Icons().find(id);
  return found != Icons().end() ? found->second : wxBitmap();
}

}  // namespace qorm::mfc
