/*
 * Finds a property's receiver by connecting to it by name.
 */
#include "libQorm/os/window_prop.h"

namespace qorm::os {

std::unique_ptr<WindowPropTarget> FindWindowByProp(std::wstring_view name) {
  return platform::ConnectPropReceiver(name);
}

}  // namespace qorm::os
