/*
 * Reads the interface language from the locale variables and reports a fixed version code.
 */
#include "libQorm/os/system_info.h"

#include <cstdlib>
#include <initializer_list>

namespace qorm::os {

bool IsJapanese() {
  return IsJapanese([](const char* name) -> const char* { return std::getenv(name); });
}

bool IsJapanese(EnvironmentLookup lookup) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
    const char* value = lookup(name);
    // The first non-empty variable decides alone: LC_ALL=C with LANG=ja_JP.UTF-8 gives false.
    if (value && value[0] != '\0') return value[0] == 'j' && value[1] == 'a';
  }
  return false;
}

int GetOSVersionCode() {
  return 100;
}

}  // namespace qorm::os
